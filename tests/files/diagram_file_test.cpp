// The diagram's saved order travels with the puzzle through its file.
#include "logic/diagram.h"
#include "logic/diagram_order.h"
#include "model/puzzle_ops.h"
#include "tests/files/file_fixture.h"

#include <cstring>
#include <algorithm>
#include <vector>

namespace {

// A diagram of n rows and m columns in the order the build gives them.
void lay_out(i32 n, i32 m) {
  g_diagram_nrows = n;
  g_diagram_ncols = m;
  std::memset(g_diagram_cells, 0, sizeof g_diagram_cells);
  for (i32 r = 0; r < n; ++r) g_diagram_rows[r] = static_cast<u16>(r);
  for (i32 j = 0; j < m; ++j) g_diagram_cols[j] = static_cast<u16>(j < 50 ? 162 + j : DIAGRAM_CAND_COLUMN + j);
  for (i32 r = 0; r < n && r < m; ++r) g_diagram_cells[r][r][0] = static_cast<u16>(r + 1);
}

TEST_F(FileTest, SavedDiagramOrderRoundTripsThroughThePuzzleFile) {
  ASSERT_EQ(create_puzzle_file(g_puzzle_dir, "kemran.sud"), 1);
  for (const i32 n : {3, 100}) {
    set_test_puzzle(0, 1);
    lay_out(n, n);
    // The user's order: reversed rows, columns rotated by one.
    std::reverse(g_diagram_rows, g_diagram_rows + n);
    std::rotate(g_diagram_cols, g_diagram_cols + 1, g_diagram_cols + n);
    const std::vector<u16> rows(g_diagram_rows, g_diagram_rows + n), cols(g_diagram_cols, g_diagram_cols + n);
    ASSERT_EQ(save_diagram(), 1u);
    ASSERT_EQ(save_puzzle(-1, "diagram"), 1);
    // Another puzzle's settings in between.
    g_diagram_saved_state = 0;
    g_diagram_saved_rows = g_diagram_saved_cols = 0;
    std::memset(g_diagram_row_order, 0, sizeof g_diagram_row_order);
    const i32 index = read_puzzle_names() - 1;
    ASSERT_EQ(load_puzzle(index, nullptr, LOAD_WITH_SETTINGS), 1);
    lay_out(n, n);
    diagram_restore_order();
    EXPECT_EQ(std::vector<u16>(g_diagram_rows, g_diagram_rows + n), rows) << n;
    EXPECT_EQ(std::vector<u16>(g_diagram_cols, g_diagram_cols + n), cols) << n;
    // The cell of row 0, column 0 of the build moved with both.
    EXPECT_EQ(g_diagram_cells[n - 1][n - 1][0], 1) << n;
  }
  g_diagram_nrows = g_diagram_ncols = 0;
}

}  // namespace
