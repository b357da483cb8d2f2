#include "logic/methods.h"

#include "model/text_out.h"
#include "platform/engine_lock.h"
#include "platform/window_services.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

// An order mapped on a thread that could not take the engine lock waits
// here until the engine takes it over.
std::mutex g_pending_lock;
u32 g_pending_pos[METHOD_IDS];
std::atomic<u32> g_pending_flag{0};
bool g_sync_held;  // engine thread only

// Positions from g_method_order. Rows from the end row up to 255 name no
// method (the default order has 256 positions for 252 rows) and are passed
// over quietly; a larger row number is a damaged entry and is logged.
void build_positions(u32* pos) {
  for (u32 id = 0; id < METHOD_IDS; id++) pos[id] = METHOD_POS_LAST;
  for (u32 i = 0; i < METHOD_ORDER_SIZE; i++) {
    u32 row = g_method_order[i] >> 6;
    if (row > 255) {
      log_msg("methodx id oor\n", LOG_FAULT);
      continue;
    }
    if (row >= METHOD_ROWS) continue;
    u32 id = g_method_table[row].id;
    if (id > 255) {
      log_msg("methodx2 id oor\n", LOG_FAULT);
      continue;
    }
    pos[id] = i;
  }
  // Logic without a method of its own sorts after every named method.
  pos[MID_NONE] = METHOD_POS_LAST;
  pos[METHOD_UNKNOWN] = METHOD_POS_LAST;
}

}  // namespace

u32 g_method_row[METHOD_IDS];
u32 g_method_pos[METHOD_IDS];
i32 g_method_id;
u32 g_method_pos_version;
char g_logic_name[LOGIC_NAME_SIZE];

void method_table_map() {
  for (u32 row = 0; row < METHOD_WALK_MAX && row <= METHOD_ROWS; row++) {
    const method_rec& m = g_method_table[row];
    if (m.kind == KIND_END) break;
    if (m.id > 255) {
      log_msg("method id oor\n", LOG_FAULT);
      continue;
    }
    g_method_row[m.id] = row;
  }
  g_method_row[0] = 0;
  method_order_map();
}

void method_order_map() {
  u32 pos[METHOD_IDS];
  build_positions(pos);
  if (engine_lock_held()) {
    std::memcpy(g_method_pos, pos, sizeof pos);
    ++g_method_pos_version;
    g_pending_flag.store(0);
    return;
  }
  if (engine_try_lock_for(ENGINE_LOCK_GUI_MS)) {
    std::memcpy(g_method_pos, pos, sizeof pos);
    ++g_method_pos_version;
    g_pending_flag.store(0);
    engine_unlock();
    return;
  }
  // The engine is busy: leave the table for its next sync.
  std::lock_guard<std::mutex> hold(g_pending_lock);
  std::memcpy(g_pending_pos, pos, sizeof pos);
  g_pending_flag.store(1);
}

void method_sync_hold(bool held) { g_sync_held = held; }

void method_pos_sync() {
  if (g_sync_held || !g_pending_flag.load()) return;
  std::lock_guard<std::mutex> hold(g_pending_lock);
  if (!g_pending_flag.load()) return;
  std::memcpy(g_method_pos, g_pending_pos, sizeof g_pending_pos);
  ++g_method_pos_version;
  g_pending_flag.store(0);
}

void set_logic_name(const char* text) {
  // Named once per classified find: a plain copy, not a formatted one.
  copy_cut(g_logic_name, LOGIC_NAME_MAX_TEXT + 1, text);
}
