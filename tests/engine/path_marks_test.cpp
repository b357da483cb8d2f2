// The diagram layout grid gets the bars of a path's row and column sets,
// limited to the candidate selection for the links when asked.
#include "engine/path_marks.h"

#include "engine/grid_layers.h"
#include "logic/path_store.h"
#include "tests/logic/paths_fixture.h"

#include <cstring>

namespace {

class PathMarksTest : public PathsFixture {
 protected:
  void SetUp() override {
    PathsFixture::SetUp();
    // Digit 5 in row 2 only in columns 3, 5 and 8; in column 4 only in
    // rows 1 and 7.
    for (int c = 0; c < 9; ++c)
      if (c != 2 && c != 4 && c != 7) g_grid[cand_index(1, c, 4)] = 0;
    for (int r = 0; r < 9; ++r)
      if (r != 0 && r != 6 && r != 1) g_grid[cand_index(r, 3, 4)] = 0;
    g_grid[cand_index(1, 3, 4)] = 0;
    analyse_grid();
    std::memset(g_diagram_layout, 0, sizeof g_diagram_layout);
    std::memset(g_set_marks, 0, sizeof g_set_marks);
  }
  void TearDown() override { std::memset(g_sel_mask, 0, sizeof g_sel_mask); PathsFixture::TearDown(); }
  // The layout cells of digit 5's mini-row in a row / mini-column in a column.
  static int row_cell(int row, int col) { return g_diagram_layout[row * 9 + 4][col * 9 + 4]; }
  static int col_cell(int row, int col) { return g_diagram_layout[row * 9 + 4][col * 9 + 4]; }
  static void select(int cand) {
    const u16 k = g_cand_to_compact[cand];
    g_sel_mask[SEL_FIRST][k >> 5] |= 1u << (k & 31);
  }
};

TEST_F(PathMarksTest, TruthsMarkTheirWholeSpan) {
  const i16 sets[3] = {static_cast<i16>(row_set(1, 4)), static_cast<i16>(col_set(3, 4)),
                       static_cast<i16>(cell_set(4, 4))};
  EXPECT_EQ(mark_set_spans(sets, 3, 0), 2u);  // the cell set draws no bar
  for (int c = 2; c <= 7; ++c) EXPECT_EQ(row_cell(1, c), 2) << c;
  EXPECT_NE(row_cell(1, 8), 2);
  EXPECT_NE(row_cell(1, 1), 2);
  for (int r = 0; r <= 6; ++r) EXPECT_EQ(col_cell(r, 3), 2) << r;
  EXPECT_NE(col_cell(7, 3), 2);
}

TEST_F(PathMarksTest, RestrictedLinksMarkOnlySelectedMembersOfLinkSets) {
  const i16 sets[1] = {static_cast<i16>(row_set(1, 4))};
  EXPECT_EQ(mark_set_spans(sets, 1, 1), 0u);  // not a link taking part
  g_set_marks[row_set(1, 4)] = 0x08;
  EXPECT_EQ(mark_set_spans(sets, 1, 1), 0u);  // no member selected
  select(cand_index(1, 4, 4));
  select(cand_index(1, 7, 4));
  EXPECT_EQ(mark_set_spans(sets, 1, 1), 1u);
  EXPECT_NE(row_cell(1, 2), 2);
  for (int c = 4; c <= 7; ++c) EXPECT_EQ(row_cell(1, c), 2) << c;
}

TEST_F(PathMarksTest, PathMarksTruthsThenLinks) {
  const u16 truths[1] = {static_cast<u16>(row_set(1, 4))};
  const i16 links[1] = {static_cast<i16>(col_set(3, 4))};
  ASSERT_EQ(store_path(truths, links, 1, 1, 0), STORE_OK);
  logic_path* lp = &g_paths[0];
  sets_to_lists(lp, 0);
  EXPECT_EQ(path_mark(lp, 0), 2u);
  std::memset(g_diagram_layout, 0, sizeof g_diagram_layout);
  EXPECT_EQ(path_mark(lp, 1), 1u);  // the link is not marked as taking part
  lp->ntruths = 0;
  EXPECT_EQ(path_mark(lp, 0), 0u);
}

}  // namespace
