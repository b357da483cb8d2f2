#include "engine/raster/view.h"

#include "engine/grid_picture.h"
#include "engine/mouse.h"
#include "engine/raster/colours.h"
#include "engine/raster/fonts.h"
#include "engine/raster/pixels.h"
#include "logic/paths.h"
#include "logic/transforms.h"
#include "model/puzzle_file.h"
#include "model/puzzle_settings.h"
#include "model/set_names.h"
#include "model/settings.h"
#include "model/undo.h"
#include "platform/engine_commands.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

i32 g_cell_size = CELL_SIZE_MAX;
i32 g_grid_px = 36 * CELL_SIZE_MAX;
i32 g_cell_px = 4 * CELL_SIZE_MAX;
u32 g_square_side = SQUARE_MAX;
i32 g_half_cell = 2 * CELL_SIZE_MAX;
i32 g_label_size = 4;
i32 g_depth_offset = 18 * CELL_SIZE_MAX + 3;
i32 g_grid_origin_x = 20, g_grid_origin_y = 20;
i32 g_label_layout[3] = {18, 6, 8};
float g_turn_scale = 0.9f;
float g_anim_step = 1.0f;
float g_view_templates[NTEMPLATES][4][3];

float g_view_angle_a, g_view_angle_b;
u32 g_view_anim;

u32 g_zoom_on;
i32 g_zoom_first, g_zoom_count, g_zoom_step, g_zoom_length;
i32 g_shown_path_number;

void clear_draw_marks() { std::memset(g_picture_marks, 0, sizeof g_picture_marks); }
char g_captions[NCAPTIONS][CAPTION_SIZE];

namespace {


// The sets of the last path caption, for the sets caption.
constexpr int CAPTION_SETS_MAX = 160;
u32 g_caption_sets[CAPTION_SETS_MAX];
i32 g_caption_nsets;

// Four corners of a square in the plane `axis` = at, spanning +-h on the
// other two axes.
void square_template(float out[4][3], int axis, float at, float h) {
  static constexpr float corner[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
  for (int k = 0; k < 4; ++k) {
    float u = corner[k][0] * h, v = corner[k][1] * h;
    if (axis == 2) {
      out[k][0] = u, out[k][1] = v, out[k][2] = at;
    } else if (axis == 1) {
      out[k][0] = u, out[k][1] = at, out[k][2] = v;
    } else {
      out[k][0] = at, out[k][1] = v, out[k][2] = u;
    }
  }
}

// Appends formatted text to a caption line, never past its end.
void caption_append(char* line, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void caption_append(char* line, const char* fmt, ...) {
  size_t len = std::strlen(line);
  if (len + 1 >= CAPTION_SIZE) return;
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(line + len, CAPTION_SIZE - len, fmt, ap);
  va_end(ap);
}

void caption_set_list(char* line, const u32* sets, i32 n, bool links) {
  i32 last = -1;
  for (i32 i = 0; i < n; ++i)
    if (((sets[i] & SET_LINK_FLAG) != 0) == links) last = i;
  for (i32 i = 0; i < n; ++i) {
    if (((sets[i] & SET_LINK_FLAG) != 0) != links) continue;
    caption_append(line, "%s%c", set_name(static_cast<i32>(sets[i])), i == last ? ' ' : '-');
  }
}

}  // namespace

void set_grid_origin(i32 x, i32 y) {
  g_grid_origin_x = x;
  g_grid_origin_y = y;
}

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

void setup_view_geometry() {
  i32 cell = word_i32(g_grid_unit);
  // The square image's buffer holds the largest grid the windows offer.
  if (cell > CELL_SIZE_MAX) cell = CELL_SIZE_MAX;
  if (cell < CELL_SIZE_MIN) cell = CELL_SIZE_MIN;
  g_cell_size = cell;
  g_grid_px = 36 * cell;
  g_cell_px = 4 * cell;
  g_square_side = static_cast<u32>(g_grid_px + 1);
  g_half_cell = 2 * cell;
  g_label_size = (g_options & OPT_GRID_396) ? 5 : 4;
  g_depth_offset = 18 * cell + 3;

  float h = static_cast<float>(g_grid_px / 2);
  square_template(g_view_templates[TPL_SQUARE], 2, static_cast<float>(g_depth_offset), h);
  square_template(g_view_templates[TPL_BACK], 2, h, h);
  square_template(g_view_templates[TPL_BOARD], 2, -h, h);
  square_template(g_view_templates[TPL_TOP], 1, h, h);
  square_template(g_view_templates[TPL_BOTTOM], 1, -h, h);
  square_template(g_view_templates[TPL_LEFT], 0, -h, h);
  square_template(g_view_templates[TPL_RIGHT], 0, h, h);
  g_redraw.store(1);
}

void setup_label_layout() {
  i32* w = g_label_layout;
  if (!g_view_3d.load()) {
    w[0] = 18, w[1] = 6, w[2] = 8;
    return;
  }
  u32 vf = g_view_flags;
  w[0] = ((vf & VF_LABEL_DEFAULT) || (vf & VF_OUTLINE_SLABS) || !(vf & (VF_THIN_SLABS | VF_GREY_SLABS))) ? 18 : 26;
  if (w[0] == 26) {
    w[1] = 12, w[2] = 8;
  } else {
    w[1] = 6, w[2] = 8;
  }
  if (vf & VF_3D_LARGE) {
    if (w[1] == 6) {
      w[1] = 12, w[2] = 8;
    } else {
      w[1] = 13, w[2] = 9;
    }
  }
  if (vf & VF_3D_SMALL) --w[1], --w[2];
  if (g_cell_size == 9) w[1] = 4, w[2] = 7;
  if (g_cell_size == 11) w[1] = 5, w[2] = 7;
}

void result_marks_to_picture() {
  for (int c = 0; c < NCANDS; ++c) {
    u8 m = g_logic_results[c];
    if (m & 0x04) g_picture_marks[c] = 4;
    else if (m & 0x02) g_picture_marks[c] = 3;
    else if (m & 0x01) g_picture_marks[c] = 5;
  }
}

i32 path_set_of_cand(u32 path, u32 cand) {
  if (static_cast<i64>(path) >= static_cast<i64>(g_npaths) || cand >= static_cast<u32>(NCANDS)) return 0;
  const u8* truths = g_path_bitmaps + g_paths[path].truth_off;
  int r = cand_row(static_cast<int>(cand)), c = cand_col(static_cast<int>(cand)), d = cand_digit(static_cast<int>(cand));
  const u32 sets[5] = {static_cast<u32>(row_set(r, d)), static_cast<u32>(col_set(c, d)),
                       static_cast<u32>(cell_set(r, c)), static_cast<u32>(box_set(box_of(r, c), d)),
                       (g_grid[cand] & GB_VSET) ? static_cast<u32>(VSET_USER) : NSETS};
  for (u32 s : sets)
    if (s < NSETS && bm_test(truths, s)) return static_cast<i32>(s | 0x8000);
  return 0;
}

void clear_captions() {
  std::memset(g_captions, 0, sizeof(g_captions));
  std::snprintf(g_captions[0], CAPTION_SIZE, "No paths");
}

void path_count_caption() {
  if (g_options & OPT_COMPACT) std::snprintf(g_captions[0], CAPTION_SIZE, "%d", static_cast<int>(g_npaths));
  else std::snprintf(g_captions[0], CAPTION_SIZE, "Paths %d", static_cast<int>(g_npaths));
}

void draw_path_caption(i32 path, const u32* sets, i32 n) {
  if (n < 0 || !sets) n = 0;
  if (n > CAPTION_SETS_MAX) n = CAPTION_SETS_MAX;
  if (n) std::memcpy(g_caption_sets, sets, static_cast<size_t>(n) * sizeof(u32));
  g_caption_nsets = n;

  if (g_options & OPT_COMPACT) std::snprintf(g_captions[0], CAPTION_SIZE, "%d/%d", path + 1, static_cast<int>(g_npaths));
  else std::snprintf(g_captions[0], CAPTION_SIZE, "Path %d/%d", path + 1, static_cast<int>(g_npaths));

  i32 truths = 0, links = 0;
  for (i32 i = 0; i < n; ++i) (sets[i] & SET_LINK_FLAG) ? ++links : ++truths;
  char* line = g_captions[1];
  line[0] = 0;
  caption_append(line, "T%d = ", truths);
  caption_set_list(line, sets, n, false);
  if (links) {
    caption_append(line, "  L%d = ", links);
    caption_set_list(line, sets, n, true);
  }
  std::snprintf(g_captions[2], CAPTION_SIZE, "%s", g_stop_search.load() ? "" : "Running...");
}

void draw_sets_caption(i32 x, i32 y) {
  static constexpr char titles[4][10] = {"Rows RN", "Cols CN", "Cells CR", "Boxes BN"};
  constexpr i32 step = 7, side = 63, gap = 26;
  draw_string(x, y, "Sets", 0x000000, COLOUR_CLEAR, 1);
  for (int kind = 0; kind < 4; ++kind) {
    i32 top = y + 20 + kind * (side + gap);
    draw_string(x, top, titles[kind], 0x000000, COLOUR_CLEAR, 0);
    i32 gy = top + 10;
    fill_rect(x, gy, x + side, gy + side, 0xFFFFFF);
    for (i32 k = 0; k < g_caption_nsets; ++k) {
      u32 set = g_caption_sets[k] & ~SET_LINK_FLAG;
      if (set / 81 != static_cast<u32>(kind)) continue;
      i32 a = static_cast<i32>(set % 81) / 9, b = static_cast<i32>(set % 9);
      u32 colour = (g_caption_sets[k] & SET_LINK_FLAG) ? 0x4080F0 : 0xF04080;
      fill_rect(x + b * step + 1, gy + a * step + 1, x + b * step + step - 1, gy + a * step + step - 1, colour);
    }
    for (i32 i = 0; i <= 9; ++i) {
      u32 colour = (i % 3 == 0) ? 0x404040 : 0xC0C0C0;
      draw_line(g_draw_target, x + i * step, gy, x + i * step, gy + side, g_draw_width, colour);
      draw_line(g_draw_target, x, gy + i * step, x + side, gy + i * step, g_draw_width, colour);
    }
  }
}

void set_zoom(i32 a, i32 b) {
  if (b <= 0) {  // a strip of no steps cannot be laid out
    clear_zoom();
    return;
  }
  g_zoom_on = 1;
  g_zoom_first = a;
  g_zoom_count = b;
  g_zoom_step = g_grid_px / b;
  g_zoom_length = g_zoom_step * b + 1;
}

void clear_zoom() { g_zoom_on = 0; }

void set_shown_path_number(i32 k) { g_shown_path_number = k + 1; }

void scale_step(i32 up) {
  if (up) {
    if (g_turn_scale < 0.975f) g_turn_scale += 0.05f;
  } else if (g_turn_scale > 0.025f) {
    g_turn_scale -= 0.05f;
  }
  g_redraw.store(1);
}

void prev_cover_group() {
  i32 highest = static_cast<i32>(g_cover_group_count) - 1;
  g_cover_group_shown = g_cover_group_shown - 1 < 0 ? (highest < 0 ? 0 : highest) : g_cover_group_shown - 1;
  g_redraw.store(1);
}

void next_cover_group() {
  i32 highest = static_cast<i32>(g_cover_group_count) - 1;
  g_cover_group_shown = g_cover_group_shown + 1 > highest ? 0 : g_cover_group_shown + 1;
  g_redraw.store(1);
}

void case_step(i32 which) {
  i32 last = g_npuzzles - 1;
  if (last < 0) last = 0;
  if (which) g_case_restore = g_case_restore >= last ? 0 : g_case_restore + 1;
  else g_case_restore = g_case_restore <= 0 ? last : g_case_restore - 1;
  g_load_mode.store(1);
  g_reload_request.store(1);
  g_case_num = g_case_restore;
  fill_puzzle_list(9);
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

void update_view_state() {
  float a = g_view_angle_a, b = g_view_angle_b;
  float s = a * a + b * b;
  u32 was = g_view_3d.load();
  u32 now = was;
  if (s < 0.003f) {
    g_view_angle_a = g_view_angle_b = 0;
    g_view_anim = 0;
    now = 0;
  } else if (s >= 0.006f) {
    now = (g_3d_flags & D3_FLAT_CHOSEN) ? 0 : 1;
  }
  if (now != was) {
    g_view_3d.store(now);
    g_redraw.store(1);
  }
}
