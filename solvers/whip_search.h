#pragma once
// The pattern searches of the bit-mask model. Each starts from a search
// candidate, builds chains of `size` sets and stores up to `room` finds;
// it returns 0 when nothing was stored, else the largest chain size it
// stored. g_search_outcome tells a refusal or a stop from "nothing found".
#include "platform/types.h"

i32 whip_search(i32 start, i32 size, i32 room);
i32 pattern_search(i32 start, i32 size, i32 room);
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

// After a whip_search: true when it ran through, stored nothing, and a
// whip_search of the same start in the same model would store nothing at
// any larger size either (its walk never reached a set to follow past its
// last level).
bool whip_search_spent();
// What whip_search does for such a start at a larger size, without the
// walk: the run is counted and the start named as the searched candidate;
// returns 0.
i32 whip_search_again(i32 start);
