// Each run of the schedule is one size of the permutation search with its
// own permutation limits; the ALS and fish runs also narrow the sets for
// their run only. With the loop methods favoured a fixed set of widening
// runs replaces the stages.
#include "solvers/find_schedule.h"

#include "logic/paths.h"
#include "logic/search_words.h"
#include "model/status_table.h"
#include "platform/words.h"
#include "solvers/search_driver.h"
#include "solvers/search_params.h"
#include "solvers/search_state.h"
#include "solvers/search_work.h"
#include "solvers/solve_setup.h"
#include "solvers/step_solver.h"

namespace {

constexpr u32 PATH_LIMIT = 100;
constexpr u32 FIND_MODE_BITS = 13;
constexpr u32 KINDS_CELLS_ONLY = 11;
constexpr u32 KIND_CELL = 4;
constexpr u32 ALS_SIZES = 60;

struct run_row {
  char tag;
  perm_limits perms;
};

constexpr run_row WINGS{
    .tag = 'r', .perms = {.min = 3, .max = 4, .link_width = 3, .forward_width = 2, .adaptive = 1, .b4_perm = 1}};
constexpr run_row ALS{
    .tag = 'a', .perms = {.min = 1, .max = 4, .link_width = 3, .forward_width = 2, .adaptive = 1, .b4_perm = 0}};
constexpr run_row FISH{
    .tag = 'f', .perms = {.min = 1, .max = 4, .link_width = 3, .forward_width = 2, .adaptive = 0, .b4_perm = 0}};
constexpr run_row STAGE0_SMALL{
    .tag = '.', .perms = {.min = 3, .max = 4, .link_width = 3, .forward_width = 2, .adaptive = 1, .b4_perm = 1}};
constexpr run_row STAGE0_LARGE{
    .tag = '.', .perms = {.min = 2, .max = 3, .link_width = 2, .forward_width = 1, .adaptive = 1, .b4_perm = 0}};
constexpr run_row STAGE1{
    .tag = 'x', .perms = {.min = 2, .max = 4, .link_width = 2, .forward_width = 2, .adaptive = 1, .b4_perm = 0}};
constexpr run_row STAGE2{
    .tag = 'y', .perms = {.min = 3, .max = 4, .link_width = 2, .forward_width = 2, .adaptive = 1, .b4_perm = 0}};
constexpr run_row LOOPS_GENERAL{
    .tag = 'g', .perms = {.min = 1, .max = 2, .link_width = 2, .forward_width = 1, .adaptive = 1, .b4_perm = 0}};
constexpr run_row LOOPS_MEDIUM{
    .tag = 'v', .perms = {.min = 3, .max = 33, .link_width = 3, .forward_width = 2, .adaptive = 1, .b4_perm = 0}};
constexpr run_row LOOPS_LARGE{
    .tag = 'm', .perms = {.min = 3, .max = 33, .link_width = 3, .forward_width = 3, .adaptive = 1, .b4_perm = 0}};
constexpr run_row LOOPS_COMPLEX{
    .tag = 'c', .perms = {.min = 12, .max = 188, .link_width = 3, .forward_width = 2, .adaptive = 1, .b4_perm = 0}};

enum run_end { RUN_ON, RUN_FULL, RUN_STOPPED };

run_end run(const run_row& row, i32 s) {
  g_search_method = SEARCH_PERMS;
  g_no_tough_b2 = 0;
  set_perm_limits(row.perms);
  g_search_tag = static_cast<u32>(row.tag);
  run_pattern_searches(s, s);
  // The work bound ends the schedule as a stop does, keeping its finds.
  if (g_stop_search.load() || search_work_spent()) return RUN_STOPPED;
  return g_npaths >= static_cast<i32>(g_path_limit) ? RUN_FULL : RUN_ON;
}

// The ALS run: cell truths of up to five candidates, for this run only.
run_end run_als(i32 s) {
  const truth_filter kept = truth_filter_now();
  set_truth_filter({.size_mask = ALS_SIZES & g_truth_size_limit, .kind_mask = KINDS_CELLS_ONLY, .same_digit = 0});
  ensure_node_list();
  g_als_mode = 1;
  const run_end end = run(ALS, s);
  g_als_mode = 0;
  set_truth_filter(kept);
  ensure_node_list();
  return end;
}

run_end run_fish(i32 s) {
  const u32 same = g_same_digit;
  g_fish_mode = 1;
  g_same_digit = 1;
  const run_end end = run(FISH, s);
  g_fish_mode = 0;
  g_same_digit = same;
  return end;
}

// One size of the staged walk, its runs in order.
run_end staged_size(i32 s) {
  run_end end = RUN_ON;
  if (g_fav_wings && s == 3 && (end = run(WINGS, s)) != RUN_ON) return end;
  if (g_fav_als && !(g_truth_kind_mask & KIND_CELL) && (end = run_als(s)) != RUN_ON) return end;
  if (g_fav_fish && g_truth_kind_mask != KINDS_CELLS_ONLY && s >= 2 && s <= 6 && (end = run_fish(s)) != RUN_ON)
    return end;
  switch (g_search_stage) {
    case 0: return run(s <= 4 ? STAGE0_SMALL : STAGE0_LARGE, s);
    case 1: return run(STAGE1, s);
    default: return run(STAGE2, s);
  }
}

run_end loops_size(i32 s) {
  run_end end = run(LOOPS_GENERAL, s);
  if (end == RUN_ON && s >= 8 && s <= 11) end = run(LOOPS_MEDIUM, s);
  if (end == RUN_ON && s > 11) end = run(LOOPS_LARGE, s);
  if (end == RUN_ON && s > 15) end = run(LOOPS_COMPLEX, s);
  return end;
}

// One walk over the user's sizes; *s_end is where it ended.
run_end walk(run_end (*one_size)(i32), i32* s_end) {
  i32 s = g_min_truths;
  for (; s <= g_max_truths; ++s) {
    const run_end end = one_size(s);
    if (end != RUN_ON) {
      *s_end = s;
      return end;
    }
  }
  *s_end = s;
  return RUN_ON;
}

// The stage rule: true when the walk repeats at the next stage.
bool next_stage(i32 s) {
  switch (g_search_stage) {
    case 0:
      if (s <= 21) return false;
      g_search_stage = 1;
      return true;
    case 1:
      if (s <= 18) g_search_stage = 0;
      if (s <= 27) return false;
      g_search_stage = 2;
      return true;
    default:
      if (s <= 18) g_search_stage = 0;
      else if (s <= 24) g_search_stage = 1;
      return false;
  }
}

}  // namespace

i32 manual_find_schedule() {
  g_search_mode_bits = FIND_MODE_BITS;
  g_search_runs = 0;
  g_search_stage = 0;
  if (g_fav_loops) g_search_verbose = 1;
  ensure_node_list();
  g_path_limit = PATH_LIMIT;
  i32 s = 0;
  if (g_fav_loops) {
    walk(loops_size, &s);
  } else {
    while (walk(staged_size, &s) != RUN_STOPPED && next_stage(s)) {
      if (g_npaths > 0) --g_npaths;
      g_path_limit = PATH_LIMIT;
    }
  }
  g_paths_found = g_npaths;
  g_search_verbose = 0;
  return g_npaths;
}
