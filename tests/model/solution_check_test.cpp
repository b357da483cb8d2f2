// The check of the grid against the known solution.
#include "model/solution_check.h"

#include "model/settings.h"
#include "platform/words.h"
#include "tests/support/grid_fixture.h"

namespace {

class SolutionCheckTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    for (int cell = 0; cell < NCELLS; ++cell) g_solution[cell] = static_cast<u8>((cell / 9 * 3 + cell / 27 + cell % 9) % 9 + 1);
    g_solution_known = 1;
    g_options = static_cast<u16>(g_options | OPT_CHECK_ERRORS);
    g_redraw.store(0);
  }
  void TearDown() override { g_solution_known = 0; GridTest::TearDown(); }
  int sol(int r, int c) { return g_solution[r * 9 + c] - 1; }
};

TEST_F(SolutionCheckTest, MarksLostAndWrongCells) {
  g_grid[cand_index(2, 3, sol(2, 3))] = 0;                           // lost
  g_grid[cand_index(5, 6, (sol(5, 6) + 1) % 9)] = 1;                 // wrong digit placed
  g_grid[cand_index(7, 7, sol(7, 7))] = 0;                           // both: the wrong digit wins
  g_grid[cand_index(7, 7, (sol(7, 7) + 4) % 9)] = 1;
  g_grid[cand_index(0, 0, sol(0, 0))] = 1;                           // right digit placed
  check_against_solution();
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) {
      const u8 want = r == 2 && c == 3 ? CELL_ERR_LOST : (r == 5 && c == 6) || (r == 7 && c == 7) ? CELL_ERR_WRONG : 0;
      EXPECT_EQ(cell_error(r, c), want) << r << c;
    }
  EXPECT_EQ(g_cell_error_or, static_cast<u32>(CELL_ERR_LOST | CELL_ERR_WRONG));
  EXPECT_EQ(g_redraw.load(), 1u);
}

TEST_F(SolutionCheckTest, CheckingOffStillClearsTheMarks) {
  set_cell_error(1, 1, CELL_ERR_LOST);
  g_grid[cand_index(2, 3, sol(2, 3))] = 0;
  g_options = static_cast<u16>(g_options & ~OPT_CHECK_ERRORS);
  check_against_solution();
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) EXPECT_EQ(cell_error(r, c), 0);
  EXPECT_EQ(g_cell_error_or, 0u);
  EXPECT_EQ(g_redraw.load(), 0u);
}

TEST_F(SolutionCheckTest, UnknownSolutionLeavesMarksAlone) {
  set_cell_error(1, 1, CELL_ERR_LOST);
  g_solution_known = 2;
  check_against_solution();
  EXPECT_EQ(cell_error(1, 1), CELL_ERR_LOST);
}

}  // namespace
