#pragma once
// The permutation pattern search of the bit-mask model; it starts, stores and
// returns as whip_search does (solvers/whip_search.h).
#include "platform/types.h"

i32 perm_pattern_search(i32 start, i32 size, i32 room);
// A pass of one-set permutation searches over many starts. Most starts see
// no set whole and find nothing; perm_one_set_passed(k) does for such a
// start what perm_pattern_search(k, 1, room) would (the run and work
// counted, the outcome and searched candidate left) without its search,
// and is false when the search must run. It relies on what
// perm_one_set_ready read of the model and search words, so the pass calls
// that before its first start and again after each search that runs.
void perm_one_set_ready();
bool perm_one_set_passed(u32 k);
