/*
 * Swaps grid rows and columns between the cursor cell and a given start cell. Both swaps are
 * folded into one cell map, which is applied in a single step. At the end of a drag the same morph
 * runs first, and only if something moved are the step list transformed and, where needed, the
 * history reset.
 */
#include "logic/morph.h"

#include "logic/grid_transform.h"
#include "logic/transforms.h"

#include "model/cursor.h"
#include "model/path_words.h"
#include "model/undo.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <cstdio>
#include <cstring>

namespace {

bool valid_line(i32 v) { return v >= 0 && v < 9; }

// Where each line goes: a swap of two lines of one band, else of their
// whole bands, each line keeping its place within its band.
void line_swap(u8* to, int a, int b) {
  for (int i = 0; i < 9; ++i) to[i] = static_cast<u8>(i);
  // b is not checked here: the caller passes b equal to a unless both lines are valid, so an
  // invalid line leaves the identity map.
  if (!valid_line(a) || a == b) return;
  if (a / 3 == b / 3) {
    to[a] = static_cast<u8>(b);
    to[b] = static_cast<u8>(a);
    return;
  }
  for (int k = 0; k < 3; ++k) {
    to[a / 3 * 3 + k] = static_cast<u8>(b / 3 * 3 + k);
    to[b / 3 * 3 + k] = static_cast<u8>(a / 3 * 3 + k);
  }
}

}  // namespace

i32 morph_rows_cols(i32 from_row, i32 from_col, i32 log) {
  const i32 r1 = static_cast<i32>(g_cur_row), r2 = from_row;
  const i32 c1 = static_cast<i32>(g_cur_col), c2 = from_col;
  const bool rows = valid_line(r1) && valid_line(r2) && r1 != r2;
  const bool cols = valid_line(c1) && valid_line(c2) && c1 != c2;
  // One map for both swaps, so the set map describes the whole morph.
  u8 row_to[9], col_to[9], dest[NCELLS];
  line_swap(row_to, r1, rows ? r2 : r1);
  line_swap(col_to, c1, cols ? c2 : c1);
  // dest[c] is where cell c goes: with rows 0 and 1 swapped, cell 3 goes to 12.
  for (int c = 0; c < NCELLS; ++c) dest[c] = static_cast<u8>(row_to[c / 9] * 9 + col_to[c % 9]);
  if (rows || cols) apply_cell_map(dest);
  if (log && (g_logic_opts & LOPT_LOG_EDITS) && (rows || cols)) {
    char line[64] = "Morph ";
    if (rows) std::snprintf(line + std::strlen(line), sizeof line - std::strlen(line), "(r%d,r%d) ", r1 + 1, r2 + 1);
    if (cols) std::snprintf(line + std::strlen(line), sizeof line - std::strlen(line), "(c%d,c%d) ", c1 + 1, c2 + 1);
    std::strcat(line, "\n");
    log_msg(line, LOG_TRACE);
  }
  return rows || cols ? 1 : 0;
}

i32 morph_logic(i32 from_row, i32 from_col) {
  g_grid_only = 0;
  const i32 moved = morph_rows_cols(from_row, from_col, 1);
  if (!moved) return 0;
  const bool steps = g_solver_win_open.load() != 0;
  if (steps) step_list_transform(0, from_row, from_col);
  if (g_npaths >= 2 || steps) history_reset(1);
  return moved;
}
