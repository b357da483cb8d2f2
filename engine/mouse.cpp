// Hit testing and the mouse handlers. They run on the GUI thread with the
// engine lock held and hand every change over through g_engine_cmd and
// g_redraw.
#include "engine/mouse.h"

#include "engine/diagram_view.h"
#include "engine/path_steps.h"
#include "engine/raster/pixels.h"
#include "engine/view_state.h"
#include "logic/chains.h"
#include "logic/drawing.h"
#include "logic/path_grid.h"
#include "logic/paths.h"
#include "model/grid.h"
#include "model/puzzle_file.h"
#include "model/puzzle_settings.h"
#include "model/settings.h"
#include "model/undo.h"
#include "platform/engine_commands.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <cstring>

i32 g_prev_row = -1, g_prev_col = -1, g_prev_digit = -1;
u32 g_mouse_mode;
u32 g_mark_active;

i32 g_drag_row = -1, g_drag_col = -1, g_drag_digit = -1;
i32 g_marker_pts[2][2];
i32 g_image_region[4];

namespace {

constexpr i32 HIT_RADIUS2 = 99;              // largest squared distance that hits

bool modifier(u32 bit) { return (g_key_modifiers.load() & bit) != 0; }

i32 unit() {
  const i32 c = word_i32(g_grid_unit);
  return c > 0 ? c : CELL_SIZE_MAX;
}

// Grid-local coordinates of the mouse in the flat view: (0, 0) is the
// grid's top-left corner.
void flat_point(i32* x, i32* y) {
  const i32 n = 36 * unit();
  *x = word_i32(g_mouse_x) + word_i32(g_view_x) - n / 2 - word_i32(g_blit_x) + 60;
  *y = word_i32(g_mouse_y) + word_i32(g_view_y) - n / 2 - word_i32(g_blit_y) + 60;
}

i32 clamp_sub(i32 v) { return v < 0 ? 0 : v > 2 ? 2 : v; }

// The 1-based digit of the sub-cell at grid-local (x, y); 0 outside.
i32 sub_cell_digit(i32 x, i32 y, i32* col, i32* row, bool offsets) {
  const i32 c = unit(), cell = 4 * c;
  const i32 cx = x < 0 ? -1 : x / cell, cy = y < 0 ? -1 : y / cell;
  if (cx < 0 || cx > 8 || cy < 0 || cy > 8) {
    *col = *row = -1;
    return 0;
  }
  *col = cx;
  *row = cy;
  const i32 xi = x - cell * cx, yi = y - cell * cy;
  i32 sc = (3 * xi) / cell, sr = (3 * yi) / cell;
  if (offsets) {
    // Measured from the digit's own place in the cell, kept inside it.
    const i32 d = clamp_sub(sr) * 3 + clamp_sub(sc);
    const i32 dx = g_alt_layout ? g_alt_digit_dx[d] : 0, dy = g_alt_layout ? g_alt_digit_dy[d] : 0;
    sc = clamp_sub((3 * (xi - dx)) / cell);
    sr = clamp_sub((3 * (yi - dy)) / cell);
  }
  return sr * 3 + sc + 1;
}

bool turned_view() { return g_view_3d.load() != 0; }

void clear_marks() { clear_cell_marks(1); }

// The cursor takes a hit candidate.
void take_cursor(i32 row, i32 col, i32 digit) {
  const u32 cand = static_cast<u32>(cand_index(row, col, digit));
  if (cand != g_cur_cand) g_redraw.store(1);
  g_prev_cursor_cand = g_cur_cand;
  g_cur_row = static_cast<u32>(row);
  g_cur_col = static_cast<u32>(col);
  g_cur_digit = static_cast<u32>(digit);
  g_cur_cand = cand;
  g_cur_cell_bits = cursor_cell_mask();
  g_cur_hover = 1;
}

void remember_click(i32 cand) {
  g_click_cands[0] = g_click_cands[1];
  g_click_cands[1] = cand;
  ++g_pick_count;
}

// The set that joins the marked candidate to the clicked one; -1 when none.
i32 joining_set(i32 marked, i32 clicked) {
  const int mr = cand_row(marked), mc = cand_col(marked), md = cand_digit(marked);
  const int r = cand_row(clicked), c = cand_col(clicked), d = cand_digit(clicked);
  if (modifier(MOD_ALT_BIT) && d == md) return box_set(box_of(mr, mc), md);
  if (r == mr && d == md && c != mc) return row_set(r, d);
  if (c == mc && d == md && r != mr) return col_set(c, d);
  if (r == mr && c == mc && d != md) return cell_set(r, c);
  return -1;
}

// Joins the clicked candidate to the one marked candidate. True when a set
// was added or removed.
bool join_marked(i32 cand) {
  const i32 marked = nth_marked_cand(0);
  bool joined = false;
  if (marked == cand) {
    if (g_logic_opts & LOPT_CANDIDATES) cut_put_cand(cand);
  } else if (marked >= 0) {
    const i32 set = joining_set(marked, cand);
    if (set >= 0 && set <= VSET_USER && set_holds_both(set, marked, cand)) {
      add_sub_set_clean(set, g_join_as_link);
      clean_busets();
      g_cur_hover = 0;
      g_engine_cmd.store(CMD_ANALYSE);
      joined = true;
    }
  }
  clear_marks();
  if (joined) {
    g_prev_row = g_prev_col = g_prev_digit = -1;
    g_redraw.store(1);
  }
  return joined;
}

void mark_click(i32 mode, i32 row, i32 col, i32 digit) {
  const i32 cand = cand_index(row, col, digit), cell = row * 9 + col;
  const bool same = row == g_prev_row && col == g_prev_col && digit == g_prev_digit;
  if (mode == 0 && !modifier(MOD_CTRL_BIT) && !same && (g_cand_marks[cand] || g_cell_marks[cell])) clear_marks();
  if (cand_present(cand) && !modifier(MOD_SHIFT_BIT)) g_cand_marks[cand] ^= 1;
  else g_cell_marks[cell] ^= 1;
  g_prev_row = row;
  g_prev_col = col;
  g_prev_digit = digit;
  g_mark_active = 1;
}

// Screen position (panel coordinates) of a candidate, for the drag lines.
void cand_screen_point(i32 row, i32 col, i32 digit, i32* x, i32* y) {
  const i32 c = unit(), n = 36 * c;
  const i32 cand = cand_index(row, col, digit);
  if (turned_view() && g_proj_x[cand] != PROJ_HIDDEN) {
    *x = g_proj_x[cand] + n - word_i32(g_view_x) + word_i32(g_blit_x) - 60;
    *y = n - g_proj_y[cand] + word_i32(g_blit_y) - word_i32(g_view_y) - 60;
    return;
  }
  const i32 gx = col * 4 * c + (2 * (digit % 3) + 1) * 4 * c / 6;
  const i32 gy = row * 4 * c + (2 * (digit / 3) + 1) * 4 * c / 6;
  *x = gx - word_i32(g_view_x) + n / 2 + word_i32(g_blit_x) - 60;
  *y = gy - word_i32(g_view_y) + n / 2 + word_i32(g_blit_y) - 60;
}

}  // namespace

// ---- Hit tests ---------------------------------------------------------------------

i32 point_to_cell(i32* col, i32* row) {
  i32 x, y;
  flat_point(&x, &y);
  return sub_cell_digit(x, y, col, row, turned_view() || g_alt_layout);
}

i32 nearest_candidate(i32* col, i32* row) {
  i32 x, y;
  flat_point(&x, &y);
  const i32 n = 36 * unit();
  x -= n / 2;
  y = n / 2 - y;  // y upward, from the grid's centre
  i32 best = -1;
  i64 best_d2 = 0;
  for (i32 i = 0; i < NCANDS; ++i) {
    if (g_proj_x[i] == PROJ_HIDDEN) continue;
    const i64 dx = g_proj_x[i] - x, dy = g_proj_y[i] - y;
    const i64 d2 = dx * dx + dy * dy;
    if (best < 0 || d2 < best_d2) {
      best = i;
      best_d2 = d2;
    }
  }
  if (best < 0 || best_d2 > HIT_RADIUS2) {
    *col = *row = -1;
    return -1;
  }
  *row = best / 81;
  *col = (best % 81) / 9;
  return best % 9;
}

i32 hit_candidate(i32* col, i32* row) {
  if (turned_view()) return nearest_candidate(col, row);
  return point_to_cell(col, row) - 1;
}

i32 screen_to_cell(i32* col, i32* row) {
  // The panel paints the square image where the flat grid stands, so the
  // grid-local point is the flat view's; only the digit offsets differ.
  i32 x, y;
  flat_point(&x, &y);
  return sub_cell_digit(x, y, col, row, false);
}

u32 cursor_cell_mask() {
  const u32 cell = g_cur_row * 9 + g_cur_col;
  if (cell >= NCELLS) return 0;
  u32 m = 0;
  bool placed = false;
  for (int d = 8; d >= 0; --d) {
    const u8 b = g_grid[cell * 9 + d];
    m = (m << 1) | ((b & GB_PRESENT) ? 1u : 0u);
    placed = placed || b == GB_PLACED;
  }
  return (m << 1) | (placed ? CELL_BITS_PLACED : 0);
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

i32 update_cursor() {
  i32 col, row;
  const i32 digit = hit_candidate(&col, &row);
  if (digit < 0 || col < 0 || row < 0) {
    g_cur_hover = 0;
    return 0;
  }
  const u32 cand = static_cast<u32>(cand_index(row, col, digit));
  g_prev_cursor_cand = g_cur_cand;
  g_cur_row = static_cast<u32>(row);
  g_cur_col = static_cast<u32>(col);
  g_cur_digit = static_cast<u32>(digit);
  g_cur_cand = cand;
  g_cur_hover = 1;
  return path_set_of_cand(g_cur_path, cand);
}

void follow_drag() {
  update_cursor();
  g_redraw.store(1);
}

void draw_drag_lines() {
  if (g_drag_row < 0 || g_drag_col < 0 || g_drag_digit < 0) return;
  i32 x0, y0;
  cand_screen_point(g_drag_row, g_drag_col, g_drag_digit, &x0, &y0);
  // Panel coordinates to frame coordinates.
  const i32 vx = word_i32(g_view_x), vy = word_i32(g_view_y);
  const i32 x1 = word_i32(g_mouse_x) + vx, y1 = word_i32(g_mouse_y) + vy;
  x0 += vx;
  y0 += vy;
  static const i32 off[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (const auto& o : off) draw_line(g_frame, x0 + o[0], y0 + o[1], x1 + o[0], y1 + o[1], FRAME_W, 0xFF3939);
}

void copy_rect(u8* dst, const u8* src, i32 x, i32 y, i32 w, i32 h, i32 src_width, i32 dst_width) {
  if (w <= 0 || h <= 0 || x < 0 || y < 0) return;
  for (i32 r = 0; r < h; ++r)
    std::memcpy(dst + (static_cast<size_t>(y + r) * dst_width + x) * 3, src + (static_cast<size_t>(y + r) * src_width + x) * 3,
                static_cast<size_t>(w) * 3);
}

// ---- Marks ---------------------------------------------------------------------------

i32 set_holds_both(i32 set, i32 a, i32 b) {
  if (set < 0 || set > VSET_USER) return 0;
  u16 members[MAX_LIST_SETS];
  const u32 n = set_present_cands(set, members, MAX_LIST_SETS);
  bool has_a = false, has_b = false;
  for (u32 i = 0; i < n; ++i) {
    has_a = has_a || members[i] == a;
    has_b = has_b || members[i] == b;
  }
  return has_a && has_b ? 1 : 0;
}

void set_marker_position() {
  const i32 x = word_i32(g_mouse_x) + MARKER_DX, y = word_i32(g_mouse_y) + MARKER_DY;
  g_marker_pts[0][0] = g_marker_pts[1][0] = x;
  g_marker_pts[0][1] = g_marker_pts[1][1] = y;
  g_marker_placed.store(1);
  g_redraw.store(1);
}

// ---- Handlers ---------------------------------------------------------------------------

void grid_mouse_down(i32 mode) {
  if (g_mouse_mode == 1 && diagram_hit_test(static_cast<u32>(mode), 0)) return;
  if (g_marker_placed.load()) {
    if (mode == 0) {
      g_marker_pts[1][0] = word_i32(g_mouse_x) + MARKER_DX;
      g_marker_pts[1][1] = word_i32(g_mouse_y) + MARKER_DY;
    } else {
      g_marker_placed.store(0);
    }
    g_redraw.store(1);
    return;
  }
  i32 col, row;
  const i32 digit = hit_candidate(&col, &row);
  if (digit < 0 || col < 0 || row < 0) {
    clear_marks();
    g_prev_row = g_prev_col = g_prev_digit = -2;
    g_mark_active = 0;
    return;
  }
  take_cursor(row, col, digit);
  const i32 cand = cand_index(row, col, digit);
  remember_click(cand);
  if (g_pick_mode.load() == 1) {
    g_pick_mode.store(2);
    update_mode_cursor(0);
    return;
  }
  if ((g_view_flags & VF_HIDE_CANDS) && g_mouse_mode == 1) {
    bool placed = false;
    for (int d = 0; d < 9; ++d) placed = placed || g_grid[(row * 9 + col) * 9 + d] == GB_PLACED;
    if (!placed) {
      u8& b = g_grid[cand];
      if (modifier(MOD_SHIFT_BIT)) b = static_cast<u8>((b ^ GB_MARK_A) & ~GB_MARK_B);
      else b = static_cast<u8>((b ^ GB_MARK_B) & ~GB_MARK_A);
      g_redraw.store(1);
    }
    return;
  }
  if (g_chaining.load()) {
    add_chain_node(cand);
    return;
  }
  if (mode == 0 && !modifier(MOD_CTRL_BIT) && count_marked_cands() == 1 && cand_present(cand) && edit_flags()) {
    if (join_marked(cand)) return;
  }
  if (mode == 0) {
    mark_click(mode, row, col, digit);
    return;
  }
  g_redraw.store(1);
  show_grid_context_menu(g_grid[cand], 0);
  g_mark_active = 0;
}

i32 mouse_left_down() {
  g_mouse_mode = 1;
  grid_mouse_down(0);
  g_mouse_down.store(1);
  return 1;
}

void mouse_right_down() {
  if (g_3d_flags & D3_FLAT_CHOSEN) {
    g_mouse_mode = 2;
    grid_mouse_down(1);
    return;
  }
  const i32 x = word_i32(g_mouse_x), y = word_i32(g_mouse_y);
  if (g_view_anim) {
    g_view_anim = 0;
    g_anim_saved_x = x;
    g_anim_saved_y = y;
    g_redraw.store(1);
    return;
  }
  const i32 dx = x - g_anim_saved_x, dy = y - g_anim_saved_y;
  if (dx * dx + dy * dy < 30) {
    g_view_anim = 1;
    g_redraw.store(1);
    return;
  }
  g_mouse_mode = 2;
  grid_mouse_down(1);
}

i32 mouse_left_up(i32 x) {
  diagram_hit_test(static_cast<u32>(x), 1);
  g_redraw.store(1);
  return 1;
}

i32 mouse_left_dclick(i32 x) {
  const u32 hit = diagram_hit_test(static_cast<u32>(x), 0);
  if (hit == 2) {
    g_diagram_display = (g_diagram_display + 1) % 3;
    g_redraw.store(1);
    return 1;
  }
  if (hit) return 1;
  if (g_logic_opts & (LOPT_CANDIDATES | LOPT_AUTO_LINKS)) return mouse_left_down();
  g_join_as_link ^= 1;
  update_mode_cursor(0);
  return 1;
}

i32 mouse_right_dclick() {
  u32 flags = g_3d_flags;
  const bool animate = !(g_options & OPT_NO_ANIMATION);
  if (flags & 1) {
    flags &= ~1u;
    g_view_3d.store(1);
    if (animate) g_view_anim = 1;
  } else {
    flags |= 1u;
    if (animate) g_view_angle_a = g_view_angle_b = 0.0f;
    g_view_anim = 0;
    g_view_3d.store(0);
  }
  g_3d_flags_req.store(flags);
  regrid_and_render();
  g_redraw.store(1);
  return 1;
}

i32 mouse_wheel(i32 rotation) {
  const i32 back = rotation >= 0 ? -1 : 1;
  if (word_i32(g_path_step) == 99) {
    set_word_i32(g_path_step, back);
    return 1;
  }
  if (g_logic_opts & LOPT_COVER_GROUPS) {
    if (rotation >= 0) next_cover_group();
    else prev_cover_group();
  } else if (edit_flags() && modifier(MOD_SHIFT_BIT) && g_npuzzles > 1) {
    if (!g_puzzle_loaded.load()) {
      if (rotation >= 0) prev_logic_path(1);
      else next_logic_path(1);
    }
  } else if (edit_flags() && g_npaths >= 2) {
    if (word_i32(g_path_step) != 0) return 0;
    set_word_i32(g_path_step, back);
  } else {
    return 0;
  }
  g_stop_search.store(1);
  g_redraw.store(1);
  return 1;
}

i32 mouse_alt_ctrl_button(i32 x, i32 down) {
  if (!down) return 0;
  history_push(1, 1);
  if (diagram_hit_test(static_cast<u32>(x), 0)) return 0;
  i32 col, row;
  const i32 digit = hit_candidate(&col, &row);
  if (digit < 0 || col < 0 || row < 0) {
    clear_marks();
    return 0;
  }
  if (g_pick_mode.load()) return 0;
  take_cursor(row, col, digit);
  g_drag_row = row;
  g_drag_col = col;
  g_drag_digit = digit;
  g_drag_state.store(1);
  return 1;
}
