/*
 * Runs the engine's view code on small inputs and compares the words it leaves: colours, grid
 * geometry, zoom, row numbers, captions, view angles, marks, drags and resets. There is no
 * fixture; a test writes global words, calls the engine and reads globals back. What one test
 * leaves stays for the next in the same process, so several end by putting ordinary values back.
 * The zoom test takes g_grid_px as it finds it, while the mouse test computes the geometry first.
 * The drag and reset tests install recording services around their calls and take them out again.
 */
#include "engine/captions.h"
#include "engine/grid_picture.h"
#include "engine/mouse.h"
#include "engine/raster/colours.h"
#include "engine/raster/view.h"
#include "engine/view_state.h"
#include "logic/paths.h"
#include "model/grid.h"
#include "model/puzzle_settings.h"
#include "model/settings.h"
#include "platform/engine_commands.h"
#include "platform/words.h"
#include "tests/support/recording_services.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(Colours, ShadeIsKeptInItsRange) {
  // Both ends, 130 and 230, are kept. A value outside is replaced by 205, not moved to the nearer
  // end: 231 gives 205, not 230.
  struct {
    u32 in, out;
  } cases[] = {{130, 130}, {230, 230}, {129, 205}, {231, 205}, {0, 205}};
  for (const auto& c : cases) {
    g_highlight_intensity.store(c.in);
    setup_colours();
    EXPECT_EQ(g_highlight_intensity.load(), c.out) << c.in;
  }
}

TEST(Colours, Arithmetic) {
  EXPECT_EQ(colour_sub_sat(0x102030, 0x203040), 0u);
  EXPECT_EQ(colour_sub_sat(0xECEAD8, 0x080808), 0xE4E2D0u);
  // Each channel stops at 0 without borrowing from its neighbour: 05 - 08 gives 00, while FF - 08
  // gives F7 and 10 - 08 gives 08.
  EXPECT_EQ(colour_sub_sat(0x05FF10, 0x080808), 0x00F708u);
  // b + floor((a - b) k / 256) per channel, flooring below zero too.
  struct {
    // k is the weight of a out of 256, so 256 gives a and 0 gives b. In the flooring case -33 x
    // 128 / 256 is -16.5, floored to -17, and 33 - 17 is 0x10; rounding toward zero would give
    // 0x11.
    u32 a, b;
    i32 k;
    u32 out;
  } cases[] = {
      {0xFFFFFF, 0x000000, 256, 0xFFFFFF}, {0xFFFFFF, 0x000000, 0, 0x000000},
      {0x0000FF, 0x000000, 180, 0x0000B3}, {0x000000, 0x000021, 128, 0x000010},  // 0x21 - 16.5 -> 16
      {0x102030, 0x302010, 128, 0x202020},
  };
  for (const auto& c : cases) EXPECT_EQ(colour_blend(c.a, c.b, c.k), c.out) << std::hex << c.a << " " << c.b;
}

TEST(Colours, SchemeAndPrintColours) {
  g_edit_puzzle.store(0);
  g_highlight_intensity.store(205);
  // The last byte differs from box colour a's D8 on purpose: D9 - 08 is D1, so the line colour
  // must come from the frame colour, as D8 would give D0.
  g_frame_colour = 0xECEAD9;
  setup_colours();
  EXPECT_EQ(g_box_colour_a, 0xECEAD8u);
  EXPECT_EQ(g_grid_line_colour, 0xE4E2D1u);
  EXPECT_EQ(g_box_colour_b, g_grid_line_colour);
  // Tint: channel + ((0xFF - channel) x 105) >> 8.
  EXPECT_EQ(g_cell_tint[1], 0xFF8A8Au);
  EXPECT_EQ(g_pastel[5], 0x939391u);

  g_export_active = 0;
  print_colours(1);
  EXPECT_EQ(g_frame_colour, 0xCCCCC8u);
  EXPECT_EQ(g_box_colour_a, 0xCCCCC8u);
  EXPECT_EQ(g_box_colour_b, 0xC4C4C0u);
  // Leaving print mode must bring back the colour in use before it, D9 included, and the box
  // colour derived from it.
  print_colours(0);
  EXPECT_EQ(g_frame_colour, 0xECEAD9u);
  EXPECT_EQ(g_box_colour_b, 0xE4E2D1u);
  g_frame_colour = 0xECEAD8;
}

TEST(Geometry, FromTheGridUnit) {
  // The grid is 36 pixels per unit and the square one pixel more: 10 gives 360 and 361.
  // Out-of-range units are limited: 40 counts as 14, and 0 as 4.
  struct {
    i32 unit, n, side;
  } cases[] = {{14, 504, 505}, {10, 360, 361}, {11, 396, 397}, {40, 504, 505}, {0, 144, 145}};
  for (const auto& c : cases) {
    g_grid_unit.store(static_cast<u32>(c.unit));
    // Cleared for each case, so that the 1 read below shows that this call asked for a redraw.
    g_redraw.store(0);
    setup_view_geometry();
    EXPECT_EQ(g_grid_px, c.n) << c.unit;
    EXPECT_EQ(g_square_side, static_cast<u32>(c.side)) << c.unit;
    EXPECT_EQ(g_depth_offset, c.n / 2 + 3);
    EXPECT_EQ(g_redraw.load(), 1u);
  }
  // The loop ends on unit 0, so the usual size is set again. With 504 pixels the half side is 252
  // and the depth offset 252 + 3 = 255.
  g_grid_unit.store(14);
  setup_view_geometry();
  EXPECT_FLOAT_EQ(g_view_templates[TPL_SQUARE][0][2], 255.0f);
  EXPECT_FLOAT_EQ(g_view_templates[TPL_RIGHT][2][0], 252.0f);
}

TEST(Geometry, ScaleStepsStopAtTheirEnds) {
  g_turn_scale = 0.95f;
  scale_step(1);
  EXPECT_NEAR(g_turn_scale, 1.0f, 1e-6f);
  scale_step(1);
  EXPECT_NEAR(g_turn_scale, 1.0f, 1e-6f);
  g_turn_scale = 0.05f;
  scale_step(0);
  scale_step(0);
  EXPECT_NEAR(g_turn_scale, 0.0f, 1e-6f);
  g_turn_scale = 0.9f;
}

TEST(Geometry, ZoomOfNoStepsIsRefused) {
  // A step count of 0 would divide the grid by zero, so the call must leave zoom off.
  set_zoom(3, 0);
  EXPECT_EQ(g_zoom_on, 0u);
  set_zoom(2, 7);
  EXPECT_EQ(g_zoom_on, 1u);
  EXPECT_EQ(g_zoom_step, g_grid_px / 7);
  // The length is a whole number of steps plus one closing pixel: 504 / 7 is 72, giving 505; a
  // side of 360 would give 51 and 358.
  EXPECT_EQ(g_zoom_length, (g_grid_px / 7) * 7 + 1);
  clear_zoom();
}

TEST(RowNumbers, GridAndBack) {
  std::memset(g_orig_rows, 0, sizeof(g_orig_rows));
  row_numbers_to_grid();
  for (int c = 0; c < NCANDS; ++c) ASSERT_EQ(g_grid[c], GB_PRESENT);
  // A row is one decimal number with column 0 in the ones place, and a 0 digit leaves its cell
  // open.
  g_orig_rows[0] = 900000001;  // column 0 holds 1, column 8 holds 9
  g_orig_rows[4] = 50;         // column 1 holds 5
  row_numbers_to_grid();
  EXPECT_EQ(g_grid[cand_index(0, 0, 0)], GB_PLACED);
  EXPECT_EQ(g_grid[cand_index(0, 0, 1)], 0);
  EXPECT_EQ(g_grid[cand_index(0, 8, 8)], GB_PLACED);
  EXPECT_EQ(g_grid[cand_index(4, 1, 4)], GB_PLACED);
  u32 kept[9];
  std::memcpy(kept, g_orig_rows, sizeof(kept));
  grid_to_row_numbers();
  EXPECT_EQ(std::memcmp(kept, g_orig_rows, sizeof(kept)), 0);
  char text[82];
  EXPECT_EQ(row_numbers_to_text(text), 0);
  EXPECT_EQ(std::string(text, 9), "100000009");
  g_grid[cand_index(4, 1, 4)] = GB_PRESENT;  // a stored given the grid lost
  EXPECT_EQ(row_numbers_to_text(text), 1);
  g_orig_rows[2] = 4000000000u;  // column 8 would read 40
  EXPECT_EQ(row_numbers_to_text(text), 99);
  std::memset(g_orig_rows, 0, sizeof(g_orig_rows));
}

TEST(Captions, PathCaption) {
  g_npaths = 17;
  g_options = 0;
  g_stop_search.store(1);
  clear_captions();
  EXPECT_STREQ(g_captions[0], "No paths");
  // Sets count nine digits per row, then per column from 81, then cells from 162. So 4 is row 1
  // digit 5, and 20 past 81 is column 3 digit 3. Flagged sets are links, written in small letters.
  const u32 sets[] = {4, 81 + 20, 5 | SET_LINK_FLAG, 162 | SET_LINK_FLAG};
  draw_path_caption(2, sets, 4);
  EXPECT_STREQ(g_captions[0], "Path 3/17");
  EXPECT_STREQ(g_captions[1], "T2 = R15-C33   L2 = r16-n11 ");
  EXPECT_STREQ(g_captions[2], "");
  draw_path_caption(0, nullptr, 0);
  EXPECT_STREQ(g_captions[1], "T0 = ");
  // This option shortens the captions to bare numbers.
  g_options = 0x800;
  path_count_caption();
  EXPECT_STREQ(g_captions[0], "17");
  g_stop_search.store(0);
  draw_path_caption(0, sets, 1);
  EXPECT_STREQ(g_captions[0], "1/17");
  EXPECT_STREQ(g_captions[2], "Running...");
  g_stop_search.store(1);
  g_options = 0;
}

TEST(ViewState, FlatAndTurned) {
  g_3d_flags = 0;
  g_view_3d.store(0);
  g_view_angle_a = 0.05f, g_view_angle_b = 0.06f;  // s = 0.0061
  update_view_state();
  EXPECT_EQ(g_view_3d.load(), 1u);
  // The sum of squares lies between the two limits, so the view keeps the state it had; this stops
  // it flickering near flat.
  g_view_angle_a = 0.04f, g_view_angle_b = 0.05f;  // s = 0.0041: unchanged
  update_view_state();
  EXPECT_EQ(g_view_3d.load(), 1u);
  g_view_angle_a = 0.01f, g_view_angle_b = 0.02f;
  update_view_state();
  EXPECT_EQ(g_view_3d.load(), 0u);
  EXPECT_EQ(g_view_angle_a, 0.0f);
  g_3d_flags = 1;  // the flat view chosen
  g_view_angle_a = 0.5f;
  update_view_state();
  EXPECT_EQ(g_view_3d.load(), 0u);
  g_3d_flags = 0;
}

TEST(PathSets, FirstTruthHoldingTheCandidate) {
  g_npaths = 1;
  g_paths[0].truth_off = 0;
  u8* truths = g_path_bitmaps;
  bm_zero(truths);
  u32 cand = static_cast<u32>(cand_index(2, 5, 6));
  EXPECT_EQ(path_set_of_cand(0, cand), 0);
  // Both the box and the column truth hold the candidate. The column is returned though the box
  // bit was set first, and 0x8000 keeps a found set 0 apart from the 0 for none.
  bm_set(truths, static_cast<u32>(box_set(box_of(2, 5), 6)));
  bm_set(truths, static_cast<u32>(col_set(5, 6)));
  EXPECT_EQ(path_set_of_cand(0, cand), static_cast<i32>(col_set(5, 6) | 0x8000));
  EXPECT_EQ(path_set_of_cand(1, cand), 0);   // no such path
  EXPECT_EQ(path_set_of_cand(0, NCANDS), 0);
  bm_zero(truths);
}

TEST(PictureMarks, FromTheLogicResults) {
  std::memset(g_logic_results, 0, sizeof(g_logic_results));
  std::memset(g_picture_marks, 9, sizeof(g_picture_marks));
  // When bits combine, 0x04 wins over 0x02, and 0x02 over 0x01; they become marks 4, 3 and 5.
  g_logic_results[1] = 0x04 | 0x02;
  g_logic_results[2] = 0x02 | 0x01;
  g_logic_results[3] = 0x01;
  result_marks_to_picture();
  EXPECT_EQ(g_picture_marks[0], 9);  // no result: left as it was
  EXPECT_EQ(g_picture_marks[1], 4);
  EXPECT_EQ(g_picture_marks[2], 3);
  EXPECT_EQ(g_picture_marks[3], 5);
  std::memset(g_logic_results, 0, sizeof(g_logic_results));
}

// The mouse at the grid's centre gives no turn; away from it the angles are
// the offset over half the grid's side, and the view turns.
TEST(ViewState, AnglesFromTheMouse) {
  setup_view_geometry();
  g_3d_flags = 0;
  g_view_3d.store(0);
  set_word_i32(g_view_x, 0), set_word_i32(g_view_y, 0);
  set_word_i32(g_blit_x, 0), set_word_i32(g_blit_y, 0);
  const i32 n = g_grid_px, half = n / 2;
  // Panel point of the grid's centre: n - 60 on both axes.
  struct {
    // A sideways offset turns angle b and a vertical one angle a. At 504 pixels, 126 / 252 gives
    // 0.5.
    i32 dx, dy;
    float a, b;
    u32 turned;
  } cases[] = {
      {0, 0, 0.0f, 0.0f, 0},
      {half / 2, 0, 0.0f, 0.5f, 1},
      {0, -half, -1.0f, 0.0f, 1},
      {1, 1, 0.0f, 0.0f, 0},  // below the flat threshold: angles reset
  };
  for (const auto& c : cases) {
    set_word_i32(g_mouse_x, n - 60 + c.dx);
    set_word_i32(g_mouse_y, n - 60 + c.dy);
    view_from_mouse(0);
    EXPECT_NEAR(g_view_angle_a, c.a, 1e-6f) << c.dx << "," << c.dy;
    EXPECT_NEAR(g_view_angle_b, c.b, 1e-6f) << c.dx << "," << c.dy;
    EXPECT_EQ(g_view_3d.load(), c.turned) << c.dx << "," << c.dy;
  }
  // Mode 1 takes the point saved when the animation stopped.
  g_anim_saved_x = n - 60 - half, g_anim_saved_y = n - 60;
  view_from_mouse(1);
  EXPECT_NEAR(g_view_angle_b, -1.0f, 1e-6f);
  g_view_angle_a = g_view_angle_b = 0;
  update_view_state();
}

// A drag ends when its modifiers are released: the morph runs once, the
// grid is re-analysed and the wait ends with 27. Held modifiers keep it.
TEST(Drag, EndsWhenTheModifiersAreReleased) {
  install_recording_services();
  g_drag_state.store(1);
  g_key_modifiers.store(MOD_ALT_BIT | MOD_CTRL_BIT);
  g_engine_cmd.store(0);
  EXPECT_EQ(apply_drag(), 0);
  EXPECT_EQ(g_drag_state.load(), 1u);
  EXPECT_EQ(g_engine_cmd.load(), 0u);

  g_key_modifiers.store(0);
  EXPECT_EQ(apply_drag(), 27);
  EXPECT_EQ(g_drag_state.load(), 0u);
  EXPECT_EQ(g_engine_cmd.load(), (CMD_ANALYSE | CMD_NO_SINGLES));
  g_engine_cmd.store(0);
  uninstall_recording_services();
}

TEST(Resets, LogicStateAndAfterLoad) {
  install_recording_services();
  // Filled with ones first, so that the zeros below prove the clearing.
  std::memset(g_scratch_sets, 0xFF, sizeof g_scratch_sets);
  g_logic_opts = 0x2C000000u | 0x10u;
  reset_logic_state();
  EXPECT_EQ(g_logic_opts, 0x10u | LOPT_TRUTHS);
  for (u8 b : g_scratch_sets) ASSERT_EQ(b, 0);

  g_join_as_link = 1;
  g_cover_group_shown = 3;
  refresh_after_load();
  EXPECT_EQ(g_join_as_link, 0u);
  EXPECT_EQ(g_cover_group_shown, 0);
  EXPECT_EQ(count_calls("update_mode_cursor"), 1);
  g_logic_opts = LOPT_TRUTHS;
  uninstall_recording_services();
}
