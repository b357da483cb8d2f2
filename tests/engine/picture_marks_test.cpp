// The logic marks of an X-wing on the square image, drawn by the frame and
// by the picture of the square alone.
#include "engine/grid_picture.h"
#include "engine/raster/pixels.h"
#include "engine/view_state.h"
#include "tests/render/scene_frames.h"

#include <gtest/gtest.h>

namespace {

// The box behind a candidate's marker, one pixel in from its left edge.
u32 marker_fill(i32 col, i32 row, i32 digit) {
  i32 cx, cy;
  cand_picture_centre(col, row, digit, &cx, &cy);
  return load_pixel(g_square_rgb + (static_cast<u32>(cy) * g_square_side + static_cast<u32>(cx - 5)) * 3);
}

TEST(PictureMarks, XWingOnTheSquareImage) {
  scenes::prepare(*scenes::find("xwing_flat"));
  scenes::draw_one_frame();
  // The truth candidates carry the truth marker; the eliminations show in
  // the picture of the square alone.
  for (auto [row, col] : {std::pair{0, 0}, {0, 6}, {7, 0}, {7, 6}})
    EXPECT_EQ(marker_fill(col, row, 0), MARK_OTHER & 0xFFFFFF) << row << "," << col;
  draw_logic_to_square_image(1);
  for (auto [row, col] : {std::pair{2, 0}, {2, 6}, {6, 0}, {6, 6}})
    EXPECT_EQ(marker_fill(col, row, 0), MARK_ELIMINATED & 0xFFFFFF) << row << "," << col;
  EXPECT_EQ(marker_fill(1, 2, 0), g_box_colour_a) << "r3c2 holds a given";
}

}  // namespace
