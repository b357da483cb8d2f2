#pragma once
// The rating's walks by start. A start's record keeps what its walks told
// in the model on hand (no whip of any size up to the record's), so that
// a later pass walks it again only after a removal met what they read.
#include "platform/types.h"

// The longest whip a rating walks.
constexpr i32 RATING_MAX_SIZE = 30;

// A rating starts walks only from candidates outside the solution: a whip
// proves its start false.
inline bool rating_may_start(i32 grid_cand, const char* solution) {
  return solution[grid_cand / 9] != grid_cand % 9 + 1;
}

// Every record forgotten: a new model.
void forget_starts();
// After grid candidate c was taken out of the model: each start keeps the
// sizes whose walks came to none of c's sets.
void forget_starts_near(i32 c);
// Singles after a removal: they place digits, the model is built again
// without them and the records they met are forgotten. False on a conflict
// (a cell or house left without a digit) or the stop flag.
bool singles_then_state();
// The sets the size filter passes over in the model on hand, for the walks
// that follow: called after each build.
void note_passed_over();
// The same after grid candidate c alone was taken out of the model, which
// changed only the counts of c's sets.
void note_removal(i32 c);
// The walk of start k (a search candidate) at one size, or 0 at once when
// its record covers the size; a walk that finds nothing is recorded. The
// sizes below must be covered, as a record covers all sizes up to its own,
// unless `shorter` has the walk take a whip of any smaller size as well.
i32 walk_start(i32 k, i32 size, bool shorter = false);
// A whip of start k of the size or smaller, in one walk when k's record
// covers less than the size below: the found whip's size, or 0.
i32 walk_up_to(i32 k, i32 size);
