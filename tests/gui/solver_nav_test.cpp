// Walking the step solver's steps and paths through its solution text,
// over a fake step list and line tables, without a display.
#include "gui/tools/solver_nav.h"
#include "gui/tools/solver_status.h"
#include "gui/tools/solver_window.h"
#include "model/grid.h"
#include "model/path_words.h"
#include "model/undo.h"
#include "platform/engine_commands.h"
#include "platform/words.h"

#include <gtest/gtest.h>
#include <wx/defs.h>

#include <cstring>

namespace {

// Four steps of 10 characters each, then a path list of three 8-character
// lines after the second step, then the last line.
status_lines fake_lines() {
  status_lines L{};
  const i32 starts[5] = {0, 10, 44, 54, 64};
  for (int i = 0; i < 5; ++i) L.step_starts[i] = starts[i];
  L.step_count = 4;
  const i32 paths[3] = {20, 28, 36};
  const i32 logic[3] = {2, 0, 1};
  for (int k = 0; k < 3; ++k) L.path_starts[k] = paths[k], L.path_paths[k] = logic[k];
  L.path_count = 3;
  L.path_end = 43;
  return L;
}

TEST(SolverNav, PositionsNameTheirStep) {
  const status_lines L = fake_lines();
  const struct {
    long pos;
    i32 step;
  } cases[] = {{0, 0}, {9, 0}, {10, 1}, {43, 1}, {44, 2}, {53, 2}, {54, 3}, {63, 3}, {64, 3}, {900, 3}, {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(step_at(L, c.pos), c.step) << c.pos;
}

TEST(SolverNav, PositionsInThePathListNameTheirPath) {
  const status_lines L = fake_lines();
  const struct {
    long pos;
    i32 npaths, path;
  } cases[] = {
      {19, 3, -1}, {20, 3, 2}, {27, 3, 2}, {28, 3, 0}, {36, 3, 1}, {42, 3, 1}, {43, 3, -1},
      // A line past the buffer's paths, or naming a path not in it, names none.
      {36, 2, -1}, {20, 2, -1}, {28, 2, 0}, {20, 0, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(path_at(L, c.pos, c.npaths), c.path) << c.pos << " " << c.npaths;
  status_lines none = L;
  none.path_count = 0;
  EXPECT_EQ(path_at(none, 20, 3), -1);
}

TEST(SolverNav, OnlyTheArrowsAreKeptFromTheControl) {
  const struct {
    i32 key;
    bool solving;
    u32 pick;
    i32 action, direction;
  } cases[] = {
      {WXK_LEFT, false, 0, KEY_PREV_PATH, 0},  {WXK_RIGHT, false, 0, KEY_NEXT_PATH, 0},
      {WXK_UP, false, 0, KEY_LINE, -1},        {WXK_DOWN, false, 0, KEY_LINE, 1},
      {WXK_DOWN, false, 1, KEY_REFRESH, 1},    {WXK_UP, true, 0, KEY_IGNORED, 0},
      {WXK_LEFT, true, 0, KEY_IGNORED, 0},     {'C', false, 0, KEY_PASS, 0},
      {WXK_PAGEDOWN, false, 0, KEY_PASS, 0},   {WXK_HOME, true, 0, KEY_PASS, 0},
  };
  for (const auto& c : cases) {
    g_list_pick.store(c.pick);
    i32 dir = 7;
    EXPECT_EQ(solver_key_action(c.key, c.solving, &dir), c.action) << c.key;
    EXPECT_EQ(dir, c.direction) << c.key;
  }
  g_list_pick.store(0);
}

TEST(SolverNav, LineMovesKeepTheColumnWithinTheSteps) {
  // Three lines, then the line of the grid after the last step (at 19).
  const std::string text = "ab\nlonger line\nxyz\n\n";
  const struct {
    long pos;
    i32 dir;
    long target;
  } cases[] = {
      {0, 1, 3}, {1, 1, 4}, {8, -1, 2}, {8, 1, 18}, {15, 1, -1}, {1, -1, -1}, {100, 1, -1}, {-1, 1, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(line_move_target(text, 19, c.pos, c.dir), c.target) << c.pos << c.dir;
  EXPECT_EQ(line_move_target("one\n", 0, 0, 1), -1);
  // A solved grid ends the list with its step: the keys reach that line.
  EXPECT_EQ(line_move_target("ab\nxyz Solved\n", 14, 1, 1), 4);
  EXPECT_EQ(line_move_target("ab\nxyz Solved\n", 14, 4, 1), -1);
}

class SolverPickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_solver_win_open.store(1);
    step_reset(0);
    for (int i = 0; i < 4; ++i) step_save(1);
    g_shown_lines = fake_lines();
    g_step_listed = -1;
    g_npaths = 3;
    g_cur_path = 0;
    g_list_pick.store(0);
    g_engine_cmd2.store(0);
    g_redraw.store(0);
  }
  void TearDown() override {
    g_solver_win_open.store(0);
    step_reset(0);
    g_shown_lines = status_lines{};
    g_npaths = 0;
    g_cur_path = 0;
    g_list_pick.store(0);
    g_engine_cmd2.store(0);
    g_redraw.store(0);
    g_stop_search.store(1);
  }
};

TEST_F(SolverPickTest, APathLineMakesItsPathCurrentWithoutChangingTheStep) {
  EXPECT_EQ(select_solver_list_line(20), PICK_PATH);
  EXPECT_EQ(g_cur_path, 2u);
  EXPECT_EQ(g_list_pick.load(), 1u);
  EXPECT_EQ(g_redraw.load(), 1u);
  EXPECT_EQ(g_engine_cmd2.load(), 0u);
  EXPECT_EQ(g_step_listed, -1);
}

TEST_F(SolverPickTest, AStepLineShowsThatStepOnce) {
  EXPECT_EQ(select_solver_list_line(45), PICK_STEP);
  EXPECT_EQ(g_step_listed, 2);
  EXPECT_EQ(g_solver_step_shown, 2u);
  EXPECT_EQ(g_engine_cmd2.load(), CMD2_REFRESH);
  EXPECT_EQ(g_list_pick.load(), 1u);
  g_engine_cmd2.store(0);
  EXPECT_EQ(select_solver_list_line(50), PICK_NOTHING);
  EXPECT_EQ(g_engine_cmd2.load(), 0u);
  // The last line is the grid after the steps: it shows the step before.
  EXPECT_EQ(select_solver_list_line(70), PICK_STEP);
  EXPECT_EQ(g_step_listed, 3);
}

TEST_F(SolverPickTest, ClosingRestoresTheOpeningGridOnlyWhenNothingHappened) {
  const struct {
    bool run, applied, edited;
    bool restored;
  } cases[] = {
      {false, false, false, true},
      {true, false, false, false},
      {false, true, false, false},
      {false, false, true, false},
  };
  for (const auto& c : cases) {
    g_grid[0] = 1;
    history_push(1, 1);
    solver_remember_opening();
    g_grid[0] = 0;  // a step shown or applied changes the grid
    if (c.run) g_solver_run_started = 1;
    if (c.applied) g_solver_applied = 1;
    if (c.edited) history_push(1, 1);
    EXPECT_EQ(solver_restore_on_close(), c.restored);
    EXPECT_EQ(g_grid[0], c.restored ? 1 : 0);
  }
  g_solver_run_started = 0;
  g_solver_applied = 0;
  history_reset(0);
}

}  // namespace
