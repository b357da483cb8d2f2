// Mouse actions: marking, joining two candidates by their set, undo of the
// join, candidate cuts, picks and the wheel.
#include "engine/mouse.h"

#include "logic/drawing.h"
#include "logic/paths.h"
#include "model/puzzle_settings.h"
#include "model/undo.h"
#include "platform/engine_commands.h"
#include "platform/words.h"
#include "tests/support/grid_fixture.h"

#include <cstring>

namespace {

// Drives the mouse handlers from outside, through the global words they read. A test stores
// modifiers and modes, mouse_on turns a candidate into a mouse position, a handler is called, and
// the results are read back from the marks, the set bitmaps, the undo depth and the engine
// command. SetUp starts each test from one empty path, a fresh history and a flat unscrolled view,
// which the position arithmetic depends on. TearDown restores two groups of kept words; a test
// that changes other state must put it back itself unless SetUp resets it.
class MouseTest : public GridTest {
 protected:
  // The view and mode words set here go back as they were.
  shared_word* const kept_shared_[11] = {&g_view_3d, &g_chaining, &g_path_step, &g_grid_unit, &g_view_x, &g_view_y,
                                         &g_blit_x,  &g_blit_y,   &g_mouse_x,   &g_mouse_y,   &g_key_modifiers};
  // Entry i belongs to entry i of kept_shared_, so the two array sizes and both loop bounds change
  // together.
  u32 kept_values_[11] = {};
  // Captured when the fixture object is built, which gtest does afresh for each test before SetUp
  // runs.
  u32 kept_logic_ = g_logic_opts, kept_join_ = g_join_as_link, kept_view_ = g_view_flags, kept_3d_ = g_3d_flags;

  void TearDown() override {
    for (int i = 0; i < 11; ++i) kept_shared_[i]->store(kept_values_[i]);
    g_logic_opts = kept_logic_;
    g_join_as_link = kept_join_;
    g_view_flags = kept_view_;
    g_3d_flags = kept_3d_;
    GridTest::TearDown();
  }
  void SetUp() override {
    // Must come before GridTest::SetUp and the stores below, or TearDown would bring back the
    // test's values.
    for (int i = 0; i < 11; ++i) kept_values_[i] = kept_shared_[i]->load();
    GridTest::SetUp();
    analyse_grid();
    reset_paths();
    // The wheel test counts on exactly one path here: its first turn must do nothing until it adds
    // a second.
    new_path(1);
    history_reset(0);
    g_logic_opts = LOPT_TRUTHS;
    g_join_as_link = 0;
    g_view_flags = 0;
    g_3d_flags = 1;
    g_view_3d.store(0);
    g_chaining.store(0);
    // A pick or a placed marker takes over left clicks, so one left on would keep the next test
    // from marking anything.
    g_pick_mode.store(0);
    g_marker_placed.store(0);
    g_key_modifiers.store(0);
    set_word_i32(g_path_step, 0);
    set_word_i32(g_grid_unit, 12);
    set_word_i32(g_view_x, 0);
    set_word_i32(g_view_y, 0);
    set_word_i32(g_blit_x, 0);
    set_word_i32(g_blit_y, 0);
    std::memset(g_cand_marks, 0, sizeof g_cand_marks);
    std::memset(g_cell_marks, 0, sizeof g_cell_marks);
    g_engine_cmd.store(0);
  }
  // Moves the mouse onto a candidate's sub-cell centre in the flat view.
  static void mouse_on(int row, int col, int digit) {
    // c must equal the g_grid_unit stored in SetUp. It gives a grid of 432 and cells of 48, with
    // sub-cell centres at 8, 24 and 40. For row 1, column 1, digit 1, x is 48 + 24 = 72 and y is
    // 48 + 8 = 56, so the mouse goes to (228, 212).
    const i32 c = 12, n = 36 * c, cell = 4 * c;
    const i32 x = col * cell + (2 * (digit % 3) + 1) * cell / 6;
    const i32 y = row * cell + (2 * (digit / 3) + 1) * cell / 6;
    set_word_i32(g_mouse_x, x + n / 2 - 60);
    set_word_i32(g_mouse_y, y + n / 2 - 60);
  }
  // The modifiers come from g_key_modifiers, so a test stores them before the click.
  static void left_click(int row, int col, int digit) {
    mouse_on(row, col, digit);
    mouse_left_down();
  }
};

// Rows and digits count from 0 in the calls but from 1 in the log: row 0 with digit 4 is logged as
// R15. The first click only marks; the second adds the set, records one undo step and clears the
// marks.
TEST_F(MouseTest, TwoClicksInARowAddTheRowAsATruthAndUndoRemovesIt) {
  left_click(0, 1, 4);
  EXPECT_EQ(count_marked_cands(), 1);
  EXPECT_EQ(g_cur_cand, static_cast<u32>(cand_index(0, 1, 4)));
  EXPECT_EQ(g_undo_depth, 0u);
  left_click(0, 6, 4);
  EXPECT_TRUE(bm_test(g_sets, row_set(0, 4)));
  EXPECT_EQ(g_undo_depth, 1u);
  EXPECT_EQ(g_engine_cmd.load(), CMD_ANALYSE);
  EXPECT_EQ(count_marked_cands(), 0);
  EXPECT_EQ(g_prev_row, -1);
  EXPECT_TRUE(logged("Add Truth R15\n"));
  history_back();
  EXPECT_FALSE(bm_test(g_sets, row_set(0, 4)));
  history_forward();
  EXPECT_TRUE(bm_test(g_sets, row_set(0, 4)));
}

TEST_F(MouseTest, EachPairFindsItsJoiningSet) {
  struct join_case {
    int a[3], b[3];
    u32 alt;
    int set;
  } cases[] = {
      {{2, 2, 0}, {7, 2, 0}, 0, col_set(2, 0)},
      {{4, 4, 1}, {4, 4, 8}, 0, cell_set(4, 4)},
      {{3, 3, 5}, {5, 5, 5}, MOD_ALT_BIT, box_set(4, 5)},
      {{3, 3, 5}, {3, 5, 5}, MOD_ALT_BIT, box_set(4, 5)},  // the box wins over the row
  };
  for (const join_case& jc : cases) {
    // The last two cases expect the same box set, so a set left from one would let the next pass
    // without joining.
    bm_zero(g_sets);
    // The case before may have left alt on, and the first click of a pair is made without it.
    g_key_modifiers.store(0);
    left_click(jc.a[0], jc.a[1], jc.a[2]);
    g_key_modifiers.store(jc.alt);
    left_click(jc.b[0], jc.b[1], jc.b[2]);
    EXPECT_TRUE(bm_test(g_sets, jc.set)) << jc.set;
  }
}

TEST_F(MouseTest, PairsWithoutACommonSetJoinNothing) {
  // Same row, other digits: nothing, and the earlier mark goes.
  left_click(1, 1, 1);
  left_click(1, 5, 2);
  EXPECT_TRUE(bm_empty(g_sets));
  EXPECT_EQ(g_cand_marks[cand_index(1, 1, 1)], 0);
  EXPECT_EQ(g_undo_depth, 0u);
  // With alt, the same digit in another box: the box of the first does not
  // hold the second.
  std::memset(g_cand_marks, 0, sizeof g_cand_marks);
  left_click(0, 0, 3);
  g_key_modifiers.store(MOD_ALT_BIT);
  left_click(8, 8, 3);
  EXPECT_TRUE(bm_empty(g_sets));
}

TEST_F(MouseTest, ARemovedCandidateJoinsNothing) {
  // The pair is the one that joins row 1 in the first test, so the missing candidate is the only
  // difference.
  g_grid[cand_index(0, 6, 4)] = 0;
  analyse_grid();
  left_click(0, 1, 4);
  left_click(0, 6, 4);
  EXPECT_TRUE(bm_empty(g_sets));
}

TEST_F(MouseTest, ADoubleClickJoinsAsALink) {
  bm_set(g_sets, col_set(1, 4));  // a truth for the link to meet
  mouse_on(5, 5, 5);
  mouse_left_dclick(0);
  EXPECT_EQ(g_join_as_link, 1u);
  left_click(0, 1, 4);
  left_click(0, 6, 4);
  EXPECT_TRUE(bm_test(g_lets, row_set(0, 4)));
  EXPECT_TRUE(logged("Add Link r15\n"));
}

TEST_F(MouseTest, TheSameCandidateTwiceInCandidateModeCutsOrPutsIt) {
  g_logic_opts = LOPT_CANDIDATES;
  const int c = cand_index(6, 6, 6);
  left_click(6, 6, 6);
  left_click(6, 6, 6);
  // The mask packs 32 candidates to a word: candidate 70 would be bit 6 of word 2.
  EXPECT_TRUE((g_cur_cand_mask[c >> 5] >> (c & 31)) & 1u);
  EXPECT_EQ(g_engine_cmd.load(), CMD_ANALYSE);
}

TEST_F(MouseTest, AClickDuringAPickOnlyEndsIt) {
  g_pick_mode.store(1);
  left_click(2, 3, 4);
  // The pick moves from 1 to 2 and the clicked candidate becomes current, but no mark is made.
  EXPECT_EQ(g_pick_mode.load(), 2u);
  EXPECT_EQ(count_marked_cands(), 0);
  EXPECT_EQ(g_cur_cand, static_cast<u32>(cand_index(2, 3, 4)));
}

TEST_F(MouseTest, AClickOutsideTheGridClearsTheMarks) {
  left_click(0, 0, 0);
  g_cell_marks[4] = 1;
  // Only x moves, far left of the grid; y keeps its value from the click.
  set_word_i32(g_mouse_x, -500);
  mouse_left_down();
  EXPECT_EQ(count_marked_cands(), 0);
  EXPECT_EQ(count_marked_cells(), 0);
  EXPECT_EQ(g_prev_row, -2);
}

TEST_F(MouseTest, ShiftMarksTheCellAndCtrlKeepsEarlierMarks) {
  g_key_modifiers.store(MOD_SHIFT_BIT);
  left_click(3, 4, 0);
  EXPECT_EQ(g_cell_marks[3 * 9 + 4], 1);
  // Digit 7 was not clicked: kind 2 comes from its cell being marked, while kind 3 below is a
  // candidate marked itself.
  EXPECT_EQ(cand_mark_kind(3, 4, 7), 2);
  g_key_modifiers.store(MOD_CTRL_BIT);
  left_click(0, 0, 0);
  left_click(0, 0, 1);
  EXPECT_EQ(count_marked_cands(), 2);
  EXPECT_EQ(cand_mark_kind(0, 0, 1), 3);
  EXPECT_EQ(nth_marked_cand(1), 1);
  EXPECT_EQ(nth_marked_cand(2), -1);
  // The cell mark made with shift outlives the ctrl clicks.
  EXPECT_EQ(nth_marked_cell(0), 3 * 9 + 4);
}

TEST_F(MouseTest, RightClickOpensTheContextMenuAtTheCandidate) {
  g_grid[cand_index(1, 1, 1)] = GB_PRESENT | GB_PATH;
  mouse_on(1, 1, 1);
  mouse_right_down();
  EXPECT_EQ(count_calls("show_grid_context_menu 130 0"), 1);
  EXPECT_EQ(g_mark_active, 0u);
}

TEST_F(MouseTest, TheWheelStepsPathsOnlyWithTwoOrMore) {
  EXPECT_EQ(mouse_wheel(120), 0);
  new_path(1);
  // Cleared first, so the 1 read below can only come from the wheel.
  g_stop_search.store(0);
  EXPECT_EQ(mouse_wheel(120), 1);
  EXPECT_EQ(word_i32(g_path_step), -1);
  EXPECT_EQ(g_stop_search.load(), 1u);
  EXPECT_EQ(mouse_wheel(-120), 0);  // the first step is still pending
  // A step word of 99 does not count as pending, so the turn goes through and overwrites it with
  // 1.
  set_word_i32(g_path_step, 99);
  EXPECT_EQ(mouse_wheel(-120), 1);
  EXPECT_EQ(word_i32(g_path_step), 1);
}

TEST_F(MouseTest, CursorCellMaskAndHelpers) {
  g_grid[cand_index(8, 8, 0)] = 0;
  g_grid[cand_index(8, 8, 8)] = 0;
  mouse_on(8, 8, 4);
  update_cursor();
  EXPECT_EQ(g_cur_hover, 1u);
  // Digit d is bit d + 1. With digits 0 and 8 gone, bits 2 to 8 remain, which is 0x1FC.
  EXPECT_EQ(cursor_cell_mask(), 0x1FEu & ~(1u << 1) & ~(1u << 9));
  g_grid[cand_index(8, 8, 4)] = GB_PLACED;
  EXPECT_EQ(cursor_cell_mask() & CELL_BITS_PLACED, CELL_BITS_PLACED);
  EXPECT_EQ(set_holds_both(row_set(0, 0), cand_index(0, 0, 0), cand_index(0, 8, 0)), 1);
  EXPECT_EQ(set_holds_both(row_set(0, 0), cand_index(0, 0, 0), cand_index(1, 8, 0)), 0);
  EXPECT_EQ(set_holds_both(325, 0, 1), 0);
  g_cell_colours[3] = 4;
  g_cell_colours[9] = 4;
  EXPECT_EQ(count_cell_colour(4), 2);
  // The fixture's own TearDown does not restore cell colours, so they are cleared here.
  g_cell_colours[3] = g_cell_colours[9] = 0;
}

TEST_F(MouseTest, TheMarkerTakesLeftClicksAndARightClickEndsIt) {
  set_word_i32(g_mouse_x, 10);
  set_word_i32(g_mouse_y, 20);
  set_marker_position();
  EXPECT_EQ(g_marker_pts[0][0], 103);
  EXPECT_EQ(g_marker_pts[0][1], 124);
  left_click(4, 4, 4);
  EXPECT_EQ(count_marked_cands(), 0);
  // With the marker placed, the click moves its second point instead of marking a candidate.
  EXPECT_NE(g_marker_pts[1][0], 103);
  mouse_on(4, 4, 4);
  mouse_right_down();
  EXPECT_EQ(g_marker_placed.load(), 0u);
}

TEST_F(MouseTest, AltCtrlPressStartsADragFromTheCandidate) {
  mouse_on(2, 7, 3);
  EXPECT_EQ(mouse_alt_ctrl_button(0, 1), 1);
  EXPECT_EQ(g_drag_state.load(), 1u);
  EXPECT_EQ(g_drag_col, 7);
  // The undo step is recorded at the press, before any movement.
  EXPECT_EQ(g_undo_depth, 1u);
  // Neither SetUp nor TearDown above resets the drag state, so it is ended here.
  g_drag_state.store(0);
}

}  // namespace
