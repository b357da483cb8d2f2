#pragma once
// The depth-first walk behind the whip and the pattern search: from a
// start candidate assumed true, each level adds a set whose members the
// chain has not eliminated are one forced candidate (or a box/line group);
// a set left empty at the last level proves the start false.
#include "platform/types.h"
#include "solvers/chain_walk_steps.h"
#include "solvers/search_state.h"

// pairs: sets left with two members are kept as an either-or pair and
// combined with the next such set by common_elim_mask.
i32 chain_walk(i32 start, i32 size, i32 room, bool pairs);
// Set by each walk: true when it came, at its last level, to a set it would
// have followed had the size been larger. A walk that stored nothing and
// never did so would store nothing at any larger size either.
extern bool g_walk_may_grow;
// Set by each walk: every set it came to, whether it used it or not. A walk
// reads nothing of the model but these sets' members and counts and the
// peers of their members, and a candidate it eliminates on the way has its
// sets come to; so a walk that ran through runs the same after the removal
// of a candidate that none of these sets holds.
extern u32 g_walk_sets[WALK_SET_WORDS];
