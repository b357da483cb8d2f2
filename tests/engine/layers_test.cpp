// Grid layers on small cases: face shades, shaded faces, the candidate layer
// and its hit-test tables, the flat view's once-per-group sets, bevels, and
// the run marks of the diagram's layout grid at its edges.
#include "engine/grid_layers.h"
#include "engine/grid_picture.h"
#include "engine/raster/pixels.h"
#include "engine/raster/projection.h"
#include "engine/raster/view.h"
#include "engine/view_state.h"
#include "logic/colour_ramps.h"
#include "logic/paths.h"
#include "model/puzzle_ops.h"
#include "model/puzzle_settings.h"
#include "platform/words.h"
#include "tests/raster/raster_support.h"
#include "tests/render/scenes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

class LayersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scenes::set_view(scenes::FLAT);
    g_view_3d.store(0);
    rotation_matrix(g_view_matrix, 0, 0, 0);
    clear_frame_and_depth(g_frame, g_depth, 0x000000);
    set_draw_buffer(g_frame, FRAME_W);
  }
  void TearDown() override {
    init_colour_tables(3);  // the ramp the engine starts with
    g_view_3d.store(0);
    g_view_angle_a = g_view_angle_b = 0;
    g_3d_flags = 0x01;
  }
  static u32 frame_at(i32 x, i32 y) { return load_pixel(g_frame + (y * FRAME_W + x) * 3); }
};

TEST_F(LayersTest, FaceShadesFollowTheViewAngles) {
  const i32 side = static_cast<i32>(std::fabs(std::cos(1.1283791670955126 * 1.1283791670955126)) * 255.0);
  struct {
    float a, b;
    i32 s[6];
  } cases[] = {
      {0.0f, 0.0f, {0, 255, 0, 0, side, side}},
      // Turned a quarter round b: the right face takes the full shade.
      {0.0f, 1.5707964f, {0, 0, 254, 254, -1, -1}},
  };
  for (const auto& c : cases) {
    g_view_angle_a = c.a;
    g_view_angle_b = c.b;
    compute_face_shades(0, 0);
    for (int i = 0; i < 6; ++i) {
      if (c.s[i] < 0) continue;
      EXPECT_NEAR(g_face_shades[i], c.s[i], 1) << "S" << i + 1 << " at b " << c.b;
    }
  }
}

TEST_F(LayersTest, ShadedFaceWithNoLightIsTheDarkBase) {
  g_view_3d.store(1);
  g_3d_flags = 0x04;
  for (i32& s : g_face_shades) s = 0;
  draw_3d_box(0, 0, 0, 10, 10, 10, 0xFF8000, BOX_SHADED);
  EXPECT_EQ(frame_at(FRAME_CX, FRAME_CY), 0x444447u);  // 0x44 a channel, material code 3

  clear_frame_and_depth(g_frame, g_depth, 0x000000);
  g_3d_flags = 0x00;  // shading off: the colour as it is
  draw_3d_box(0, 0, 0, 10, 10, 10, 0xFF8000, BOX_SHADED);
  EXPECT_EQ(frame_at(FRAME_CX, FRAME_CY), 0xFF8000u);
}

TEST_F(LayersTest, CandidateLayerFillsTheHitTablesOnlyInTheTurnedView) {
  scenes::load_puzzle(scenes::XWING_GIVENS);
  for (i16& x : g_proj_x) x = 7;
  draw_3d_candidates();  // flat: nothing drawn, tables kept
  for (i16 x : g_proj_x) ASSERT_EQ(x, 7);

  g_view_3d.store(1);
  g_view_flags |= 0x02;
  const i32 shown = cand_index(0, 0, 0);   // 1r1c1 is a candidate
  const i32 placed = cand_index(0, 2, 5);  // r1c3 holds a 6
  // The turned view is drawn at its scale about the cube's centre: the
  // corner candidate sits 224 pixels out at scale 1.
  const struct {
    float scale;
    i16 at;
  } scales[] = {{1.0f, 224}, {0.5f, 112}, {0.9f, 201}};
  for (const auto& s : scales) {
    g_turn_scale = s.scale;
    draw_3d_candidates();
    EXPECT_EQ(g_proj_x[shown], -s.at) << s.scale;
    EXPECT_EQ(g_proj_y[shown], s.at) << s.scale;
  }
  EXPECT_EQ(g_proj_x[placed], PROJ_HIDDEN);
  for (i32 c = 0; c < NCANDS; ++c)
    EXPECT_EQ(g_proj_x[c] != PROJ_HIDDEN, (g_grid[c] & GB_PRESENT) != 0) << c;

  g_view_flags &= ~0x02u;  // candidates not shown as boxes: none can be hit
  draw_3d_candidates();
  for (i16 x : g_proj_x) ASSERT_EQ(x, PROJ_HIDDEN);
}

TEST_F(LayersTest, FlatViewDrawsASetGroupOnceAndFlagsItsZone) {
  scenes::load_puzzle(scenes::XWING_GIVENS);
  std::memset(g_sets_drawn, 0, sizeof g_sets_drawn);
  clear_set_draw_flags();
  const i32 row = row_set(2, 4);
  draw_3d_set(row, 0);
  for (i32 s = 0; s < NSETS; ++s) EXPECT_EQ(g_sets_drawn[s], (s >= 18 && s <= 26) ? 1 : 0) << s;
  EXPECT_EQ(g_set_draw_flags[row], SDF_ZONE_B);

  // Another digit of the same row is skipped: the frame does not change.
  const u64 before = scenes::frame_hash();
  draw_3d_set(row_set(2, 7), 0);
  EXPECT_EQ(scenes::frame_hash(), before);

  const i32 cell = cell_set(0, 0);
  draw_3d_set(cell, SET3D_FIRST_LIST);
  EXPECT_EQ(g_sets_drawn[cell], 1);
  EXPECT_EQ(g_sets_drawn[cell + 1], 0);
  EXPECT_EQ(g_set_draw_flags[cell], SDF_ZONE_A);
}

// A chain's sets run through the colour ramp in the turned view: the same
// chain drawn over two ramps gives two pictures, and each set's colour is
// its place's ramp entry (opaque), the first of a long chain dark.
TEST_F(LayersTest, ChainSetsTakeTheColourRampByTheirPlace) {
  scenes::set_view(scenes::TURNED);
  g_view_3d.store(1);
  rotation_matrix(g_view_matrix, g_view_angle_a, g_view_angle_b, 0);
  compute_face_shades(0, 0);
  scenes::load_puzzle(scenes::XWING_GIVENS);
  const int chain[] = {scenes::XWING_TRUTHS[0], scenes::XWING_LINKS[0], scenes::XWING_TRUTHS[1],
                       scenes::XWING_LINKS[1]};
  scenes::open_path(chain, 4, nullptr, 0);
  logic_path& lp = g_paths[g_cur_path];
  for (int i = 0; i < 4; ++i) lp.nodes[i] = static_cast<u16>(chain[i]);
  lp.nnodes = 4;
  lp.flags |= PF_NODE_PATH;

  auto picture = [](i32 ramp) {
    init_colour_tables(ramp);
    clear_frame_and_depth(g_frame, g_depth, 0x000000);
    draw_3d_logic(0, 0);
    return scenes::frame_hash();
  };
  const u64 ramp1 = picture(1), ramp3 = picture(3);
  EXPECT_NE(ramp1, ramp3);

  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(path_set_colour(g_cur_path, chain[i], i, 4, 0), (g_colour_ramp[i * 127 / 3] & ~3u) | 3u) << i;
  EXPECT_EQ(path_set_colour(g_cur_path, chain[0], 0, 13, 0), 0x202020u);
  EXPECT_EQ(path_set_colour(g_cur_path, chain[1], 1, 13, 0), (g_colour_ramp[127 / 12] & ~3u) | 3u);
  // A path that is not a chain keeps the kind colours, whatever the ramp.
  lp.flags &= ~static_cast<u32>(PF_NODE_PATH);
  EXPECT_EQ(path_set_colour(g_cur_path, chain[0], 0, 4, 0), 0xC04080u);
  EXPECT_EQ(path_set_colour(g_cur_path, chain[1], 1, 4, 0), 0x309060u);
  reset_paths();
}

TEST_F(LayersTest, BevelRingsStepTheirTones) {
  small_buffer b(20, 20);
  b.select();
  g_display_options = 0;
  struct {
    i32 depth;
    u32 light1, dark1;
  } cases[] = {{2, 0xFEFEFE, 0xC0C0C0}, {3, 0xF6F6F6, 0xA0A0A0}};
  for (const auto& c : cases) {
    b.fill(0);
    draw_bevel_frame(6, 6, 4, 4, c.depth);
    EXPECT_EQ(b.at(7, 5), 0xEEEEEEu);   // first ring, top
    EXPECT_EQ(b.at(11, 7), 0x808080u);  // first ring, right
    EXPECT_EQ(b.at(7, 4), c.light1);    // second ring, top
    EXPECT_EQ(b.at(12, 7), c.dark1);    // second ring, right
  }
}

TEST_F(LayersTest, DiagramRunsStayInsideTheLayoutGrid) {
  std::memset(g_diagram_layout, 5, sizeof g_diagram_layout);
  // A run that reaches the left edge: no cell before it to decrement.
  mark_diagram_run(0, 0, 9, -3, 0, 0, RUN_HORIZONTAL);
  EXPECT_EQ(g_diagram_layout[1][0], 2);
  EXPECT_EQ(g_diagram_layout[1][1], 2);
  EXPECT_EQ(g_diagram_layout[1][2], 4);
  EXPECT_EQ(g_diagram_layout[0][80], 5);  // the cell before row 1 in memory
  // One that reaches the right edge.
  mark_diagram_run(8, 0, 9, 5, 12, 8, RUN_HORIZONTAL);
  EXPECT_EQ(g_diagram_layout[79][80], 2);
  EXPECT_EQ(g_diagram_layout[80][0], 5);
  EXPECT_EQ(g_diagram_layout[79][51], 4);
  // Vertical runs to the top and the bottom.
  mark_diagram_run(0, 8, 9, -1, 12, 8, RUN_VERTICAL);
  for (i32 y = 0; y <= 80; ++y) EXPECT_EQ(g_diagram_layout[y][79], 2) << y;
  EXPECT_EQ(g_diagram_layout[80][80], 5);
}

}  // namespace
