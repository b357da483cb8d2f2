// The diagram's hit test on a known layout, and its drawing into a buffer.
#include "engine/diagram_view.h"

#include "engine/frame.h"
#include "engine/raster/pixels.h"
#include "logic/diagram_order.h"
#include "model/puzzle_settings.h"
#include "model/view_words.h"
#include "platform/words.h"
#include "tests/support/recording_services.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

class DiagramView : public ::testing::Test {
 protected:
  void SetUp() override {
    // Three rows, four columns; cell (1, 2) holds candidate 40.
    g_diagram_nrows = 3;
    g_diagram_ncols = 4;
    for (int r = 0; r < 3; ++r) g_diagram_rows[r] = static_cast<u16>(r);
    for (int j = 0; j < 4; ++j) g_diagram_cols[j] = static_cast<u16>(81 + j);
    std::memset(g_diagram_cells, 0, sizeof g_diagram_cells);
    g_diagram_cells[1][2][0] = 41;
    std::memset(g_diagram_labels, ' ', sizeof g_diagram_labels);
    g_diagram_labels[41] = '*';
    diagram_mark_spans();
    g_diagram_display = 1;
    g_view_3d.store(0);
    g_pick_mode.store(0);
    set_word_i32(g_blit_x, 10);
    set_word_i32(g_blit_y, 20);
  }
  void TearDown() override {
    g_diagram_nrows = g_diagram_ncols = 0;
    g_diagram_display = 0;
    set_word_i32(g_blit_x, 0);
    set_word_i32(g_blit_y, 0);
    diagram_hit_test(0, 1);
  }
  // The pointer at picture point (x, y).
  u32 hit(i32 x, i32 y) {
    set_word_i32(g_mouse_x, x + 10);
    set_word_i32(g_mouse_y, y + 20);
    return diagram_hit_test(0, 0);
  }
};

TEST_F(DiagramView, PointsMapToRowsAndColumnsOfTheCellSize) {
  struct point { i32 x, y, display; u32 result; i32 row, col; };
  const point table[] = {
      {215, 66, 1, DHIT_CELL, 0, 0},      {215 + 8 * 2 + 7, 66 + 8 + 7, 1, DHIT_CELL, 1, 2},
      {215 + 8 * 4, 66, 1, DHIT_NONE, -1, -1},  // right of the last column
      {215, 66 + 8 * 3, 1, DHIT_NONE, -1, -1},  // below the last row
      {214, 66, 1, DHIT_NONE, -1, -1},    {215 + 16 * 3 + 15, 66 + 16 * 2, 2, DHIT_CELL, 2, 3},
      {163, 37, 1, DHIT_HEADER, -1, -1},  {214, 65, 0, DHIT_HEADER, -1, -1},
      {215, 66, 0, DHIT_NONE, -1, -1},    // hidden
  };
  for (const point& p : table) {
    g_diagram_display = static_cast<u32>(p.display);
    g_diagram_hit_row = g_diagram_hit_col = 7;
    EXPECT_EQ(hit(p.x, p.y), p.result) << p.x << "," << p.y;
    if (p.result != DHIT_HEADER) {
      EXPECT_EQ(g_diagram_hit_row, p.row) << p.x << "," << p.y;
      EXPECT_EQ(g_diagram_hit_col, p.col) << p.x << "," << p.y;
    }
  }
}

TEST_F(DiagramView, ACellHitFreezesTheDiagramUntilTheRelease) {
  ASSERT_EQ(hit(215 + 17, 66 + 9), DHIT_CELL);
  EXPECT_EQ(g_diagram_frozen, 1u);
  g_diagram_cells[1][2][0] = 0;  // a rebuild does not touch the frozen copy
  EXPECT_EQ(g_frozen_cells[1][2][0], 41);
  EXPECT_EQ(g_frozen_nrows, 3);
  EXPECT_EQ(diagram_hit_test(0, 1), DHIT_NONE);
  EXPECT_EQ(g_diagram_frozen, 0u);
}

TEST_F(DiagramView, TheTurnedViewWithAPickAnswersNothing) {
  g_view_3d.store(1);
  g_pick_mode.store(1);
  EXPECT_EQ(hit(215, 66), DHIT_NONE);
  EXPECT_EQ(hit(170, 40), DHIT_NONE);
}

TEST_F(DiagramView, DrawingPaintsTheFilledCellOnlyInsideTheBuffer) {
  constexpr i32 W = 120, H = 80;
  std::vector<u8> buf(static_cast<size_t>(W * H * 3 + 64), 0xEE);
  set_draw_buffer(buf.data(), W, H);
  draw_diagram(60, 30);
  // The filled cell (row 1, column 2) has its inside painted.
  const u8* p = &buf[static_cast<size_t>(((30 + 8 + 4) * W + 60 + 16 + 4) * 3)];
  EXPECT_FALSE(p[0] == 0xEE && p[1] == 0xEE && p[2] == 0xEE);
  // An empty cell inside no span stays as it was.
  const u8* q = &buf[static_cast<size_t>(((30 + 4) * W + 60 + 24 + 4) * 3)];
  EXPECT_TRUE(q[0] == 0xEE && q[1] == 0xEE && q[2] == 0xEE);
  for (size_t i = static_cast<size_t>(W * H * 3); i < buf.size(); ++i) ASSERT_EQ(buf[i], 0xEE) << i;
  set_draw_buffer(g_frame, FRAME_W);
}

TEST_F(DiagramView, TheViewDrawsAtItsPlaceInTheWindowOnlyWhileShown) {
  set_draw_buffer(g_frame, FRAME_W);
  i32 x0, y0;
  view_window_origin(&x0, &y0);
  const size_t at = static_cast<size_t>(((y0 + DIAGRAM_Y + 8 + 4) * FRAME_W + x0 + DIAGRAM_X + 16 + 4) * 3);
  for (const u32 display : {0u, 1u}) {
    std::memset(g_frame, 0x11, FRAME_BYTES);
    g_diagram_display = display;
    draw_diagram_view();
    const bool painted = !(g_frame[at] == 0x11 && g_frame[at + 1] == 0x11 && g_frame[at + 2] == 0x11);
    EXPECT_EQ(painted, display != 0) << display;
  }
  // The cell drawn there is the one the hit test names.
  EXPECT_EQ(hit(DIAGRAM_X + 16 + 4, DIAGRAM_Y + 8 + 4), DHIT_CELL);
  EXPECT_EQ(g_diagram_hit_row, 1);
  EXPECT_EQ(g_diagram_hit_col, 2);
}

// A saved order is compared while drawing; a diagram larger than the saved
// tables cannot be, and says so once per build, not on every frame.
TEST_F(DiagramView, ComparingWithTheSavedOrderRefusesADiagramTooBigOncePerBuild) {
  install_recording_services();
  constexpr i32 W = 120, H = 80;
  std::vector<u8> buf(static_cast<size_t>(W * H * 3), 0);
  set_draw_buffer(buf.data(), W, H);
  ASSERT_EQ(save_diagram(), 1u);
  struct step { i32 nrows, ncols; bool new_build; int said; };
  const step table[] = {
      {3, 4, false, 0},                                             // fits
      {101, 4, false, 1}, {101, 4, false, 1},                       // same build: once
      {101, 4, true, 2},  {3, 101, true, 3},                        // each new build again
      {100, 100, true, 3},                                          // the largest that fits
  };
  for (const step& t : table) {
    if (t.new_build) ++g_diagram_builds;
    g_diagram_nrows = t.nrows;
    g_diagram_ncols = t.ncols;
    draw_diagram(60, 30);
    EXPECT_EQ(count_calls("log 3 Cmp diagram too big"), t.said) << t.nrows << " x " << t.ncols;
  }
  // Without a saved order there is nothing to compare.
  g_diagram_saved_state = 0;
  ++g_diagram_builds;
  g_diagram_nrows = 101;
  draw_diagram(60, 30);
  EXPECT_EQ(count_calls("log 3 Cmp diagram too big"), 3);
  set_draw_buffer(g_frame, FRAME_W);
  g_diagram_saved = g_diagram_saved_rows = g_diagram_saved_cols = 0;
  uninstall_recording_services();
}

}  // namespace
