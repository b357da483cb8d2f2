// The chaotic search's run: one pass over the candidates (node mode) or the
// sets of the range (set mode), storing what it finds, then the listing and
// retrace of the stored finds.
#include "solvers/chaos.h"

#include "logic/aur.h"
#include "logic/paths.h"
#include "model/chaos_state.h"
#include "model/compact.h"
#include "model/path_words.h"
#include "model/puzzle_settings.h"
#include "platform/window_services.h"
#include "platform/words.h"
#include "solvers/cand_results.h"
#include "solvers/chaos_logic.h"
#include "solvers/chaos_marks.h"
#include "solvers/chaos_paths.h"
#include "solvers/chaos_run.h"
#include "solvers/chaos_select.h"
#include "solvers/chaos_text.h"
#include "solvers/search_store.h"

#include <algorithm>

u32 g_chaos_outcome;

namespace {

constexpr u32 TRUTH_DRAWING_CLEAR = ~static_cast<u32>(LOPT_EDIT_MODES | LOPT_COVER_GROUPS);  // the drawing-mode bits of g_logic_opts
constexpr u32 TRUTH_DRAWING = 0x8000;            // "[T]"
constexpr u32 SET_LIST_TEXT = 2000;

u32 run_mode() { return g_nav_mode.load(); }

// Whether a node-mode start is skipped for being its cell's solution digit.
bool skip_as_solution(i32 cand) {
  if (g_solution_known != 1 || (g_chaos_opts & COPT_SOLVE_TRUE)) return false;
  return g_solution[cand / 9] == cand % 9 + 1;
}

// The run stops once a find has been stored and the store is at its stop.
bool store_find(i16 tag) {
  const i32 added = add_search_result(static_cast<i32>(g_chaos_result.nnodes), tag);
  if (added == SEARCH_ADD_STORED && (g_chaos_opts & COPT_MOVING_LIMIT))
    g_chaos_node_limit = std::min(g_chaos_node_limit, g_chaos_result.nnodes);
  if (added == SEARCH_ADD_FULL) log_msg("Chaos:results>max\n", LOG_RESULT);
  return g_search_count >= CHAOS_STORE_STOP || added == SEARCH_ADD_FULL;
}

// Node mode: a path from every present candidate the options allow.
// 1 when the stop flag ended it.
i32 search_nodes() {
  clear_cand_results();
  if (run_mode() == NAV_MARKS) {
    chaos_marks_node();
    return 0;
  }
  const bool restricted = (g_chaos_opts & COPT_ALLOW_ONE) && (g_chaos_opts & COPT_ONLY_ONE);
  const chaos_pick pick = chaos_decode_code(g_chaos_only_1);
  if (restricted && chaos_pick_empty(pick)) {
    log_printf(LOG_RESULT, "Chaos:no candidate selected (%d)\n", g_chaos_only_1);
    g_chaos_outcome = CHAOS_RUN_REFUSED;
    return 0;
  }
  const u32 n = std::min(g_ncands, MAX_EDIT_CANDS);
  for (u32 k = 0; k < n; ++k) {
    const i32 cand = g_compact_to_cand[k];
    if (!(g_grid[cand] & GB_PRESENT) || g_grid[cand] == 1 || skip_as_solution(cand)) continue;
    if (restricted && !chaos_pick_takes(pick, cand)) continue;
    const i32 code = chaos_node_path(static_cast<i32>(k), 0, g_chaos_order);
    if (code == CHAOS_STOPPED || g_stop_search.load()) return 1;
    if (code == CHAOS_FOUND && store_find(static_cast<i16>(k + 1))) break;
  }
  return 0;
}

// Set mode: a path from every set of the range with candidates.
i32 search_sets(i32 first, i32 last) {
  if (run_mode() == NAV_MARKS) {
    chaos_marks_set(first);
    return 0;
  }
  char text[SET_LIST_TEXT];
  for (i32 s = first; s <= last; ++s) {
    if (!g_set_count[s] || ((g_logic_opts & LOPT_REV) && g_set_count[s] < 2)) continue;
    const i32 code = chaos_set_path(s, g_chaos_order);
    if (code == CHAOS_STOPPED || g_stop_search.load()) return 1;
    if (code != CHAOS_FOUND) continue;
    print_set_list(text, sizeof(text), 'S');
    if (store_find(static_cast<i16>(-(s + 1)))) break;
  }
  return 0;
}

void retrace_stored() {
  order_search_results();
  for (u32 i = 0; i < g_search_ordered && !g_stop_search.load(); ++i) {
    const search_record* rec = get_search_result(static_cast<i32>(i));
    if (rec) chaos_retrace_result(*rec);
  }
}

}  // namespace

u32 chaos_search(i32 first, i32 last, i32 passes) {
  first = std::clamp(first, 0, NREALSETS - 1);
  last = std::clamp(last, 0, NREALSETS - 1);
  for (g_chaos_pass = 0; g_chaos_pass < static_cast<u32>(std::max(passes, 0)); ++g_chaos_pass) {
    clear_chaos_result();
    ++g_chaos_run;
    chaos_timer_start();
    log_printf(LOG_PROGRESS, "\nChaos %02d.%03d.%d", static_cast<int>(g_chaos_run), static_cast<int>(g_ncands),
               static_cast<int>(g_chaos_logic_size));
    if (over_edit_limit()) {
      refuse_over_limit("Chaotic search");
      g_chaos_outcome = CHAOS_RUN_REFUSED;
      break;
    }
    const u32 mode = run_mode();
    i32 stopped = 0;
    if (mode & NAV_SEARCH_BIT) {
      clear_search_results();
      collect_vset_and_aur();
      g_chaos_node_limit = chaos_node_limit();
      if (mode == NAV_PATHS) {
        chaos_paths(first, last);
        if (g_stop_search.load()) g_chaos_outcome = CHAOS_RUN_STOPPED;
        g_nav_mode.store(NAV_PATHS_WAIT);  // the navigator answers with NAV_PATHS_GO
        log_msg("done\n", LOG_PROGRESS);
        return g_stop_search.load();
      }
      stopped = (g_chaos_opts & COPT_NODE_MODE) ? search_nodes() : search_sets(first, last);
      if (stopped || mode == NAV_MARKS) {
        if (stopped) g_chaos_outcome = CHAOS_RUN_STOPPED;
        log_msg("done\n", LOG_PROGRESS);
        return g_stop_search.load();
      }
    }
    if (mode & NAV_LIST_BIT) retrace_stored();
    if (chaos_list()) {
      log_msg("puzzle solved\n", LOG_SUCCESS);
      g_chaos_outcome = CHAOS_RUN_SOLVED;
      break;
    }
    if (g_stop_search.load()) {
      g_chaos_outcome = CHAOS_RUN_STOPPED;
      break;
    }
  }
  log_msg("done\n", LOG_PROGRESS);
  return g_stop_search.load();
}

u32 chaos_start() {
  g_logic_opts = (g_logic_opts & TRUTH_DRAWING_CLEAR) | TRUTH_DRAWING;
  g_chaos_pass = 0;
  g_chaos_stop_code = 0;
  g_chaos_outcome = CHAOS_RUN_DONE;
  clear_cand_results();
  clear_chaos_best();
  reset_chaos_state(CHAOS_KEPT_SET_FLAG);
  g_stop_search.store(0);
  if (run_mode() & NAV_LIST_BIT) reset_paths();
  const bool all = (g_chaos_opts & COPT_ALL_SETS) != 0;
  chaos_search(all ? 0 : g_chaos_start_set, all ? NREALSETS - 1 : g_chaos_end_set, 1);
  // The last path's marks would exclude its sets from later choices.
  for (u32 s = 0; s < NSETS; ++s) g_set_perm_flags[s] &= static_cast<u8>(~SETF_EXCLUDED);
  g_stop_search.store(1);
  return 1;
}
