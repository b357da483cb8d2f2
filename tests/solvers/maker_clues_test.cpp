// Puzzles thinned from random full grids keep exactly one solution (the
// backtracker and qqwing agree), keep the full grid as that solution, and
// are symmetric or minimal when asked.
#include "solvers/maker_clues.h"

#include "model/grid.h"
#include "model/random_grid.h"
#include "solvers/backtrack.h"
#include "tests/support/clue_text.h"
#include "tests/support/grid_fixture.h"
#include "tests/support/qqwing.h"

#include <string>

namespace {

// Fills a grid from a fixed seed, thins it and solves the clues left, as text, against a copy of
// the full grid taken before thinning. Each case picks the seed and the options, and the symmetry
// and minimality checks work on that same text. A separate test checks the cell maps for the
// mirrors and the half turn.
struct thin_case {
  u32 seed;
  bool symmetric, minimal;
};

TEST_F(GridTest, ThinnedPuzzlesAreUniqueSymmetricOrMinimal) {
  const bool qqwing = have_qqwing();
  build_symmetry_maps();
  for (const thin_case& tc : {thin_case{1, false, false}, thin_case{2, false, true}, thin_case{3, true, false},
                              thin_case{4, true, false}, thin_case{5, false, true}, thin_case{6, false, false}}) {
    SCOPED_TRACE(tc.seed);
    set_seed64(tc.seed, 0);
    maker_new_full_grid();
    ASSERT_EQ(count_clues(), 81);
    u8 full[NCELLS];
    for (int c = 0; c < NCELLS; ++c) full[c] = g_cell_digits[c];
    const i32 clues = thin_clues(tc.symmetric ? 26 : 22, tc.symmetric);
    if (tc.minimal) make_minimal();
    // Minimal cases skip this: make_minimal may take more clues after thin_clues gave its count.
    if (!tc.minimal) { EXPECT_EQ(count_clues(), clues); }
    const std::string puzzle = clue_text();
    ASSERT_EQ(solve_digit_string(puzzle.c_str()), 1) << puzzle;
    // Reads the solution left by the solve just above, so no other solve may come between.
    for (int c = 0; c < NCELLS; ++c) ASSERT_EQ(g_bt_solutions[0][c], full[c]);
    if (qqwing) { EXPECT_EQ(qqwing_count(puzzle), 1) << puzzle; }
    if (tc.symmetric) {
      // Cell 10 (row 1, column 1) pairs with 70 (row 7, column 7); 40 pairs with itself.
      for (int c = 0; c < NCELLS; ++c) EXPECT_EQ(puzzle[c] == '.', puzzle[80 - c] == '.') << c;
    }
    if (tc.minimal)
      for (int c = 0; c < NCELLS; ++c) {
        if (puzzle[c] == '.') continue;
        std::string less = puzzle;
        less[c] = '.';
        EXPECT_EQ(solve_digit_string(less.c_str()), 2) << "clue " << c << " could go";
      }
  }
}

TEST(SymmetryMaps, EachMapIsItsOwnInverse) {
  build_symmetry_maps();
  for (int m = 0; m < 3; ++m)
    for (int c = 0; c < NCELLS; ++c) EXPECT_EQ(g_sym_maps[m][g_sym_maps[m][c]], c);
  EXPECT_EQ(g_sym_maps[SYM_TURN][0], 80);
  EXPECT_EQ(g_sym_maps[SYM_TURN][40], 40);
  // Row 0 keeps its row and column 0 becomes 8; the row mirror gives 8 * 9 = 72.
  EXPECT_EQ(g_sym_maps[SYM_COL_MIRROR][0], 8);
  EXPECT_EQ(g_sym_maps[SYM_ROW_MIRROR][0], 72);
}

}  // namespace
