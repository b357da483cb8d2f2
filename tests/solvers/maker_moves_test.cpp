// The maker's moves: every kept move leaves a unique puzzle whose grid is
// exactly its clues and the candidates they allow; a rejected cycle leaves
// the grid as it was; symmetric mode keeps the 180-degree symmetry.
#include "solvers/maker_moves.h"

#include "model/grid.h"
#include "model/random_grid.h"
#include "solvers/backtrack.h"
#include "solvers/maker_clues.h"
#include "tests/support/clue_text.h"
#include "tests/support/grid_fixture.h"

#include <array>
#include <cstring>
#include <string>

namespace {

// The grid that the clues alone give.
std::array<u8, NCANDS> grid_of_clues(const std::string& clues) {
  std::array<u8, NCANDS> g;
  g.fill(GB_PRESENT);
  for (int cell = 0; cell < NCELLS; ++cell) {
    if (clues[cell] == '.') continue;
    const int r = cell / 9, c = cell % 9, d = clues[cell] - '1';
    for (int o = 0; o < NCANDS; ++o) {
      const int orr = cand_row(o), oc = cand_col(o), od = cand_digit(o);
      if ((orr == r && oc == c) || (od == d && (orr == r || oc == c || box_of(orr, oc) == box_of(r, c)))) g[o] = 0;
    }
  }
  for (int cell = 0; cell < NCELLS; ++cell)
    if (clues[cell] != '.') g[cell * 9 + clues[cell] - '1'] = GB_PLACED;
  return g;
}

TEST_F(GridTest, MovesKeepOneSolutionAndAConsistentGrid) {
  build_symmetry_maps();
  for (const bool symmetric : {false, true}) {
    SCOPED_TRACE(symmetric);
    set_seed64(symmetric ? 11 : 12, 0);
    maker_new_full_grid();
    thin_clues(34, symmetric);
    const i32 target = symmetric ? 26 : 22;
    int kept = 0;
    for (int cycle = 0; cycle < 60; ++cycle) {
      std::array<u8, NCANDS> before;
      std::memcpy(before.data(), g_grid, NCANDS);
      const i32 moved = maker_move(target, symmetric);
      const std::string clues = clue_text();
      if (!moved) {
        ASSERT_EQ(std::memcmp(before.data(), g_grid, NCANDS), 0) << "a rejected cycle changed the grid";
        continue;
      }
      ++kept;
      ASSERT_EQ(solve_digit_string(clues.c_str()), 1) << clues;
      const auto want = grid_of_clues(clues);
      ASSERT_EQ(std::memcmp(want.data(), g_grid, NCANDS), 0) << clues;
      if (symmetric) {
        for (int c = 0; c < NCELLS; ++c) ASSERT_EQ(clues[c] == '.', clues[80 - c] == '.') << clues;
      }
    }
    EXPECT_GT(kept, 3) << "some moves are kept";
    EXPECT_LE(count_clues(), 34) << "the moves work toward the target";
  }
}

}  // namespace
