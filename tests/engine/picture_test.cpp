// The 2-D grid picture: the grid from the cell digits, the empty grid's
// cells, lines and border, set zones and marker colours.
#include "engine/grid_picture.h"
#include "engine/raster/colours.h"
#include "engine/raster/fonts.h"
#include "engine/raster/pixels.h"
#include "engine/raster/view.h"
#include "engine/view_state.h"
#include "model/grid.h"
#include "tests/raster/raster_support.h"
#include "tests/render/scenes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Every test starts from the flat view with the editor flag, the options and the export flag at
// zero. Globals a test changes beyond these it has to put back itself, so later tests don't
// inherit them.
class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scenes::set_view(scenes::FLAT);
    g_edit_puzzle.store(0);
    g_options = 0;
    g_export_active = 0;
  }
  // Rows of the square image are g_square_side pixels wide at 3 bytes a pixel, so (2, 1) is read
  // at byte (g_square_side + 2) * 3. Nothing checks the range: x and y must lie inside the square.
  static u32 square_at(i32 x, i32 y) {
    return load_pixel(g_square_rgb + (static_cast<u32>(y) * g_square_side + static_cast<u32>(x)) * 3);
  }
};

TEST_F(PictureTest, GridFromCellDigits) {
  struct {
    u8 digit;
    u8 bytes[9];
  } cases[] = {
      {0, {2, 2, 2, 2, 2, 2, 2, 2, 2}},
      {5, {0, 0, 0, 0, 1, 0, 0, 0, 0}},
      {10, {0, 0, 0, 0, 0, 0, 0, 0, 0}},  // no digit fits: the cell is empty of candidates
  };
  for (const auto& c : cases) {
    // All 81 cells get the same digit, so one nine-byte pattern describes the whole grid. Digit 5
    // leaves a 1 at index 4 and zeros elsewhere, while digit 0 leaves nine candidates of value 2.
    std::memset(g_cell_digits, c.digit, sizeof g_cell_digits);
    digits_to_grid();
    for (int cell = 0; cell < NCELLS; ++cell)
      for (int d = 0; d < 9; ++d) ASSERT_EQ(g_grid[cell * 9 + d], c.bytes[d]) << int(c.digit) << " cell " << cell;
  }
}

TEST_F(PictureTest, PlacedDigitsHaveOneInkWhateverTheStoredGivens) {
  // The digit can only leave ink once the fonts are loaded, so a failed load ends the test here.
  ASSERT_EQ(load_fonts_from(KEMRA_HOME_DIR "/gfonts"), 0);
  u32 kept_rows[9];
  std::memcpy(kept_rows, g_orig_rows, sizeof kept_rows);
  std::memset(g_cell_digits, 0, sizeof g_cell_digits);
  g_cell_digits[0] = 5;
  digits_to_grid();
  // The stored givens are empty after a load without settings and hold the
  // digit after one with them: the picture is the same.
  std::vector<std::vector<u8>> pictures;
  // Column 0 is the lowest decimal place of a givens row, so 5 stores digit 5 for cell 0, the same
  // digit the grid has placed there.
  for (const u32 row0 : {0u, 5u}) {
    std::memset(g_orig_rows, 0, sizeof g_orig_rows);
    g_orig_rows[0] = row0;
    select_draw_target(1);
    // Both passes start from a zeroed image, so a difference between the two copies can only come
    // from the drawing.
    std::memset(g_square_rgb, 0, SQUARE_BYTES);
    draw_grid(g_grid);
    pictures.emplace_back(g_square_rgb, g_square_rgb + SQUARE_BYTES);
  }
  select_draw_target(0);
  // The givens are global and were overwritten twice, so the saved rows go back before the checks.
  std::memcpy(g_orig_rows, kept_rows, sizeof kept_rows);
  EXPECT_TRUE(pictures[0] == pictures[1]);
  int ink = 0;
  // Two blank pictures would also be equal. Counting the DIGIT_INK pixels of the top left cell
  // shows that the digit was really drawn.
  for (i32 y = 0; y < g_cell_px; ++y)
    for (i32 x = 0; x < g_cell_px; ++x) ink += square_at(x, y) == DIGIT_INK;
  EXPECT_GT(ink, 10) << "the digit is drawn";
}

// Mark 5 is 4 | 1 and gives the eliminated colour, so the 1 wins over the 4, which alone means
// assigned. The two PM_ marks get the same colour as no mark at all.
TEST_F(PictureTest, MarkerColoursByPictureMark) {
  struct {
    u8 mark;
    u32 colour;
  } cases[] = {{3, MARK_ELIMINATED}, {5, MARK_ELIMINATED}, {1, MARK_ELIMINATED}, {4, MARK_ASSIGNED},
               {8, MARK_ASSIGNED},   {0, MARK_OTHER},      {PM_LINK_CAND, MARK_OTHER}, {PM_TRUE_CAND, MARK_OTHER}};
  for (const auto& c : cases) EXPECT_EQ(mark_colour(c.mark), c.colour) << int(c.mark);
}

TEST_F(PictureTest, SetZonesOutlineTheirCells) {
  // The buffer is a little larger than one 56-pixel cell, so the whole outline of cell 0 fits when
  // the grid origin is at (0, 0).
  small_buffer b(60, 60);
  b.select();
  set_grid_origin(0, 0);
  g_zone_colour = TRUTH_ZONE_COLOUR;
  const i32 s = g_cell_px;  // 56
  // -1 and NSETS lie just outside the set numbers on either side, and the two VSET_ numbers have
  // no zone to outline. After each of them the buffer must still be all zero.
  for (i32 nothing : {-1, VSET_USER, VSET_ELIM, NSETS}) {
    draw_set_zone(nothing);
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x) ASSERT_EQ(b.at(x, y), 0u) << nothing;
  }
  draw_set_zone(cell_set(0, 0));
  // The top edge of the outline covers rows 2 and 3 at the middle of the cell. Row 4 is already
  // inside and stays zero, so the zone is a frame and not a filled square.
  EXPECT_EQ(b.at(s / 2, 2), TRUTH_ZONE_COLOUR);
  EXPECT_EQ(b.at(s / 2, 3), TRUTH_ZONE_COLOUR);
  EXPECT_EQ(b.at(s / 2, 4), 0u);
  EXPECT_EQ(b.at(s - 2, s / 2), TRUTH_ZONE_COLOUR);
}

TEST_F(PictureTest, EmptyGridCellsLinesAndBorder) {
  select_draw_target(1);
  // Zero stands for "not drawn" in the checks below, so the image is cleared before drawing.
  std::memset(g_square_rgb, 0, SQUARE_BYTES);
  draw_grid_picture(1);
  const i32 s = g_cell_px, n = g_grid_px;
  EXPECT_EQ(square_at(s / 2, s / 2), g_box_colour_a);            // box 1
  // 3 * s + s / 2 is the middle of the fourth column, the first one of box 2. The two box colours
  // alternate, so box 5 on the diagonal has colour a again.
  EXPECT_EQ(square_at(3 * s + s / 2, s / 2), g_box_colour_b);    // box 2
  EXPECT_EQ(square_at(3 * s + s / 2, 3 * s + s / 2), g_box_colour_a);  // box 5
  // At y = s the line parts two rows of one box and is thin. At 3 * s it parts two boxes and is
  // thick.
  EXPECT_EQ(square_at(s / 2, s), g_thin_line_colour);
  EXPECT_EQ(square_at(s / 2, 3 * s), g_thick_line_colour);
  EXPECT_EQ(square_at(0, n / 2), g_frame_colour);  // the border
  EXPECT_EQ(square_at(n, n), g_frame_colour);

  // Mode 0 outside the editor leaves the cells and the border alone.
  std::memset(g_square_rgb, 0, SQUARE_BYTES);
  draw_grid_picture(0);
  EXPECT_EQ(square_at(s / 2, s / 2), 0u);
  EXPECT_EQ(square_at(0, n / 2), 0u);
  // The grid lines are drawn in mode 0 too, so the call did more than return early.
  EXPECT_EQ(square_at(s / 2, 6 * s), g_thick_line_colour);
  // While the candidate editor runs the border is black.
  g_edit_puzzle.store(1);
  draw_grid_picture(0);
  g_edit_puzzle.store(0);
  EXPECT_EQ(square_at(0, n / 2), 0x000000u);
  select_draw_target(0);
}

}  // namespace

TEST_F(PictureTest, HiddenCandidatesLeaveOnlyThePlacedDigits) {
  ASSERT_EQ(load_fonts_from(KEMRA_HOME_DIR "/gfonts"), 0);
  std::memset(g_cell_digits, 0, sizeof g_cell_digits);
  g_cell_digits[1] = 5;  // cell 0 keeps its nine candidates
  digits_to_grid();
  const u32 kept_view = g_view_flags;
  // Ink of cells 0 and 1 of the picture, with the candidates shown or hidden.
  auto ink_of_cells = [this](u32 view) {
    g_view_flags = view;
    select_draw_target(1);
    // The background is white here, so every pixel that is not 0xFFFFFF counts as ink, whatever
    // colour a candidate or digit has.
    std::memset(g_square_rgb, 0xFF, SQUARE_BYTES);
    for (i32 cell = 0; cell < 2; ++cell) draw_cell_content(cell, g_grid, nullptr);
    int ink[2] = {0, 0};
    for (i32 cell = 0; cell < 2; ++cell)
      for (i32 y = 0; y < g_cell_px; ++y)
        for (i32 x = cell * g_cell_px; x < (cell + 1) * g_cell_px; ++x) ink[cell] += square_at(x, y) != 0xFFFFFF;
    select_draw_target(0);
    return std::vector<int>{ink[0], ink[1]};
  };
  // The same flag bit is cleared for one run and set for the other, with the rest of the view
  // flags equal, so only this bit can explain a difference.
  const std::vector<int> shown = ink_of_cells(kept_view & ~0x8000000u);
  const std::vector<int> hidden = ink_of_cells(kept_view | 0x8000000u);
  g_view_flags = kept_view;
  EXPECT_GT(shown[0], 10) << "candidates drawn";
  EXPECT_EQ(hidden[0], 0) << "\"Hide Candidates\" hides them";
  EXPECT_GT(hidden[1], 10) << "the placed digit stays";
  // The flag must not touch a placed digit: cell 1 has the same amount of ink in both runs.
  EXPECT_EQ(hidden[1], shown[1]);
}
