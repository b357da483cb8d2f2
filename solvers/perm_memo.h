#pragma once
// States that one permutation search call has already gone down from. What
// a level can still reach depends on its permutations (their peer unions
// decide every later extension) and on the members whose node lists feed
// the next level, not on which sets made them (but for the chain's own
// sets, which could only be added again without changing a permutation);
// so a state met again, by other sets or in another order, is not searched
// a second time.
#include "platform/types.h"
#include "solvers/search_state.h"

struct perm_key {
  u64 a, b;
};

// The key of call `call`'s state at `level`: the peer unions of `count`
// permutations (in any order) and the feeding members feed[0..nfeed-1].
perm_key perm_state_key(u32 call, i32 level, const u32 (*unions)[SEARCH_WORDS], u32 count, const u16* feed,
                        u32 nfeed);
// True when the key was seen before; otherwise remembers it.
bool perm_memo_seen(const perm_key& key);
// Forgets every state (a full table).
void perm_memo_clear();
