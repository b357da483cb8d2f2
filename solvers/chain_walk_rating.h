#pragma once
// The maker's rating asks only whether a whip of a size is there, and asks
// it of every start over and over: a walk made for that question.
#include "platform/types.h"

// The walk of chain_walk(start, size, 1, false), which stops at the same
// node and leaves the same g_walk_may_grow, and when it stored nothing the
// same g_walk_sets; the whip it stores may be another of that node's. It
// keeps, level by level, the members each set has left outside the chain's
// eliminations and the sets that meet the chain's truths, so that a set is
// read from a count and a bit rather than from its mask, and once it knows
// the walk would go on at a larger size it settles each last level from
// those counts instead of walking it. Searches with set kinds or one digit
// kept out, or with the tough options, are the plain walk's.
// passed_over: the sets of sets_passed_over in the current model, which a
// caller walking many starts gives once; null to have the walk find them.
i32 chain_walk_rating(i32 start, i32 size, const u32* passed_over = nullptr);
// The sets whose count the size filter passes over, as WALK_SET_WORDS
// words of set bits.
void sets_passed_over(u32* out);
