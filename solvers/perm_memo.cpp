// Two independent 64-bit hashes make the key: one picks the slot, the other
// is kept there, so a false match between two states needs both to collide. The permutations are summed,
// so their order drops out. The call number is part of the key, so states
// of other calls never match and the table needs no clearing between calls.
#include "solvers/perm_memo.h"

#include <cstring>

namespace {

constexpr u32 SLOTS = 1u << 17;      // 1 MB, small enough to stay in the cache
constexpr u32 FILL_MAX = SLOTS / 2;  // linear probing stays short below half full

constexpr u64 mix(u64 x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

u64 g_table[SLOTS];  // the key's second hash, 0 for an empty slot
u32 g_fill;

u32 slot_of(const perm_key& k) { return static_cast<u32>(k.a) & (SLOTS - 1); }

}  // namespace

perm_key perm_state_key(u32 call, i32 level, const u32 (*unions)[SEARCH_WORDS], u32 count, const u16* feed,
                        u32 nfeed) {
  perm_key k{mix((u64{call} << 8) ^ static_cast<u64>(level)), mix(~((u64{call} << 8) ^ static_cast<u64>(level)))};
  for (u32 p = 0; p < count; ++p) {
    u64 a = 0x51ED27, b = 0x7F4A7C15;
    for (u32 w = 0; w < g_search.nwords; ++w) {
      a = (a ^ unions[p][w]) * 0x9E3779B97F4A7C15ull;
      a ^= a >> 29;
      b = (b + unions[p][w]) * 0xC2B2AE3D27D4EB4Full;
      b ^= b >> 31;
    }
    k.a += mix(a);
    k.b += mix(b);
  }
  for (u32 i = 0; i < nfeed; ++i) {
    k.a = mix(k.a ^ feed[i]);
    k.b = mix(k.b + feed[i] + 1);
  }
  if (k.b == 0) k.b = 1;
  return k;
}

bool perm_memo_seen(const perm_key& key) {
  u32 i = slot_of(key);
  for (; g_table[i]; i = (i + 1) & (SLOTS - 1))
    if (g_table[i] == key.b) return true;
  if (g_fill >= FILL_MAX) {
    perm_memo_clear();
    i = slot_of(key);
  }
  g_table[i] = key.b;
  ++g_fill;
  return false;
}

void perm_memo_clear() {
  std::memset(g_table, 0, sizeof g_table);
  g_fill = 0;
}
