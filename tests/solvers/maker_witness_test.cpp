// The maker's pool of met solutions answers "two solutions" only when two
// different full grids agree with every clue: a grid and the same grid with
// one deadly rectangle's digits swapped show the rectangle's cells open,
// and no longer once one of them is a clue.
#include "solvers/maker_witness.h"

#include "model/grid.h"
#include "tests/support/grid_fixture.h"

#include <cstring>

namespace {

// A valid full grid.
void full_grid(u8* g) {
  const char* rows = "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
  for (int cell = 0; cell < NCELLS; ++cell) g[cell] = static_cast<u8>(rows[cell] - '0');
}

bool valid_grid(const u8* g) {
  for (int i = 0; i < 9; ++i) {
    u32 row = 0, col = 0, box = 0;
    for (int j = 0; j < 9; ++j) {
      row |= 1u << g[i * 9 + j];
      col |= 1u << g[j * 9 + i];
      box |= 1u << g[(i / 3 * 3 + j / 3) * 9 + i % 3 * 3 + j % 3];
    }
    if (row != 0x3FE || col != 0x3FE || box != 0x3FE) return false;
  }
  return true;
}

// Cells of a rectangle in two boxes holding a, b / b, a: swapping its
// digits leaves a valid grid.
bool find_rectangle(const u8* g, int* cells) {
  for (int r1 = 0; r1 < 9; ++r1)
    for (int r2 = r1 + 1; r2 < 9; ++r2)
      for (int c1 = 0; c1 < 9; ++c1)
        for (int c2 = c1 + 1; c2 < 9; ++c2) {
          if (r1 / 3 != r2 / 3 && c1 / 3 != c2 / 3) continue;
          if (g[r1 * 9 + c1] == g[r2 * 9 + c2] && g[r1 * 9 + c2] == g[r2 * 9 + c1]) {
            cells[0] = r1 * 9 + c1, cells[1] = r1 * 9 + c2, cells[2] = r2 * 9 + c1, cells[3] = r2 * 9 + c2;
            return true;
          }
        }
  return false;
}

void lay_clues(const u8* g, const bool* open) {
  std::memset(g_grid, 0, NCANDS);
  for (int cell = 0; cell < NCELLS; ++cell)
    if (!open[cell]) g_grid[cell * 9 + g[cell] - 1] = GB_PLACED;
}

TEST_F(GridTest, WitnessesShowTwoSolutionsOnlyWhenTwoGridsAgreeWithTheClues) {
  u8 first[NCELLS], second[NCELLS];
  full_grid(first);
  ASSERT_TRUE(valid_grid(first));
  int rect[4];
  ASSERT_TRUE(find_rectangle(first, rect));
  std::memcpy(second, first, NCELLS);
  std::swap(second[rect[0]], second[rect[1]]);
  std::swap(second[rect[2]], second[rect[3]]);
  ASSERT_TRUE(valid_grid(second));

  bool open[NCELLS] = {};
  for (int cell : rect) open[cell] = true;
  witness_forget();
  lay_clues(first, open);
  EXPECT_FALSE(witnesses_show_two()) << "an empty pool";
  witness_add(first);
  witness_add(first);
  EXPECT_FALSE(witnesses_show_two()) << "one grid, remembered twice";
  witness_add(second);
  EXPECT_TRUE(witnesses_show_two());
  for (int cell : rect) {
    open[cell] = false;
    lay_clues(first, open);
    EXPECT_FALSE(witnesses_show_two()) << "clue in cell " << cell;
    open[cell] = true;
  }
  // Two digits placed in one open cell: no grid agrees with both.
  lay_clues(first, open);
  g_grid[rect[0] * 9 + first[rect[0]] - 1] = GB_PLACED;
  g_grid[rect[0] * 9 + second[rect[0]] - 1] = GB_PLACED;
  EXPECT_FALSE(witnesses_show_two());
  witness_forget();
  lay_clues(first, open);
  EXPECT_FALSE(witnesses_show_two()) << "after forgetting";
  std::memset(g_grid, 0, NCANDS);
}

}  // namespace
