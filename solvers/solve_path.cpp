// The step solver's run: entry, find mode (found paths left in the edit
// buffer, the best current) or solve mode (the step loop), and the end that
// puts the grid back on the displayed step.
#include "solvers/solve_path.h"

#include "logic/methods.h"
#include "logic/path_list.h"
#include "logic/path_score.h"
#include "logic/paths.h"
#include "logic/search_words.h"
#include "model/grid.h"
#include "model/path_words.h"
#include "model/undo.h"
#include "platform/window_services.h"
#include "platform/words.h"
#include "solvers/find_schedule.h"
#include "solvers/perm_memo.h"
#include "solvers/search_driver.h"
#include "solvers/search_pass.h"
#include "solvers/search_params.h"
#include "solvers/search_state.h"
#include "solvers/search_work.h"
#include "solvers/solve_setup.h"
#include "solvers/solve_steps.h"
#include "solvers/solver_view.h"
#include "solvers/step_solver.h"

#include <cctype>

namespace {

constexpr u32 FIND_SORT_MAX = 100;
constexpr i32 AUTO_SIZE_LIMIT = 30;

u32 sort_key(const logic_path& lp) {
  const u32 id = lp.method_id >= 0 && static_cast<u32>(lp.method_id) < METHOD_IDS ? static_cast<u32>(lp.method_id) : METHOD_UNKNOWN;
  const char* name = g_path_names[&lp - g_paths];
  const u32 a = static_cast<u32>(std::toupper(static_cast<unsigned char>(name[0])));
  const u32 b = name[0] ? static_cast<u32>(std::toupper(static_cast<unsigned char>(name[1]))) : 0;
  return 0x1000000u + (g_method_pos[id] << 14) + (((a << 7) + b) & 0x3fff);
}

void sort_and_choose() {
  static path_sort_entry entries[FIND_SORT_MAX];
  static u16 flags[FIND_SORT_MAX];
  const u32 n = g_npaths < static_cast<i32>(FIND_SORT_MAX) ? static_cast<u32>(g_npaths) : FIND_SORT_MAX;
  for (u32 i = 0; i < n; ++i) {
    entries[i] = {sort_key(g_paths[i]), static_cast<u16>(i), static_cast<i16>(g_paths[i].target_cand)};
  }
  if (n > 1) sort_found_paths(entries, n);
  for (u32 i = 0; i < n; ++i) {
    const i16 id = g_paths[entries[i].path].method_id;
    flags[i] = static_cast<u16>(method_state(id >= 0 ? static_cast<u32>(id) : METHOD_UNKNOWN));
  }
  if (n > 0 && entries[0].path < g_npaths) {
    g_cur_path = entries[0].path;
    g_cur_cand_mask = g_paths[g_cur_path].cand_mask;
  }
  solver_view_publish_sorted(entries, flags, n);
}

// Other solver types: every start candidate per size, room for 100 paths;
// in auto mode the size stops two (or none) past the first find.
void find_other_type() {
  g_search_mode_bits = SMODE_BIG_IS_COMPLEX | 0x10;
  if (!g_auto_mode) {
    run_pattern_searches(g_min_truths, g_max_truths);
    return;
  }
  i32 limit = AUTO_SIZE_LIMIT;
  for (i32 size = 1; size <= limit && !g_stop_search.load() && !search_work_spent(); ++size) {
    run_pattern_searches(size, size);
    if (g_npaths > 0 && limit == AUTO_SIZE_LIMIT) {
      limit = size + ((g_tough_flags & TOUGH_TWO_MORE) ? 2 : 0);
      if (limit > AUTO_SIZE_LIMIT) limit = AUTO_SIZE_LIMIT;
    }
    if (g_npaths >= static_cast<i32>(g_path_limit)) break;
  }
}

i32 find_mode() {
  g_find_mode = 1;
  g_opt_b28 = (g_logic_opts & LOPT_REV) != 0;
  if (g_opt_b28) g_truth_size_mask &= 0xffc;
  init_search_state(3);
  if (!g_search.ready) {
    g_solve_outcome = SOLVE_OUT_REFUSED;
    return 0;
  }
  // A find lists what it found for the grid on show: its finds stay paths
  // of the edit buffer and never become steps of the step list.
  g_step_display_lock = 1;
  search_work_begin_pass();
  i32 result = 0;
  if (g_solver_type == 0) result = g_auto_mode ? static_cast<i32>(path_search_step(1)) : manual_find_schedule();
  else find_other_type();
  const bool full = g_npaths >= MAX_PATH;
  if (g_stop_search.load() && !full) {
    g_solve_outcome = SOLVE_OUT_STOPPED;
    result = 0;
  } else {
    g_solve_outcome = full ? SOLVE_OUT_BUFFER_FULL : SOLVE_OUT_DONE;
    if (g_solver_type != 0) result = g_npaths;
  }
  g_step_display_lock = 0;
  if (search_work_spent()) log_msg("The search ended at its work limit\n", LOG_RESULT);
  g_paths_found = g_npaths;
  sort_and_choose();
  return result;
}

// The steps written before a search stores a path (the first singles, or
// the solution of a grid that singles solve) go on path 0. It is opened
// blank, as every later step finds it, and not with the flags, method and
// names that an earlier solve, a find or a step browsed since left there.
void open_blank_first_path() {
  new_path(1);
  reset_paths();
}

i32 solve_mode() {
  g_opt_b28 = 0;
  // The native solver's searches build their own node lists, and its
  // first singles mostly change the cells: its state is built when read.
  if (g_solver_type == 0) {
    defer_search_state();
    defer_node_list();
  } else {
    init_search_state(3);
  }
  if (g_solution_known != 1) log_msg("Multi-solution puzzle\n", LOG_RESULT);
  const u32 opts = g_logic_opts;
  g_logic_opts &= ~static_cast<u32>(LOPT_REV);
  g_search_tag = ' ';
  const u32 shown = g_solver_step_shown;
  step_reset(shown);
  if (shown == 0) step_save(0);
  g_step_no = 0;
  g_search_mode_bits = g_solver_type == 0 ? 4 : 0;
  g_search_ticks = 0;
  g_singles_pending = 0;
  open_blank_first_path();
  solve_defer_analysis();
  g_solve_outcome = SOLVE_OUT_DONE;
  const i32 result = solve_steps();
  // Back to the step on show; without the window there is no step list,
  // and its slots may still hold the grids of an earlier window's solve.
  if (g_solver_win_open.load()) step_goto(static_cast<i32>(shown));
  g_paths_found = static_cast<i32>(g_paths_saved);
  settle_node_list();
  solve_rebuild_analysis();
  g_logic_opts = opts;
  g_cur_path = 0;
  return result;
}

}  // namespace

i32 solve_path(u32 mode) {
  g_solve_outcome = SOLVE_OUT_SOLVED;
  if (!solve_enter()) return 0;
  perm_memo_reset();
  solver_progress_begin();
  search_work_begin_run();
  const i32 result = mode == 0 ? find_mode() : solve_mode();
  search_work_end_run();
  g_solve_ms = g_search_ticks / 1e6;
  g_stop_search.store(1);
  g_solver_busy.store(0);
  solver_view_publish();
  return result;
}
