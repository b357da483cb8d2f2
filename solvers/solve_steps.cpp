// Each step applies exactly what its logic proved: the eliminations (and
// the other digits of assigned cells) of a re-checked path, or the target of
// a chain too big to re-check. A path whose re-check fails is dropped and
// the next best is taken, so a failed proof never changes the grid.
#include "solvers/solve_steps.h"

#include "logic/class_stats.h"
#include "logic/classifier.h"
#include "logic/exact_cover.h"
#include "logic/methods.h"
#include "logic/path_list.h"
#include "logic/paths.h"
#include "logic/search_words.h"
#include "logic/unnamed_finds.h"
#include "model/grid.h"
#include "model/path_words.h"
#include "model/settings.h"
#include "model/undo.h"
#include "platform/byte_lanes.h"
#include "platform/window_services.h"
#include "platform/words.h"
#include "solvers/search_driver.h"
#include "solvers/search_pass.h"
#include "solvers/search_params.h"
#include "solvers/search_singles.h"
#include "solvers/search_state.h"
#include "solvers/search_work.h"
#include "solvers/solve_outcome.h"
#include "solvers/solve_setup.h"
#include "solvers/solver_view.h"
#include "solvers/step_solver.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr i32 MAX_STEPS = 255;
constexpr u32 PF_HAS_VALUE = 0x4000, PF_BIG = 0x3000;
constexpr i16 MID_SINGLES = 1;
constexpr u32 STEP_SLOTS_PER_STEP = 3;

struct change_list {
  u16 cand[NCANDS];
  u32 n;
};

bool rechecked(const logic_path& lp) {
  return lp.ntruths <= 9 || ((lp.flags & PF_HAS_VALUE) && lp.ntruths <= 14 && !(lp.flags & PF_BIG));
}

void timed_singles(i32* result) {
  const u64 t0 = search_clock();
  *result = apply_singles();
  g_search_ticks += static_cast<double>(search_clock() - t0);
}

// The proved results of the current logic as candidates to remove: each
// elimination, and for each assignment the other digits of its cell.
void proved_changes(change_list* out) {
  out->n = 0;
  // Few candidates carry a result: only the marked ones are visited, in
  // candidate order.
  for_picked_results([](u64 m) { return (m | m >> 1 | m >> 2) & LANE_ONES; }, [out](int c) {
    const u8 mark = g_logic_results[c];
    if (mark & 3) out->cand[out->n++] = static_cast<u16>(c);
    if (!(mark & 4)) return;
    for (int d = 0; d < 9; ++d) {
      const int o = c / 9 * 9 + d;
      if (o != c && !(g_logic_results[o] & 3)) out->cand[out->n++] = static_cast<u16>(o);
    }
  });
}

// An open cell without candidates in the search cells, or -1.
int empty_search_cell() {
  for (int cell = 0; cell < NCELLS; ++cell)
    if (!g_search.digit[cell] && !g_search.mask[cell]) return cell;
  return -1;
}

// The grid from the search cells, checked first so that a bad state never
// leaves a half-cleared grid: an open cell without candidates ends the run
// as singles that empty a cell do, with the grid as it was.
bool rebuild_grid() {
  if (empty_search_cell() >= 0) {
    log_msg("xa_to_g99=0\n", LOG_FAULT);
    log_msg("Fail at Singles\n", LOG_RESULT);
    g_solve_outcome = SOLVE_OUT_BAD_GRID;
    return false;
  }
  search_cells_to_grid();
  return true;
}

void rebuild_after_step() {
  const u64 t0 = search_clock();
  init_search_state(g_solver_type == SEARCH_PERMS ? 2 : 0);
  g_search_ticks += static_cast<double>(search_clock() - t0);
  solve_defer_analysis();
}

void solution_step() {
  g_solve_ms = g_search_ticks / 1e6;
  add_path_step("Solution", PF_SOLUTION, 1);
}

// Singles refuse both on a conflict and on the stop flag.
i32 fail_singles() {
  if (g_stop_search.load()) {
    add_path_step("Exit...", 0, 1);
    g_solve_outcome = SOLVE_OUT_STOPPED;
    return -1;
  }
  log_msg("Fail at Singles\n", LOG_RESULT);
  g_solve_outcome = SOLVE_OUT_FAIL_SINGLES;
  return -1;
}

// The singles step after a step that left a set with one candidate; false
// when the run ends.
bool singles_step(i32* result) {
  std::snprintf(g_step_text, FIND_TEXT_SIZE, "Single assignments");
  g_paths[0].method_id = MID_SINGLES;
  ++g_step_no;
  add_path_step("Singles...", PF_SINGLES, 0);
  timed_singles(result);
  if (*result < 0) {
    *result = fail_singles();
    return false;
  }
  if (!rebuild_grid()) return false;
  if (g_settings.solver_flags & SF_NOTATION) {
    char line[32];
    std::snprintf(line, sizeof line, "%3d Singles.. \n", g_step_no + 1);
    write_dump(line, 0);
  }
  return true;
}

// One step can write three slots (the step, its singles and the solution);
// when fewer are left the solve stops, its message in the last slot used.
bool step_list_full() {
  if (!g_solver_win_open.load() || g_step + STEP_SLOTS_PER_STEP < STEP_SLOTS) return false;
  add_path_step("Step list full...", 0, 1);
  log_msg("Step list full: the solve stops here\n", LOG_RESULT);
  g_solve_outcome = SOLVE_OUT_STEP_LIMIT;
  return true;
}

// Searches with the other solver types: sizes from 1, one find.
void search_other_type() {
  g_search_mode_bits = SMODE_BIG_IS_COMPLEX;
  const u32 limit = g_path_limit;
  g_path_limit = 1;
  run_pattern_searches(1, g_max_truths);
  g_path_limit = limit;
}

// A find whose rank the search's quick cover test could not settle was
// kept under "----"; the step it becomes is named by the classifier as the
// main window names that logic, with the full cover test.
void name_unnamed(u32 p) {
  if (g_path_names[p][0] && std::strncmp(g_path_names[p], "----", 4) != 0) return;
  const u32 score = g_paths[p].score;
  if (get_gstats(p, 99, 0) == 1)
    std::snprintf(g_path_names[p], PATH_NAME_SIZE, "%.*s", static_cast<int>(PATH_NAME_SIZE - 1), g_logic_name);
  g_paths[p].score = score;
}

void name_other_type(logic_path& lp) {
  if (!rechecked(lp)) std::snprintf(g_path_names[g_cur_path], PATH_NAME_SIZE, "Complex Logic");
  if (g_solver_type == SEARCH_WHIP) lp.flags &= ~0x40000000u;
}

// Takes the best path that proves something into *changes; the result of
// its check, or XC_FAIL when no path does.
i32 take_path(change_list* changes) {
  // Only the paths of this search are read (the first when there is none).
  static u8 dropped[PATH_RECORDS];
  std::memset(dropped, 0, static_cast<size_t>(std::max(g_npaths, 1)));
  for (;;) {
    const i32 p = g_solver_type == 0 ? choose_step_path(dropped) : 0;
    if (p < 0 || dropped[p]) return XC_FAIL;
    logic_path& lp = g_paths[p];
    g_cur_path = static_cast<u32>(p);
    g_cur_cand_mask = lp.cand_mask;
    std::memset(g_set_flags, 0, sizeof g_set_flags);
    sets_to_lists(&lp, 0x8000);
    g_search_cand = lp.target_cand;
    if (!rechecked(lp)) {
      if (g_solver_type != 0) name_other_type(lp);
      changes->n = 1;
      changes->cand[0] = lp.target_cand;
      return 0;
    }
    select_path(&lp, 1);
    const i32 r = dlx_check_logic(static_cast<u32>(p), 9);
    if (r != XC_FAIL) {
      proved_changes(changes);
      if (changes->n > 0) {
        name_unnamed(static_cast<u32>(p));
        return r;
      }
    }
    log_printf(LOG_RESULT, "Path %d dropped: its re-check proves nothing\n", p + 1);
    dropped[p] = 1;
    // The finds kept unnamed compete now.
    name_unnamed_finds();
  }
}

}  // namespace

i32 choose_step_path(const u8* dropped) {
  i32 best = -1;
  for (i32 i = 0; i < g_npaths; ++i) {
    if (dropped[i] || !(g_paths[i].flags & PF_SCORED)) continue;
    if (best < 0 || g_paths[i].score < g_paths[best].score) best = i;
  }
  if (best >= 0) return best;
  for (i32 i = 0; i < g_npaths; ++i)
    if (!dropped[i]) return i;
  return -1;
}

i32 solve_steps() {
  i32 result = 0;
  const i32 solved_before = static_cast<i32>(g_search.solved);
  timed_singles(&result);
  if (result < 0) return fail_singles();
  if (result != solved_before) {
    std::snprintf(g_step_text, FIND_TEXT_SIZE, "Single assignments");
    add_path_step("Singles...", PF_SINGLES, 0);
    if (!rebuild_grid()) return result;
    rebuild_after_step();
    if (g_search.solved == NCELLS) {
      solution_step();
      g_solve_outcome = SOLVE_OUT_SOLVED;
      return result;
    }
  }
  settle_search_state();
  change_list changes;
  for (; g_step_no < MAX_STEPS; ++g_step_no) {
    if (step_list_full()) return result;
    std::memset(g_logic_results, 0, sizeof g_logic_results);
    reset_paths();
    g_search_tag = ' ';
    if (!g_search.ready) {
      g_solve_outcome = SOLVE_OUT_REFUSED;
      add_path_step("No Path...", 0, 1);
      return result;
    }
    search_work_begin_pass();
    solve_settle_analysis();
    unnamed_finds_begin(g_solver_type == 0);
    if (g_solver_type == 0) result = static_cast<i32>(path_search_step(0));
    else search_other_type();
    unnamed_finds_end();
    g_solve_ms = g_search_ticks / 1e6;
    if (g_stop_search.load()) {
      // The last find is the step's path: it shows as saved.
      name_unnamed_finds();
      add_path_step("Exit...", 0, 1);
      g_solve_outcome = g_npaths >= MAX_PATH ? SOLVE_OUT_BUFFER_FULL : SOLVE_OUT_STOPPED;
      return result;
    }
    const i32 checked = g_npaths > 0 ? take_path(&changes) : XC_FAIL;
    if (checked == XC_FAIL) {
      if (search_work_spent()) log_msg("The search ended at its work limit\n", LOG_RESULT);
      add_path_step("No Path...", 0, 1);
      log_msg("No Path \n", LOG_RESULT);
      g_solve_outcome = SOLVE_OUT_NO_PATH;
      return result;
    }
    result = checked;
    set_logic_name(g_path_names[g_cur_path]);
    g_singles_pending = 0;
    add_path_step(nullptr, 0, 0);
    for (u32 i = 0; i < changes.n; ++i) remove_search_cand(changes.cand[i]);
    g_search_tag = ' ';
    solver_progress_update(g_paths_saved, g_step_last);
    if (g_singles_pending && !singles_step(&result)) return result;
    rebuild_after_step();
    if (g_search.solved == NCELLS) {
      solution_step();
      g_solve_outcome = SOLVE_OUT_SOLVED;
      return result;
    }
  }
  g_solve_outcome = SOLVE_OUT_STEP_LIMIT;
  return result;
}
