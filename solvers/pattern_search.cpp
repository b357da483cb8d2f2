// The pattern search: the whip's chain, where two sets each left with two
// candidates also act together: what every compatible pair of them
// eliminates is eliminated, and no compatible pair is a contradiction.
#include "solvers/pattern_search.h"

#include "solvers/chain_walk.h"

i32 pattern_search(i32 start, i32 size, i32 room) { return chain_walk(start, size, room, true); }
