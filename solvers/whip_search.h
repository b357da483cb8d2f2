#pragma once
// The whip search of the bit-mask model. It starts, as the other pattern
// searches (pattern_search.h, perm_search.h) do, from a search
// candidate, builds chains of `size` sets and stores up to `room` finds;
// it returns 0 when nothing was stored, else the largest chain size it
// stored. g_search_outcome tells a refusal or a stop from "nothing found".
#include "platform/types.h"

i32 whip_search(i32 start, i32 size, i32 room);

// After a whip_search: true when it ran through, stored nothing, and a
// whip_search of the same start in the same model would store nothing at
// any larger size either (its walk never reached a set to follow past its
// last level).
bool whip_search_spent();
// What whip_search does for such a start at a larger size, without the
// walk: the run is counted and the start named as the searched candidate;
// returns 0.
i32 whip_search_again(i32 start);
