// The permutation work of the chaotic search: starts from the search
// selection, the set choice, the extension by a further mask with its
// duplicate removal and stop codes, and storing a found result.
#include "logic/paths.h"
#include "model/chaos_state.h"
#include "model/perms.h"
#include "model/perms_chaos.h"
#include "model/perms_rank.h"
#include "model/puzzle_settings.h"
#include "platform/ticks.h"
#include "platform/words.h"
#include "tests/logic/perms_fixture.h"
#include "tests/support/recording_services.h"
#include "tests/support/soundness_oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {

int cand_of(const char* n) { return cand_index(n[2] - '1', n[4] - '1', n[0] - '1'); }
u32 compact_of(const char* n) { return g_cand_to_compact[cand_of(n)]; }

class ChaosPerms : public Perms {
 protected:
  void SetUp() override {
    Perms::SetUp();
    g_chaos_opts = 0;
    g_chaos_order = 0;
    g_chaos_retrace_ms = 0;
    g_chaos_single_start = 0;
    g_chaos_digit = -1;
    g_chaos_cells_only = 0;
    std::memset(g_chaos_marks, 0, sizeof(g_chaos_marks));
    std::memset(g_search_sel, 0, sizeof(g_search_sel));
    std::memset(g_set_perm_flags, 0, sizeof(g_set_perm_flags));
    std::memset(g_perm_covered, 0, sizeof(g_perm_covered));
    clear_chaos_result();
    clear_chaos_best();
    g_stop_search.store(0);
  }
  void TearDown() override {
    g_stop_search.store(1);
    set_tick_source(nullptr);
    perm_store_clear();
    Perms::TearDown();
  }
  void grid_of(std::initializer_list<const char*> names) {
    std::memset(g_grid, 0, sizeof(g_grid));
    for (const char* n : names) g_grid[cand_of(n)] = GB_PRESENT;
    analyse_grid();
  }
  void list_sets(const std::vector<int>& sets) {
    g_ncand_sets = 0;
    for (int s : sets) g_cand_sets[g_ncand_sets++] = static_cast<i16>(s);
  }
};

TEST_F(ChaosPerms, StartAgreesWithBruteForceOnRandomGroups) {
  std::mt19937 rng(4242);
  auto puzzles = read_corpus("sudoku17-sample.txt");
  int groups = 0, single = 0;
  for (int i = 0; groups < 120 && i < 1500; ++i) {
    oracle_load_grid(puzzles[rng() % puzzles.size()], rng, 100 + rng() % 200);
    const std::vector<int> truths = oracle_random_truths(rng, 2 + static_cast<int>(rng() % 4));
    u64 product = 1;
    for (int t : truths) product *= g_set_count[t];
    if (product > 20000) continue;
    // The first truth is the selection; the others are the sets to choose from.
    std::memcpy(g_search_sel, g_set_mask[truths[0]], sizeof(g_search_sel));
    list_sets(std::vector<int>(truths.begin() + 1, truths.end()));
    g_chaos_order = rng() % 4;
    g_chaos_single_start = rng() % 3 == 0;
    const i32 n = static_cast<i32>(rng() % g_set_count[truths[0]]);
    const i32 code = start_perms(n, static_cast<i32>(g_ncand_sets));
    ASSERT_TRUE(code == 0 || code == 33) << code;
    // The truths added so far, and what brute force keeps of them. A single
    // start assumes one candidate alone, as a truth of its own.
    std::vector<std::vector<u32>> added = {compact_members(truths[0])};
    if (g_chaos_single_start) added[0] = {added[0][static_cast<size_t>(n)]};
    for (u32 a = 0; a < g_added_count; ++a) {
      added.push_back(compact_members(g_added_sets[a]));
      ASSERT_EQ(g_added_perms[a], brute_force_choices(added).size()) << "group " << groups << " step " << a;
      EXPECT_TRUE(g_set_perm_flags[g_added_sets[a]] & SETF_ADDED);
    }
    const perm_set expected = brute_force_choices(added);
    ASSERT_EQ(live_perms(), expected) << "group " << groups;
    if (code == 0) {
      EXPECT_TRUE(expected.empty());
    } else {
      EXPECT_EQ(g_added_count, g_ncand_sets);  // every listed set was taken
      EXPECT_FALSE(expected.empty());
    }
    single += static_cast<int>(g_chaos_single_start);
    ++groups;
  }
  EXPECT_GE(groups, 100);
  EXPECT_GT(single, 10);
}

TEST_F(ChaosPerms, StartStopsAtItsPermutationLimit) {
  // Rows 1 to 3 hold every candidate: cells of row 3 are disjoint truths
  // that multiply the permutations by nine each.
  std::memset(g_grid, 0, sizeof(g_grid));
  for (int c = 0; c < 3 * 81; ++c) g_grid[c] = GB_PRESENT;
  analyse_grid();
  std::memcpy(g_search_sel, g_set_mask[cell_set(0, 0)], sizeof(g_search_sel));
  std::vector<int> cells;
  for (int col = 0; col < 9; ++col) cells.push_back(cell_set(2, col));
  list_sets(cells);
  EXPECT_EQ(start_perms(0, 9), 35);
  EXPECT_EQ(g_added_count, 5u);  // 9^5 permutations stay below the limit, 9^6 do not
  EXPECT_EQ(g_perm_live, 531441u);
}

TEST_F(ChaosPerms, StartCodesWhenNothingCanBeAdded) {
  grid_of({"1r1c1", "1r1c2", "2r5c5", "2r5c6"});
  std::memcpy(g_search_sel, g_set_mask[row_set(0, 0)], sizeof(g_search_sel));
  list_sets({});
  EXPECT_EQ(start_perms(0, 0), 33);
  EXPECT_EQ(g_perm_live, 2u);
  // An empty selection leaves nothing for the builder.
  std::memset(g_search_sel, 0, sizeof(g_search_sel));
  list_sets({row_set(4, 1)});
  clear_recorded_calls();
  EXPECT_EQ(start_perms(0, 1), 64);
  EXPECT_TRUE(logged("(zero perms)\n"));
  // Rows 1 and 2 both put their 1 into box 1: a false start.
  grid_of({"1r1c1", "1r1c2", "1r2c1", "1r2c2"});
  std::memcpy(g_search_sel, g_set_mask[row_set(0, 0)], sizeof(g_search_sel));
  list_sets({row_set(1, 0), box_set(0, 0)});
  EXPECT_EQ(start_perms(0, 2), 0);
  EXPECT_EQ(g_added_count, 2u);
  EXPECT_EQ(g_perm_live, 0u);
}

TEST_F(ChaosPerms, NextSetTieModesAmongEqualScores) {
  // Covered is empty, so only the sets flagged to score 1 take part: in set
  // order they hold 3, 2, 3 and 2 candidates.
  grid_of({"1r1c1", "1r1c2", "1r1c3", "2r1c1", "2r1c2", "3r1c1", "3r1c2", "3r1c3", "4r1c1", "4r1c2"});
  const int x = row_set(0, 0), y = row_set(0, 1), z = row_set(0, 2), w = row_set(0, 3);
  for (int s : {x, y, z, w}) g_set_perm_flags[s] |= SETF_SCORE1;
  const int expected[4] = {x, w, y, z};
  for (u32 mode = 0; mode < 4; ++mode) EXPECT_EQ(pick_next_set(SETF_EMPTY, mode), expected[mode]) << "mode " << mode;
}

TEST_F(ChaosPerms, NextSetScoresMarksAndRestrictions) {
  grid_of({"1r1c1", "1r1c2", "2r1c1", "2r1c2", "1r5c1", "1r5c2", "1r2c3"});
  perm_store_reset(1);
  ASSERT_EQ(make_perms(row_set(0, 0)), 0u);
  g_set_perm_flags[row_set(0, 0)] |= SETF_ADDED;
  // Columns 1 and 2, cells r1c1 and r1c2 and box 1 of digit 1 each keep
  // both permutations; the box alone has three candidates.
  const u32 skip = SETF_EMPTY | SETF_ADDED;
  struct pick_case {
    u32 mode;
    i32 digit;
    u32 cells_only;
    const char* mark;
    i32 expected;
  };
  const pick_case cases[] = {
      {0, -1, 0, nullptr, col_set(0, 0)},  {1, -1, 0, nullptr, box_set(0, 0)}, {2, -1, 0, nullptr, col_set(0, 0)},
      {3, -1, 0, nullptr, box_set(0, 0)},  {4, -1, 0, "1r5c1", col_set(1, 0)}, {0, -1, 0, "1r5c1", col_set(0, 0)},
      {0, -1, 1, nullptr, cell_set(0, 0)}, {1, -1, 1, nullptr, cell_set(0, 1)}, {0, 0, 0, nullptr, col_set(0, 0)},
      {0, 1, 0, nullptr, -1},
  };
  for (const pick_case& c : cases) {
    std::memset(g_chaos_marks, 0, sizeof(g_chaos_marks));
    if (c.mark) mask_set(g_chaos_marks, compact_of(c.mark));
    g_chaos_digit = c.digit;
    g_chaos_cells_only = c.cells_only;
    EXPECT_EQ(pick_next_set(skip, c.mode), c.expected) << "mode " << c.mode << " digit " << c.digit;
  }
}

// A store of the permutations of a group of truths.
void build_group(const std::vector<int>& truths) {
  perm_store_reset(1);
  for (int t : truths) ASSERT_EQ(make_perms(t), 0u);
}

class CombineTest : public ChaosPerms {
 protected:
  void SetUp() override {
    ChaosPerms::SetUp();
    std::mt19937 rng(77);
    const auto puzzles = read_corpus("sudoku17-sample.txt");
    // At least one load: the count an earlier analysis left says nothing.
    for (size_t i = 0; i < puzzles.size() && (i == 0 || g_ncands <= 290); ++i) oracle_load_grid(puzzles[i], rng, 320);
    ASSERT_GT(g_ncands, 290u);
    // Two truths of the low candidates, and two candidates of the last word.
    for (int s = 0; s < NREALSETS && truths.size() < 2; ++s) {
      if (g_set_count[s] < 3) continue;
      bool low = true, apart = true;
      for (u32 k : compact_members(s)) low = low && k < 200;
      for (int t : truths)
        for (u32 w = 0; w < g_nwords; ++w) apart = apart && !(g_set_mask[s][w] & g_set_mask[t][w]);
      if (low && apart) truths.push_back(s);
    }
    ASSERT_EQ(truths.size(), 2u);
    for (u32 k = 288; k < g_ncands && far.size() < 2; ++k) far.push_back(k);
    ASSERT_EQ(far.size(), 2u);
    for (u32 k : far) mask_set(a, k);
  }
  std::vector<int> truths;
  std::vector<u32> far;
  u32 a[MASK_WORDS] = {};
};

TEST_F(CombineTest, KeepsEachResultOnceWithDuplicateRemoval) {
  u32 all[MASK_WORDS];
  std::memset(all, 0xFF, sizeof(all));
  build_group(truths);
  const perm_set group = live_perms();
  const size_t m = group.size();
  ASSERT_GT(m, 2u);
  // Keeping every candidate: each permutation takes either far candidate.
  g_chaos_opts = COPT_NO_DUPLICATES;
  ASSERT_EQ(perm_combine(a, all), 0);
  EXPECT_EQ(g_perm_live, 2 * m);
  perm_set expected;
  for (const auto& p : group)
    for (u32 k : far) {
      auto q = p;
      q.push_back(k);
      std::sort(q.begin(), q.end());
      expected.insert(q);
    }
  EXPECT_EQ(live_perms(), expected);
  // Keeping only the far candidates: the results differ only in the last
  // word, and each of the two is written once.
  build_group(truths);
  ASSERT_EQ(perm_combine(a, a), 0);
  EXPECT_EQ(live_perms(), (perm_set{{far[0]}, {far[1]}}));
  EXPECT_EQ(bits_of(g_perm_covered), far);
  // Without the option every result is written.
  build_group(truths);
  g_chaos_opts = 0;
  ASSERT_EQ(perm_combine(a, a), 0);
  EXPECT_EQ(g_perm_live, 2 * m);
}

TEST_F(CombineTest, CoveredMemberKeepsOnlyItsPermutations) {
  u32 all[MASK_WORDS];
  std::memset(all, 0xFF, sizeof(all));
  build_group(truths);
  // A truth's own mask: each permutation already holds one of its
  // candidates, so nothing new is chosen and nothing is lost.
  const perm_set before = live_perms();
  ASSERT_EQ(perm_combine(g_set_mask[truths[0]], all), 0);
  EXPECT_EQ(live_perms(), before);
}

TEST_F(CombineTest, StopAndTimeLimitEndTheCombination) {
  build_group(truths);
  ASSERT_GE(g_perm_live, 16u);  // at least 32 writes
  g_stop_search.store(1);
  EXPECT_EQ(perm_combine(a, a), 90);
  EXPECT_EQ(g_perm_live, 0u);
  // The same with duplicate removal.
  u32 all[MASK_WORDS];
  std::memset(all, 0xFF, sizeof(all));
  build_group(truths);
  g_chaos_opts = COPT_NO_DUPLICATES;
  EXPECT_EQ(perm_combine(a, all), 90);
  EXPECT_EQ(g_perm_live, 0u);

  g_stop_search.store(0);
  static u64 now_ns;
  now_ns = 0;
  set_tick_source([] { return now_ns; });
  chaos_timer_start();
  now_ns = 1000 * 1000000ull;  // a second later: past the default 999 ms
  build_group(truths);
  g_chaos_opts = 0;
  EXPECT_EQ(perm_combine(a, a), 0);  // the limit is off
  build_group(truths);
  g_chaos_opts = COPT_LOGIC_TIME_LIMIT;
  EXPECT_EQ(perm_combine(a, a), 42);
  EXPECT_EQ(g_perm_live, 0u);
  g_chaos_retrace_ms = 5000;
  build_group(truths);
  EXPECT_EQ(perm_combine(a, a), 0);
}

TEST_F(ChaosPerms, StoringAResultRefusesDuplicates) {
  grid_of({"1r1c1", "1r1c2", "1r5c1", "1r5c2"});
  reset_paths();
  g_elim_count = 0;
  // Nothing found: nothing stored.
  g_chaos_result.nnodes = 2;
  g_chaos_result.nodes[0] = static_cast<u16>(row_set(0, 0));
  g_chaos_result.nodes[1] = static_cast<u16>(row_set(4, 0));
  EXPECT_EQ(store_chaos_path(-1), 0);
  EXPECT_EQ(g_npaths, 0);
  g_chaos_result.elims = 1;
  ASSERT_EQ(store_chaos_path(-1), 1);
  ASSERT_EQ(g_npaths, 1);
  EXPECT_EQ(g_paths[0].ntruths, 2);
  EXPECT_TRUE(bm_test(path_truth_bitmap(0), static_cast<u32>(row_set(4, 0))));
  EXPECT_EQ(g_chaos_best.tag, -1);
  EXPECT_EQ(g_chaos_best.path, 0);
  // The same sets again: the path store refuses them.
  clear_recorded_calls();
  g_chaos_result.elims = 5;
  EXPECT_EQ(store_chaos_path(-2), 0);
  EXPECT_TRUE(logged("-D"));
  EXPECT_EQ(g_npaths, 1);
  EXPECT_EQ(g_chaos_best.tag, -1);
  // A different result with more eliminations becomes the best; a later
  // one with fewer does not.
  g_chaos_result.nodes[1] = static_cast<u16>(col_set(0, 0));
  EXPECT_EQ(store_chaos_path(-3), 1);
  EXPECT_EQ(g_chaos_best.tag, -3);
  EXPECT_EQ(g_chaos_best.elims, 5u);
  g_chaos_result.nodes[1] = static_cast<u16>(col_set(1, 0));
  g_chaos_result.elims = 2;
  EXPECT_EQ(store_chaos_path(-4), 1);
  EXPECT_EQ(g_chaos_best.tag, -3);
  reset_paths();
}

}  // namespace
