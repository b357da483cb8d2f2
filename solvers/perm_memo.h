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
// union, summed, so their order drops out, then the level and the feeding
// members. Two 64-bit sums make it, one of each union's hash and one of
// that hash mixed again; a false match between two states needs two of
// their unions' 64-bit hashes to collide, or both sums.
#include "platform/types.h"
#include "solvers/search_state.h"

#include <cstring>

struct perm_key {
  u64 a, b;
};

namespace perm_memo_detail {
// The two halves of a 64 x 64 bit product, folded: one multiply mixes all
// the bits of both factors.
inline u64 fold_mul(u64 a, u64 b) {
  const unsigned __int128 r = static_cast<unsigned __int128>(a) * b;
  return static_cast<u64>(r) ^ static_cast<u64>(r >> 64);
}
// Random constants, one set per hash.
constexpr u64 KA[8] = {0x493CD01609DE8895ull, 0xC33F4584B23BC1D9ull, 0xF59BA79924D8CEA5ull, 0x5EB0452176688387ull,
                       0xB2CCDFA7ABF10AC3ull, 0x18A61865CAFEDACFull, 0x994B7A5674043591ull, 0x9BE6A8EA7F8EC4C3ull};
constexpr u64 KB[8] = {0x839AA6B004E77AF5ull, 0x939D61DC6EB108E3ull, 0x9FDFE1685F53F26Dull, 0xF275418CDA2F966Full,
                       0xE2F234308C072307ull, 0xF362B708C15C71BFull, 0x64D8F3636F1F16F1ull, 0x0EC69D372D1AA9EBull};

// Over the DW double words in use: the words past them are the same for
// every union of a call, so they add nothing to tell two apart.
template <u32 DW>
inline u64 union_hash(const u64* x, const u64* k) {
  static_assert(SEARCH_WORDS == 10 && DW >= 1 && DW <= 5);
  u64 h = fold_mul(x[0] ^ k[0], (DW > 1 ? x[1] : 0) ^ k[1]);
  if (DW > 2) h ^= fold_mul(x[2] ^ k[2], (DW > 3 ? x[3] : 0) ^ k[3]);
  if (DW > 4) h ^= fold_mul(x[4] ^ k[4], k[5]);
  return h;
}
}  // namespace perm_memo_detail

// The words of a mask in use, as masks over its SEARCH_WORDS / 2 double
// words, for perm_key_add.
inline void perm_key_words(u32 nwords, u64* keep) {
  for (u32 i = 0; i < SEARCH_WORDS / 2; ++i)
    keep[i] = 2 * i + 1 < nwords ? ~0ull : 2 * i < nwords ? 0xFFFFFFFFull : 0;
}

// Adds one permutation's peer union, as its first DW double words (those
// in use in the call) of which those in `keep` count. One hash of the
// union goes into the first sum, which picks the slot; mixed once more,
// it goes into the second, which the table compares.
template <u32 DW>
inline void perm_key_add(perm_key& k, const u64* unions, const u64* keep) {
  using namespace perm_memo_detail;
  u64 x[DW];
  for (u32 i = 0; i < DW; ++i) x[i] = unions[i] & keep[i];
  const u64 h = union_hash<DW>(x, KA);
  k.a += h;
  k.b += fold_mul(h ^ KB[6], KB[7]);
}

// The start of the key of a state whose feeding members alone tell its
// permutations (the start's peer union with each feeding member's): no
// hash of the unions is needed, perm_key_finish adds what tells the state.
// No sum of union hashes is expected to meet it.
inline perm_key perm_key_by_feed() { return {perm_memo_detail::KA[3] ^ perm_memo_detail::KB[4], perm_memo_detail::KB[3] ^ perm_memo_detail::KA[4]}; }

// Closes the key (started as {0, 0}, the permutations added, or as
// perm_key_by_feed) with the level and the feeding members feed[0..nfeed-1].
inline void perm_key_finish(perm_key& k, i32 level, const u16* feed, u32 nfeed) {
  using perm_memo_detail::fold_mul;
  using perm_memo_detail::KA;
  using perm_memo_detail::KB;
  // Search indices take 9 bits and a level 6, so up to five members go
  // into one word with the level and their number; more are folded in.
  u64 tail = static_cast<u64>(level) << 4 | (nfeed & 15);
  u32 i = 0;
  for (u32 part = 0; i < nfeed; ++i, ++part) {
    if (part == 5) {
      tail = fold_mul(tail ^ KA[0], KB[0]);
      part = 0;
    }
    tail ^= static_cast<u64>(feed[i]) << (10 + 10 * part);
  }
  k.a = fold_mul(k.a ^ KA[1], tail ^ KA[2]);
  k.b = fold_mul(k.b ^ KB[1], tail ^ KB[2]);
  if (k.b == 0) k.b = 1;
}

// True when the key was seen before in this call; otherwise remembers it.
// After 65536 states remembered (over the calls of one solve) the table is
// full and every state is forgotten, the one asked about then being the
// first kept.
bool perm_memo_seen(const perm_key& key);
// A new search call: the states of the last one cannot come again.
void perm_memo_new_call();
// Changes whenever every state is forgotten (a new call, a full table, a
// new solve): a key asked about while it stays the same is held. Read in
// the search loop, so it is inline.
extern u32 g_perm_memo_round;
inline u32 perm_memo_round() { return g_perm_memo_round; }
// A new solve: nothing is remembered and the count starts again, so that
// what a solve forgets, and so the steps it finds, does not depend on the
// solves before it.
void perm_memo_reset();
