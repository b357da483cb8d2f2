// The interconnect diagram: rows, columns, cells and labels of known
// layouts, its limits, and the saved order.
#include "logic/diagram.h"
#include "logic/diagram_order.h"

#include "logic/paths.h"
#include "model/compact.h"
#include "model/path_words.h"
#include "model/puzzle_settings.h"
#include "platform/words.h"
#include "tests/logic/diagram_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr int cand(int r, int c, int d) { return (r * 9 + c) * 9 + d; }

class Diagram : public DiagramFixture {
 protected:
  u32 build(const std::vector<int>& truths, const std::vector<int>& links) {
    lp_ = load(truths, links);
    return build_diagram(lp_);
  }
  logic_path* lp_ = nullptr;
};


TEST_F(Diagram, XWingHasTwoRowsTwoColumnsAndItsCornersInTheCells) {
  keep([](int c) { return cand_digit(c) <= 1 && !(cand_digit(c) == 0 && (cand_row(c) == 0 || cand_row(c) == 4) && cand_col(c) != 1 && cand_col(c) != 7); });
  ASSERT_EQ(build({row_set(0, 0), row_set(4, 0)}, {col_set(1, 0), col_set(7, 0)}), DIAGRAM_BUILT);
  ASSERT_EQ(g_diagram_nrows, 2);
  ASSERT_EQ(g_diagram_ncols, 2);
  EXPECT_EQ(g_diagram_rows[0], row_set(0, 0));
  EXPECT_EQ(g_diagram_cols[0], col_set(1, 0));
  EXPECT_EQ(g_diagram_cols[1], col_set(7, 0));
  EXPECT_EQ(g_diagram_cells[0][0][0], cand(0, 1, 0) + 1);
  EXPECT_EQ(g_diagram_cells[0][1][0], cand(0, 7, 0) + 1);
  EXPECT_EQ(g_diagram_cells[1][0][0], cand(4, 1, 0) + 1);
  EXPECT_EQ(g_diagram_cells[0][0][1], 0);
  EXPECT_EQ(g_diagram_labels[cand(0, 1, 0) + 1], '*');
  EXPECT_EQ(g_diagram_outline[0][0] & (DOUT_ROW_FIRST | DOUT_COL_FIRST), DOUT_ROW_FIRST | DOUT_COL_FIRST);
  EXPECT_EQ(g_diagram_outline[1][1] & (DOUT_ROW_LAST | DOUT_COL_LAST), DOUT_ROW_LAST | DOUT_COL_LAST);
  EXPECT_EQ(diagram_count_label('*', 0), 2);
}

TEST_F(Diagram, ATruthCandidateInNoLinkGetsAColumnOfItsOwn) {
  keep([](int c) { return cand_digit(c) <= 1 && !(cand_digit(c) == 0 && cand_row(c) == 0 && cand_col(c) != 1 && cand_col(c) != 7); });
  ASSERT_EQ(build({row_set(0, 0)}, {col_set(1, 0)}), DIAGRAM_BUILT);
  ASSERT_EQ(g_diagram_ncols, 2);
  EXPECT_EQ(g_diagram_cols[0], col_set(1, 0));
  EXPECT_EQ(g_diagram_cols[1], cand(0, 7, 0) + DIAGRAM_CAND_COLUMN);
  EXPECT_EQ(g_diagram_cells[0][1][0], cand(0, 7, 0) + 1);
}

TEST_F(Diagram, SimpleInterfaceBuildsNothing) {
  keep([](int c) { return cand_digit(c) == 0; });
  g_interface_level.store(0);
  EXPECT_EQ(build({row_set(0, 0)}, {}), DIAGRAM_NONE);
}

// Row 0, digit 1 only: most sets are empty, so the truths can number many.
class DiagramLimits : public Diagram, public ::testing::WithParamInterface<int> {};

TEST_P(DiagramLimits, AtMost161Truths) {
  keep([](int c) { return cand_digit(c) == 0 && cand_row(c) == 0; });
  std::vector<int> truths;
  for (int s = 0; s < GetParam(); ++s) truths.push_back(s);
  // An elimination gives the extra row of set 325 and fills the last rows
  // of the matrix.
  mask_set(g_set_mask[VSET_ELIM], 0);
  const u32 r = build(truths, {});
  std::memset(g_set_mask[VSET_ELIM], 0, sizeof g_set_mask[VSET_ELIM]);
  if (GetParam() <= DIAGRAM_MAX_TRUTHS) {
    EXPECT_EQ(r, DIAGRAM_BUILT);
    EXPECT_EQ(g_diagram_nrows, GetParam() + 1);
    EXPECT_EQ(g_diagram_rows[GetParam()], VSET_ELIM);
    EXPECT_EQ(g_diagram_ncols, 9);
    EXPECT_NE(g_diagram_state, 0u);
  } else {
    EXPECT_EQ(r, DIAGRAM_TOO_BIG);
    EXPECT_EQ(g_diagram_nrows, 0);
    EXPECT_EQ(g_diagram_ncols, 0);
    EXPECT_EQ(g_diagram_state, 0u);
  }
}
INSTANTIATE_TEST_SUITE_P(Counts, DiagramLimits, ::testing::Values(1, 160, 161, 162, 200));

TEST_F(Diagram, AChainShowsItsFirst80Nodes) {
  keep([](int c) { return cand_digit(c) == 0 && cand_row(c) == 0; });
  open_path_record(0, true);
  lp_ = &g_paths[0];
  lp_->flags |= PF_NODE_PATH;
  lp_->ntruths = 100;
  lp_->nnodes = NODE_PATH_MAX;
  for (u32 i = 0; i < NODE_PATH_MAX; ++i) lp_->nodes[i] = static_cast<u16>(i);
  ASSERT_EQ(build_diagram(lp_), DIAGRAM_BUILT);
  EXPECT_EQ(g_diagram_nrows, DIAGRAM_CHAIN_ROWS);
  EXPECT_EQ(g_diagram_rows[79], 79);
}

TEST_F(Diagram, NineEliminationsInOneLinkStayInsideTheirCell) {
  keep([](int c) { return cand_digit(c) <= 1; });
  // The elimination set holds the nine candidates of one row-digit link.
  for (int col = 0; col < 9; ++col) mask_set(g_set_mask[VSET_ELIM], g_cand_to_compact[cand(2, col, 0)]);
  const u32 r = build({col_set(0, 1)}, {row_set(2, 0), cell_set(2, 0)});
  std::memset(g_set_mask[VSET_ELIM], 0, sizeof g_set_mask[VSET_ELIM]);
  ASSERT_EQ(r, DIAGRAM_BUILT);
  ASSERT_EQ(g_diagram_nrows, 2);
  EXPECT_EQ(g_diagram_rows[1], VSET_ELIM);
  i32 link_col = -1;
  for (i32 j = 0; j < g_diagram_ncols; ++j)
    if (g_diagram_cols[j] == row_set(2, 0)) link_col = j;
  ASSERT_GE(link_col, 0);
  for (int e = 0; e < DIAGRAM_CELL_ENTRIES; ++e) EXPECT_NE(g_diagram_cells[1][link_col][e], 0) << e;
  EXPECT_EQ(g_diagram_dropped, 6u);
  // The next cell of the row is untouched by the surplus.
  EXPECT_EQ(g_diagram_cells[2][0][0], 0);
}

TEST_F(Diagram, LabelsRunAToZThenAToZThenHash) {
  keep([](int c) { return cand_digit(c) <= 1; });
  std::vector<int> truths, links;
  for (int cell = 0; cell < NCELLS; ++cell) truths.push_back(SET_BASE_CELL + cell);
  for (int i = 0; i < 9; ++i)
    for (int d = 0; d < 2; ++d) links.push_back(row_set(i, d)), links.push_back(col_set(i, d));
  ASSERT_EQ(build(truths, links), DIAGRAM_BUILT);
  std::vector<char> lettered;
  for (int c = 0; c < NCANDS; ++c)
    if (diagram_label_is_letter(g_diagram_labels[c + 1])) lettered.push_back(g_diagram_labels[c + 1]);
  ASSERT_EQ(lettered.size(), 162u);
  EXPECT_EQ(lettered[0], 'A');
  EXPECT_EQ(lettered[25], 'Z');
  EXPECT_EQ(lettered[26], 'a');
  EXPECT_EQ(lettered[51], 'z');
  for (size_t i = 52; i < lettered.size(); ++i) EXPECT_EQ(lettered[i], '#') << i;
  for (int c = 0; c <= NCANDS; ++c) EXPECT_LT(static_cast<unsigned char>(g_diagram_labels[c]), 128u);
}

TEST_F(Diagram, SavedOrderIsRestoredAfterARebuild) {
  keep([](int c) { return cand_digit(c) <= 1 && !(cand_digit(c) == 0 && (cand_row(c) == 0 || cand_row(c) == 4) && cand_col(c) != 1 && cand_col(c) != 7); });
  const std::vector<int> truths{row_set(0, 0), row_set(4, 0)}, links{col_set(1, 0), col_set(7, 0)};
  ASSERT_EQ(build(truths, links), DIAGRAM_BUILT);
  // The user's order: rows and columns exchanged.
  std::swap(g_diagram_rows[0], g_diagram_rows[1]);
  std::swap(g_diagram_cols[0], g_diagram_cols[1]);
  ASSERT_EQ(save_diagram(), 1u);
  EXPECT_EQ(g_diagram_saved_state, 3u);
  ASSERT_EQ(build(truths, links), DIAGRAM_BUILT);
  ASSERT_EQ(g_diagram_rows[0], row_set(0, 0));
  diagram_restore_order();
  EXPECT_EQ(g_diagram_rows[0], row_set(4, 0));
  EXPECT_EQ(g_diagram_cols[0], col_set(7, 0));
  // The cells moved with their rows and columns.
  EXPECT_EQ(g_diagram_cells[0][0][0], cand(4, 7, 0) + 1);
  EXPECT_EQ(g_diagram_cells[1][1][0], cand(0, 1, 0) + 1);
}

TEST_F(Diagram, RestoreAfterAnAddedLinkSaysOutOfDateAndKeepsTheOrder) {
  keep([](int c) { return cand_digit(c) <= 1 && !(cand_digit(c) == 0 && (cand_row(c) == 0 || cand_row(c) == 4) && cand_col(c) != 1 && cand_col(c) != 7); });
  const std::vector<int> truths{row_set(0, 0), row_set(4, 0)};
  ASSERT_EQ(build(truths, {col_set(1, 0), col_set(7, 0)}), DIAGRAM_BUILT);
  std::swap(g_diagram_rows[0], g_diagram_rows[1]);
  ASSERT_EQ(save_diagram(), 1u);
  ASSERT_EQ(build(truths, {cell_set(0, 1)}), DIAGRAM_BUILT);
  const std::vector<u16> before(g_diagram_rows, g_diagram_rows + g_diagram_nrows);
  clear_recorded_calls();
  diagram_restore_order();
  EXPECT_GT(logged("Diagram out of date.\n"), 0);
  EXPECT_EQ(std::vector<u16>(g_diagram_rows, g_diagram_rows + g_diagram_nrows), before);
  EXPECT_EQ(diagram_match_saved(0), 0u);
}

TEST_F(Diagram, ADifferentTruthOfTheSameCountIsNamed) {
  keep([](int c) { return cand_digit(c) <= 1; });
  ASSERT_EQ(build({row_set(0, 0), row_set(4, 0)}, {col_set(1, 0)}), DIAGRAM_BUILT);
  ASSERT_EQ(save_diagram(), 1u);
  ASSERT_EQ(build({row_set(0, 0), row_set(5, 0)}, {col_set(1, 0)}), DIAGRAM_BUILT);
  clear_recorded_calls();
  diagram_restore_order();
  EXPECT_GT(logged("Base sets are different.\n"), 0);
  EXPECT_EQ(g_diagram_rows[1], row_set(5, 0));
}

TEST_F(Diagram, SavingMoreThan100RowsIsRefused) {
  keep([](int c) { return cand_digit(c) == 0 && cand_row(c) == 0; });
  std::vector<int> truths;
  for (int s = 0; s < 101; ++s) truths.push_back(s);
  ASSERT_EQ(build(truths, {}), DIAGRAM_BUILT);
  g_diagram_saved_rows = 7;
  clear_recorded_calls();
  EXPECT_EQ(save_diagram(), 0u);
  EXPECT_GT(logged("Save diagram too big\n"), 0);
  EXPECT_EQ(g_diagram_saved_rows, 7u);
}

// Digit 1 only at the given cells; digit 2 everywhere.
bool chain_cand(int c) {
  static const int cells[][2] = {{0, 1}, {0, 2}, {4, 2}, {4, 5}, {8, 5}, {8, 7}, {5, 2}};
  if (cand_digit(c) == 1) return true;
  if (cand_digit(c) != 0) return false;
  for (const auto& rc : cells)
    if (cand_row(c) == rc[0] && cand_col(c) == rc[1]) return true;
  return false;
}

TEST_F(Diagram, EachRowTakesTheTruthThatSharesLinksWithTheRowBefore) {
  keep(chain_cand);
  for (int s : {col_set(2, 0), col_set(5, 0)}) g_set_marks[s] |= 0x08;
  // Given out of order: the chain row 1 - row 5 - row 9 is rebuilt.
  ASSERT_EQ(build({row_set(0, 0), row_set(8, 0), row_set(4, 0)}, {col_set(2, 0), col_set(5, 0)}), DIAGRAM_BUILT);
  ASSERT_EQ(g_diagram_nrows, 3);
  EXPECT_EQ(g_diagram_rows[0], row_set(0, 0));
  EXPECT_EQ(g_diagram_rows[1], row_set(4, 0));
  EXPECT_EQ(g_diagram_rows[2], row_set(8, 0));
  // Each truth candidate lies in one link, so in one cell.
  EXPECT_EQ(g_diagram_labels[cand(4, 2, 0) + 1], '*');
}

TEST_F(Diagram, TheFirstRowPutsTheColumnsThatMeetTheEliminationsFirst) {
  keep(chain_cand);
  mask_set(g_set_mask[VSET_ELIM], g_cand_to_compact[cand(5, 2, 0)]);
  g_view_flags = 0x40;  // no elimination row, only the column order
  const u32 r = build({row_set(0, 0), row_set(4, 0)}, {col_set(1, 0), col_set(2, 0)});
  std::memset(g_set_mask[VSET_ELIM], 0, sizeof g_set_mask[VSET_ELIM]);
  ASSERT_EQ(r, DIAGRAM_BUILT);
  EXPECT_EQ(g_diagram_cols[0], col_set(2, 0));
  EXPECT_EQ(g_diagram_cols[1], col_set(1, 0));
  EXPECT_EQ(g_diagram_cells[0][0][0], cand(0, 2, 0) + 1);
  EXPECT_EQ(g_diagram_cells[0][1][0], cand(0, 1, 0) + 1);
}

}  // namespace
