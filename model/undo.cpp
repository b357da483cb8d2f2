// The undo ring and the step list.
#include "model/undo.h"

#include "model/cursor.h"
#include "model/grid.h"
#include "model/model_services.h"
#include "model/path_words.h"
#include "model/puzzle_buffer.h"
#include "model/row_numbers.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <cstring>

u32 g_undo_depth;
u32 g_saved_undo_depth;
u32 g_undo_span;
u32 g_undo_current, g_undo_oldest, g_undo_newest;
u32 g_undo_enabled, g_redo_enabled;

u32 g_step;
u32 g_step_count;
u32 g_step_last;
u32 g_solver_step_shown;
i32 g_step_listed = -1;
u8 g_solver_state[SOLVER_STATE_BYTES];

namespace {

constexpr u32 RING_MASK = UNDO_SLOTS - 1;

// The logic that goes with a saved state.
struct path_state {
  u32 path;  // which path it was
  u32 flags;
  u8 sets[SET_PAIR_BYTES];
  u16 nnodes;
  u16 nodes[NODE_PATH_MAX];
};

struct undo_slot {
  u8 grid[NCANDS];
  u8 cell_errors[NCELLS];
  u8 solution[NCELLS];
  u8 colours[NCELLS];
  path_state logic;
  u32 cursor;
  // The givens travel with the grid: a transpose or morph moves them, and an
  // undo that put the grid back without them would pair the grid with
  // another puzzle's givens.
  u32 orig_rows[9];
  // A paste or a make replaces the puzzle without a load: an undo across it
  // gives back the entry it replaced, title and resave with it.
  grid_identity who;
};

struct step_slot {
  u8 grid[NCANDS];
  u8 solver_state[SOLVER_STATE_BYTES];
  path_state logic;
  u8 written;
};

undo_slot g_undo[UNDO_SLOTS];
step_slot g_steps[STEP_SLOTS];
u8 g_step_copy[SET_PAIR_BYTES];  // one step's path sets for comparison
bool g_step_full_said;           // the full list was reported since the last reset
u32 g_last_save_path;
u32 g_last_save_current, g_last_save_oldest, g_last_save_newest;
// The redo state that the last push wrote over, for history_take_back.
undo_slot g_overwritten;
bool g_overwrote_redo;

bool cur_path_valid() { return g_npaths > 0 && g_cur_path < static_cast<u32>(g_npaths); }

// The current path's sets: its pair in the pool, or the current bitmaps
// while there is no path.
const u8* live_truths() { return cur_path_valid() ? path_truth_bitmap(g_cur_path) : g_sets; }
const u8* live_links() { return cur_path_valid() ? path_link_bitmap(g_cur_path) : g_lets; }

void live_sets(u8* out) {
  std::memcpy(out, live_truths(), SET_BITMAP_BYTES);
  std::memcpy(out + SET_BITMAP_BYTES, live_links(), SET_BITMAP_BYTES);
}

void save_logic(path_state& s) {
  s.path = g_cur_path;
  live_sets(s.sets);
  if (cur_path_valid()) {
    const logic_path& p = g_paths[g_cur_path];
    s.flags = p.flags;
    s.nnodes = p.nnodes < NODE_PATH_MAX ? p.nnodes : static_cast<u16>(NODE_PATH_MAX);
    std::memcpy(s.nodes, p.nodes, s.nnodes * sizeof(u16));
  } else {
    s.flags = 0;
    s.nnodes = 0;
  }
}

// Restores the logic into the path it was saved from when that path still
// exists, else into the current one, else into the current bitmaps.
void restore_logic(const path_state& s) {
  u32 target = g_cur_path;
  if (g_npaths > 0 && s.path < static_cast<u32>(g_npaths)) target = s.path;
  if (g_npaths > 0 && target < static_cast<u32>(g_npaths)) {
    g_cur_path = target;
    logic_path& p = g_paths[target];
    p.flags = s.flags;
    p.nnodes = s.nnodes;
    std::memcpy(p.nodes, s.nodes, s.nnodes * sizeof(u16));
    g_sets = path_truth_bitmap(target);
    g_lets = path_link_bitmap(target);
    g_cur_cand_mask = p.cand_mask;
  }
  std::memcpy(g_sets, s.sets, SET_BITMAP_BYTES);
  std::memcpy(g_lets, s.sets + SET_BITMAP_BYTES, SET_BITMAP_BYTES);
  if (g_npaths > 0 && g_cur_path < static_cast<u32>(g_npaths)) g_model_services.path_mask_from_grid(g_cur_path);
}

u32 packed_cursor() {
  return (g_cur_row & 0xF) << 28 | (g_cur_col & 0xF) << 24 | (g_cur_digit & 0xF) << 20 |
         (g_grid_state.load() & 0xFFFFF);
}

// The cell colours count too: they change without a save of their own, so
// a save that skipped them would lose them to the next undo.
bool same_as_slot(u32 slot) {
  const undo_slot& u = g_undo[slot & RING_MASK];
  for (int c = 0; c < NCANDS; ++c)
    if ((g_grid[c] ^ u.grid[c]) & GB_STATE_MASK) return false;
  if (std::memcmp(g_cell_colours, u.colours, NCELLS) != 0) return false;
  u8 sets[SET_PAIR_BYTES];
  live_sets(sets);
  return std::memcmp(sets, u.logic.sets, SET_PAIR_BYTES) == 0;
}

void restore_slot(u32 slot) {
  const undo_slot& u = g_undo[slot & RING_MASK];
  std::memcpy(g_solution, u.solution, NCELLS);
  std::memcpy(g_cell_colours, u.colours, NCELLS);
  std::memcpy(g_cell_errors, u.cell_errors, NCELLS);
  std::memcpy(g_grid, u.grid, NCANDS);
  std::memcpy(g_orig_rows, u.orig_rows, sizeof g_orig_rows);
  restore_logic(u.logic);
  grid_identity live;
  identity_of_grid(&live);
  if (!same_identity(live, u.who)) tie_grid_to(u.who);
}

void update_counts() {
  g_undo_depth = (g_undo_current - g_undo_oldest) & RING_MASK;
  g_undo_span = (g_undo_newest - g_undo_oldest) & RING_MASK;
}

void set_undo_button(u32 on) {
  g_undo_enabled = on;
  enable_undo(on);
}

void set_redo_button(u32 on) {
  g_redo_enabled = on;
  enable_redo(on);
}

bool steps_active() { return g_solver_win_open.load() != 0; }

u32 bounded_step(u32 n) { return n < STEP_SLOTS ? n : STEP_SLOTS - 1; }

void save_step_slot(u32 n) {
  step_slot& s = g_steps[bounded_step(n)];
  std::memcpy(s.grid, g_grid, NCANDS);
  std::memcpy(s.solver_state, g_solver_state, SOLVER_STATE_BYTES);
  save_logic(s.logic);
  s.written = 1;
}

// Makes path 0 the only path and the current one.
logic_path& single_path() {
  g_model_services.open_path_record(0, false);
  g_cur_path = 0;
  g_npaths = 1;
  g_sets = path_truth_bitmap(0);
  g_lets = path_link_bitmap(0);
  g_cur_cand_mask = g_paths[0].cand_mask;
  return g_paths[0];
}

void show_step() {
  g_solver_step_shown = g_step;
  g_step_last = g_step_count;
}

}  // namespace

// ---- Undo ring ----------------------------------------------------------------

void history_push(i32 update_buttons, u32 push) {
  if (push && g_undo_current != g_undo_oldest && same_as_slot(g_undo_current - 1)) return;
  g_last_save_path = g_cur_path;
  g_last_save_current = g_undo_current;
  g_last_save_oldest = g_undo_oldest;
  g_last_save_newest = g_undo_newest;
  undo_slot& u = g_undo[g_undo_current & RING_MASK];
  g_overwrote_redo = push && g_undo_current != g_undo_newest;
  if (g_overwrote_redo) g_overwritten = u;
  std::memcpy(u.grid, g_grid, NCANDS);
  std::memcpy(u.cell_errors, g_cell_errors, NCELLS);
  std::memcpy(u.solution, g_solution, NCELLS);
  std::memcpy(u.colours, g_cell_colours, NCELLS);
  std::memcpy(u.orig_rows, g_orig_rows, sizeof g_orig_rows);
  identity_of_grid(&u.who);
  save_logic(u.logic);
  u.cursor = packed_cursor();
  if (push) {
    g_undo_current = (g_undo_current + 1) & RING_MASK;
    if (g_undo_current == g_undo_oldest) g_undo_oldest = (g_undo_oldest + 1) & RING_MASK;
    g_undo_newest = g_undo_current;
  }
  if (update_buttons) {
    set_redo_button(0);
    set_undo_button(1);
  }
  update_counts();
}

void history_restore(u32 update_buttons, u32 step_back) {
  if (g_undo_current == g_undo_oldest) return;
  if (step_back) g_undo_current = (g_undo_current - 1) & RING_MASK;
  restore_slot(g_undo_current);
  if (update_buttons) {
    set_redo_button(1);
    if (g_undo_current == g_undo_oldest) set_undo_button(0);
  }
  update_counts();
}

void history_back() {
  if (g_undo_current == g_undo_oldest) return;
  if (g_undo_current == g_undo_newest) history_push(1, 0);
  history_restore(1, 1);
}

void history_forward() {
  if (g_undo_current == g_undo_newest) return;
  g_undo_current = (g_undo_current + 1) & RING_MASK;
  history_restore(1, 0);
  if (g_undo_current == g_undo_newest) set_redo_button(0);
  set_undo_button(1);
}

void history_drop_last() {
  g_undo_current = g_last_save_current;
  g_undo_oldest = g_last_save_oldest;
  g_undo_newest = g_last_save_newest;
  set_redo_button(g_undo_current != g_undo_newest);
  set_undo_button(g_undo_current != g_undo_oldest);
  update_counts();
}

void history_take_back(u32 pushed) {
  if (g_undo_current == g_undo_oldest) return;
  restore_slot(g_undo_current - 1);
  if (!pushed) return;
  if (g_overwrote_redo) g_undo[g_last_save_current & RING_MASK] = g_overwritten;
  g_overwrote_redo = false;
  history_drop_last();
}

void history_reset(u32 update_buttons) {
  g_undo_current = g_undo_oldest = g_undo_newest = 0;
  g_last_save_current = g_last_save_oldest = g_last_save_newest = 0;
  g_undo_depth = g_undo_span = g_saved_undo_depth = 0;
  if (update_buttons) {
    set_undo_button(0);
    set_redo_button(0);
  }
}

void history_retie(const grid_identity& from) {
  grid_identity now;
  identity_of_grid(&now);
  for (undo_slot& u : g_undo)
    if (same_identity(u.who, from)) u.who = now;
}

u32 history_same() {
  if (g_undo_current == g_undo_oldest) return 0;
  return same_as_slot(g_undo_current - 1) ? 1 : 0;
}

u32 load_original() {
  const u32 before = g_undo_current;
  history_push(1, 1);
  const bool pushed = g_undo_current != before;
  row_numbers_to_grid();
  g_solution_known = 1;
  g_model_services.scan_singles(0);
  const i32 solutions = g_model_services.backtrack_solve(3, 0);
  if (solutions == 1) {
    log_msg("Original Puzzle Loaded\n", LOG_RESULT);
    g_solution_known = 1;
    return 1;
  }
  log_msg("No valid stored puzzle\n", LOG_RESULT);
  // The push may have been skipped as equal to the newest slot; then that
  // slot holds the state to return to, and no level is spent.
  if (pushed) history_restore(1, 1);
  else if (g_undo_current != g_undo_oldest) restore_slot(g_undo_current - 1);
  return 0;
}

// ---- Step list ------------------------------------------------------------------

u32 step_save(u32 advance) {
  if (!steps_active()) return 0;
  g_step = bounded_step(g_step);
  save_step_slot(g_step);
  if (advance) {
    if (g_step + 1 < STEP_SLOTS) {
      ++g_step;
      g_step_count = g_step;
    } else if (!g_step_full_said) {
      g_step_full_said = true;
      log_msg("step list full\n", LOG_FAULT);
    }
  }
  show_step();
  return g_step_count;
}

u32 step_load(u32 back) {
  if (back) {
    if (g_step == 0) return 0;
    --g_step;
  }
  g_step = bounded_step(g_step);
  const step_slot& s = g_steps[g_step];
  if (!s.written) return 0;
  logic_path& p = single_path();
  std::memcpy(g_solver_state, s.solver_state, SOLVER_STATE_BYTES);
  std::memcpy(g_grid, s.grid, NCANDS);
  std::memcpy(g_sets, s.logic.sets, SET_BITMAP_BYTES);
  std::memcpy(g_lets, s.logic.sets + SET_BITMAP_BYTES, SET_BITMAP_BYTES);
  p.nnodes = s.logic.nnodes;
  std::memcpy(p.nodes, s.logic.nodes, s.logic.nnodes * sizeof(u16));
  p.flags = s.logic.flags;
  g_model_services.path_mask_from_grid(0);
  show_step();
  return 1;
}

void step_goto(i32 step) {
  if (step >= 0 && static_cast<u32>(step) < g_step_last) {
    g_step = static_cast<u32>(step);
    step_load(0);
    return;
  }
  g_step = bounded_step(g_step_count);
  const step_slot& s = g_steps[g_step_count == 0 ? 0 : g_step];
  if (s.written) {
    logic_path& p = single_path();
    std::memcpy(g_grid, s.grid, NCANDS);
    std::memset(g_sets, 0, SET_BITMAP_BYTES);
    std::memset(g_lets, 0, SET_BITMAP_BYTES);
    std::memset(g_solver_state, 0, SOLVER_STATE_BYTES);
    p.nnodes = s.logic.nnodes;
    std::memcpy(p.nodes, s.logic.nodes, s.logic.nnodes * sizeof(u16));
    p.ntruths = 0;
    p.flags = s.logic.flags;
    g_model_services.path_mask_from_grid(0);
  }
  show_step();
  draw_solver_status(1, 0);
}

void step_store_current() {
  if (steps_active() && g_step != 0 && g_step == g_step_count) save_step_slot(g_step);
  if (steps_active() && g_step != 0) step_load(1);
}

void step_next() {
  if (!steps_active() || g_step == g_step_count || g_step + 1 >= STEP_SLOTS) return;
  ++g_step;
  step_load(0);
}

void step_reset(u32 v) {
  g_step_full_said = false;
  g_step = g_step_count = g_step_last = g_solver_step_shown = bounded_step(v);
}

u32 step_set_flags(u32 v) {
  if (!steps_active()) return 0;
  g_steps[bounded_step(g_step)].logic.flags = v;
  return 1;
}

const u8* step_state_at(u32 step) {
  if (step >= STEP_SLOTS || !g_steps[step].written) return nullptr;
  return g_steps[step].solver_state;
}

const u8* step_sets_at(u32 step) {
  if (step >= STEP_SLOTS || !g_steps[step].written) return nullptr;
  return g_steps[step].logic.sets;
}

void step_path_copy() { std::memcpy(g_step_copy, g_steps[bounded_step(g_step)].logic.sets, SET_PAIR_BYTES); }

namespace {
u32 sets_equal(const u8* other, u32 n) {
  if (n > 2) n = 2;
  u8 sets[SET_PAIR_BYTES];
  live_sets(sets);
  return std::memcmp(sets, other, n * SET_BITMAP_BYTES) == 0 ? 1 : 0;
}
}  // namespace

u32 step_path_same(u32 n) { return sets_equal(g_steps[bounded_step(g_solver_step_shown)].logic.sets, n); }

u32 step_path_same_copy(u32 n) { return sets_equal(g_step_copy, n); }

void nop() {}
