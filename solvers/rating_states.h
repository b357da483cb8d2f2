#pragma once
// What ratings told of the states they went through, kept by two hashes of
// a state's cells (candidate masks and digits) and a key of the rating's
// bound, and taken up by a later rating that comes to the same cells:
// ratings of different puzzles come to the same cells (a clue that singles
// or a whip would place anyway). The rest of a rating depends on nothing
// else: the model, the solution and the starts' walks all follow from the
// cells. When the table is three quarters full it starts again.
#include "platform/types.h"

struct rated_state {
  u64 a, b;     // a == 0: a free slot
  i32 steps;    // the steps from the state to the rating's end, the last counted
  u32 longest;  // the longest whip (its histogram bucket) from there on; 0: no rating
  double end;   // the non-rating it ended with, when longest is 0
};

// The two hashes of g_search's cells and bound_key.
void state_key(i32 bound_key, u64* a, u64* b);
// What was kept of the key, or null.
const rated_state* known_state(u64 a, u64 b);
void keep_state(const rated_state& state);
void forget_rated_states();
