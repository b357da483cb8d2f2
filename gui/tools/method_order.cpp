// Method-order tables for the trees. A stored row out of range would make
// a second tree root, which the tree control refuses, truncating the tree
// and with it the next saved table; so tables are repaired before a fill.
#include "gui/tools/method_order.h"

#include "logic/methods.h"
#include "model/settings.h"
#include "platform/window_services.h"

#include <cstdio>
#include <cstring>

u16* method_profile(int slot) {
  switch (slot) {
    case 0: return g_method_user1;
    case 1: return g_method_user2;
    case 2: return g_method_default;
    default: return nullptr;
  }
}

const char* method_slot_label(int slot) {
  static const char* const labels[] = {"User 1 Settings", "User 2 Settings", "Default Settings"};
  return slot >= 0 && slot < 3 ? labels[slot] : "";
}

u32 method_tree_count() {
  for (u32 i = 0; i < METHOD_WALK_MAX && i <= METHOD_ROWS; ++i)
    if (g_method_table[i].kind == KIND_END) return i == 0 ? 0 : i - 1;
  return METHOD_ROWS - 1;
}

u32 method_order_repair(u16* table, u32 count) {
  if (count == 0 || count > METHOD_ORDER_SIZE) return 0;
  u16 out[METHOD_ORDER_SIZE];
  bool seen[METHOD_ORDER_SIZE] = {};
  u32 n = 0;
  u16 root = 1;  // row 0 in state 1 when the table lost it
  for (u32 i = 0; i < count; ++i)
    if ((table[i] >> 6) == 0) {
      root = table[i];
      break;
    }
  out[n++] = root;
  seen[0] = true;
  for (u32 i = 0; i < count; ++i) {
    const u32 row = table[i] >> 6;
    if (row >= count || seen[row]) continue;
    seen[row] = true;
    out[n++] = table[i];
  }
  for (u32 row = 1; row < count; ++row)
    if (!seen[row]) out[n++] = static_cast<u16>(row << 6 | 1);
  u32 changed = 0;
  for (u32 i = 0; i < count; ++i)
    if (table[i] != out[i]) ++changed;
  std::memcpy(table, out, count * sizeof(u16));
  return changed;
}

void method_orders_check(u32 count) {
  static u16* const tables[] = {g_method_order, g_method_user1, g_method_user2, g_method_default};
  static const char* const names[] = {"working", "User 1", "User 2", "default"};
  for (int t = 0; t < 4; ++t) {
    const u32 changed = method_order_repair(tables[t], count);
    if (!changed) continue;
    char line[96];
    std::snprintf(line, sizeof line, "method order: %s table repaired (%u entries)\n", names[t], changed);
    log_msg(line, LOG_FAULT);
  }
}
