#include "engine/grid_picture.h"

#include "engine/raster/colours.h"
#include "engine/raster/fonts.h"
#include "engine/raster/pixels.h"
#include "engine/view_state.h"
#include "logic/path_grid.h"
#include "logic/paths.h"
#include "logic/view_words.h"
#include "model/cell_colours.h"
#include "model/compact.h"
#include "model/cursor.h"
#include "model/nodes.h"
#include "model/puzzle_settings.h"
#include "model/settings.h"
#include "platform/words.h"

#include <cstring>

u16 g_set_draw_flags[NSETS];
u32 g_zone_colour = TRUTH_ZONE_COLOUR;
u32 g_picture_shows_results;

namespace {

constexpr u32 MATERIAL_BITS = 3, MATERIAL_OPAQUE = 3;  // the low blue bits on the cube's face
constexpr u32 FILTER_CELLS = 1;             // filter mode that covers the houses of placed digits
constexpr u32 SEL_FIRST_COLOUR = 0x40B043;  // filled boxes of the first candidate selection
constexpr u32 BLACK_INK = 0x000003;

constexpr i32 CLUSTER_COL[9] = {0, 1, 2, 0, 1, 2, 0, 1, 2};
constexpr i32 CLUSTER_ROW[9] = {0, 0, 0, 1, 1, 1, 2, 2, 2};

inline i32 unit() { return g_cell_size; }
inline i32 cell_px() { return 4 * g_cell_size; }
inline i32 cell_x(i32 col) { return g_grid_origin_x + col * cell_px(); }
inline i32 cell_y(i32 row) { return g_grid_origin_y + row * cell_px(); }

// The font of the candidates and of the placed digits by the cell size.
inline i32 cand_font() { return unit() >= 12 ? 1 : 0; }
inline i32 digit_font() { return unit() >= 14 ? 4 : unit() >= 12 ? 5 : 6; }

// The inked rows and columns of a glyph: false when it has no ink.
bool glyph_ink_box(u32 code, i32 font, i32* x0, i32* y0, i32* x1, i32* y1) {
  const font_desc& f = g_fonts[font];
  if (code >= static_cast<u32>(f.count)) return false;
  const u8* g = g_font_glyphs[font] + code * static_cast<u32>(f.height) * static_cast<u32>(f.width);
  bool any = false;
  for (i32 r = 0; r < f.height; ++r)
    for (i32 c = 0; c < f.width; ++c) {
      const u8 b = g[r * f.width + c];
      if (b == GLYPH_END) break;
      if (b != GLYPH_INK) continue;
      if (!any) *x0 = *x1 = c, *y0 = *y1 = r, any = true;
      if (c < *x0) *x0 = c;
      if (c > *x1) *x1 = c;
      if (r < *y0) *y0 = r;
      if (r > *y1) *y1 = r;
    }
  return any;
}

// A glyph's ink centred on (cx, cy).
void draw_centred_char(u32 code, i32 cx, i32 cy, u32 ink, i32 font) {
  i32 x0, y0, x1, y1;
  if (!glyph_ink_box(code, font, &x0, &y0, &x1, &y1)) return;
  draw_char(code, cx - (x0 + x1 + 1) / 2, cy - (y0 + y1 + 1) / 2, ink, COLOUR_CLEAR, font);
}

// Plain candidates: in the turned view with the candidates shown as boxes
// of the cube, their glyphs on the square image's face are left
// see-through (material code 0) so that they do not double the cube's.
u32 plain_cand_ink() {
  const bool cube_cands = g_view_3d.load() && (g_view_flags & VF_CAND_BOXES) && !(g_view_flags & VF_HIDE_CANDS);
  return cube_cands ? CAND_INK_FACE : CAND_INK;
}

inline i32 box_colour(i32 row, i32 col) {
  return static_cast<i32>(((row / 3) & 1) != ((col / 3) & 1) ? g_box_colour_b : g_box_colour_a);
}

// The 1-based placed digit of a cell of the grid, 0 when none.
i32 placed_digit(const u8* grid, i32 cell) {
  for (i32 d = 0; d < 9; ++d)
    if (grid[cell * 9 + d] == GB_PLACED) return d + 1;
  return 0;
}

void fill_cell(i32 col, i32 row, u32 colour) {
  const i32 x = cell_x(col), y = cell_y(row), s = cell_px();
  fill_rect(x + 1, y + 1, x + s - 1, y + s - 1, colour);
}

// One candidate: a plain glyph, or a marker by its picture mark.
void draw_candidate(i32 col, i32 row, i32 digit, u8 mark, u32 hover_colour, bool hovered) {
  i32 cx, cy;
  cand_target_centre(col, row, digit, &cx, &cy);
  const u32 code = static_cast<u32>('1' + digit);
  const i32 font = cand_font();
  // The markers' boxes are 13 x 11 from (x - 3, y + 1).
  const i32 mx = cx - 3, my = cy - 6;
  if (mark & 0x03) {
    if (mark & PM_TRUE_CAND) draw_candidate_marker_c(' ', mx, my - 1, BLACK_INK, mark_colour(mark), 0, font);
    else draw_candidate_marker_a(' ', mx, my, BLACK_INK, mark_colour(mark), 0, font);
  } else if (mark & 0x0C) {
    draw_candidate_marker_b(' ', mx, my - 1, BLACK_INK, mark_colour(mark), 0, font);
  } else if (mark & PM_TRUE_CAND) {
    draw_candidate_marker_a(' ', mx, my, BLACK_INK, mark_colour(mark), 0, font);
  }
  const u32 ink = hovered ? hover_colour : ((mark & ~PM_LINK_CAND) ? BLACK_INK : plain_cand_ink());
  draw_centred_char(code, cx, cy, ink, font);
}

void draw_placed(i32 col, i32 row, i32 digit) {
  const i32 x = cell_x(col) + 2 * unit(), y = cell_y(row) + 2 * unit();
  // One ink: the stored givens are read only with a puzzle's settings, so
  // telling them apart by ink would colour the same puzzle differently by
  // how it was loaded.
  draw_centred_char(static_cast<u32>('0' + digit), x, y, DIGIT_INK, digit_font());
}

// A cell's placed digit, or its candidates: with marks, each with the marker
// of its mark and its extras; without, the cursor candidate in the hover
// colour.
void draw_cell_body(i32 cell, const u8* grid, const u8* marks, u32 hover_colour) {
  const i32 row = cell / 9, col = cell % 9;
  if (const i32 d = placed_digit(grid, cell)) {
    draw_placed(col, row, d);
    return;
  }
  for (i32 d = 0; d < 9; ++d) {
    const i32 cand = cell * 9 + d;
    if (!(grid[cand] & GB_PRESENT)) continue;
    const bool hovered = !marks && g_cur_hover && static_cast<u32>(cand) == g_cur_cand;
    draw_candidate(col, row, d, marks ? marks[cand] : 0, hover_colour, hovered);
    if (marks) draw_candidate_extras(col, row, d);
  }
}

// Candidates of a set's present members get the mark.
void mark_set_members(u8* marks, i32 set, u8 mark) {
  u16 m[NCANDS];
  const u32 n = set_present_cands(set, m, NCANDS);
  for (u32 i = 0; i < n; ++i)
    if (m[i] < NCANDS) marks[m[i]] |= mark;
}

// The digit filter: the cells that the placed digits of the chosen digits
// see, marked across so that the cells left free stand out.
void draw_filter_marks() {
  const u32 word = g_filter_mode.load();
  if ((word & 7) != FILTER_CELLS) return;
  u8 covered[NCELLS] = {};
  for (i32 d = 1; d <= 9; ++d) {
    if (!(word & (1u << (5 + d)))) continue;
    for (i32 cell = 0; cell < NCELLS; ++cell) {
      if (g_grid[cell * 9 + d - 1] != GB_PLACED) continue;
      const i32 r = cell / 9, c = cell % 9, b = box_of(r, c);
      for (i32 k = 0; k < 9; ++k) {
        covered[r * 9 + k] = 1;
        covered[k * 9 + c] = 1;
        covered[((b / 3) * 3 + k / 3) * 9 + (b % 3) * 3 + k % 3] = 1;
      }
    }
  }
  const i32 s = cell_px();
  for (i32 cell = 0; cell < NCELLS; ++cell) {
    if (!covered[cell] || placed_digit(g_grid, cell)) continue;
    const i32 x = cell_x(cell % 9), y = cell_y(cell / 9);
    draw_line(g_draw_target, x + 3, y + 3, x + s - 3, y + s - 3, g_draw_width, FILTER_MARK_COLOUR);
    draw_line(g_draw_target, x + s - 3, y + 3, x + 3, y + s - 3, g_draw_width, FILTER_MARK_COLOUR);
  }
}

}  // namespace

void cand_target_centre(i32 col, i32 row, i32 digit, i32* x, i32* y) {
  cand_picture_centre(col, row, digit, x, y);
  *x += g_grid_origin_x;
  *y += g_grid_origin_y;
}

void cand_picture_centre(i32 col, i32 row, i32 digit, i32* x, i32* y) {
  const i32 step = unit() + 2;
  *x = col * cell_px() + 2 * unit() + (CLUSTER_COL[digit] - 1) * step;
  *y = row * cell_px() + 2 * unit() + (CLUSTER_ROW[digit] - 1) * step;
  if (g_alt_layout) {
    *x += g_alt_digit_dx[digit];
    *y += g_alt_digit_dy[digit];
  }
}

i32 draw_square_border(u32 colour) {
  const i32 n = g_grid_px;
  draw_rect(g_grid_origin_x, g_grid_origin_y, g_grid_origin_x + n, g_grid_origin_y + n, colour);
  return 0;
}

void draw_grid_picture(i32 mode) {
  const bool print = (g_options & OPT_PRINT_COLOURS) || g_export_active;
  if (print) print_colours(1);
  if (mode == 1)
    for (i32 row = 0; row < 9; ++row)
      for (i32 col = 0; col < 9; ++col) fill_cell(col, row, static_cast<u32>(box_colour(row, col)));
  const i32 n = g_grid_px, ox = g_grid_origin_x, oy = g_grid_origin_y;
  for (i32 k = 1; k <= 8; ++k) {
    const u32 colour = (k == 3 || k == 6) ? g_thick_line_colour : g_thin_line_colour;
    const i32 at = k * cell_px();
    draw_line(g_draw_target, ox, oy + at, ox + n, oy + at, g_draw_width, colour);
    draw_line(g_draw_target, ox + at, oy, ox + at, oy + n, g_draw_width, colour);
  }
  if (g_edit_puzzle.load()) draw_square_border(0x000000);
  else if (mode == 1) draw_square_border(g_frame_colour);
  if (print) print_colours(0);
}

u32 mark_colour(u8 mark) {
  if (mark & 0x03) return MARK_ELIMINATED;
  if (mark & 0x0C) return MARK_ASSIGNED;
  return MARK_OTHER;
}

void draw_cell(i32 col, i32 row, const u8* grid, u32 colour) {
  if (col < 0 || col > 8 || row < 0 || row > 8 || !grid) return;
  fill_cell(col, row, static_cast<u32>(box_colour(row, col)));
  draw_cell_body(row * 9 + col, grid, nullptr, colour);
}

void draw_grid(const u8* grid) {
  for (i32 row = 0; row < 9; ++row)
    for (i32 col = 0; col < 9; ++col) draw_cell(col, row, grid, CAND_INK);
}

void clear_set_draw_flags() {
  for (u16& f : g_set_draw_flags) f = 0;
}

void draw_zone(i32 r0, i32 r1, i32 c0, i32 c1) {
  const i32 x0 = cell_x(c0), x1 = cell_x(c1), y0 = cell_y(r0), y1 = cell_y(r1);
  draw_rect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, g_zone_colour);
  draw_rect(x0 + 3, y0 + 3, x1 - 3, y1 - 3, g_zone_colour);
}

void draw_set_zone(i32 set) {
  if (set < 0 || set >= NREALSETS) return;
  const i32 k = set % 81, a = k / 9, b = k % 9;
  switch (set_kind(set)) {
    case KIND_ROW: draw_zone(a, a + 1, 0, 9); break;
    case KIND_COL: draw_zone(0, 9, a, a + 1); break;
    case KIND_CELL: draw_zone(a, a + 1, b, b + 1); break;
    default: draw_zone((a / 3) * 3, (a / 3) * 3 + 3, (a % 3) * 3, (a % 3) * 3 + 3); break;
  }
}

void draw_flagged_zones() {
  const u32 kept = g_zone_colour;
  auto zones = [](i32 from, i32 to) {
    for (i32 s = from; s < to; ++s) {
      const u16 f = g_set_draw_flags[s] & (SDF_ZONE_A | SDF_ZONE_B);
      if (!f) continue;
      g_zone_colour = (f & SDF_ZONE_A) ? TRUTH_ZONE_COLOUR : LINK_ZONE_COLOUR;
      draw_set_zone(s);
    }
  };
  zones(SET_BASE_ROW, SET_BASE_CELL);
  zones(SET_BASE_BOX, NREALSETS);
  zones(SET_BASE_CELL, SET_BASE_BOX);
  g_zone_colour = kept;
}

void draw_cell_content(i32 cell, const u8* grid, const u8* marks) {
  if (cell < 0 || cell >= NCELLS || !grid) return;
  // "Hide Candidates" leaves the placed digits, for solving by hand; the
  // candidate editor draws through draw_cell and keeps its candidates.
  if ((g_view_flags & VF_HIDE_CANDS) && !placed_digit(grid, cell)) return;
  draw_cell_body(cell, grid, marks, CAND_INK);
}

void draw_tile(i32 col, i32 row, u32 colour, i32 kind) {
  const i32 x0 = cell_x(col) + 1, y0 = cell_y(row) + 1;
  const i32 x1 = x0 + cell_px() - 2, y1 = y0 + cell_px() - 2;
  fill_rect(x0, y0, x1, y1, colour);
  const u32 lit = kind ? TILE_DARK : TILE_LIGHT, shadow = kind ? TILE_LIGHT : TILE_DARK;
  draw_line(g_draw_target, x0, y0, x1, y0, g_draw_width, lit);
  draw_line(g_draw_target, x0, y0, x0, y1, g_draw_width, lit);
  draw_line(g_draw_target, x0, y1, x1, y1, g_draw_width, shadow);
  draw_line(g_draw_target, x1, y0, x1, y1, g_draw_width, shadow);
}

void draw_candidate_box(i32 col, i32 row, i32 digit, u32 colour) {
  if (digit < 0 || digit > 8) return;
  i32 cx, cy;
  cand_target_centre(col, row, digit, &cx, &cy);
  fill_rect(cx - 6, cy - 6, cx + 6, cy + 6, colour);
  draw_rect(cx - 6, cy - 6, cx + 6, cy + 6, TILE_LIGHT);
}

void draw_candidate_frame(i32 col, i32 row, i32 digit) {
  if (digit < 0 || digit > 8) return;
  i32 cx, cy;
  cand_target_centre(col, row, digit, &cx, &cy);
  draw_rect(cx - 7, cy - 7, cx + 7, cy + 7, CAND_FRAME_COLOUR);
  if (unit() != 14) draw_rect(cx - 8, cy - 8, cx + 8, cy + 8, CAND_FRAME_COLOUR);
}

void draw_candidate_extras(i32 col, i32 row, i32 digit) {
  if (digit < 0 || digit > 8 || col < 0 || col > 8 || row < 0 || row > 8) return;
  const u8 g = g_grid[cand_index(row, col, digit)];
  i32 cx, cy;
  cand_target_centre(col, row, digit, &cx, &cy);
  if (g & GB_CHAIN) {
    draw_char('<', cx - 11, cy - 4, BLACK_INK, COLOUR_CLEAR, 0);
    draw_char('>', cx + 5, cy - 4, BLACK_INK, COLOUR_CLEAR, 0);
  }
  if ((g & GB_AUR_CORNER) && (g_logic_opts & LOPT_APPLY_AURS))
    draw_line(g_draw_target, cx - 4, cy + 7, cx + 4, cy + 7, g_draw_width, AUR_BAR_COLOUR);
}

void result_marks_to_picture() {
  for (int c = 0; c < NCANDS; ++c) {
    u8 m = g_logic_results[c];
    if (m & 0x04) g_picture_marks[c] = 4;
    else if (m & 0x02) g_picture_marks[c] = 3;
    else if (m & 0x01) g_picture_marks[c] = 5;
  }
}

void draw_logic_picture() {
  const bool print = (g_options & OPT_PRINT_COLOURS) || g_export_active;
  if (print) print_colours(1);
  const bool have_path = g_npaths > 0 && g_cur_path < static_cast<u32>(g_npaths);

  // 1. The marks: the logic's results when asked for, and the candidates of
  // the path's truths (marked here for this picture only).
  if ((g_view_flags & VF_RESULT_MARKS) || g_picture_shows_results) result_marks_to_picture();
  static u8 marks[NCANDS];
  std::memcpy(marks, g_picture_marks, sizeof marks);
  if (have_path) {
    const u8* truths = path_truth_bitmap(g_cur_path);
    for (i32 s = 0; s < NSETS; ++s)
      if (s != VSET_ELIM && bm_test(truths, static_cast<u32>(s))) mark_set_members(marks, s, PM_TRUE_CAND);
  }
  for (i32 c = 0; c < NCANDS; ++c)
    if ((g_grid[c] & (GB_PATH | GB_PRESENT)) == (GB_PATH | GB_PRESENT)) marks[c] |= PM_TRUE_CAND;

  // 2. The cells in their colours, and the marked cells as raised tiles.
  // Every colour a cell can hold has a palette entry, the clash included.
  static_assert(COLOUR_CLASH < NCELL_COLOURS);
  const bool colours = (g_view_flags & VF_CELL_COLOURS) && !(g_view_flags & VF_HIDE_CANDS);
  for (i32 cell = 0; cell < NCELLS; ++cell) {
    const i32 row = cell / 9, col = cell % 9;
    u32 colour = static_cast<u32>(box_colour(row, col));
    const u32 index = g_cell_colours[cell] & 0x0F;
    if (colours && index >= 1 && index < static_cast<u32>(NCELL_COLOURS)) {
      // Opaque on the cube's face: the tint's own low blue bits would make
      // some colours see-through there.
      colour = (g_cell_tint[index] & ~MATERIAL_BITS) | MATERIAL_OPAQUE;
      fill_cell(col, row, colour);
    }
    if (g_cell_marks[cell]) draw_tile(col, row, colour_blend(colour, 0x0000FF, 180), 0);
  }

  // 3. The zones of the path's truths and links.
  if (have_path) {
    const u8* truths = path_truth_bitmap(g_cur_path);
    const u8* links = path_link_bitmap(g_cur_path);
    const u32 kept = g_zone_colour;
    for (i32 s = 0; s < NREALSETS; ++s) {
      if (bm_test(truths, static_cast<u32>(s))) g_zone_colour = TRUTH_ZONE_COLOUR;
      else if (bm_test(links, static_cast<u32>(s))) g_zone_colour = LINK_ZONE_COLOUR;
      else continue;
      draw_set_zone(s);
    }
    g_zone_colour = kept;
  }

  // 4. Digits and candidates with their markers; the digit filter.
  for (i32 cell = 0; cell < NCELLS; ++cell) draw_cell_content(cell, g_grid, marks);
  draw_filter_marks();

  // 5. The candidate selections: the first as filled boxes, the second as frames.
  for (u32 k = 0; k < 2; ++k) {
    const u32 count = g_sel_count[k] < MAX_EDIT_CANDS ? g_sel_count[k] : MAX_EDIT_CANDS;
    for (u32 i = 0; i < count; ++i) {
      const u32 cand = g_sel_list[k][i];
      if (cand >= static_cast<u32>(NCANDS)) continue;
      const i32 c = static_cast<i32>(cand);
      if (k == 0) {
        draw_candidate_box(cand_col(c), cand_row(c), cand_digit(c), SEL_FIRST_COLOUR);
        i32 cx, cy;
        cand_target_centre(cand_col(c), cand_row(c), cand_digit(c), &cx, &cy);
        draw_centred_char(static_cast<u32>('1' + cand_digit(c)), cx, cy, BLACK_INK, cand_font());
      } else {
        draw_candidate_frame(cand_col(c), cand_row(c), cand_digit(c));
      }
    }
  }

  // 6. The zones that the layers flagged.
  draw_flagged_zones();
  if (print) print_colours(0);
}
