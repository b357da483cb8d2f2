// A run copies the window's settings into the search words once, so that
// the searches never read the settings record while they run.
#include "solvers/solve_setup.h"

#include "logic/als.h"
#include "logic/methods.h"
#include "logic/path_score.h"
#include "logic/paths.h"
#include "logic/search_words.h"
#include "model/compact.h"
#include "model/grid.h"
#include "model/nodes.h"
#include "model/path_words.h"
#include "model/puzzle_settings.h"
#include "model/settings.h"
#include "model/status_table.h"
#include "platform/window_services.h"
#include "platform/words.h"
#include "solvers/search_params.h"
#include "solvers/search_singles.h"
#include "solvers/search_state.h"
#include "solvers/step_solver.h"

#include <algorithm>
#include <iterator>

i32 g_min_truths = 1, g_max_truths = 10;
u32 g_auto_mode;

namespace {

bool g_analysis_owed;

constexpr u32 TRUTH_SIZE_BOXES = 0x1FE;  // bits 1..8, one per box

u32 tough(u32 bit) { return (g_tough_flags >> bit) & 1u; }

void favoured_groups() {
  g_fav_wings = g_fav_fish = g_fav_als = g_fav_other = g_fav_loops = 0;
  if (g_solver_type == 0) {
    for (u32 row = 0; row < METHOD_ROWS; ++row) {
      const method_rec& m = g_method_table[row];
      if (!(m.group_flags & 31) || method_state(m.id) != METHOD_PREFERRED) continue;
      g_fav_fish |= (m.group_flags & 1) != 0;
      g_fav_wings |= (m.group_flags & 2) != 0;
      g_fav_als |= (m.group_flags & 4) != 0;
      g_fav_other |= (m.group_flags & 8) != 0;
      g_fav_loops |= (m.group_flags & 16) != 0;
    }
  }
  if (tough(2)) g_fav_loops = 1;
}

u32 truth_kinds_excluded(u32 selection, u32 flags) {
  switch (selection) {
    case 1: return 4;
    case 2: return 11;
    case 3: return ~(flags >> 8) & 0xF;
    default: return 0;
  }
}

void settings_to_words() {
  const settings_record& s = g_settings;
  const u32 flags = s.solver_flags, selection = s.solver_flags2 & SF2_TRUTH_TYPE;
  g_auto_mode = flags & SF_AUTO;
  g_max_truths = s.solver_truths_max;
  g_min_truths = std::max<i32>(1, s.solver_truths_min);
  g_link_width = tough(6) ? static_cast<u32>(s.solver_link_width) : 0;
  g_forward_width = tough(7) ? static_cast<u32>(s.solver_forward_width) : 0;
  g_perms_max = static_cast<u32>(s.solver_perms_max);
  g_perms_min = static_cast<u32>(s.solver_perms_min);
  g_truth_kind_mask = truth_kinds_excluded(selection, flags);
  g_same_digit = selection == 1;
  g_adaptive_perms = !tough(3);
  g_no_tough_b2 = !tough(2);
  g_tough_b2 = tough(2);
  g_tough_b3 = g_solver_type == 1 ? !tough(3) : tough(3);
  g_tough_b4 = g_solver_type == 1 ? !tough(4) : tough(4);
  g_tough_b4_perm = tough(4);
  g_opt_b25 = (g_logic_opts & LOPT_SKIP_BOXLINE) != 0;
  g_fish_mode = g_als_mode = 0;
  g_path_limit = 100;
  // Every run sets its sizes afresh (the native solver's passes and the
  // maker's rating set masks of their own, which must not carry over into
  // the next run): the manual settings take the sizes of the puzzle's
  // truth-size boxes, and the runs of a schedule keep within them.
  g_truth_size_limit = g_truth_sizes & TRUTH_SIZE_BOXES;
  g_truth_size_mask = g_truth_size_limit;
  if (g_auto_mode) {
    g_max_truths = 35;
    g_truth_kind_mask = 0;
    g_same_digit = 0;
    g_truth_size_mask = g_solver_type == 1 ? 254 : TRUTH_SIZES_START;
    g_truth_size_limit = ~0u;
  }
  g_rank_filter = (!g_auto_mode && (flags & SF_RANK0)) ? 2 : 0;
  favoured_groups();
}

// The tables of the grid; without now the links, peer masks and node keys
// stay owed.
void rebuild_grid_tables(bool now) {
  g_analysis_owed = false;
  // Links left owed are made afresh when read: the counts of links made
  // for the last grid need no clearing first.
  if (!now) defer_links();
  build_candidate_nodes();
  build_set_records();
  if (now) {
    build_links();
    edit_setup();
  } else {
    defer_links();
    edit_setup_owing_peers();
  }
}

bool any_marked() {
  for (u8 b : g_grid)
    if (b & GB_CHAIN) return true;
  return false;
}

}  // namespace

bool solve_may_start(i32 grid_cand) {
  if (g_solution_known == 1 && g_solution[grid_cand / 9] == grid_cand % 9 + 1) return false;
  return !g_marked_only || (g_grid[grid_cand] & GB_CHAIN);
}

void solve_rebuild_analysis() {
  rebuild_grid_tables(true);
  find_als();
}

void solve_defer_analysis() { g_analysis_owed = true; }

void solve_settle_analysis() {
  if (!g_analysis_owed) return;
  rebuild_grid_tables(false);
  defer_als();
}

bool solve_enter() {
  if (placed_cells() == NCELLS) {
    g_stop_search.store(1);
    g_solver_busy.store(0);
    return false;
  }
  g_logic_opts &= ~static_cast<u32>(LOPT_AUTO_LINKS);
  if (!(g_logic_opts & LOPT_TRUTHS)) {
    g_logic_opts &= ~static_cast<u32>(LOPT_COVER_GROUPS | LOPT_CANDIDATES);
    g_logic_opts |= LOPT_TRUTHS;
  }
  g_stop_search.store(0);
  g_paths_saved = 0;
  g_search_stage = 0;
  g_find_mode = 0;
  g_paths_found = 0;
  reset_sets();
  set_status_labels(0);
  set_status_values(0);
  gui_callback2(GUI_EVT_STATUS_LABELS, 1);
  g_search_method = g_solver_type;
  init_search_tables();
  load_search_cells();
  g_solver_busy.store(1);
  g_search_verbose = (g_logic_opts & LOPT_VERBOSE) && !g_log_quiet.load();
  g_solve_ms = 0;
  g_search_ticks = 0;
  settings_to_words();
  reset_paths();
  g_search_tag = ' ';
  g_marked_only = any_marked();
  return true;
}

void solver_words_from_record(i32 max_choice) {
  const settings_record& s = g_settings;
  const i32 choice = std::min(static_cast<i32>((s.solver_flags2 & SF2_SOLVER_CHOICE) >> SF2_SOLVER_SHIFT), std::max(max_choice, 0));
  g_solver_type = static_cast<u32>(choice);
  g_tough_flags = s.solver_opt_words[std::min<size_t>(static_cast<size_t>(choice), std::size(s.solver_opt_words) - 1)];
  g_skip_unchecked = (s.solver_flags & SF_SKIP_UNCHECKED) ? 1 : 0;
  g_favor_smaller = (s.solver_flags & SF_FAVOR_SMALLER) ? 1 : 0;
}
