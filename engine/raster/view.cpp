#include "engine/raster/view.h"

#include "engine/grid_picture.h"
#include "engine/mouse.h"
#include "engine/raster/colours.h"
#include "engine/raster/fonts.h"
#include "engine/raster/pixels.h"
#include "engine/view_state.h"
#include "logic/morph.h"
#include "logic/paths.h"
#include "model/puzzle_settings.h"
#include "model/undo.h"
#include "platform/engine_commands.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <cstring>

void clear_draw_marks() { std::memset(g_picture_marks, 0, sizeof g_picture_marks); }

void select_draw_target(i32 which) {
  if (which == 0) {
    set_draw_buffer(g_frame, FRAME_W);
    set_grid_origin(word_i32(g_blit_x), g_grid_px / 2 + word_i32(g_blit_y) - 60);
  } else {
    set_draw_buffer(g_square_rgb, static_cast<i32>(g_square_side));
    set_grid_origin(0, 0);
  }
}

void init_renderer() {
  load_fonts();
  setup_colours();
  select_draw_target(1);
  draw_square_border(0x00FF00);
  select_draw_target(0);
}

void reset_logic_state() {
  std::memset(g_scratch_sets, 0, sizeof g_scratch_sets);
  g_logic_opts &= ~static_cast<u32>(LOPT_AUTO_LINKS | LOPT_COVER_GROUPS | LOPT_CANDIDATES);
  g_logic_opts |= LOPT_TRUTHS;
}

void refresh_after_new_grid() {
  g_cover_group_shown = 0;
  g_join_as_link = 0;
  update_mode_cursor(0);
}

void refresh_after_load() {
  history_reset(1);
  refresh_after_new_grid();
}

void clear_frame_and_depth(u8* rgb, i32* depth, u32 colour) {
  if (depth)
    for (u32 i = 0; i < DEPTH_ENTRIES; ++i) depth[i] = DEPTH_FAR;
  if (rgb)
    for (u32 i = 0; i < FRAME_PIXELS; ++i) store_pixel(rgb + i * 3, colour);
}

namespace {
// The turn angles are the mouse's offset from the grid's centre over this
// radius, half the grid's side held within these bounds.
constexpr i32 VIEW_RADIUS_MIN = 100, VIEW_RADIUS_MAX = 400;
}  // namespace

void view_from_mouse(i32 mode) {
  i32 mx, my;
  if (mode) {  // the point the view was left at when the animation stopped
    mx = g_anim_saved_x, my = g_anim_saved_y;
  } else {
    mx = word_i32(g_mouse_x), my = word_i32(g_mouse_y);
  }
  // The grid's centre in panel coordinates, as the hit test maps the mouse.
  const i32 half = g_grid_px / 2;
  const i32 dx = mx + word_i32(g_view_x) - word_i32(g_blit_x) + 60 - 2 * half;
  const i32 dy = my + word_i32(g_view_y) - word_i32(g_blit_y) + 60 - 2 * half;
  i32 radius = half;
  if (radius < VIEW_RADIUS_MIN) radius = VIEW_RADIUS_MIN;
  if (radius > VIEW_RADIUS_MAX) radius = VIEW_RADIUS_MAX;
  g_view_angle_a = static_cast<float>(dy) / static_cast<float>(radius);
  g_view_angle_b = static_cast<float>(dx) / static_cast<float>(radius);
  update_view_state();
}

i32 apply_drag() {
  if (g_drag_state.load() == 1 && g_key_modifiers.load() == 0) g_drag_state.store(2);
  follow_drag();
  if (g_drag_state.load() != 2) return 0;
  morph_logic(g_drag_row, g_drag_col);
  g_drag_state.store(0);
  g_engine_cmd.store(CMD_ANALYSE | CMD_NO_SINGLES);
  return 27;
}
