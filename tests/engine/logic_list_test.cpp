// The logic list evaluates the current path once per change, not once per
// frame: a new or changed path, another path, another cover group; a failed
// evaluation is not retried every frame; nested frames and the picture
// export never evaluate. Also the golden pictures of the fixed scenes.
#include "engine/captions.h"
#include "engine/frame_loop.h"
#include "engine/grid_layers.h"
#include "engine/logic_list.h"
#include "engine/loop_words.h"
#include "engine/raster/colours.h"
#include "engine/raster/fonts.h"
#include "engine/raster/view.h"
#include "engine/grid_picture.h"
#include "engine/raster/pixels.h"
#include "engine/view_state.h"
#include "logic/paths.h"
#include "model/compact.h"
#include "model/puzzle_ops.h"
#include "model/puzzle_settings.h"
#include "tests/render/scene_frames.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

class LogicListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_export_active = 0;
    g_options = 0;
    g_cover_group_shown = 0;
    g_cover_group_seen = 0;
    scenes::prepare(*scenes::find("xwing_flat"));
  }
  void TearDown() override { g_view_3d.store(0); }
  // Frames drawn in one wait, as the frame loop draws them while the mouse
  // moves: returns the evaluations they made.
  static u32 frames(int n) {
    const u32 before = g_logic_evaluations;
    for (int i = 0; i < n; ++i) scenes::draw_one_frame();
    return g_logic_evaluations - before;
  }
  // What the engine loop does after a change: a new wait starts with no
  // path drawn yet.
  static void new_wait() { g_last_drawn_path = -1; }
};

TEST_F(LogicListTest, XWingIsEvaluatedOnceAndNamed) {
  EXPECT_EQ(frames(4), 1u);
  EXPECT_EQ(std::string(g_path_names[0]).rfind("X-Wing", 0), 0u) << g_path_names[0];
  // Its eliminations agree with the solution, and they are the four of the
  // X-wing: digit 1 in columns 1 and 7 outside rows 1 and 8.
  int elims = 0;
  for (int c = 0; c < NCANDS; ++c) {
    if (!(g_logic_results[c] & 0x03)) continue;
    ++elims;
    EXPECT_NE(scenes::XWING_SOLUTION[cand_cell(c)] - '0', cand_digit(c) + 1) << c;
    EXPECT_EQ(cand_digit(c), 0);
    EXPECT_TRUE(cand_col(c) == 0 || cand_col(c) == 6);
  }
  EXPECT_EQ(elims, 4);
  EXPECT_EQ(g_paths[0].result_counts[0], 4);
}

TEST_F(LogicListTest, AChangeIsEvaluatedOnceMore) {
  EXPECT_EQ(frames(3), 1u);
  // The user takes a link away: the analysis tidies and a new wait begins.
  bm_clear(g_lets, static_cast<u32>(scenes::XWING_LINKS[1]));
  new_wait();
  EXPECT_EQ(frames(3), 1u);
  // Frames of the same wait redraw without evaluating.
  EXPECT_EQ(frames(5), 0u);
}

TEST_F(LogicListTest, SwitchingPathsEvaluatesEachOnce) {
  EXPECT_EQ(frames(2), 1u);
  const int cell_truth[1] = {cell_set(0, 0)};
  scenes::set_path(cell_truth, 1, nullptr, 0);  // path 1, now current
  ASSERT_EQ(g_npaths, 2);
  EXPECT_EQ(frames(3), 1u);
  g_cur_path = 0;  // the wheel steps back within the same wait
  EXPECT_EQ(frames(3), 1u);
  g_cur_path = 1;
  EXPECT_EQ(frames(3), 1u);
}

TEST_F(LogicListTest, AnotherCoverGroupIsEvaluatedOnce) {
  EXPECT_EQ(frames(2), 1u);
  g_cover_group_shown = 1;
  EXPECT_EQ(frames(3), 1u);
  g_cover_group_shown = 0;
}

TEST_F(LogicListTest, FailedEvaluationIsNotRepeatedEveryFrame) {
  // Three cells of row 1 that hold only 1 and 2 cannot all be true while
  // row 1 has one 1 and one 2: illegal logic.
  scenes::load_puzzle(scenes::XWING_GIVENS);
  std::memset(g_cell_digits, 0, sizeof g_cell_digits);
  digits_to_grid();
  for (int col = 0; col < 3; ++col)
    for (int d = 2; d < 9; ++d) g_grid[cand_index(0, col, d)] = 0;
  // Rows 3 to 9 keep only digits 1 and 2, so the grid stays under the
  // 320 candidates that logic works on.
  for (int row = 2; row < 9; ++row)
    for (int col = 0; col < 9; ++col)
      for (int d = 2; d < 9; ++d) g_grid[cand_index(row, col, d)] = 0;
  build_candidate_nodes();
  build_set_records();
  build_links();
  edit_setup();
  ASSERT_LE(g_ncands, MAX_EDIT_CANDS);
  reset_paths();
  const int truths[3] = {cell_set(0, 0), cell_set(0, 1), cell_set(0, 2)};
  const int links[2] = {row_set(0, 0), row_set(0, 1)};
  scenes::set_path(truths, 3, links, 2);
  EXPECT_EQ(frames(4), 1u);
  EXPECT_STREQ(g_path_names[0], "Illegal Logic");
  new_wait();  // a change: evaluated again, once
  EXPECT_EQ(frames(4), 1u);
}

TEST_F(LogicListTest, OverTheEditLimitTheEvaluationIsRefusedOnce) {
  EXPECT_EQ(frames(2), 1u);  // the X-wing proved: its results are on show
  // A start grid of 323 candidates, the X-wing's sets kept as the path.
  scenes::load_puzzle("37.4.6......5....1.....3...5..3.........1..8................43..8..2....2.....5..");
  ASSERT_EQ(g_ncands, 323u);
  reset_paths();
  scenes::set_path(scenes::XWING_TRUTHS, 2, scenes::XWING_LINKS, 2);
  EXPECT_EQ(frames(4), 1u);
  EXPECT_STREQ(g_path_names[0], "Refused, 323 cand. > 320");
  EXPECT_EQ(g_paths[0].result_counts[0] + g_paths[0].result_counts[1], 0);
  EXPECT_EQ(g_elim_count + g_assign_count, 0u);
  for (int c = 0; c < NCANDS; ++c) ASSERT_EQ(g_logic_results[c] & 0x07, 0) << c;
  // Back under the limit, the next analysis proves the X-wing again.
  scenes::prepare(*scenes::find("xwing_flat"));
  EXPECT_EQ(frames(2), 1u);
  EXPECT_EQ(std::string(g_path_names[0]).rfind("X-Wing", 0), 0u) << g_path_names[0];
  EXPECT_EQ(g_paths[0].result_counts[0], 4);
}

TEST_F(LogicListTest, NestedFramesAndTheExportNeverEvaluate) {
  new_wait();
  const u32 before = g_logic_evaluations;
  render_and_wait(RW_AFTER_PRESENT);
  EXPECT_EQ(g_logic_evaluations, before);
  g_export_active = 1;
  render_and_wait(RW_ONE_FRAME);
  g_export_active = 0;
  EXPECT_EQ(g_logic_evaluations, before);
  EXPECT_EQ(frames(2), 1u);
}

TEST_F(LogicListTest, NoPathsShowTheCaptionAndNoLogic) {
  reset_paths();
  EXPECT_EQ(frames(2), 0u);
  EXPECT_STREQ(g_captions[0], "No paths");
  EXPECT_EQ(g_drawn_set_count, 0);
}

TEST_F(LogicListTest, LegendLeavesOutTheRowsOfOptionsThatAreOff) {
  // The fifth row is "AUR Cand." (a marker with a red bar under it) only
  // while the AUR option is on; else "True Cand." without the bar.
  g_display_mode = 1;
  for (const bool aur : {false, true}) {
    clear_frame_and_depth(g_frame, nullptr, 0xFFFFFF);
    set_draw_buffer(g_frame, FRAME_W);
    set_grid_origin(100, 100);
    g_logic_opts = aur ? (LOPT_TRUTHS | 0x400000) : LOPT_TRUTHS;
    draw_result_marks();
    const i32 x = 108 + 3, y = 108 + 4 * 20 + 13;  // under the fifth sample
    EXPECT_EQ(load_pixel(g_frame + (y * FRAME_W + x) * 3), aur ? 0xFF0003u : 0xFFFFFFu) << aur;
  }
  g_logic_opts = LOPT_TRUTHS;
}

// ---- Golden pictures ---------------------------------------------------------------
// The fixed scenes' frames compared by hash with tests/engine/golden/scenes.txt,
// whose hashes were taken after the pictures had been looked at (draw them
// with kemra_render).

std::map<std::string, std::string> golden_hashes() {
  std::ifstream in(KEMRA_SOURCE_DIR "/tests/engine/golden/scenes.txt");
  std::map<std::string, std::string> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name, hash;
    if (fields >> name >> hash) out[name] = hash;
  }
  return out;
}

TEST(GoldenPictures, FixedScenesMatchTheirHashes) {
  ASSERT_EQ(load_fonts_from(KEMRA_HOME_DIR "/gfonts"), 0);
  const auto golden = golden_hashes();
  ASSERT_FALSE(golden.empty());
  for (const scenes::scene& s : scenes::SCENES) {
    scenes::prepare(s);
    scenes::draw_one_frame();
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(scenes::frame_hash()));
    const auto it = golden.find(s.name);
    ASSERT_NE(it, golden.end()) << s.name;
    EXPECT_EQ(hash, it->second) << s.name << ": look at the picture (kemra_render) before taking the new hash";
  }
  g_view_3d.store(0);
  g_3d_flags = 0x01;
}

}  // namespace
