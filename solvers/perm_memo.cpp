// The table of one call's states: open addressing over a region that grows
// with the states it holds, so a call that remembers a few touches a few
// cache lines; the slots used are listed, and forgetting clears just them.
// The region grows fourfold at a time: each growth places every state held
// again, and the larger step does that less often.
// As in any such table, two states whose both hashes agree would be taken
// for one; with 64 bits compared and the slot's bits besides, that chance is
// nil for the few million states of a solve.
// The count of states remembered runs on over the calls of a solve: when it
// reaches the table's limit, the states of the running call are forgotten
// too.
#include "solvers/perm_memo.h"

namespace {

constexpr u32 FILL_MAX = 1u << 16;
constexpr u32 SLOTS_MAX = FILL_MAX * 2;  // linear probing stays short below half full
constexpr u32 SLOTS_MIN = 1u << 8;

// A slot holds a key's second hash (0: empty); the first picks the slot.
// Eight bytes a slot keep a large call's table at 1 MB.
u64 g_slots[SLOTS_MAX];
u32 g_used[FILL_MAX];   // the slots of the states held, in the order remembered
u32 g_first[FILL_MAX];  // their first hashes' low bits, to place them again
u32 g_live;             // states held
u32 g_fill;             // states remembered since the table was last full
u32 g_region = SLOTS_MIN;

u32 free_slot(u32 a) {
  u32 i = a & (g_region - 1);
  while (g_slots[i]) i = (i + 1) & (g_region - 1);
  return i;
}

void forget_all() {
  ++g_perm_memo_round;
  for (u32 i = 0; i < g_live; ++i) g_slots[g_used[i]] = 0;
  g_live = 0;
  g_region = SLOTS_MIN;
}

void grow() {
  static u64 moved[FILL_MAX];
  for (u32 i = 0; i < g_live; ++i) {
    moved[i] = g_slots[g_used[i]];
    g_slots[g_used[i]] = 0;
  }
  g_region = g_region * 4 < SLOTS_MAX ? g_region * 4 : SLOTS_MAX;
  for (u32 i = 0; i < g_live; ++i) {
    const u32 at = free_slot(g_first[i]);
    g_slots[at] = moved[i];
    g_used[i] = at;
  }
}

}  // namespace

u32 g_perm_memo_round;  // times every state was forgotten

bool perm_memo_seen(const perm_key& key) {
  const u32 a = static_cast<u32>(key.a);
  u32 i = a & (g_region - 1);
  for (; g_slots[i]; i = (i + 1) & (g_region - 1))
    if (g_slots[i] == key.b) return true;
  if (g_fill >= FILL_MAX) {
    forget_all();
    g_fill = 0;
    i = free_slot(a);
  } else if ((g_live + 1) * 2 > g_region && g_region < SLOTS_MAX) {
    grow();
    i = free_slot(a);
  }
  g_slots[i] = key.b;
  g_used[g_live] = i;
  g_first[g_live++] = a;
  ++g_fill;
  return false;
}

void perm_memo_new_call() { forget_all(); }

void perm_memo_reset() {
  forget_all();
  g_fill = 0;
}
