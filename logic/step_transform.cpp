// Carrying the step list through a transform. Each step slot holds a grid
// and one path; the slots are reached only by loading them into the live
// state, so the live state (grid, every path, the step position) is kept
// aside and put back whole afterwards.
#include "logic/grid_transform.h"
#include "logic/morph.h"
#include "logic/paths.h"
#include "logic/transforms.h"
#include "logic/transpose.h"

#include "model/path_words.h"
#include "model/undo.h"
#include "platform/words.h"

#include <cstring>

namespace {

struct live_state {
  u8 grid[NCANDS];
  u8 solver_state[SOLVER_STATE_BYTES];
  i32 npaths;
  u32 cur_path;
  u32 pool_used;
  u8* sets;
  u8* lets;
  u32* cand_mask;
  u32 step, step_count, step_last, step_shown;
  logic_path paths[PATH_RECORDS];
  u8 pool[sizeof g_path_bitmaps];
  u8 scratch[SET_PAIR_BYTES];
  i16 truths[LIST_AREA_ENTRIES];
  i16 links[LIST_AREA_ENTRIES];
};

live_state g_kept;

void keep_live() {
  live_state& k = g_kept;
  std::memcpy(k.grid, g_grid, NCANDS);
  std::memcpy(k.solver_state, g_solver_state, SOLVER_STATE_BYTES);
  k.npaths = g_npaths;
  k.cur_path = g_cur_path;
  k.pool_used = g_path_pool_used;
  k.sets = g_sets;
  k.lets = g_lets;
  k.cand_mask = g_cur_cand_mask;
  k.step = g_step, k.step_count = g_step_count, k.step_last = g_step_last, k.step_shown = g_solver_step_shown;
  std::memcpy(k.paths, g_paths, sizeof g_paths);
  std::memcpy(k.pool, g_path_bitmaps, sizeof g_path_bitmaps);
  std::memcpy(k.scratch, g_scratch_sets, SET_PAIR_BYTES);
  std::memcpy(k.truths, g_truth_area, sizeof g_truth_area);
  std::memcpy(k.links, g_link_area, sizeof g_link_area);
}

void restore_live() {
  const live_state& k = g_kept;
  std::memcpy(g_grid, k.grid, NCANDS);
  std::memcpy(g_solver_state, k.solver_state, SOLVER_STATE_BYTES);
  g_npaths = k.npaths;
  g_cur_path = k.cur_path;
  g_path_pool_used = k.pool_used;
  g_sets = k.sets;
  g_lets = k.lets;
  g_cur_cand_mask = k.cand_mask;
  g_step = k.step, g_step_count = k.step_count, g_step_last = k.step_last, g_solver_step_shown = k.step_shown;
  std::memcpy(g_paths, k.paths, sizeof g_paths);
  std::memcpy(g_path_bitmaps, k.pool, sizeof g_path_bitmaps);
  std::memcpy(g_scratch_sets, k.scratch, SET_PAIR_BYTES);
  std::memcpy(g_truth_area, k.truths, sizeof g_truth_area);
  std::memcpy(g_link_area, k.links, sizeof g_link_area);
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
