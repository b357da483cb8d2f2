#include "solvers/rating_closures.h"

#include "model/grid.h"
#include "platform/words.h"
#include "solvers/rating_results.h"
#include "solvers/rating_starts.h"
#include "solvers/rating_states.h"
#include "solvers/search_params.h"
#include "solvers/search_state.h"

#include <bit>

namespace {

// Closure states are kept apart from the states at the top of a
// shortest-first step: their bound key lies above every bound.
constexpr i32 CLOSURE_KEY = 64;

// The closures of each size from 1 up to max_whip, until one solves the
// grid. The state at the start of size n is the closure of size n - 1, and
// the rating from it is the rating of every grid whose closure it is; each
// new such state is keyed in ka, kb.
double close_sizes(const char* solution, i32 max_whip, u64* ka, u64* kb, i32* keyed) {
  bool changed = true;
  for (i32 n = 1; n <= max_whip; ++n) {
    if (changed) {
      state_key(max_whip + CLOSURE_KEY, &ka[*keyed], &kb[*keyed]);
      if (const rated_state* known = known_state(ka[*keyed], kb[*keyed])) return known->end;
      ++*keyed;
      if (n == 1) {
        init_search_state(0);
        if (!g_search.ready) return SOLVE_CHECK_UNRATED;
      }
    }
    changed = false;
    // A round asks every start for a whip of size n or less, and another
    // follows while one took a whip.
    for (bool progress = true; progress;) {
      progress = false;
      note_passed_over();
      for (u32 k = 0; k < g_search.n;) {
        const i32 c = g_search.to_grid[k];
        if (!rating_may_start(c, solution)) {
          ++k;
          continue;
        }
        const i32 r = walk_up_to(static_cast<i32>(k), n);
        if (g_stop_search.load()) return SOLVE_CHECK_STOPPED;
        if (r == 0) {
          ++k;
          continue;
        }
        remove_search_cand(g_search_cand);
        forget_starts_near(g_search_cand);
        if (!g_singles_pending) {
          note_removal(g_search_cand);
        } else {
          if (!singles_then_state()) return SOLVE_CHECK_UNRATED;
          if (g_search.n == 0 || g_search.solved == NCELLS) return n;
          note_passed_over();
        }
        progress = changed = true;
        // The model may be numbered anew: the round goes on after c.
        k = 0;
        while (k < g_search.n && g_search.to_grid[k] <= c) ++k;
      }
    }
  }
  return max_whip < RATING_MAX_SIZE ? SOLVE_CHECK_BEYOND : SOLVE_CHECK_UNRATED;
}

}  // namespace

bool closures_rate_alike() {
  i32 open = 0;
  for (i32 cell = 0; cell < NCELLS; ++cell) open += std::popcount(static_cast<u32>(g_search.mask[cell]));
  // Each open cell holds its solution digit.
  return open - (NCELLS - static_cast<i32>(g_search.solved)) <= MAX_RATING_STEPS + 1;
}

double rate_by_closures(const char* solution, i32 max_whip) {
  u64 ka[RATING_MAX_SIZE], kb[RATING_MAX_SIZE];
  i32 keyed = 0;
  const double rating = close_sizes(solution, max_whip, ka, kb, &keyed);
  // A rating the stop flag cut short is not the states' own; nor is one
  // that found the model over its limit, which no state kept was.
  if (rating == SOLVE_CHECK_STOPPED || g_stop_search.load() || !g_search.ready) return rating;
  for (i32 j = 0; j < keyed; ++j) keep_state({ka[j], kb[j], 0, 0, rating});
  return rating;
}
