#include "model/grid_edits.h"

#include "model/compact.h"
#include "model/cursor.h"
#include "model/grid.h"
#include "model/model_services.h"
#include "model/path_words.h"
#include "model/puzzle_settings.h"
#include "model/settings.h"
#include "model/undo.h"
#include "platform/engine_commands.h"
#include "platform/window_services.h"
#include "platform/words.h"

namespace {

int cursor_cand() { return cand_index(static_cast<int>(g_cur_row), static_cast<int>(g_cur_col), static_cast<int>(g_cur_digit)); }

bool cursor_in_grid() { return g_cur_row < 9 && g_cur_col < 9 && g_cur_digit < 9; }

bool cursor_present() { return cursor_in_grid() && cand_present(cursor_cand()); }

// The candidate editor's mode: while it is on and the 3-D view is off,
// most edits leave the grid alone.
bool cand_edit_mode() { return (g_view_flags & VF_HIDE_CANDS) != 0; }

// The candidate editor owns the flat grid: the edits wait until it is left
// or the 3-D view is shown.
bool edits_blocked() { return cand_edit_mode() && !g_view_3d.load(); }

void push() { history_push(1, 1); }
void request_analysis() { g_engine_cmd.store(CMD_ANALYSE); }

// True when checking is on and the solution says digit d (0-based) belongs
// to cell (equal) or does not (!equal).
bool solution_says(int cand, bool equal) {
  if (g_solution_known != 1 || !(g_options & OPT_CHECK_ERRORS)) return false;
  return (g_solution[cand_cell(cand)] == cand_digit(cand) + 1) == equal;
}

void remove_cand(int cand) { g_grid[cand] = g_cand_hilite[cand] = g_cand_marks[cand] = 0; }

}  // namespace

void assign_digit() {
  if (!cursor_present()) {
    if (cand_edit_mode()) log_msg("Impossible Digit\n", LOG_FAULT);
    return;
  }
  const int cand = cursor_cand();
  push();
  g_grid[cand] = GB_PLACED;
  g_model_services.drop_cand_sets(static_cast<u32>(cand));
  g_redraw.store(1);
  request_analysis();
  log_printf(LOG_TRACE, "Assign r%dc%d=%d\n", cand_row(cand) + 1, cand_col(cand) + 1, cand_digit(cand) + 1);
  if (solution_says(cand, false)) log_msg("Wrong Digit...\n", LOG_FAULT);
}

// Writing 2 over a placed digit would break the cell, and the change is an
// edit like any other: it acts only on an absent candidate, in the candidate
// editor too, and can be undone.
void restore_candidate() {
  if (!cursor_in_grid()) return;
  const int cand = cursor_cand();
  if (g_grid[cand] & (GB_PLACED | GB_PRESENT)) return;
  push();
  g_grid[cand] = GB_PRESENT;
  request_analysis();
}

void clear_candidate(i32 mode) {
  if (edits_blocked() || !cursor_present()) return;
  const int cand = cursor_cand();
  if (mode == 1) {
    g_grid[cand] ^= GB_CHAIN;
    g_redraw.store(1);
    return;
  }
  push();
  remove_cand(cand);
  request_analysis();
  log_printf(LOG_RESULT, "Clear Candidate %dr%dc%d\n", cand_digit(cand) + 1, cand_row(cand) + 1, cand_col(cand) + 1);
  if (solution_says(cand, true)) log_msg("Wrong Candidate...\n", LOG_FAULT);
}

void apply_candidate_marks(i32 mode) {
  if (edits_blocked()) return;
  if (mode == 9) {
    g_model_services.clear_cand_selection();
    for (u8& m : g_cand_marks) m = 0;
  } else {
    for (int cand = 0; cand < NCANDS; ++cand) {
      if (!g_cand_marks[cand]) continue;
      if (mode) toggle_cand_mark(static_cast<u32>(cand), mode);
      g_cand_marks[cand] = 0;
    }
  }
  request_analysis();
}

// Every mode that changes what the undo ring keeps pushes first; only the
// chain mark (mode 1) lies outside the saved state.
void edit_marked_candidates(i32 mode) {
  if (edits_blocked() || !cursor_present()) return;
  if (mode != 1) push();
  for (int cand = 0; cand < NCANDS; ++cand) {
    if (!g_cand_marks[cand]) continue;
    if (mode == 1) g_grid[cand] ^= GB_CHAIN;
    else if (mode == 2) g_grid[cand] ^= GB_AUR_CORNER;
    else remove_cand(cand);
  }
  if (mode != 1) request_analysis();
}

void edit_virtual_set(i32 mode) {
  if (!cursor_present() || (!g_view_3d.load() && cand_edit_mode())) return;
  push();
  const auto clear_bit = [](u8 bit) {
    for (u8& b : g_grid) b = static_cast<u8>(b & ~bit);
  };
  switch (mode) {
    case 0: g_grid[cursor_cand()] ^= GB_VSET; break;
    case 1:
      clear_bit(GB_VSET);
      for (int cand = 0; cand < NCANDS; ++cand)
        if (g_cand_marks[cand]) {
          g_grid[cand] |= GB_VSET;
          g_cand_marks[cand] = 0;
        }
      break;
    case 2: clear_bit(GB_VSET); break;
    case 3: clear_bit(GB_AUR_CORNER); break;
    default: break;
  }
  request_analysis();
}

// Counting alone leaves the grid and the undo history as they are, but
// asks for an analysis just as the removal does; a caller that only wants
// the count puts the command word back itself (the context menu does).
i32 remove_eliminations(i32 do_remove) {
  constexpr u8 ELIMINATED = 0x03;
  if (!cursor_present() || !(g_logic_results[cursor_cand()] & ELIMINATED)) return 0;
  i32 count = 0;
  for (int cand = 0; cand < NCANDS; ++cand)
    if (cand_present(cand) && (g_logic_results[cand] & ELIMINATED)) ++count;
  if (do_remove) {
    push();
    for (int cand = 0; cand < NCANDS; ++cand)
      if (cand_present(cand) && (g_logic_results[cand] & ELIMINATED)) remove_cand(cand);
  }
  request_analysis();
  return count;
}
