#pragma once
// States that one permutation search call has already gone down from. What
// a level can still reach depends on its permutations (their peer unions
// decide every later extension) and on the members whose node lists feed
// the next level, not on which sets made them (but for the chain's own
// sets, which could only be added again without changing a permutation);
// so a state met again, by other sets or in another order, is not searched
// a second time.
//
// The key is built while the permutations are written: one hash per peer
// union, summed, so their order drops out. Two independent 64-bit hashes
// make it; a false match between two states needs both to collide.
#include "platform/types.h"
#include "solvers/search_state.h"

#include <cstring>

struct perm_key {
  u64 a, b;
};

namespace perm_memo_detail {
constexpr u64 mix(u64 x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}
inline void step(u64& a, u64& b, u64 x) {
  a = (a ^ x) * 0x9E3779B97F4A7C15ull;
  a ^= a >> 29;
  b = (b + x) * 0xC2B2AE3D27D4EB4Full;
  b ^= b >> 31;
}
}  // namespace perm_memo_detail

// The key of a state at `level`, before its permutations are added.
inline perm_key perm_key_start(i32 level) {
  using perm_memo_detail::mix;
  return {mix(static_cast<u64>(level)), mix(~static_cast<u64>(level))};
}

// Adds one permutation's peer union, its first nwords words (two at a time).
inline void perm_key_add(perm_key& k, const u32* unions, u32 nwords) {
  u64 a = 0x51ED27, b = 0x7F4A7C15;
  u32 w = 0;
  for (; w + 1 < nwords; w += 2) {
    u64 x;
    std::memcpy(&x, unions + w, sizeof x);
    perm_memo_detail::step(a, b, x);
  }
  if (w < nwords) perm_memo_detail::step(a, b, unions[w]);
  k.a += perm_memo_detail::mix(a);
  k.b += perm_memo_detail::mix(b);
}

// Adds the feeding members feed[0..nfeed-1] and closes the key.
void perm_key_finish(perm_key& k, const u16* feed, u32 nfeed);

// True when the key was seen before in this call; otherwise remembers it.
// After 65536 states remembered (over calls) the table is full and every
// state is forgotten, the one asked about then being the first kept.
bool perm_memo_seen(const perm_key& key);
// A new search call: the states of the last one cannot come again.
void perm_memo_new_call();
