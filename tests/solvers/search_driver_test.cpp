// The search driver: a size range run from every candidate that may be
// false, its path limit and start filters, and the native solver's pass,
// every stored path proved and agreeing with the solution.
#include "solvers/search_driver.h"

#include "logic/exact_cover.h"
#include "model/grid.h"
#include "model/status_table.h"
#include "solvers/step_solver.h"
#include "solvers/search_work.h"
#include "solvers/whip_search.h"
#include "tests/corpus_reader/corpus.h"
#include "tests/solvers/search_fixture.h"
#include "tests/support/soundness_oracle.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class SearchDriver : public SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    g_path_limit = 100;
    g_marked_only = 0;
    g_tough_flags = 0;
    g_fav_wings = g_fav_fish = g_fav_als = g_fav_other = g_fav_loops = 0;
  }
  void TearDown() override {
    g_solution_known = 0;
    SearchTest::TearDown();
  }
  // A top95 puzzle after singles, with its solution known to the driver.
  void load_after_singles(const corpus_puzzle& p) {
    load_as_given(p);
    ASSERT_GT(singles_then_build(), 0);
    ASSERT_TRUE(g_search.ready);
    for (int cell = 0; cell < 81; ++cell) g_solution[cell] = static_cast<u8>(p.solution[static_cast<size_t>(cell)] - '0');
    g_solution_known = 1;
  }
  // Every path in the buffer is proved and sound, and none aims at a
  // solution digit.
  static void expect_sound_paths(const corpus_puzzle& p) {
    for (i32 i = 0; i < g_npaths; ++i) {
      const int t = g_paths[i].target_cand;
      EXPECT_NE(p.solution[static_cast<size_t>(t / 9)] - '1', t % 9) << "aimed at the solution: " << p.givens;
      select_path(&g_paths[i], 1);
      ASSERT_NE(dlx_check_logic(static_cast<u32>(i), 9), XC_FAIL) << p.givens << " path " << i;
      ASSERT_EQ(oracle_violation(p.solution), "") << p.givens << " path " << i << " method " << g_paths[i].search_words[0] << " of " << g_npaths << ": " << g_step_names[i];
    }
  }
};

TEST_F(SearchDriver, SizeRangeStopsAtTheFirstSizeThatFinds) {
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  struct row { u32 method; u32 limit; };
  for (const row& r : {row{SEARCH_WHIP, 100}, row{SEARCH_PATTERN, 100}, row{SEARCH_PERMS, 100}, row{SEARCH_WHIP, 3}}) {
    for (int i = 0; i < 6; ++i) {
      load_after_singles(top[static_cast<size_t>(i * 7)]);
      reset_paths();
      g_search_method = r.method;
      g_path_limit = r.limit;
      const u32 n = run_pattern_searches(2, 12);
      ASSERT_EQ(n, static_cast<u32>(g_npaths));
      ASSERT_GT(n, 0u) << top[static_cast<size_t>(i * 7)].givens;
      EXPECT_LE(n, r.limit);
      // Nothing of the sizes before the one reached was found, and every
      // path is of that size.
      for (i32 k = 0; k < g_npaths; ++k) EXPECT_EQ(g_paths[k].ntruths, g_search_size_reached);
      expect_sound_paths(top[static_cast<size_t>(i * 7)]);
    }
  }
}

TEST_F(SearchDriver, MarkedCandidatesAloneStartTheSearch) {
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  load_after_singles(top[3]);
  // Mark the first false candidate a whip of 4 or fewer sets eliminates.
  int marked = -1;
  for (u32 k = 0; k < g_search.n && marked < 0; ++k) {
    const int z = g_search.to_grid[k];
    if (g_solution[z / 9] == z % 9 + 1) continue;
    reset_paths();
    for (int size = 1; size <= 4 && g_npaths == 0; ++size) whip_search(static_cast<i32>(k), size, 1);
    if (g_npaths) marked = z;
  }
  ASSERT_GE(marked, 0);
  g_grid[marked] |= GB_CHAIN;
  g_marked_only = 1;
  reset_paths();
  g_search_method = SEARCH_WHIP;
  ASSERT_GT(run_pattern_searches(1, 6), 0u);
  for (i32 k = 0; k < g_npaths; ++k) EXPECT_EQ(g_paths[k].target_cand, marked);
}

TEST_F(SearchDriver, RefusedModelStoresNothing) {
  reset_empty_grid();
  analyse_grid();
  ASSERT_EQ(build_from_grid(), SEARCH_OVER_LIMIT);
  EXPECT_EQ(run_pattern_searches(1, 5), 0u);
  EXPECT_EQ(g_search_outcome, SO_REFUSED);
  EXPECT_EQ(path_search_step(1), 0u);
  EXPECT_EQ(g_npaths, 0);
}

TEST_F(SearchDriver, NativePassFindsSoundPaths) {
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  struct row { u32 tough; u32 wings, fish, als, other; };
  const row rows[] = {{0, 0, 0, 0, 0}, {0x8u, 0, 0, 0, 0}, {0, 1, 1, 1, 1}};
  int with_paths = 0;
  for (const row& r : rows) {
    for (int i = 0; i < 4; ++i) {
      const corpus_puzzle& p = top[static_cast<size_t>(10 + i * 13)];
      load_after_singles(p);
      reset_paths();
      g_tough_flags = r.tough;
      g_fav_wings = r.wings;
      g_fav_fish = r.fish;
      g_fav_als = r.als;
      g_fav_other = r.other;
      const u32 n = path_search_step(0);
      EXPECT_EQ(n, static_cast<u32>(g_npaths));
      EXPECT_EQ(g_paths_found, g_npaths);
      EXPECT_LE(g_search_stage, 2u);
      with_paths += n > 0;
      expect_sound_paths(p);
    }
  }
  EXPECT_GT(with_paths, 8);
}

// What a pass of searches leaves: its finds (target and truths, in
// order), the runs and work it counted, and the last search's start and
// outcome.
struct pass_record {
  std::vector<std::vector<int>> finds;
  u32 runs = 0;
  u64 work = 0;
  i32 cand = 0, outcome = 0;
  bool operator==(const pass_record&) const = default;
};

// A pass of one-set permutation searches, with `room` units of work left
// (0: no bound). With the node lists of another filter in force no start
// can be passed over unread, so every start's search reads its list.
pass_record one_set_pass(bool lists_in_force, u64 room) {
  g_opt_b28 = lists_in_force ? 0 : 1;
  reset_paths();
  const u32 runs = g_search_runs;
  const u64 work = g_search_work;
  g_search_work_limit = room ? work + room : ~u64{0};
  run_pattern_searches(1, 1);
  pass_record r;
  r.runs = g_search_runs - runs;
  r.work = g_search_work - work;
  r.cand = g_search_cand;
  r.outcome = g_search_outcome;
  for (i32 i = 0; i < g_npaths; ++i) {
    std::vector<int> find{g_paths[i].target_cand};
    find.insert(find.end(), g_paths[i].nodes, g_paths[i].nodes + g_paths[i].nnodes);
    r.finds.push_back(find);
  }
  g_opt_b28 = 0;
  return r;
}

// Most starts see no set whole, and a pass of one-set searches counts
// them without reading their lists: it finds, counts and ends exactly as
// the same pass whose every start reads its list, with the digit filter
// or without, and when the work bound ends it halfway.
TEST_F(SearchDriver, OneSetPassCountsEveryStartAsItsSearch) {
  const std::vector<corpus_puzzle> mid = read_corpus("qqwing-intermediate.txt");
  struct row {
    u32 same_digit;
    bool halfway;
  };
  const u64 limit_before = g_search_work_limit;
  int with_finds = 0;
  for (size_t i = 0; i < 4; ++i) {
    load_after_singles(mid[i * 5]);
    for (const row& r : {row{0, false}, row{1, false}, row{0, true}, row{1, true}}) {
      g_search_method = SEARCH_PERMS;
      g_truth_size_mask = 62;
      g_same_digit = r.same_digit;
      g_perms_max = 2;
      g_link_width = 2;
      g_forward_width = 1;
      g_path_limit = 1000;
      ensure_node_list();
      ASSERT_LT(static_cast<u32>(smask_count(one_set_targets())), g_search.n) << mid[i * 5].givens;
      const pass_record whole = one_set_pass(false, 0);
      const u64 room = r.halfway ? whole.work / 2 : 0;
      const pass_record read = room ? one_set_pass(false, room) : whole;
      const pass_record passed = one_set_pass(true, room);
      EXPECT_EQ(passed, read) << mid[i * 5].givens << " same digit " << r.same_digit << " room " << room;
      if (r.halfway) {
        EXPECT_LT(passed.work, whole.work);
      }
      with_finds += !passed.finds.empty();
    }
  }
  g_search_work_limit = limit_before;
  EXPECT_GT(with_finds, 4);
}

TEST_F(SearchDriver, StopFlagEndsThePass) {
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  load_after_singles(top[5]);
  reset_paths();
  g_stop_search.store(1);
  EXPECT_EQ(path_search_step(0), 0u);
  EXPECT_EQ(g_npaths, 0);
}

}  // namespace
