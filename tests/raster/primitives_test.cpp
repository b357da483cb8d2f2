#include "engine/raster/pixels.h"
#include "tests/raster/raster_support.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

namespace {

constexpr u32 INK = 0x123456;
constexpr u32 BOX = 0xA0B0C0;
const std::map<u32, char> LEGEND = {{INK, '#'}, {BOX, 'o'}, {COLOUR_DARK_RIM, 'd'},
                                    {COLOUR_WHITE, 'w'}, {COLOUR_SHADOW_LINE, 's'}};

using pixel_set = std::set<std::pair<int, int>>;

// The line as the plain walk draws it, without any clipping but the clamp
// at the right edge: the reference for the clipped walk.
pixel_set reference_line(int x0, int y0, int x1, int y1, int width) {
  if (x0 >= width) x0 = width - 1;
  if (x1 >= width) x1 = width - 1;
  pixel_set out;
  int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  if (dx >= dy) {
    if (x1 < x0) std::swap(x0, x1), std::swap(y0, y1);
    int step = y1 > y0 ? 1 : -1, d = 2 * dy - dx, y = y0;
    out.insert({x0, y0});
    for (int x = x0 + 1; x <= x1; ++x) {
      if (d > 0) y += step, d += 2 * (dy - dx);
      else d += 2 * dy;
      out.insert({x, y});
    }
  } else {
    if (y1 < y0) std::swap(x0, x1), std::swap(y0, y1);
    int step = x1 > x0 ? 1 : -1, d = 2 * dx - dy, x = x0;
    out.insert({x0, y0});
    for (int y = y0 + 1; y <= y1; ++y) {
      if (d >= 0) x += step, d += 2 * (dx - dy);
      else d += 2 * dx;
      out.insert({x, y});
    }
  }
  return out;
}

pixel_set inked(const small_buffer& b, u32 colour) {
  pixel_set out;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      if (b.at(x, y) == colour) out.insert({x, y});
  return out;
}

}  // namespace

TEST(Lines, TemplatesOnSmallBuffers) {
  struct {
    int x0, y0, x1, y1;
    pixel_set pixels;
  } cases[] = {
      {3, 2, 3, 2, {{3, 2}}},                                         // one pixel
      {5, 1, 2, 1, {{2, 1}, {3, 1}, {4, 1}, {5, 1}}},                 // horizontal, either order
      {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},         // shallow tie keeps y
      {0, 0, 2, 4, {{0, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}}},         // steep tie steps x
      {4, 2, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},         // ends are ordered first
      {20, 1, 5, 1, {{5, 1}, {6, 1}, {7, 1}}},                        // right end clamped to 7
      {12, 0, 0, 4, reference_line(7, 0, 0, 4, 8)},                   // the clamp changes the slope
  };
  for (const auto& c : cases) {
    small_buffer b(8, 6);
    b.select();  // a line's rows are clipped to its target's height
    draw_line(b.pixels.data(), c.x0, c.y0, c.x1, c.y1, 8, INK);
    EXPECT_EQ(inked(b, INK), c.pixels) << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1;
  }
}

TEST(Lines, ColourBytesAreBlueGreenRed) {
  small_buffer b(2, 2);
  b.select();
  put_pixel(0, 0, 0x505053);
  EXPECT_EQ(b.pixels[0], 0x53);
  EXPECT_EQ(b.pixels[1], 0x50);
  EXPECT_EQ(b.pixels[2], 0x50);
}

TEST(Clipping, LinesKeepTheirInBufferPixels) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> coord(-30, 45);
  for (int k = 0; k < 3000; ++k) {
    int x0 = coord(rng), y0 = coord(rng), x1 = coord(rng), y1 = coord(rng);
    small_buffer b(13, 9);
    b.select();
    draw_line(b.pixels.data(), x0, y0, x1, y1, 13, INK);
    pixel_set want;
    for (auto p : reference_line(x0, y0, x1, y1, 13))
      if (p.first >= 0 && p.second >= 0 && p.first < 13 && p.second < 9) want.insert(p);
    ASSERT_EQ(inked(b, INK), want) << x0 << "," << y0 << " - " << x1 << "," << y1;
  }
}

TEST(Clipping, FarAwayEndsCostOnlyTheVisiblePart) {
  // Each line is four billion pixels long; only the part in the buffer is
  // walked, so these return at once (a full walk would outlast the test's
  // time limit).
  small_buffer a(16, 8), b(16, 8);
  a.select();
  draw_line(a.pixels.data(), -2000000000, 3, 2000000000, 5, 16, INK);
  b.select();
  draw_line(b.pixels.data(), 5, -2000000000, 9, 2000000000, 16, INK);
  // One pixel in every column of the shallow line, one in every row of the
  // steep one.
  std::set<int> columns, rows;
  for (auto p : inked(a, INK)) columns.insert(p.first);
  for (auto p : inked(b, INK)) rows.insert(p.second);
  EXPECT_EQ(inked(a, INK).size(), 16u);
  EXPECT_EQ(columns.size(), 16u);
  EXPECT_EQ(inked(b, INK).size(), 8u);
  EXPECT_EQ(rows.size(), 8u);
}

TEST(Clipping, EveryPrimitiveAtEveryEdge) {
  // Corners on and beyond each of the four edges; ASan reports any write
  // outside the buffer, and the in-buffer pixels must match the same
  // drawing made well inside a larger buffer.
  const int W = 20, H = 16;
  const int spots[][2] = {{-6, 5}, {5, -6}, {5, H - 4}, {W - 4, 5}, {-6, -6}, {W - 3, H - 3}, {-30, H + 20}};
  using draw_fn = void (*)(i32, i32, i32, i32, u32);
  const draw_fn fns[] = {fill_rect, draw_rect, draw_rounded_box, draw_rounded_box_flat, draw_rounded_box_tall,
                         draw_rounded_box_tall_flat};
  for (draw_fn fn : fns)
    for (const auto& s : spots) {
      small_buffer b(W, H);
      b.select();
      fn(s[0], s[1], s[0] + 12, s[1] + 12, BOX);
      small_buffer big(3 * W, 3 * H);
      big.select();
      fn(s[0] + W, s[1] + H, s[0] + 12 + W, s[1] + 12 + H, BOX);
      bool beyond_right = s[0] + 12 >= W;  // the right clamp differs there
      bool raised = s[1] < 0;              // and the top row is raised to 0
      if (beyond_right || raised || s[0] < 1) continue;
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) ASSERT_EQ(b.at(x, y), big.at(x + W, y + H)) << x << "," << y;
    }
  small_buffer b(W, H);
  b.select();
  put_pixel(-1, 0, INK);
  put_pixel(W, 0, INK);
  put_pixel(0, H, INK);
  put_pixel(0, -1, INK);
  EXPECT_TRUE(inked(b, INK).empty());
}

TEST(Rects, FillRaisesItsTopRowAndOrdersRows) {
  small_buffer b(6, 6);
  b.select();
  fill_rect(1, 3, 3, -5, BOX);
  std::vector<std::string> want = {".ooo..", ".ooo..", ".ooo..", ".ooo..", "......", "......"};
  EXPECT_EQ(b.text(LEGEND), want);
  b.fill(0);
  draw_rect(4, 1, 1, 4, INK);
  want = {"......", ".####.", ".#..#.", ".#..#.", ".####.", "......"};
  EXPECT_EQ(b.text(LEGEND), want);
}

TEST(RoundedBoxes, StyleA) {
  small_buffer b(17, 14);
  b.select();
  draw_rounded_box(14, 1, 2, 90, BOX);  // corners in any order; the height is fixed
  std::vector<std::string> want = {
      ".....sssssss.....", "....dooooooow....", "...dooooooooow...", "..dooooooooooow..",
      "..oooooooooooow..", "..oooooooooooow..", "..oooooooooooow..", "..oooooooooooow..",
      "..oooooooooooow..", "..dooooooooooow..", "...dooooooooow...", "....dooooooow....",
      ".....wwwwwww.....", ".................",
  };
  EXPECT_EQ(b.text(LEGEND), want);
}

TEST(RoundedBoxes, StyleAFlatAndLeftEdgeRaised) {
  small_buffer b(9, 12);
  b.select();
  draw_rounded_box_flat(-4, 0, 8, 0, BOX);  // x0 is raised to 1
  std::vector<std::string> want = {
      "....oo...", "...oooo..", "..oooooo.", ".ooooooo.", ".ooooooo.", ".ooooooo.",
      ".ooooooo.", ".ooooooo.", "..oooooo.", "...oooo..", "....oo...", ".........",
  };
  EXPECT_EQ(b.text(LEGEND), want);
}

TEST(RoundedBoxes, StyleB) {
  small_buffer b(17, 16);
  b.select();
  draw_rounded_box_tall(2, 1, 14, 1, BOX);
  std::vector<std::string> want = {
      ".................",
      ".....dooooow.....",
      "...dooooooooow...",
      "..dooooooooooow..",
      "..dooooooooooow..",
      ".dooooooooooooow.",
      ".dooooooooooooow.",
      ".dooooooooooooow.",
      ".dooooooooooooow.",
      ".dooooooooooooow.",
      "..dooooooooooow..",
      "..dooooooooooow..",
      "...dooooooooow...",
      "....d.oooooww....",
      "......wwwww......",
      ".................",
  };
  EXPECT_EQ(b.text(LEGEND), want);
}

TEST(PivotCross, ResetAndDraw) {
  std::vector<u8> frame_copy(g_frame, g_frame + FRAME_BYTES);
  set_draw_buffer(g_frame, FRAME_W);
  draw_pivot_cross(0, 0, CROSS_RESET);
  EXPECT_EQ(g_cross_x, FRAME_CX);
  EXPECT_EQ(g_cross_y, FRAME_CY);
  draw_pivot_cross(0, 0, CROSS_DRAW);
  EXPECT_EQ(load_pixel(g_frame + (FRAME_CY * FRAME_W + FRAME_CX - 8) * 3), 0x000000u);
  EXPECT_EQ(load_pixel(g_frame + ((FRAME_CY + 8) * FRAME_W + FRAME_CX) * 3), 0x000003u);
  std::copy(frame_copy.begin(), frame_copy.end(), g_frame);
}
