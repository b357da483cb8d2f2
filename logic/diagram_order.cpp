// The saved row and column order of the interconnect diagram, kept in the
// puzzle's settings block.
#include "logic/diagram_order.h"

#include "logic/diagram.h"
#include "model/puzzle_settings.h"
#include "platform/window_services.h"

#include <cstring>
#include <utility>

namespace {
constexpr u32 SAVED_STATE = 3;

// The spare row after the last one is the exchange buffer.
void swap_rows(i32 a, i32 b) {
  const i32 spare = g_diagram_nrows;
  std::swap(g_diagram_rows[a], g_diagram_rows[b]);
  std::memcpy(g_diagram_cells[spare], g_diagram_cells[a], sizeof g_diagram_cells[0]);
  std::memcpy(g_diagram_cells[a], g_diagram_cells[b], sizeof g_diagram_cells[0]);
  std::memcpy(g_diagram_cells[b], g_diagram_cells[spare], sizeof g_diagram_cells[0]);
  std::memset(g_diagram_cells[spare], 0, sizeof g_diagram_cells[0]);
}

void swap_cols(i32 a, i32 b) {
  std::swap(g_diagram_cols[a], g_diagram_cols[b]);
  for (i32 r = 0; r < g_diagram_nrows; ++r)
    for (i32 e = 0; e < DIAGRAM_CELL_ENTRIES; ++e) std::swap(g_diagram_cells[r][a][e], g_diagram_cells[r][b][e]);
}

// Finds each saved entry among the current ones (from its own place on)
// and, with apply, brings it there.
bool match_list(const u16* saved, u16* current, i32 n, bool apply, void (*swap)(i32, i32)) {
  for (i32 i = 0; i < n; ++i) {
    i32 j = -1;
    for (i32 k = apply ? i : 0; k < n && j < 0; ++k)
      if (current[k] == saved[i]) j = k;
    if (j < 0) return false;
    if (apply && j != i) swap(i, j);
  }
  return true;
}

bool counts_match() {
  return static_cast<u32>(g_diagram_nrows) == g_diagram_saved_rows &&
         static_cast<u32>(g_diagram_ncols) == g_diagram_saved_cols;
}
}  // namespace

u32 save_diagram() {
  if (g_diagram_nrows > static_cast<i32>(DIAGRAM_SAVED_MAX) || g_diagram_ncols > static_cast<i32>(DIAGRAM_SAVED_MAX)) {
    log_msg("Save diagram too big\n", LOG_FAULT);
    return 0;
  }
  g_diagram_saved_rows = static_cast<u32>(g_diagram_nrows);
  g_diagram_saved_cols = static_cast<u32>(g_diagram_ncols);
  std::memset(g_diagram_row_order, 0, sizeof g_diagram_row_order);
  std::memset(g_diagram_col_order, 0, sizeof g_diagram_col_order);
  std::memcpy(g_diagram_row_order, g_diagram_rows, sizeof(u16) * g_diagram_saved_rows);
  std::memcpy(g_diagram_col_order, g_diagram_cols, sizeof(u16) * g_diagram_saved_cols);
  g_diagram_saved = 1;
  g_diagram_saved_state = SAVED_STATE;
  return 1;
}

u32 diagram_match_saved(u32 apply) {
  if (g_diagram_saved_state != SAVED_STATE) return 0;
  if (!counts_match()) {
    if (apply) log_msg("Diagram out of date.\n", LOG_FAULT);
    return 0;
  }
  const i32 nr = g_diagram_nrows, nc = g_diagram_ncols;
  if (!match_list(g_diagram_row_order, g_diagram_rows, nr, apply != 0, swap_rows)) {
    log_msg("Base sets are different.\n", LOG_FAULT);
    return 0;
  }
  if (!match_list(g_diagram_col_order, g_diagram_cols, nc, apply != 0, swap_cols)) {
    log_msg("Cover sets are different.\n", LOG_FAULT);
    return 0;
  }
  if (apply) diagram_mark_spans();
  return 1;
}

// The dry run first, so that a mismatch found half-way changes nothing. A
// changed count is reported here too, since the dry run keeps quiet about it.
void diagram_restore_order() {
  if (g_diagram_saved_state != SAVED_STATE) return;
  if (!counts_match()) {
    log_msg("Diagram out of date.\n", LOG_FAULT);
    return;
  }
  if (diagram_match_saved(0)) diagram_match_saved(1);
}
