#pragma once
// The maker's rating asks only whether a whip of a size is there, and asks
// it of every start over and over: a walk made for that question.
#include "platform/types.h"

// The answer of chain_walk(start, size, 1, false): a whip of the size or
// none, and when none the same g_walk_may_grow and g_walk_sets; the whip it
// stores may be another of the same size. It keeps, level by level, the
// members each set has left outside the chain's eliminations and the sets
// that meet the chain's truths; a level's frontier, as it takes those
// counts down, names the sets the level may follow, so that no set is read
// from its mask, and the last level is settled from the counts of the level
// above rather than walked. Searches with set kinds or one digit kept out,
// or with the tough options, are the plain walk's.
// passed_over: the sets of sets_passed_over in the current model, which a
// caller walking many starts gives once; null to have the walk find them.
// shorter: a whip of any smaller size is taken too, as the levels below
// the last meet its empty set; when none is there, the walk and what it
// leaves are those of the size alone.
i32 chain_walk_rating(i32 start, i32 size, const u32* passed_over = nullptr, bool shorter = false);
// The sets whose count the size filter passes over, as WALK_SET_WORDS
// words of set bits. It also writes the tables the walks read of the model
// on hand: a caller that gives passed_over calls it after each build.
void sets_passed_over(u32* out);
