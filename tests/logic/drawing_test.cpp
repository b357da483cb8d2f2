// Drawing logic on the grid: set toggles, candidate cuts, mode switches,
// planes and the context-menu commands.
#include "logic/drawing.h"

#include "engine/mouse.h"
#include "model/puzzle_settings.h"
#include "platform/engine_commands.h"
#include "platform/window_services.h"
#include "tests/logic/paths_fixture.h"

#include <functional>

namespace {

class DrawingTest : public PathsFixture {
 protected:
  void SetUp() override {
    PathsFixture::SetUp();
    g_show_flags = 0;
    new_path(1);
    g_engine_cmd.store(0);
    clear_recorded_calls();
  }
  static void cursor_at(int row, int col, int digit) {
    g_cur_row = static_cast<u32>(row);
    g_cur_col = static_cast<u32>(col);
    g_cur_digit = static_cast<u32>(digit);
    g_cur_cand = static_cast<u32>(cand_index(row, col, digit));
  }
  static bool in_mask(int c) { return (g_cur_cand_mask[c >> 5] >> (c & 31)) & 1u; }
  // Truth 10, links 20 and 30 in the lists only, as candidate mode keeps them.
  static logic_path* listed_logic() {
    logic_path* lp = &g_paths[0];
    bm_set(g_sets, 10);
    bm_set(g_lets, 20);
    bm_set(g_lets, 30);
    sets_to_lists(lp, 0);
    bm_zero(g_sets);
    bm_zero(g_lets);
    return lp;
  }
};

std::set<int> sets_of(const u8* bm) { return bitmap_sets(bm); }

TEST_F(DrawingTest, ALinkToggledAsATruthBecomesATruthOnly) {
  const int s = row_set(0, 4);  // R15
  bm_set(g_lets, s);
  g_set_flags[s] = SETF_LINK | SETF_USER_MARK;
  EXPECT_EQ(add_sub_set(s, 0), 1u);
  EXPECT_TRUE(bm_test(g_sets, s));
  EXPECT_FALSE(bm_test(g_lets, s));
  EXPECT_EQ(g_set_flags[s], SETF_USER_MARK);
  EXPECT_TRUE(logged("Add Truth R15\n"));
  EXPECT_EQ(add_sub_set(s, 0), 0u);
  EXPECT_FALSE(bm_test(g_sets, s));
  EXPECT_EQ(logged_with_style(4).back(), "Sub Truth R15\n");
  EXPECT_EQ(add_sub_set(s, 1), 1u);
  EXPECT_TRUE(logged("Add Link r15\n"));
}

TEST_F(DrawingTest, CutPutCandFlipsTheMaskAndRefusesOutOfRange) {
  g_logic_opts = LOPT_CANDIDATES | LOPT_LOG_EDITS;
  EXPECT_EQ(cut_put_cand(729), 0u);
  EXPECT_EQ(cut_put_cand(-1), 0u);
  EXPECT_EQ(g_undo_depth, 0u);
  const int c = cand_index(1, 2, 3);
  EXPECT_EQ(cut_put_cand(c), 1u);
  EXPECT_TRUE(in_mask(c));
  EXPECT_TRUE(logged("Put (4)r2c3\n"));
  EXPECT_EQ(g_engine_cmd.load(), CMD_ANALYSE);
  EXPECT_EQ(cut_put_cand(c), 1u);
  EXPECT_FALSE(in_mask(c));
  EXPECT_EQ(logged_with_style(4).back(), "Cut (4)r2c3\n");
}

TEST_F(DrawingTest, CandidateModeCutsASetWhenMoreThanHalfIsIn) {
  g_logic_opts = LOPT_CANDIDATES | LOPT_LOG_EDITS;
  // Row 1, digit 1: keep five candidates present.
  for (int c = 5; c < 9; ++c) g_grid[cand_index(0, c, 0)] = 0;
  analyse_grid();
  const int s = row_set(0, 0);
  for (int c = 0; c < 3; ++c) g_cur_cand_mask[cand_index(0, c, 0) >> 5] |= 1u << (cand_index(0, c, 0) & 31);
  EXPECT_EQ(cut_put_set(s, 0), 1u);  // 3 of 5: cut
  for (int c = 0; c < 5; ++c) EXPECT_FALSE(in_mask(cand_index(0, c, 0)));
  EXPECT_TRUE(logged("Cut 5 Can. from R11\n"));
  for (int c = 0; c < 2; ++c) g_cur_cand_mask[cand_index(0, c, 0) >> 5] |= 1u << (cand_index(0, c, 0) & 31);
  EXPECT_EQ(add_sub_set(s, 0), 0u);  // 2 of 5: put
  for (int c = 0; c < 5; ++c) EXPECT_TRUE(in_mask(cand_index(0, c, 0)));
  EXPECT_TRUE(logged("Put 5 Can. in R11\n"));
}

TEST_F(DrawingTest, ASetWithoutCandidatesCannotBeCutOrPut) {
  g_logic_opts = LOPT_CANDIDATES;
  for (int c = 0; c < 9; ++c) g_grid[cand_index(0, c, 0)] = 0;
  analyse_grid();
  EXPECT_EQ(cut_put_set(row_set(0, 0), 0), 0u);
}

TEST_F(DrawingTest, CandidateToTruthModeKeepsOnlyFlaggedLinks) {
  logic_path* lp = listed_logic();
  g_set_flags[30] = SETF_LINK;
  g_join_as_link = 1;
  enter_truth_mode(LOPT_CANDIDATES);
  EXPECT_EQ(g_join_as_link, 0u);
  EXPECT_EQ(sets_of(g_sets), (std::set<int>{10}));
  EXPECT_EQ(sets_of(g_lets), (std::set<int>{30}));
  EXPECT_EQ(lp->nlinks, 1);
  EXPECT_EQ(path_link_list(lp)[0], 30);
  EXPECT_EQ(g_undo_depth, 1u);
}

TEST_F(DrawingTest, CandidateToTruthModeWithAllLinksShownKeepsEveryLink) {
  logic_path* lp = listed_logic();
  g_show_flags = 0x20;
  enter_truth_mode(LOPT_CANDIDATES);
  EXPECT_EQ(sets_of(g_lets), (std::set<int>{20, 30}));
  EXPECT_EQ(lp->nlinks, 2);
}

TEST_F(DrawingTest, AutoToDrawnLinksTakesTheLinkBitsFromTheSetFlags) {
  logic_path* lp = &g_paths[0];
  bm_set(g_sets, 1);
  bm_set(g_lets, 2);
  bm_set(g_lets, 3);
  sets_to_lists(lp, 0);
  g_set_flags[3] = SETF_LINK;
  enter_truth_mode(LOPT_TRUTHS | LOPT_AUTO_LINKS);
  EXPECT_EQ(sets_of(g_lets), (std::set<int>{3}));
  // Between [A] and [T] the other way nothing changes but the undo push.
  bm_set(g_lets, 2);
  enter_truth_mode(LOPT_TRUTHS);
  EXPECT_EQ(sets_of(g_lets), (std::set<int>{2, 3}));
}

TEST_F(DrawingTest, TruthToCandidateModeHighlightsTheTruthCandidates) {
  bm_set(g_sets, cell_set(4, 4));
  g_logic_opts = LOPT_CANDIDATES;
  enter_candidate_mode(LOPT_TRUTHS);
  for (int d = 0; d < 9; ++d) {
    EXPECT_TRUE(in_mask(cand_index(4, 4, d)));
    EXPECT_EQ(g_grid[cand_index(4, 4, d)], GB_PRESENT | GB_PATH);
  }
  EXPECT_EQ(g_undo_depth, 1u);
}

TEST_F(DrawingTest, ModeSwitchesWithAnEmptyBufferOnlyResetTheChoice) {
  reset_paths();
  g_join_as_link = 1;
  enter_truth_mode(LOPT_CANDIDATES);
  enter_candidate_mode(LOPT_TRUTHS);
  enter_cover_group_mode();
  EXPECT_EQ(g_join_as_link, 0u);
  EXPECT_EQ(g_undo_depth, 0u);
  EXPECT_EQ(g_engine_cmd.load(), 0u);
  new_path(1);
  enter_cover_group_mode();
  EXPECT_EQ(g_engine_cmd.load(), CMD_COVER_GROUPS);
}

struct plane_case {
  i32 kind;
  const char* log;
  std::set<int> sets;
};

std::set<int> plane_of(int kind, int row, int col, int d) {
  std::set<int> s;
  for (int i = 0; i < 9; ++i) {
    if (kind <= 1) {
      s.insert(row_set(i, d));
      s.insert(col_set(i, d));
      if (kind == 1) s.insert(box_set(i, d));
    } else if (kind == 2) {
      s.insert(row_set(row, i));
      s.insert(cell_set(row, i));
    } else {
      s.insert(col_set(col, i));
      s.insert(cell_set(i, col));
    }
  }
  return s;
}

TEST_F(DrawingTest, PlanesOfTruthsHoldTheirSets) {
  const plane_case cases[] = {
      {0, "Set RC plane 5 ", plane_of(0, 2, 6, 4)},
      {1, "Set RCB plane 5 ", plane_of(1, 2, 6, 4)},
      {2, "Set RN plane 5 ", plane_of(2, 2, 6, 4)},
      {3, "Set CN plane 5 ", plane_of(3, 2, 6, 4)},
  };
  for (const plane_case& pc : cases) {
    SCOPED_TRACE(pc.log);
    bm_zero(g_sets);
    bm_zero(g_lets);
    bm_set(g_lets, *pc.sets.begin());  // a link of the plane becomes a truth
    bm_set(g_lets, 300);               // a link outside it stays
    cursor_at(2, 6, 4);
    g_cand_marks[cand_index(2, 6, 4)] = 1;
    clear_recorded_calls();
    grid_click(CLICK_PLANE * 5 + pc.kind);
    EXPECT_EQ(sets_of(g_sets), pc.sets);
    EXPECT_EQ(sets_of(g_lets), (std::set<int>{300}));
    EXPECT_TRUE(logged(pc.log));
    EXPECT_TRUE(logged("on\n"));
    // Its defining sets are truths now: the same command switches it off.
    grid_click(CLICK_PLANE * 5 + pc.kind);
    EXPECT_TRUE(sets_of(g_sets).empty());
    EXPECT_EQ(logged_with_style(LOG_RESULT).back(), "off\n");
  }
}

TEST_F(DrawingTest, RcbPlaneWithRowAndColumnTruthsSwitchesOff) {
  cursor_at(0, 0, 4);
  g_cand_marks[cand_index(0, 0, 4)] = 1;
  bm_set(g_sets, row_set(0, 4));
  bm_set(g_sets, col_set(0, 4));
  bm_set(g_sets, box_set(8, 4));
  bm_set(g_sets, row_set(0, 3));  // another digit's plane stays
  grid_click(CLICK_PLANE * 5 + CLICK_KIND_COL);
  EXPECT_EQ(sets_of(g_sets), (std::set<int>{row_set(0, 3)}));
  EXPECT_TRUE(logged("Set RCB plane 5 "));
  EXPECT_EQ(logged_with_style(LOG_RESULT).back(), "off\n");
}

TEST_F(DrawingTest, TwoMarkedCandidatesInOneRowFlipTheRowSetTwice) {
  cursor_at(3, 0, 2);
  g_cand_marks[cand_index(3, 0, 2)] = 1;
  g_cand_marks[cand_index(3, 5, 2)] = 1;
  grid_click(CLICK_TRUTH * 5 + CLICK_KIND_ROW);
  EXPECT_TRUE(sets_of(g_sets).empty());
  // Different digits: two row sets, each once; a truth through both keeps
  // them as links.
  bm_set(g_sets, cell_set(3, 0));
  g_cand_marks[cand_index(3, 5, 2)] = 0;
  g_cand_marks[cand_index(3, 5, 7)] = 1;
  grid_click(CLICK_LINK * 5 + CLICK_KIND_ROW);
  EXPECT_EQ(sets_of(g_lets), (std::set<int>{row_set(3, 2), row_set(3, 7)}));
  EXPECT_EQ(g_engine_cmd.load(), CMD_ANALYSE);
}

TEST_F(DrawingTest, OneMarkedCandidateAddsTheSetUnderTheCursor) {
  struct click_case {
    i32 code;
    int set;
    bool link;
  } cases[] = {
      {CLICK_TRUTH * 5 + CLICK_KIND_ROW, row_set(7, 1), false},
      {CLICK_TRUTH * 5 + CLICK_KIND_COL, col_set(2, 1), false},
      {CLICK_LINK * 5 + CLICK_KIND_CELL, cell_set(7, 2), true},
      {CLICK_LINK * 5 + CLICK_KIND_BOX, box_set(6, 1), true},
  };
  for (const click_case& cc : cases) {
    bm_zero(g_sets);
    bm_zero(g_lets);
    // A link stays only while it meets a truth.
    if (cc.link) bm_set(g_sets, col_set(2, 1));
    cursor_at(7, 2, 1);
    g_cand_marks[cand_index(7, 2, 1)] = 1;
    grid_click(cc.code);
    EXPECT_EQ(sets_of(cc.link ? g_lets : g_sets), (std::set<int>{cc.set})) << cc.code;
  }
  // Outside an edit mode only the re-analysis is asked for.
  g_logic_opts = LOPT_COVER_GROUPS;
  bm_zero(g_sets);
  g_engine_cmd.store(0);
  grid_click(CLICK_TRUTH * 5 + CLICK_KIND_ROW);
  EXPECT_TRUE(sets_of(g_sets).empty());
  EXPECT_EQ(g_engine_cmd.load(), CMD_ANALYSE);
}

// A link that touches no truth would be dropped by the tidying at once:
// every way of adding one refuses it with a line, changes nothing and leaves
// nothing to undo, so the next undo takes back the last change the user saw.
TEST_F(DrawingTest, ALinkThatTouchesNoTruthIsRefusedAndLeavesNothingToUndo) {
  const int truth = row_set(0, 0), far = row_set(5, 4), near = col_set(0, 0);
  add_sub_set_clean(truth, 0);
  ASSERT_TRUE(bm_test(g_sets, truth));
  const u32 depth = g_undo_depth;
  struct refusal_case {
    const char* how;
    std::function<void()> act;
  } cases[] = {
      {"click", [&] { EXPECT_EQ(add_sub_set_clean(far, 1), 0u); }},
      {"context menu",
       [&] {
         clear_cand_marks();
         cursor_at(5, 0, 4);
         g_cand_marks[cand_index(5, 0, 4)] = 1;
         grid_click(CLICK_LINK * 5 + CLICK_KIND_ROW);
       }},
      {"marked candidates",
       [&] {
         clear_cand_marks();
         g_cand_marks[cand_index(5, 0, 4)] = 1;
         g_cand_marks[cand_index(6, 0, 4)] = 1;
         grid_click(CLICK_LINK * 5 + CLICK_KIND_ROW);
       }},
  };
  for (const refusal_case& rc : cases) {
    clear_recorded_calls();
    rc.act();
    EXPECT_TRUE(sets_of(g_lets).empty()) << rc.how;
    EXPECT_EQ(sets_of(g_sets), (std::set<int>{truth})) << rc.how;
    EXPECT_EQ(g_undo_depth, depth) << rc.how;
    EXPECT_TRUE(logged(" not added: it touches no truth\n")) << rc.how;
    EXPECT_FALSE(logged("Add Link")) << rc.how;
  }
  EXPECT_TRUE(logged("Link r65 not added: it touches no truth\n"));
  clear_cand_marks();

  // A link through a truth candidate is added, shown and undone.
  EXPECT_EQ(add_sub_set_clean(near, 1), 1u);
  EXPECT_EQ(sets_of(g_lets), (std::set<int>{near}));
  EXPECT_EQ(g_undo_depth, depth + 1);
  history_back();
  EXPECT_TRUE(sets_of(g_lets).empty());
  EXPECT_EQ(sets_of(g_sets), (std::set<int>{truth}));

  // A truth turned into a link touches only itself: refused as well.
  EXPECT_EQ(add_sub_set_clean(truth, 1), 0u);
  EXPECT_EQ(sets_of(g_sets), (std::set<int>{truth}));
  // Removing a link is always seen and never refused.
  bm_set(g_lets, far);
  EXPECT_EQ(refuse_unseen_set(far, 1), 0u);
}

TEST_F(DrawingTest, ASetWithoutCandidatesIsNotAdded) {
  for (int c = 0; c < 9; ++c) g_grid[cand_index(8, c, 8)] = 0;
  analyse_grid();
  const u32 depth = g_undo_depth;
  EXPECT_EQ(add_sub_set_clean(row_set(8, 8), 0), 0u);
  EXPECT_TRUE(sets_of(g_sets).empty());
  EXPECT_EQ(g_undo_depth, depth);
  EXPECT_TRUE(logged("Truth R99 not added: it has no candidates\n"));
  // Candidate mode keeps its own rules.
  g_logic_opts = LOPT_CANDIDATES;
  EXPECT_EQ(refuse_unseen_set(row_set(8, 8), 0), 0u);
}

TEST_F(DrawingTest, SetMarksAndTheWholeLogicCommands) {
  cursor_at(0, 0, 0);
  g_cand_marks[0] = 1;
  grid_click(CLICK_MARK * 5 + CLICK_KIND_CELL);
  EXPECT_EQ(g_set_flags[cell_set(0, 0)], SETF_USER_MARK);
  grid_click(CLICK_MARK * 5 + CLICK_KIND_LOGIC);
  EXPECT_EQ(g_set_flags[cell_set(0, 0)], 0);
  bm_set(g_sets, 5);
  bm_set(g_lets, 6);
  grid_click(CLICK_LINK * 5 + CLICK_KIND_LOGIC);
  EXPECT_EQ(sets_of(g_sets), (std::set<int>{5}));
  EXPECT_TRUE(sets_of(g_lets).empty());
  grid_click(CLICK_TRUTH * 5 + CLICK_KIND_LOGIC);
  EXPECT_TRUE(sets_of(g_sets).empty());
  grid_click(-1);  // nothing
}

TEST_F(DrawingTest, AClickWithAnEmptyBufferMakesAFirstPath) {
  reset_paths();
  cursor_at(0, 0, 0);
  g_cand_marks[0] = 1;
  grid_click(CLICK_TRUTH * 5 + CLICK_KIND_ROW);
  EXPECT_EQ(g_npaths, 1);
  EXPECT_EQ(g_sets, path_truth_bitmap(0));
  EXPECT_EQ(sets_of(g_sets), (std::set<int>{row_set(0, 0)}));
}

TEST_F(DrawingTest, SelectionOperationsClearThePicks) {
  g_pick_count = 3;
  g_click_cands[0] = g_click_cands[1] = 5;
  toggle_cand(0, 0, 0);
  EXPECT_EQ(g_pick_count, 0u);
  clear_cand_selection();
  EXPECT_EQ(g_click_cands[0], -1);
  EXPECT_EQ(g_click_cands[1], -1);
}

}  // namespace
