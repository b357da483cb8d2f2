// The view's state words and the small steps that change them: geometry
// from the grid unit, label sizes, zoom strip, turn scale, cover group and
// the flat/turned decision.
#include "engine/view_state.h"

#include "engine/raster/buffer_sizes.h"
#include "logic/view_words.h"
#include "model/path_words.h"
#include "model/puzzle_settings.h"
#include "model/settings.h"
#include "platform/words.h"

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

i16 g_proj_x[729];
i16 g_proj_y[729];
u32 g_alt_layout;
const i8 g_alt_digit_dx[9] = {-4, -4, -4, 0, 0, 0, 4, 4, 4};
const i8 g_alt_digit_dy[9] = {4, 0, -4, 4, 0, -4, 4, 0, -4};
i32 g_anim_saved_x, g_anim_saved_y;

namespace {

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

}  // namespace

void set_grid_origin(i32 x, i32 y) {
  g_grid_origin_x = x;
  g_grid_origin_y = y;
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
