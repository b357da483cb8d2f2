// The search driver: a size range run from every candidate that may be
// false, its path limit and start filters, and the native solver's pass,
// every stored path proved and agreeing with the solution.
#include "solvers/search_driver.h"
#include "solvers/search_pass.h"

#include "logic/exact_cover.h"
#include "logic/methods.h"
#include "logic/path_score.h"
#include "logic/path_list.h"
#include "logic/paths.h"
#include "logic/unnamed_finds.h"
#include "model/grid.h"
#include "model/status_table.h"
#include "solvers/step_solver.h"
#include "solvers/search_work.h"
#include "solvers/solve_steps.h"
#include "solvers/whip_search.h"
#include "tests/corpus_reader/corpus.h"
#include "tests/solvers/search_fixture.h"
#include "tests/support/soundness_oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <ostream>
#include <string>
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

// What naming gives a find, and the step a solve takes from a pass.
struct named_find {
  std::string name;
  u32 score = 0, flags = 0, class_word = 0;
  i16 method = 0, rank = 0;
  u16 result_word = 0;
  bool operator==(const named_find& o) const {
    return name == o.name && score == o.score && flags == o.flags && class_word == o.class_word &&
           method == o.method && rank == o.rank && result_word == o.result_word;
  }
  friend std::ostream& operator<<(std::ostream& out, const named_find& f) {
    return out << '"' << f.name << "\" score " << std::hex << f.score << " flags " << f.flags << " class "
               << f.class_word << std::dec << " method " << f.method << " rank " << f.rank << " word " << f.result_word;
  }
};

struct pass_finds {
  std::vector<named_find> finds;
  i32 step = -1;
  u32 unnamed = 0;
};

named_find named_of(i32 i) {
  const logic_path& lp = g_paths[i];
  return {g_path_names[i], lp.score, lp.flags, lp.class_word, lp.method_id, lp.rank, lp.result_word};
}

// One native pass as a solve runs it, finds kept unnamed or not.
pass_finds run_pass(bool unnamed) {
  reset_paths();
  unnamed_finds_begin(unnamed);
  path_search_step(0);
  unnamed_finds_end();
  static u8 none[PATH_RECORDS];
  pass_finds r;
  r.step = choose_step_path(none);
  r.unnamed = unnamed_count();
  for (i32 i = 0; i < g_npaths; ++i) r.finds.push_back(named_of(i));
  return r;
}

// Every find in the buffer is named as in a pass that named them all.
void expect_named_as(const pass_finds& all, const std::string& givens) {
  ASSERT_EQ(static_cast<size_t>(g_npaths), all.finds.size()) << givens;
  for (size_t f = 0; f < all.finds.size(); ++f)
    EXPECT_EQ(named_of(static_cast<i32>(f)), all.finds[f]) << givens << " find " << f;
}

// A solve names only the finds that may become its step, and names the
// others, when they are wanted after all, as their saves would have: the
// same names, scores, methods, ranks and flags, with the results, set
// flags and marks of the moment left as they were.
TEST_F(SearchDriver, FindsKeptUnnamedNeverChangeTheStepAndAreNamedAsAtTheirSaves) {
  const std::vector<corpus_puzzle> expert = read_corpus("qqwing-expert.txt");
  u32 unnamed = 0;
  for (int i = 0; i < 20; ++i) {
    const corpus_puzzle& p = expert[static_cast<size_t>(3 + i * 11)];
    load_after_singles(p);
    const pass_finds all = run_pass(false);
    EXPECT_EQ(all.unnamed, 0u) << p.givens;
    const pass_finds some = run_pass(true);
    EXPECT_EQ(some.step, all.step) << p.givens;
    ASSERT_GE(some.step, 0) << p.givens;
    EXPECT_EQ(some.finds[static_cast<size_t>(some.step)], all.finds[static_cast<size_t>(all.step)]) << p.givens;
    unnamed += some.unnamed;
    std::vector<u8> results(g_logic_results, g_logic_results + NCANDS);
    std::vector<u16> flags(g_set_flags, g_set_flags + NSETS);
    std::vector<u8> marks(g_set_marks, g_set_marks + NSETS);
    const u32 cur = g_cur_path;
    name_unnamed_finds();
    EXPECT_EQ(unnamed_count(), 0u);
    expect_named_as(all, p.givens);
    EXPECT_EQ(std::vector<u8>(g_logic_results, g_logic_results + NCANDS), results) << p.givens;
    EXPECT_EQ(std::vector<u16>(g_set_flags, g_set_flags + NSETS), flags) << p.givens;
    EXPECT_EQ(std::vector<u8>(g_set_marks, g_set_marks + NSETS), marks) << p.givens;
    EXPECT_EQ(g_cur_path, cur) << p.givens;
  }
  EXPECT_GT(unnamed, 20u);
}

// An order taken over between a find's save and its naming does not name
// or score it: it is named under the positions of its save, and the new
// positions stay in force.
TEST_F(SearchDriver, FindsKeptUnnamedAreScoredUnderTheOrderOfTheirSaves) {
  const std::vector<corpus_puzzle> expert = read_corpus("qqwing-expert.txt");
  u32 unnamed = 0;
  for (int i = 0; i < 8; ++i) {
    const corpus_puzzle& p = expert[static_cast<size_t>(5 + i * 23)];
    load_after_singles(p);
    const pass_finds all = run_pass(false);
    const pass_finds some = run_pass(true);
    unnamed += some.unnamed;
    u32 before[METHOD_IDS];
    std::memcpy(before, g_method_pos, sizeof before);
    // Every method one place later, as a new order would move them.
    for (u32& pos : g_method_pos)
      if (pos < METHOD_POS_LAST - 1) ++pos;
    u32 moved[METHOD_IDS];
    std::memcpy(moved, g_method_pos, sizeof moved);
    ++g_method_pos_version;
    name_unnamed_finds();
    EXPECT_EQ(std::memcmp(g_method_pos, moved, sizeof moved), 0) << p.givens;
    std::memcpy(g_method_pos, before, sizeof before);
    ++g_method_pos_version;
    expect_named_as(all, p.givens);
  }
  EXPECT_GT(unnamed, 0u);
}

// A method made preferred in the working order, with no new positions,
// moves the step to its find: a find is never left unnamed under the
// least score of the order before.
TEST_F(SearchDriver, FindsKeptUnnamedFollowAMethodMadePreferred) {
  const std::vector<corpus_puzzle> expert = read_corpus("qqwing-expert.txt");
  u16 order[METHOD_ORDER_SIZE];
  u32 pos[METHOD_IDS];
  std::memcpy(order, g_method_order, sizeof order);
  std::memcpy(pos, g_method_pos, sizeof pos);
  int moved = 0;
  for (int i = 0; i < 20 && moved < 4; ++i) {
    const corpus_puzzle& p = expert[static_cast<size_t>(7 + i * 11)];
    load_after_singles(p);
    const pass_finds before = run_pass(false);
    const i16 first = before.finds[static_cast<size_t>(before.step)].method;
    i16 other = 0;
    for (const named_find& f : before.finds)
      if (f.method > 0 && f.method != first) other = f.method;
    if (first <= 0 || !other) continue;
    // The step's method first in the order, the other next, both on, no
    // other method placed: the finds after the step are left unnamed.
    std::fill(std::begin(g_method_pos), std::end(g_method_pos), METHOD_POS_LAST);
    g_method_order[METHOD_POS_LAST] = 0;
    g_method_pos[first] = 10;
    g_method_pos[other] = 11;
    g_method_order[10] = 1;
    g_method_order[11] = 1;
    ++g_method_pos_version;
    EXPECT_GT(run_pass(true).unnamed, 0u) << p.givens;
    // Then the other preferred, its position as it was.
    g_method_order[11] = METHOD_PREFERRED;
    const pass_finds all = run_pass(false);
    const pass_finds some = run_pass(true);
    std::memcpy(g_method_order, order, sizeof order);
    std::memcpy(g_method_pos, pos, sizeof pos);
    ++g_method_pos_version;
    ASSERT_GE(all.step, 0) << p.givens;
    EXPECT_EQ(all.finds[static_cast<size_t>(all.step)].method, other) << p.givens;
    EXPECT_EQ(some.step, all.step) << p.givens;
    EXPECT_EQ(some.finds[static_cast<size_t>(some.step)], all.finds[static_cast<size_t>(all.step)]) << p.givens;
    ++moved;
  }
  EXPECT_GT(moved, 0);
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
