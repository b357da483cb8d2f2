#include "solvers/maker_rating.h"

#include "model/grid.h"
#include "model/settings.h"
#include "platform/words.h"
#include "solvers/backtrack.h"
#include "solvers/maker_clues.h"
#include "solvers/solve_path.h"

#include <cstring>

namespace {

// g_options bit that the rating runs without.
constexpr u16 OPT_RATING_OFF = 0x40;

}  // namespace

double maker_rate(i32 clues, i32 max_whip) {
  if (clues >= RATE_CLUE_LIMIT) return 0.0;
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

  u8 grid[NCANDS], known_solution[NCELLS];
  std::memcpy(grid, g_grid, NCANDS);
  std::memcpy(known_solution, g_solution, NCELLS);
  const u32 known = g_solution_known;
  const u16 options = g_options;
  std::memcpy(g_solution, solution, NCELLS);
  g_solution_known = 1;
  g_options = static_cast<u16>(g_options & ~OPT_RATING_OFF);

  const double rating = solve_check_within(solution, max_whip);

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
