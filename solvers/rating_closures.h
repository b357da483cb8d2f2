#pragma once
// The rating by closures. Whips have the confluence property: a whip in a
// state is a whip, or a shorter one, or its start is gone, in every state
// that more eliminations and placements of the puzzle's own solution reach
// from it. So the whips of size n or less, taken in any order until none is
// left, always reach the same state, the closure of size n; and the
// shortest-first rating takes a whip longer than n exactly when that
// closure is not solved. Its longest whip is therefore the least n whose
// closure solves the puzzle, which the closures find with far fewer walks:
// each takes every whip as it is found, asks a start for a whip of any size
// up to n in one walk, and walks a start again only after a removal met
// what its walks read.
#include "platform/types.h"

// The whip steps a shortest-first rating may take before it stops short.
constexpr i32 MAX_RATING_STEPS = 254;

// True when the shortest-first rating of the state on hand (g_search's
// cells after the first singles) cannot reach its step bound, as each step
// takes out one candidate outside the solution: the closures then rate it
// the same.
bool closures_rate_alike();
// The rating of the state on hand, as solve_check_within gives it, for a
// state closures_rate_alike passed; g_search is left in the state the
// rating ended in.
double rate_by_closures(const char* solution, i32 max_whip);
