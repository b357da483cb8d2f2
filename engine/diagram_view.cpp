#include "engine/diagram_view.h"

#include <cstdio>
#include <cstring>

#include "engine/frame.h"
#include "engine/grid_layers.h"
#include "engine/raster/fonts.h"
#include "engine/raster/pixels.h"
#include "logic/result_marks.h"
#include "model/path_words.h"
#include "model/puzzle_settings.h"
#include "model/set_names.h"
#include "model/view_words.h"
#include "platform/window_services.h"
#include "platform/words.h"

i32 g_diagram_hit_row = -1, g_diagram_hit_col = -1;
u32 g_diagram_frozen;
u16 g_frozen_rows[DIAGRAM_ROWS], g_frozen_cols[DIAGRAM_COLS];
i32 g_frozen_nrows, g_frozen_ncols;
u16 g_frozen_cells[DIAGRAM_ROWS][DIAGRAM_COLS][DIAGRAM_CELL_ENTRIES];

namespace {
constexpr u32 BACKGROUND = 0xF4F4F0, INK = 0x000000, OUTLINE = 0x808080;
constexpr u32 DIAGRAM_ELIM_COLOUR = 0xD04040, ASSIGN_COLOUR = 0x20A020, SHARED_COLOUR = 0x2050C0, SINGLE_COLOUR = 0x606060;
constexpr i32 LABEL_W = 52;  // room for "%s %2d" left of the cells
constexpr i32 FONT = 0;

bool diagram_hidden() {
  return g_diagram_display == 0 || g_diagram_nrows == 0 || (g_view_3d.load() && g_pick_mode.load());
}

u32 cell_colour(u16 entry) {
  const int c = entry - 1;
  if (g_logic_results[c] & 4) return ASSIGN_COLOUR;
  if (g_logic_results[c] & 3) return DIAGRAM_ELIM_COLOUR;
  return diagram_label_is_letter(g_diagram_labels[entry]) ? SHARED_COLOUR : SINGLE_COLOUR;
}

void column_label(u16 entry, char* out, size_t cap) {
  if (entry >= DIAGRAM_CAND_COLUMN) {
    char name[16];
    const int n = cand_name(name, entry - DIAGRAM_CAND_COLUMN, 0, CAND_NAME_SHORT);
    std::snprintf(out, cap, "%.*s", n, name);
  } else {
    std::snprintf(out, cap, "%s", set_name_lower(entry));
  }
}

// The row and column spans, drawn as lines along the cells' edges.
void draw_outline(i32 x0, i32 y0, i32 w, i32 h, u8 f) {
  const i32 x1 = x0 + w - 1, y1 = y0 + h - 1;
  if (f & DOUT_ROW_SPAN) {
    fill_rect(x0, y0, x1, y0, OUTLINE);
    fill_rect(x0, y1, x1, y1, OUTLINE);
  }
  if (f & DOUT_ROW_FIRST) fill_rect(x0, y0, x0, y1, OUTLINE);
  if (f & DOUT_ROW_LAST) fill_rect(x1, y0, x1, y1, OUTLINE);
  if (f & DOUT_COL_SPAN) {
    fill_rect(x0, y0, x0, y1, OUTLINE);
    fill_rect(x1, y0, x1, y1, OUTLINE);
  }
  if (f & DOUT_COL_FIRST) fill_rect(x0, y0, x1, y0, OUTLINE);
  if (f & DOUT_COL_LAST) fill_rect(x0, y1, x1, y1, OUTLINE);
}
bool in_list(const u16* list, u32 n, u16 entry) {
  for (u32 i = 0; i < n && i < DIAGRAM_SAVED_MAX; ++i)
    if (list[i] == entry) return true;
  return false;
}

// Rows and columns that the saved order lacks are labelled in the
// elimination colour, so the user sees what changed since the save. The
// saved tables hold DIAGRAM_SAVED_MAX entries each, so a larger diagram
// cannot be compared; that is said once per build, not on every frame.
u32 last_too_big_build = ~0u;

bool compare_with_saved() {
  if (g_diagram_saved_state != 3) return false;
  if (g_diagram_nrows > static_cast<i32>(DIAGRAM_SAVED_MAX) || g_diagram_ncols > static_cast<i32>(DIAGRAM_SAVED_MAX)) {
    if (last_too_big_build != g_diagram_builds) log_msg("Cmp diagram too big\n", LOG_FAULT);
    last_too_big_build = g_diagram_builds;
    return false;
  }
  return true;
}
}  // namespace

i32 diagram_cell_size() { return g_diagram_display == 2 ? 16 : 8; }

void draw_diagram(i32 x, i32 y) {
  if (g_diagram_nrows == 0) return;
  const i32 s = diagram_cell_size();
  const bool cmp = compare_with_saved();
  char text[24];
  for (i32 r = 0; r < g_diagram_nrows; ++r) {
    std::snprintf(text, sizeof text, "%s %2d", set_name(g_diagram_rows[r]), r + 1);
    const bool changed = cmp && !in_list(g_diagram_row_order, g_diagram_saved_rows, g_diagram_rows[r]);
    draw_string(x - LABEL_W, y + r * s, text, changed ? DIAGRAM_ELIM_COLOUR : INK, COLOUR_CLEAR, FONT);
  }
  for (i32 j = 0; j < g_diagram_ncols; ++j) {
    column_label(g_diagram_cols[j], text, sizeof text);
    const bool changed = cmp && !in_list(g_diagram_col_order, g_diagram_saved_cols, g_diagram_cols[j]);
    draw_string_vertical(x + j * s, y - 28, text, changed ? DIAGRAM_ELIM_COLOUR : INK, COLOUR_CLEAR, FONT);
  }
  for (i32 r = 0; r < g_diagram_nrows; ++r)
    for (i32 j = 0; j < g_diagram_ncols; ++j) {
      const i32 cx = x + j * s, cy = y + r * s;
      draw_outline(cx, cy, s, s, g_diagram_outline[r][j]);
      const u16 e = g_diagram_cells[r][j][0];
      if (!e) continue;
      fill_rect(cx + 1, cy + 1, cx + s - 2, cy + s - 2, cell_colour(e));
      if (s > 8) draw_char(static_cast<u8>(g_diagram_labels[e]), cx + 3, cy + 2, 0xFFFFFF, COLOUR_CLEAR, FONT);
    }
}

void draw_diagram_view() {
  if (diagram_hidden() || g_view_3d.load()) return;
  i32 x0, y0;
  view_window_origin(&x0, &y0);
  // The panel's own bevel is laid out for the small cells; the large
  // diagram gets the background alone.
  const i32 s = diagram_cell_size();
  fill_rect(x0 + DIAGRAM_HEAD_X0 - 4, y0 + DIAGRAM_HEAD_Y0 - 4, x0 + DIAGRAM_X + g_diagram_ncols * s + 2,
            y0 + DIAGRAM_Y + g_diagram_nrows * s + 2, BACKGROUND);
  if (s == 8) draw_diagram_panel(g_diagram_ncols, g_diagram_nrows, x0 + DIAGRAM_HEAD_X0, y0 + DIAGRAM_HEAD_Y0);
  draw_diagram(x0 + DIAGRAM_X, y0 + DIAGRAM_Y);
}

u32 diagram_hit_test(u32, i32 end) {
  if (end) {
    g_diagram_frozen = 0;
    return DHIT_NONE;
  }
  if (g_view_3d.load() && g_pick_mode.load()) return DHIT_NONE;
  const i32 x = word_i32(g_mouse_x) - word_i32(g_blit_x), y = word_i32(g_mouse_y) - word_i32(g_blit_y);
  // The header answers even while the diagram is hidden, so that the
  // display state can be cycled back on.
  if (x >= DIAGRAM_HEAD_X0 && x <= DIAGRAM_HEAD_X1 && y >= DIAGRAM_HEAD_Y0 && y <= DIAGRAM_HEAD_Y1) return DHIT_HEADER;
  g_diagram_hit_row = g_diagram_hit_col = -1;
  if (diagram_hidden()) return DHIT_NONE;
  const i32 s = diagram_cell_size();
  if (x < DIAGRAM_X || y < DIAGRAM_Y) return DHIT_NONE;
  const i32 row = (y - DIAGRAM_Y) / s, col = (x - DIAGRAM_X) / s;
  if (row >= g_diagram_nrows || col >= g_diagram_ncols) return DHIT_NONE;
  g_diagram_hit_row = row;
  g_diagram_hit_col = col;
  std::memcpy(g_frozen_rows, g_diagram_rows, sizeof g_frozen_rows);
  std::memcpy(g_frozen_cols, g_diagram_cols, sizeof g_frozen_cols);
  std::memcpy(g_frozen_cells, g_diagram_cells, sizeof g_frozen_cells);
  g_frozen_nrows = g_diagram_nrows;
  g_frozen_ncols = g_diagram_ncols;
  g_diagram_frozen = 1;
  return DHIT_CELL;
}
