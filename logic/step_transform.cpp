// Carrying the step list through a transform. Each step slot holds a grid
// and one path; the slots are reached only by loading them into the live
// state, so the live state (grid, every path, the step position) is kept
// aside and put back whole afterwards.
#include "logic/grid_transform.h"
#include "logic/morph.h"
#include "logic/path_keep.h"
#include "logic/paths.h"
#include "logic/transforms.h"
#include "logic/transpose.h"

#include "model/path_words.h"
#include "model/undo.h"
#include "platform/words.h"

#include <cstring>

namespace {

// Beside the paths (logic/path_keep): the grid, the solver's block and the
// step position.
struct live_state {
  u8 grid[NCANDS];
  u8 solver_state[SOLVER_STATE_BYTES];
  u32 step, step_count, step_last, step_shown;
};

live_state g_kept;

void keep_live() {
  live_state& k = g_kept;
  std::memcpy(k.grid, g_grid, NCANDS);
  std::memcpy(k.solver_state, g_solver_state, SOLVER_STATE_BYTES);
  k.step = g_step, k.step_count = g_step_count, k.step_last = g_step_last, k.step_shown = g_solver_step_shown;
  keep_paths();
}

void restore_live() {
  const live_state& k = g_kept;
  std::memcpy(g_grid, k.grid, NCANDS);
  std::memcpy(g_solver_state, k.solver_state, SOLVER_STATE_BYTES);
  g_step = k.step, g_step_count = k.step_count, g_step_last = k.step_last, g_solver_step_shown = k.step_shown;
  put_back_paths();
}

}  // namespace

void step_list_transform(i32 mode, i32 from_row, i32 from_col) {
  if (g_solver_win_open.load() == 0 || g_step_count == 0) return;
  keep_live();
  g_grid_only = 1;
  const u32 last = g_step_count < STEP_SLOTS ? g_step_count : STEP_SLOTS - 1;
  for (u32 i = 0; i <= last; ++i) {
    g_step = i;
    if (!step_load(0)) continue;  // a slot never written has nothing to move
    if (mode == 1) transpose_candidates();
    else morph_rows_cols(from_row, from_col, 0);
    g_paths[0].flags &= ~static_cast<u32>(PF_NODE_PATH);
    step_save(0);
  }
  g_grid_only = 0;
  restore_live();
}
