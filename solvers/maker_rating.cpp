#include "solvers/maker_rating.h"

#include "model/grid.h"
#include "model/settings.h"
#include "platform/words.h"
#include "solvers/backtrack.h"
#include "solvers/grid_hash.h"
#include "solvers/maker_clues.h"
#include "solvers/rating_states.h"
#include "solvers/solve_check.h"

#include <cstring>

namespace {

// g_options bit that the rating runs without.

// The ratings of the grids a make has rated. A make comes back to grids it
// rated (its best puzzle after a fall back, a move and the move that undoes
// it), and a grid rates the same under the same whip bound every time. A
// grid is known by two independent 64-bit hashes of its candidate bytes;
// when the table is three quarters full it starts again.
constexpr u32 RATED_SLOTS = 4096;
struct rated_grid {
  u64 a, b;  // a == 0: a free slot
  i32 max_whip;
  double rating;
};
rated_grid g_rated[RATED_SLOTS];
u32 g_ratings_run;
u32 g_rated_count;
// The slots taken, in the order taken: forgetting frees only those.
u16 g_rated_taken[RATED_SLOTS / 4 * 3];

// The slot of the grid's rating under max_whip, or the free slot it would
// take.
rated_grid& rated_slot(u64 a, u64 b, i32 max_whip) {
  u32 i = static_cast<u32>(a) & (RATED_SLOTS - 1);
  while (g_rated[i].a != 0 && !(g_rated[i].a == a && g_rated[i].b == b && g_rated[i].max_whip == max_whip))
    i = (i + 1) & (RATED_SLOTS - 1);
  return g_rated[i];
}

// The rating proper; *checked tells that the solve ran, which ends with
// the stop flag clear unless it was stopped.
double rate(i32 max_whip, bool* checked);

}  // namespace

u32 maker_ratings_run() { return g_ratings_run; }

void forget_ratings() {
  for (u32 i = 0; i < g_rated_count; ++i) g_rated[g_rated_taken[i]].a = 0;
  g_rated_count = 0;
  forget_rated_states();
}

double maker_rate(i32 clues, i32 max_whip) {
  if (clues >= RATE_CLUE_LIMIT) return 0.0;
  // A stop given before the rating ends it at once: the solve would clear
  // the flag and run to its end.
  if (g_stop_search.load()) return SOLVE_CHECK_STOPPED;
  u64 a, b;
  hash_grid(&a, &b);
  if (const rated_grid& known = rated_slot(a, b, max_whip); known.a != 0) {
    // What the rating would leave: the stop flag clear, the rest as it was.
    g_stop_search.store(0);
    return known.rating;
  }
  bool checked = false;
  ++g_ratings_run;
  const double rating = rate(max_whip, &checked);
  if (!checked || rating == SOLVE_CHECK_STOPPED) return rating;
  if (g_rated_count >= RATED_SLOTS / 4 * 3) forget_ratings();
  rated_grid& slot = rated_slot(a, b, max_whip);
  slot = {a, b, max_whip, rating};
  g_rated_taken[g_rated_count++] = static_cast<u16>(&slot - g_rated);
  return rating;
}

namespace {

double rate(i32 max_whip, bool* checked) {
  // The solution is the puzzle's own: mostly the uniqueness test that kept
  // the puzzle found it; when a later test (of make_minimal) passed for
  // other clues, it is found here.
  char solution[NCELLS];
  if (const u8* known = unique_solution_of_clues()) {
    std::memcpy(solution, known, NCELLS);
  } else {
    const i32 count = backtrack_solve(2, 0);
    if (g_bt_stopped) return SOLVE_CHECK_STOPPED;
    if (count != 1) return SOLVE_CHECK_UNRATED;
    std::memcpy(solution, g_bt_solutions[0], NCELLS);
  }
  if (g_stop_search.load()) return SOLVE_CHECK_STOPPED;

  u8 grid[NCANDS], known_solution[NCELLS];
  std::memcpy(grid, g_grid, NCANDS);
  std::memcpy(known_solution, g_solution, NCELLS);
  const u32 known = g_solution_known;
  const u16 options = g_options;
  std::memcpy(g_solution, solution, NCELLS);
  g_solution_known = 1;
  g_options = static_cast<u16>(g_options & ~OPT_RATING_OFF);

  const double rating = solve_check_within(solution, max_whip);
  *checked = true;

  // Only the rating's own bit goes back: the rest of the word is the user's.
  g_options = static_cast<u16>((g_options & ~OPT_RATING_OFF) | (options & OPT_RATING_OFF));
  g_solution_known = known;
  std::memcpy(g_solution, known_solution, NCELLS);
  std::memcpy(g_grid, grid, NCANDS);
  // solve_check ends with the stop flag set, as every search does; the make
  // goes on unless the rating itself was stopped.
  if (rating != SOLVE_CHECK_STOPPED) g_stop_search.store(0);
  return rating;
}

}  // namespace
