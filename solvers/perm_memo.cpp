// The table of one call's states: open addressing over a region that grows
// with the states it holds, so a call that remembers a few touches a few
// cache lines; the slots used are listed, and forgetting clears just them.
// The count of states remembered runs on over calls: when it reaches the
// table's limit, the states of the running call are forgotten too.
#include "solvers/perm_memo.h"

namespace {

constexpr u32 FILL_MAX = 1u << 16;
constexpr u32 SLOTS_MAX = FILL_MAX * 2;  // linear probing stays short below half full
constexpr u32 SLOTS_MIN = 1u << 8;

struct slot {
  u64 a, b;  // b is 0 in an empty slot
};

slot g_slots[SLOTS_MAX];
slot g_moved[FILL_MAX];
u32 g_used[FILL_MAX];  // the slots of the states held, in the order remembered
u32 g_live;            // states held
u32 g_fill;            // states remembered since the table was last full
u32 g_region = SLOTS_MIN;

u32 free_slot(const perm_key& k) {
  u32 i = static_cast<u32>(k.a) & (g_region - 1);
  while (g_slots[i].b) i = (i + 1) & (g_region - 1);
  return i;
}

void forget_all() {
  for (u32 i = 0; i < g_live; ++i) g_slots[g_used[i]] = {};
  g_live = 0;
  g_region = SLOTS_MIN;
}

void grow() {
  for (u32 i = 0; i < g_live; ++i) {
    g_moved[i] = g_slots[g_used[i]];
    g_slots[g_used[i]] = {};
  }
  g_region *= 2;
  for (u32 i = 0; i < g_live; ++i) {
    const u32 at = free_slot({g_moved[i].a, g_moved[i].b});
    g_slots[at] = g_moved[i];
    g_used[i] = at;
  }
}

}  // namespace

void perm_key_finish(perm_key& k, const u16* feed, u32 nfeed) {
  using perm_memo_detail::mix;
  for (u32 i = 0; i < nfeed; ++i) {
    k.a = mix(k.a ^ feed[i]);
    k.b = mix(k.b + feed[i] + 1);
  }
  k.a = mix(k.a);
  if (k.b == 0) k.b = 1;
}

bool perm_memo_seen(const perm_key& key) {
  u32 i = static_cast<u32>(key.a) & (g_region - 1);
  for (; g_slots[i].b; i = (i + 1) & (g_region - 1))
    if (g_slots[i].b == key.b && g_slots[i].a == key.a) return true;
  if (g_fill >= FILL_MAX) {
    forget_all();
    g_fill = 0;
    i = free_slot(key);
  } else if ((g_live + 1) * 2 > g_region && g_region < SLOTS_MAX) {
    grow();
    i = free_slot(key);
  }
  g_slots[i] = {key.a, key.b};
  g_used[g_live++] = i;
  ++g_fill;
  return false;
}

void perm_memo_new_call() { forget_all(); }
