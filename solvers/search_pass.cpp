// The native solver's search pass: at each size the configurations of its
// schedule run in order (wings, fish, ALS, other methods, then the general
// permutation runs of the current stage, and the loop runs), each with its
// own set filter and permutation limits. The pass ends at the first size
// that fills the path limit or after the size the first finds set; a pass
// that found nothing simple enough moves on to the next stage.
#include "solvers/search_pass.h"

#include "logic/paths.h"
#include "logic/search_words.h"
#include "platform/words.h"
#include "solvers/search_driver.h"
#include "solvers/search_params.h"
#include "solvers/search_state.h"
#include "solvers/search_work.h"
#include "solvers/step_solver.h"

#include <algorithm>

namespace {

constexpr i32 FIRST_LAST_SIZE = 30;
constexpr i32 ONE_PATH_FROM = 10;

enum row_id { R_WINGS, R_FISH, R_ALS, R_OTHER, R_STAGE0, R_STAGE0_ODD, R_STAGE0_MID, R_STAGE1, R_STAGE2, R_LOOPS, R_COMPLEX };

// A row names the set filter of its run (the sizes before the user's limit)
// and its permutation limits.
struct pass_row {
  row_id id;
  char tag;
  u32 method;
  truth_filter filter;
  perm_limits perms = {};
  bool few_in_solve = false;  // runs with a limit of 3 paths while solving
};

constexpr pass_row ROWS[] = {
    {.id = R_WINGS, .tag = 'r', .method = SEARCH_PERMS, .filter = {.size_mask = 126},
     .perms = {.min = 3, .max = 4, .link_width = 3, .forward_width = 2, .adaptive = 1, .b4_perm = 1}},
    {.id = R_FISH, .tag = 'f', .method = SEARCH_PERMS, .filter = {.size_mask = 60, .kind_mask = 4, .same_digit = 1},
     .perms = {.min = 1, .max = 4, .link_width = 3, .forward_width = 2, .adaptive = 0, .b4_perm = 0},
     .few_in_solve = true},
    {.id = R_ALS, .tag = 'a', .method = SEARCH_PERMS, .filter = {.size_mask = 60, .kind_mask = 11},
     .perms = {.min = 1, .max = 4, .link_width = 3, .forward_width = 2, .adaptive = 1, .b4_perm = 0},
     .few_in_solve = true},
    // The pattern run leaves the permutation limits alone.
    {.id = R_OTHER, .tag = 'o', .method = SEARCH_PATTERN, .filter = {.size_mask = 124}, .few_in_solve = true},
    {.id = R_STAGE0, .tag = '.', .method = SEARCH_PERMS, .filter = {.size_mask = 62},
     .perms = {.min = 1, .max = 2, .link_width = 2, .forward_width = 1, .adaptive = 1, .b4_perm = 0}},
    {.id = R_STAGE0_ODD, .tag = '.', .method = SEARCH_PERMS, .filter = {.size_mask = 62},
     .perms = {.min = 1, .max = 3, .link_width = 2, .forward_width = 1, .adaptive = 1, .b4_perm = 0}},
    {.id = R_STAGE0_MID, .tag = '.', .method = SEARCH_PERMS, .filter = {.size_mask = 126},
     .perms = {.min = 3, .max = 4, .link_width = 3, .forward_width = 2, .adaptive = 1, .b4_perm = 1}},
    {.id = R_STAGE1, .tag = 'x', .method = SEARCH_PERMS, .filter = {.size_mask = 62},
     .perms = {.min = 2, .max = 4, .link_width = 2, .forward_width = 2, .adaptive = 1, .b4_perm = 0}},
    {.id = R_STAGE2, .tag = 'y', .method = SEARCH_PERMS, .filter = {.size_mask = 60},
     .perms = {.min = 3, .max = 4, .link_width = 2, .forward_width = 2, .adaptive = 1, .b4_perm = 0}},
    // The loop run's permutation limits and link width grow with the size.
    {.id = R_LOOPS, .tag = 'h', .method = SEARCH_PERMS, .filter = {.size_mask = 60},
     .perms = {.min = 0, .max = 0, .link_width = 0, .forward_width = 2, .adaptive = 1, .b4_perm = 0}},
    {.id = R_COMPLEX, .tag = 'c', .method = SEARCH_PERMS, .filter = {.size_mask = 60, .kind_mask = 11},
     .perms = {.min = 6, .max = 88, .link_width = 3, .forward_width = 2, .adaptive = 1, .b4_perm = 0}},
};

bool row_applies(row_id id, i32 s) {
  const bool many = g_tough_flags & TOUGH_MANY_PATHS;
  switch (id) {
    case R_WINGS: return s == 3 && g_fav_wings;
    case R_FISH: return s > 1 && g_fav_fish;
    case R_ALS: return s > 2 && g_fav_als;
    case R_OTHER: return s > 2 && g_fav_other;
    case R_STAGE0: return g_search_stage == 0 && !many;
    case R_STAGE0_ODD: return g_search_stage == 0 && many && (s < 3 || s > 4);
    case R_STAGE0_MID: return g_search_stage == 0 && many && (s == 3 || s == 4);
    case R_STAGE1: return g_search_stage == 1 && !(s > 7 && g_fav_loops);
    case R_STAGE2: return g_search_stage == 2 && !(s > 7 && g_fav_loops);
    case R_LOOPS: return s > 7 && g_fav_loops;
    case R_COMPLEX: return s >= 8 && s <= 19 && g_fav_loops;
  }
  return false;
}

i32 upper_size(row_id id, i32 s, i32 last) {
  if (id != R_FISH) return s;
  const i32 up = (s == last && (g_tough_flags & TOUGH_TWO_MORE)) ? s + 2 : s;
  return std::min(up, 6);
}

// Words a row changes for its run only. The others configure() sets (the
// method, the set filter, the permutation limits, the tough bits) are set
// again by each row that reads them, and from the settings at the start of
// every solve; the tough bits b2..b4 the pattern row sets stay until then,
// as only the rating reads them.
struct run_words {
  u32 path_limit, fish, als, rank_filter;
};

run_words configure(const pass_row& row, i32 s, i32 mode) {
  const run_words before{g_path_limit, g_fish_mode, g_als_mode, g_rank_filter};
  g_search_method = row.method;
  set_truth_filter({row.filter.size_mask & g_truth_size_limit, row.filter.kind_mask, row.filter.same_digit});
  ensure_node_list();
  if (row.id == R_OTHER) {
    g_rank_filter = 1;
    g_tough_b2 = 1;
    g_tough_b3 = 0;
    g_tough_b4 = 0;
  } else {
    set_perm_limits(row.perms);
    if (row.id == R_LOOPS) {
      g_perms_min = static_cast<u32>(s / 14 + 1);
      g_perms_max = static_cast<u32>(s + 2);
      g_link_width = s < 13 ? 2 : 3;
    }
    g_no_tough_b2 = 0;
  }
  if (row.id == R_WINGS || row.id == R_FISH) g_path_limit = 100;
  if (row.id == R_LOOPS || row.id == R_COMPLEX) g_path_limit = 1;
  if (row.id == R_FISH) g_fish_mode = 1;
  if (row.id == R_ALS) g_als_mode = 1;
  if (mode == 0 && row.few_in_solve) g_path_limit = 3;
  g_search_tag = static_cast<u32>(row.tag);
  return before;
}

void restore(const run_words& w) {
  g_path_limit = w.path_limit;
  g_fish_mode = w.fish;
  g_als_mode = w.als;
  g_rank_filter = w.rank_filter;
}

// The loop rows force the box duplicate filter and the save lines on for
// the size; what was forced goes back afterwards.
struct forced_words {
  bool opt_b25, verbose;
};

void force_for_loops(forced_words& f) {
  if (!g_opt_b25) {
    g_opt_b25 = 2;
    f.opt_b25 = true;
  }
  if (!g_search_verbose) {
    g_search_verbose = 2;
    f.verbose = true;
  }
}

void unforce(forced_words& f) {
  if (f.opt_b25 && g_opt_b25 == 2) g_opt_b25 = 0;
  if (f.verbose && g_search_verbose == 2) g_search_verbose = 0;
  f = {};
}

enum walk_end { WALK_DONE, WALK_FULL, WALK_STOPPED };

// One walk over the sizes; *s_end is the size it ended at (one past the
// last size when it ran through).
walk_end size_walk(i32 mode, i32* s_end) {
  g_path_limit = (g_tough_flags & TOUGH_MANY_PATHS) ? 100 : 10;
  i32 last = FIRST_LAST_SIZE;
  forced_words forced{};
  i32 s = 1;
  for (; s <= last; ++s) {
    if (s >= ONE_PATH_FROM) g_path_limit = 1;
    for (const pass_row& row : ROWS) {
      if (!row_applies(row.id, s)) continue;
      if (row.id == R_LOOPS || row.id == R_COMPLEX) force_for_loops(forced);
      const run_words before = configure(row, s, mode);
      run_pattern_searches(s, upper_size(row.id, s, last));
      restore(before);
      // The work bound ends the pass as a stop does, keeping its finds.
      if (g_stop_search.load() || search_work_spent()) {
        unforce(forced);
        *s_end = s;
        return WALK_STOPPED;
      }
      if (g_npaths >= static_cast<i32>(g_path_limit)) {
        unforce(forced);
        *s_end = s;
        return WALK_FULL;
      }
      if (g_npaths > 0 && last == FIRST_LAST_SIZE)
        last = std::min(FIRST_LAST_SIZE, s + ((g_tough_flags & TOUGH_TWO_MORE) ? 2 : 0));
    }
    unforce(forced);
  }
  *s_end = s;
  return WALK_DONE;
}

// The stage rule: true when the walk repeats at the next stage.
bool next_stage(i32 s) {
  switch (g_search_stage) {
    case 0:
      if (s < 22) return false;
      g_search_stage = 1;
      return true;
    case 1:
      if (s < 19) g_search_stage = 0;
      if (s < 28) return false;
      g_search_stage = 2;
      return true;
    default:
      if (s < 19) g_search_stage = 0;
      else if (s < 25) g_search_stage = 1;
      return false;
  }
}

}  // namespace

u32 path_search_step(i32 mode) {
  g_search_stage = 0;
  for (;;) {
    i32 s = 0;
    const walk_end end = size_walk(mode, &s);
    if (end == WALK_STOPPED || g_stop_search.load() || g_fav_loops || !next_stage(s)) break;
    if (g_npaths > 0) --g_npaths;
  }
  g_paths_found = g_npaths;
  return static_cast<u32>(g_npaths);
}
