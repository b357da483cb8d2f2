#include "engine/raster/colours.h"
#include "engine/raster/pixels.h"
#include "engine/raster/projection.h"
#include "engine/raster/view.h"
#include "engine/view_state.h"
#include "model/puzzle_settings.h"
#include "platform/words.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

constexpr u32 BG = 0xECEAD8;

u32 frame_at(i32 x, i32 y) { return load_pixel(g_frame + (y * FRAME_W + x) * 3); }
i32 depth_at(i32 x, i32 y) { return g_depth[y * FRAME_W + x]; }

class Turned : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_frame_and_depth(g_frame, g_depth, BG);
    rotation_matrix(g_view_matrix, 0, 0, 0);
    g_view_3d.store(0);
    g_view_flags = 0;
    g_3d_flags = 0;
  }
  // A square of half side h around the centre at depth z, through the view
  // matrix.
  void square(float h, float z, u32 colour, u32 flags) {
    float c[4][3] = {{-h, h, z}, {h, h, z}, {h, -h, z}, {-h, -h, z}};
    draw_3d_quad(c, colour, flags);
  }
};

}  // namespace

TEST(Matrices, IdentityAndOrthonormal) {
  float m[9];
  rotation_matrix(m, 0, 0, 0);
  const float id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(m[i], id[i]);
  rotation_matrix(m, 0.3f, -1.1f, 2.0f);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      float dot = m[r * 3] * m[c * 3] + m[r * 3 + 1] * m[c * 3 + 1] + m[r * 3 + 2] * m[c * 3 + 2];
      EXPECT_NEAR(dot, r == c ? 1.0f : 0.0f, 1e-6f);
    }
  // The transpose undoes the turn.
  float v[3], back[3];
  mat3_mul_vec(m, 10, -20, 30, v);
  mat3t_mul_vec(m, v[0], v[1], v[2], back);
  EXPECT_NEAR(back[0], 10, 1e-4);
  EXPECT_NEAR(back[1], -20, 1e-4);
  EXPECT_NEAR(back[2], 30, 1e-4);
}

TEST(Matrices, PerspectiveHalvesAtDepth4000) {
  float m[9], out[3];
  rotation_matrix(m, 0, 0, 0);
  project_point(m, 100, -60, 4000, out);
  EXPECT_FLOAT_EQ(out[0], 50);
  EXPECT_FLOAT_EQ(out[1], -30);
  EXPECT_FLOAT_EQ(out[2], 4000);  // the depth is not scaled
  float ox, oy, oz, v[3] = {100, -60, 4000};
  EXPECT_FLOAT_EQ(project_point3(m, &ox, &oy, &oz, v), 0.5f);
}

TEST_F(Turned, QuadAtKnownAngles) {
  // Turned about the vertical axis by 60 degrees, a square of half side 40
  // is 20 pixels wide on each side of the centre, and its right edge is
  // nearer than its left.
  rotation_matrix(g_view_matrix, 0, static_cast<float>(M_PI / 3), 0);
  square(40, 0, 0x336699, 0);
  EXPECT_EQ(frame_at(FRAME_CX - 19, FRAME_CY), 0x336699u);
  EXPECT_EQ(frame_at(FRAME_CX + 19, FRAME_CY), 0x336699u);
  EXPECT_EQ(frame_at(FRAME_CX - 22, FRAME_CY), BG);
  EXPECT_EQ(frame_at(FRAME_CX + 22, FRAME_CY), BG);
  EXPECT_EQ(frame_at(FRAME_CX, FRAME_CY - 40), 0x336699u);
  EXPECT_EQ(frame_at(FRAME_CX, FRAME_CY - 42), BG);
  EXPECT_GT(depth_at(FRAME_CX - 18, FRAME_CY), depth_at(FRAME_CX + 18, FRAME_CY));
  EXPECT_NEAR(depth_at(FRAME_CX - 18, FRAME_CY), 31, 2);  // z' = -sin(60) x, x = -36
}

TEST_F(Turned, DepthDecidesWhatShows) {
  square(10, 100, 0x0000F0, 0);
  square(20, 200, 0x00F000, 0);  // behind: shows only around the first
  EXPECT_EQ(frame_at(FRAME_CX, FRAME_CY), 0x0000F0u);
  EXPECT_EQ(frame_at(FRAME_CX + 15, FRAME_CY), 0x00F000u);
  square(5, 50, 0xF00000, 0);  // in front
  EXPECT_EQ(frame_at(FRAME_CX, FRAME_CY), 0xF00000u);
  EXPECT_EQ(depth_at(FRAME_CX, FRAME_CY), 50);
  // A face at the cleared depth never shows; a line there does.
  clear_frame_and_depth(g_frame, g_depth, BG);
  square(10, DEPTH_FAR, 0x123456, 0);
  EXPECT_EQ(frame_at(FRAME_CX, FRAME_CY), BG);
  draw_line_3d(FRAME_CX - 5, FRAME_CY, DEPTH_FAR, FRAME_CX + 5, FRAME_CY, DEPTH_FAR, 0x123456);
  EXPECT_EQ(frame_at(FRAME_CX, FRAME_CY), 0x123456u);
}

TEST_F(Turned, OutlineStaysOverItsFace) {
  square(10, 0, 0xC8C8C8, QUAD_OUTLINE);
  u32 outline = 0xC8C8C8 - 0x171717;  // each channel less 30/256 of itself
  EXPECT_EQ(frame_at(FRAME_CX - 10, FRAME_CY), outline);
  EXPECT_EQ(frame_at(FRAME_CX, FRAME_CY - 10), outline);
  EXPECT_EQ(frame_at(FRAME_CX, FRAME_CY), 0xC8C8C8u);
  clear_frame_and_depth(g_frame, g_depth, BG);
  square(10, 0, 0xE0E0E0, QUAD_OUTLINE);
  EXPECT_EQ(frame_at(FRAME_CX - 10, FRAME_CY), 0xA0A0A0u);
  square(10, -1, 3, QUAD_OUTLINE | QUAD_OUTLINE_GREY);
  EXPECT_EQ(frame_at(FRAME_CX - 10, FRAME_CY), 0x808080u);
  square(10, -2, 0x400000, QUAD_OUTLINE | QUAD_OUTLINE_FILL);
  EXPECT_EQ(frame_at(FRAME_CX - 10, FRAME_CY), 0x400000u);
}

TEST_F(Turned, TranslucentFaceLeavesTheDepth) {
  std::memset(g_frame, 0, FRAME_BYTES);
  square(10, 0, 0x402010, QUAD_TRANSLUCENT);
  // w = trunc(256 x 0.9) = 230: c + floor((old - c) x 230 / 256)
  auto mix = [](i32 c, i32 old) { return static_cast<u32>(c + (((old - c) * 230) >> 8)); };
  EXPECT_EQ(frame_at(FRAME_CX, FRAME_CY), mix(0x40, 0) << 16 | mix(0x20, 0) << 8 | mix(0x10, 0));
  EXPECT_EQ(depth_at(FRAME_CX, FRAME_CY), DEPTH_FAR);
  square(10, 100, 0x00FF00, 0);  // drawn later, behind it, still shows
  EXPECT_EQ(frame_at(FRAME_CX, FRAME_CY), 0x00FF00u);
}

TEST_F(Turned, FlatQuadDrawsItsRow) {
  i32 x[4] = {-7, 3, 9, -2}, y[4] = {0, 0, 0, 0}, z[4] = {5, 5, 5, 5};
  fill_quad_3d(FRAME_CX, FRAME_CY, x, y, z, 0x0A0B0C, 0);
  for (i32 k = -8; k <= 10; ++k)
    EXPECT_EQ(frame_at(FRAME_CX + k, FRAME_CY), (k >= -7 && k <= 9) ? 0x0A0B0Cu : BG) << k;
}

TEST_F(Turned, WritersStayInsideTheFrame) {
  // Points whose index would land inside the buffer though x or y is out.
  struct {
    i32 x, y;
  } outside[] = {{5, -1}, {-1, 1}, {FRAME_W, 0}, {3, FRAME_H}, {-FRAME_W, 2}};
  for (const auto& p : outside) {
    draw_line_3d(p.x, p.y, 0, p.x, p.y, 0, 0xFFFFFF);
    i32 xs[4] = {p.x - FRAME_CX, p.x - FRAME_CX, p.x - FRAME_CX, p.x - FRAME_CX};
    i32 ys[4] = {FRAME_CY - p.y, FRAME_CY - p.y, FRAME_CY - p.y, FRAME_CY - p.y};
    i32 zs[4] = {0, 0, 0, 0};
    fill_quad_3d(FRAME_CX, FRAME_CY, xs, ys, zs, 0xFFFFFF, 0);
    blend_span_3d(p.x, p.y, 0, p.x, p.y, 0, 0xFFFFFF, 0.5f);
    texture_span_3d(p.x, p.y, 0, p.x, p.y, 0, 0.5f);
  }
  EXPECT_EQ(frame_at(FRAME_W - 1, 0), BG);
  EXPECT_EQ(frame_at(0, 1), BG);
  EXPECT_EQ(frame_at(0, 2), BG);
  // A huge quad far off the frame costs only the frame's rows.
  square(1.0e6f, 0, 0x010203, 0);
  EXPECT_EQ(frame_at(0, 0), BG);  // its edges run far outside; rows in the frame have no edge pixels
}

TEST_F(Turned, TextureComesFromTheSquareImageOnly) {
  g_grid_unit.store(10);
  setup_view_geometry();  // square side 361
  std::memset(g_square_rgb, 0, SQUARE_BYTES);
  // Texels just inside the square image, opaque (material 3); beyond its
  // side the buffer holds more bytes, which must not be read as texels.
  store_pixel(g_square_rgb + (5 * 361 + 7) * 3, 0x112233 | 3);
  std::memset(g_square_rgb + 361 * 361 * 3, 0x77, SQUARE_BYTES - 361 * 361 * 3);
  i32 h = 180;
  i32 x = FRAME_CX + 7 - h, y = FRAME_CY - (h - 5);
  texture_span_3d(x, y, 0, x, y, 0, 0.9f);
  EXPECT_EQ(frame_at(x, y), 0x112233u | 3);
  EXPECT_EQ(depth_at(x, y), 0);
  // Below the image, where the buffer still has bytes: the default texel,
  // blended (material 0) over the frame.
  i32 fx = x, fy = FRAME_CY + 220;
  texture_span_3d(fx, fy, 0, fx, fy, 0, 0.5f);
  EXPECT_EQ(frame_at(fx, fy), 0xC69DB4u);  // 0xA05090 half-way toward 0xECEAD8
  g_grid_unit.store(14);
  setup_view_geometry();
}

// The turned view is drawn at the turn scale about the centre, and the
// texture lookup undoes it: the same texel lands at the scaled place. The
// flat view ignores the scale.
TEST_F(Turned, TurnedViewIsDrawnAtItsScale) {
  g_grid_unit.store(10);
  setup_view_geometry();  // square side 361, half 180
  std::memset(g_square_rgb, 0, SQUARE_BYTES);
  store_pixel(g_square_rgb + (4 * 361 + 6) * 3, 0x112233 | 3);
  const struct {
    u32 turned;
    float scale, drawn;
  } cases[] = {{1, 0.5f, 0.5f}, {1, 1.0f, 1.0f}, {0, 0.5f, 1.0f}, {1, 0.00005f, 1.0f}};
  for (const auto& c : cases) {
    clear_frame_and_depth(g_frame, g_depth, BG);
    g_view_3d.store(c.turned);
    g_turn_scale = c.scale;
    EXPECT_EQ(view_scale(), c.drawn);
    square(40, 0, 0x336699, 0);
    const i32 edge = static_cast<i32>(40 * c.drawn);
    EXPECT_EQ(frame_at(FRAME_CX + edge - 1, FRAME_CY), 0x336699u) << c.scale;
    EXPECT_EQ(frame_at(FRAME_CX + edge + 2, FRAME_CY), BG) << c.scale;
    // Texel (6, 4) is model point (6 - 180, 180 - 4) of the textured face.
    const i32 x = FRAME_CX + static_cast<i32>((6 - 180) * c.drawn);
    const i32 y = FRAME_CY - static_cast<i32>((180 - 4) * c.drawn);
    texture_span_3d(x, y, 0, x, y, 0, 0.9f);
    EXPECT_EQ(frame_at(x, y), 0x112233u | 3) << c.scale;
  }
  g_view_3d.store(0);
  g_turn_scale = 0.9f;
  g_grid_unit.store(14);
  setup_view_geometry();
}

TEST(Filters, SharpenPixel) {
  // 3 x 3 pixels; the centre is sharpened from its neighbours' bytes.
  struct {
    u8 around, centre;
    u8 expect;
  } cases[] = {
      {90, 90, 90},    // an even area keeps its value
      {0, 0, 0},       // black stays black
      {0, 100, 225},   // f = 1 + (1 - 4/3 / 8) x 1.5 = 2.25
      {0, 200, 255},   // capped at 255
      {200, 10, 3},    // f floors at 0.3: trunc(10 x 0.3)
  };
  for (const auto& c : cases) {
    u8 px[27];
    std::memset(px, c.around, sizeof(px));
    std::memset(px + 12, c.centre, 3);
    u8 out[3] = {1, 1, 1};
    sharpen_pixel(out, px + 12, 9);
    for (u8 b : out) EXPECT_EQ(b, c.expect) << int(c.around) << " " << int(c.centre);
  }
}

TEST(Filters, MeanOfNine) {
  u8 px[27];
  for (int i = 0; i < 27; ++i) px[i] = static_cast<u8>(i * 9);
  // Channel 0 of the nine pixels: 0, 27, 54, ..., 216; their sum 972 / 9.
  EXPECT_EQ(mean_3x3(px, 9), 108);
  EXPECT_EQ(mean_3x3(px + 1, 9), 117);
}
