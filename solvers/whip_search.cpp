// The whip: a chain of forced candidates from the start candidate that
// leaves a set without a candidate, so the start is false.
#include "solvers/whip_search.h"

#include "model/status_table.h"
#include "solvers/chain_walk.h"
#include "solvers/search_params.h"
#include "solvers/search_state.h"

i32 whip_search(i32 start, i32 size, i32 room) { return chain_walk(start, size, room, false); }

bool whip_search_spent() { return g_search_outcome == SO_NO_RESULT && !g_walk_may_grow; }

i32 whip_search_again(i32 start) {
  g_search_outcome = SO_NO_RESULT;
  g_search_cand = g_search.to_grid[start];
  ++g_search_runs;
  return 0;
}
