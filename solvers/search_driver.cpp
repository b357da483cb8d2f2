// The pattern searches of one size range, run from each candidate that may
// be false.
#include "solvers/search_driver.h"

#include "logic/paths.h"
#include "model/grid.h"
#include "model/undo.h"
#include "platform/window_services.h"
#include "platform/words.h"
#include "solvers/pattern_search.h"
#include "solvers/perm_search.h"
#include "solvers/search_params.h"
#include "solvers/search_state.h"
#include "solvers/search_work.h"
#include "solvers/solver_view.h"
#include "solvers/whip_search.h"

i32 g_search_size_reached;

namespace {

constexpr i32 VERBOSE_FROM_SIZE = 10;

bool may_start_from(i32 cand) {
  if (g_solution_known == 1 && g_solution[cand / 9] == cand % 9 + 1) return false;
  return !g_marked_only || (g_grid[cand] & GB_CHAIN);
}

bool pass_full() { return g_npaths >= static_cast<i32>(g_path_limit); }

i32 run_one(u32 k, i32 size) {
  const i32 room = static_cast<i32>(g_path_limit) - g_npaths;
  i32 r = 0;
  switch (g_search_method) {
    case SEARCH_WHIP: r = whip_search(static_cast<i32>(k), size, room); break;
    case SEARCH_PATTERN: r = pattern_search(static_cast<i32>(k), size, room); break;
    case SEARCH_PERMS: r = perm_pattern_search(static_cast<i32>(k), size, room); break;
    default: break;  // another kind only times the pass
  }
  return r;
}

}  // namespace

u32 run_pattern_searches(i32 min_size, i32 max_size) {
  if (!g_search.ready) {
    g_search_outcome = SO_REFUSED;
    return static_cast<u32>(g_npaths);
  }
  for (i32 size = min_size; size <= max_size; ++size) {
    if (g_search_verbose && size > VERBOSE_FROM_SIZE) log_printf(LOG_TRACE, "[%d]", size);
    g_search_size_reached = size;
    bool found = false;
    // The searches of one size are timed together: a clock read per
    // search would cost as much as the short searches themselves.
    const u64 t0 = search_clock();
    bool ended = false;
    const bool one_set = size == 1 && g_search_method == SEARCH_PERMS;
    if (one_set) perm_one_set_ready();
    for (u32 k = 0; k < g_search.n && !pass_full() && !ended; ++k) {
      if (!may_start_from(g_search.to_grid[k])) continue;
      if (!one_set || !perm_one_set_passed(k)) {
        found = run_one(k, size) != 0 || found;
        if (one_set) perm_one_set_ready();
        // A find adds no step: the step list of an earlier solve is not its count.
        solver_progress_update(g_paths_saved, g_find_mode ? 0 : g_step_last);
      }
      ended = g_stop_search.load() || search_work_spent();
    }
    // A start passed over changes no count the progress shows.
    if (one_set) solver_progress_update(g_paths_saved, g_find_mode ? 0 : g_step_last);
    g_search_ticks += static_cast<double>(search_clock() - t0);
    if (ended) return static_cast<u32>(g_npaths);
    if (pass_full() || found) break;
  }
  return static_cast<u32>(g_npaths);
}
