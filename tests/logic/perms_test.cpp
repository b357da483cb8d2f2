// Bit walks of compact masks, and the permutation builder against a
// brute-force enumeration of truth choices.
#include "model/perms.h"

#include "logic/paths.h"
#include "model/bitset.h"
#include "model/compact.h"
#include "model/nodes.h"
#include "model/perms_rank.h"
#include "platform/words.h"
#include "tests/support/grid_fixture.h"
#include "tests/support/soundness_oracle.h"
#include "tests/logic/perms_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>
#include <vector>

namespace {

TEST_F(Perms, PopcountCountsOnlyTheFirstNBits) {
  u32 mask[MASK_WORDS];
  std::memset(mask, 0xFF, sizeof(mask));
  g_nwords = 10;
  g_ncands = 0;
  EXPECT_EQ(bitset_popcount(mask), 0u);
  g_ncands = 9;
  EXPECT_EQ(bitset_popcount(mask), 9u);
  g_ncands = 320;
  EXPECT_EQ(bitset_popcount(mask), 320u);
  g_ncands = 729;  // above the edit limit: never past the ten words
  EXPECT_EQ(bitset_popcount(mask), 320u);
  g_nwords = 2;
  g_ncands = 50;
  EXPECT_EQ(bitset_popcount(mask), 50u);
}

TEST_F(Perms, BitWalks) {
  u32 mask[MASK_WORDS] = {};
  g_nwords = 3;
  g_ncands = 96;
  EXPECT_EQ(bitset_first(mask), -1);
  mask_set(mask, 5);
  EXPECT_EQ(bitset_next(mask, 5), 5);
  EXPECT_EQ(bitset_next(mask, 6), -1);
  EXPECT_EQ(bitset_next(mask, 32 * 3), -1);
  mask_set(mask, 70);
  EXPECT_EQ(bitset_next(mask, 6), 70);
  EXPECT_EQ(bitset_first(mask), 5);
}

TEST_F(Perms, CandMaskText) {
  std::memset(g_grid, 0, sizeof(g_grid));
  g_grid[4] = GB_PRESENT;           // 5r1c1
  g_grid[cand_index(2, 3, 0)] = GB_PRESENT;  // 1r3c4
  analyse_grid();
  u32 mask[MASK_WORDS] = {};
  mask_set(mask, 0);
  char text[64] = "x ";
  cand_mask_text(text, 'p', 1, mask);
  EXPECT_STREQ(text, "x p115 ");
  mask_set(mask, 1);
  text[0] = 0;
  cand_mask_text(text, 'a', 5, mask);
  EXPECT_STREQ(text, "a115 a341 ");
}

TEST_F(Perms, ClearsOfTheGrid) {
  g_grid[3] = GB_PRESENT | GB_CHAIN | GB_PATH;
  g_cell_colours[7] = 5;
  clear_mark_bits();
  EXPECT_EQ(g_grid[3], GB_PRESENT | GB_PATH);
  clear_grid_bits(GB_PATH);
  EXPECT_EQ(g_grid[3], GB_PRESENT);
  clear_cell_colours();
  EXPECT_EQ(g_cell_colours[7], 0);
}

TEST_F(Perms, ZeroPermsAreRefused) {
  std::mt19937 rng(1);
  oracle_load_grid(read_corpus("top95.txt")[0], rng, 300);
  clear_recorded_calls();
  EXPECT_EQ(make_perms(row_set(0, 0)), 1u);
  EXPECT_TRUE(logged("(zero perms)\n"));
  EXPECT_EQ(make_perms(VSET_USER), 0u);  // above 323: nothing to do
}

TEST_F(Perms, UncoveredSetMultipliesCoveredMemberKeepsItsPerms) {
  std::mt19937 rng(2);
  oracle_load_grid(read_corpus("top95.txt")[3], rng, 300);
  // A row set and a column set of one digit that share a candidate.
  int a = -1, b = -1;
  for (int cand = 0; cand < NCANDS && a < 0; ++cand) {
    if (!(g_grid[cand] & GB_PRESENT)) continue;
    const int r = row_set(cand_row(cand), cand_digit(cand)), c = col_set(cand_col(cand), cand_digit(cand));
    if (g_set_count[r] >= 2 && g_set_count[c] >= 2) a = r, b = c;
  }
  ASSERT_GE(a, 0);
  perm_store_reset(1);
  ASSERT_EQ(make_perms(a), 0u);
  EXPECT_EQ(g_perm_live, g_set_count[a]);
  ASSERT_EQ(make_perms(b), 0u);
  EXPECT_EQ(live_perms(), brute_force_perms({a, b}));
}

TEST_F(Perms, BuilderAgreesWithBruteForceOnRandomTruthGroups) {
  std::mt19937 rng(555);
  auto puzzles = read_corpus("sudoku17-sample.txt");
  int groups = 0, nonempty = 0;
  for (int i = 0; groups < 150 && i < 1000; ++i) {
    const corpus_puzzle& p = puzzles[rng() % puzzles.size()];
    oracle_load_grid(p, rng, 100 + rng() % 200);
    const std::vector<int> truths = oracle_random_truths(rng, 2 + static_cast<int>(rng() % 5));
    u64 product = 1;
    for (int t : truths) product *= g_set_count[t];
    if (product > 50000) continue;
    perm_store_reset(1);
    bool refused = false;
    for (int t : truths) refused = refused || make_perms(t) != 0;
    const perm_set expected = brute_force_perms(truths);
    if (refused) {
      // Only an empty store refuses, and only when nothing was left.
      EXPECT_TRUE(expected.empty());
      continue;
    }
    ASSERT_EQ(live_perms(), expected) << "group " << groups;
    ASSERT_EQ(g_perm_live, expected.size());
    nonempty += !expected.empty();
    ++groups;
  }
  EXPECT_GE(groups, 100);
  EXPECT_GT(nonempty, 80);
}

TEST_F(Perms, BuildThatWouldOverrunLivePermsIsRefused) {
  std::mt19937 rng(3);
  oracle_load_grid(read_corpus("top95.txt")[5], rng, 320);
  // A ring of 40 slots: the live and the new permutations must both fit.
  g_perm_base = PERM_RING_SLOTS - 40;
  g_perm_first = g_perm_head = g_perm_base;
  perm_store_reset(1);
  std::vector<int> big;
  for (int s = 0; s < NREALSETS && big.size() < 3; ++s)
    if (g_set_count[s] >= 4) {
      bool disjoint = true;
      for (int t : big)
        for (u32 w = 0; w < g_nwords; ++w) disjoint = disjoint && !(g_set_mask[s][w] & g_set_mask[t][w]);
      if (disjoint) big.push_back(s);
    }
  ASSERT_EQ(big.size(), 3u);
  clear_recorded_calls();
  u32 r = 0;
  for (int s : big) r |= make_perms(s);
  EXPECT_EQ(r, 1u);
  EXPECT_TRUE(logged("APMAX\n"));
  EXPECT_EQ(g_perm_live, 0u);  // a refused build leaves nothing to read
  perm_store_clear();
}

TEST_F(Perms, DeriveWithoutPermutationsProvesNothing) {
  std::mt19937 rng(4);
  oracle_load_grid(read_corpus("top95.txt")[7], rng, 300);
  perm_store_clear();
  std::memset(g_search_sel, 0xFF, sizeof(g_search_sel));
  std::memset(g_logic_mask, 0xFF, sizeof(g_logic_mask));
  reset_paths();
  new_path(1);
  EXPECT_EQ(derive_logic_results(&g_paths[0], 1), 0u);
  EXPECT_EQ(oracle_eliminations(), 0);
  EXPECT_EQ(g_elim_count, 0u);
}

TEST_F(Perms, SetInSelectionAgainstTheLivePerms) {
  std::mt19937 rng(5);
  oracle_load_grid(read_corpus("top95.txt")[9], rng, 300);
  int a = -1;
  for (int s = 0; s < NREALSETS && a < 0; ++s)
    if (g_set_count[s] == 3) a = s;
  ASSERT_GE(a, 0);
  perm_store_reset(1);
  ASSERT_EQ(make_perms(a), 0u);
  std::memcpy(g_search_sel, g_set_mask[a], sizeof(g_search_sel));
  g_search_active = 1;
  // Every permutation holds exactly one of the set's three candidates.
  EXPECT_EQ(set_in_selection(a), 5u);
  EXPECT_EQ(g_sel_min_held, 1u);
  EXPECT_EQ(g_sel_min_left, 2u);
  g_search_active = 0;
  EXPECT_EQ(set_in_selection(a), 0u);
}

}  // namespace

namespace {

int cand_of(const char* n) { return cand_index(n[2] - '1', n[4] - '1', n[0] - '1'); }

class RankCheck : public Perms {
 protected:
  void grid_of(std::initializer_list<const char*> names) {
    std::memset(g_grid, 0, sizeof(g_grid));
    for (const char* n : names) g_grid[cand_of(n)] = GB_PRESENT;
    analyse_grid();
    std::memset(g_rank_elims, 0, sizeof(g_rank_elims));
    g_rank_kept_count = g_rank_test_count = 0;
    g_rank_skip_first = 0;
    g_stop_search.store(0);
  }
  void TearDown() override {
    g_stop_search.store(1);
    Perms::TearDown();
  }
};

TEST_F(RankCheck, NoTruthsIsOk) {
  grid_of({"1r1c1", "1r1c2"});
  clear_recorded_calls();
  EXPECT_EQ(rank_check(), 0);
  EXPECT_TRUE(logged(" OK\n"));
  EXPECT_TRUE(logged("RCHK 0 sets"));
}

TEST_F(RankCheck, FindsTheTruthsTheEliminationNeeds) {
  // Row 1 puts its 1 into box 1, so the box's r3c3 cannot hold it: one
  // elimination, for which column 3 and row 9 are not needed.
  grid_of({"1r1c1", "1r1c2", "1r3c3", "1r5c3", "9r9c8", "9r9c9"});
  const i16 t1 = static_cast<i16>(row_set(0, 0)), t2 = static_cast<i16>(col_set(2, 0)),
            t3 = static_cast<i16>(box_set(0, 0)), t4 = static_cast<i16>(row_set(8, 8));
  for (i16 t : {t1, t2, t3, t4}) g_rank_test[g_rank_test_count++] = t;
  clear_recorded_calls();
  ASSERT_EQ(rank_check(), 0);
  EXPECT_EQ(g_rank_expected, 1u);
  EXPECT_TRUE(logged("for 1 elim. "));
  EXPECT_EQ(std::vector<i16>(g_rank_kept, g_rank_kept + g_rank_kept_count), (std::vector<i16>{t1, t3}));
  EXPECT_TRUE(g_set_perm_flags[t2] & RANKF_NOT_NEEDED);
  EXPECT_TRUE(g_set_perm_flags[t4] & RANKF_NOT_NEEDED);
}

TEST_F(RankCheck, ImpossibleGroupFails) {
  // Rows 1 and 2 both put their 1 into box 1, which holds exactly one.
  grid_of({"1r1c1", "1r1c2", "1r2c1", "1r2c2"});
  for (int s : {row_set(0, 0), row_set(1, 0), box_set(0, 0)}) g_rank_test[g_rank_test_count++] = static_cast<i16>(s);
  clear_recorded_calls();
  EXPECT_EQ(rank_check(), 38);
  EXPECT_EQ(g_rank_code, '&');
  EXPECT_TRUE(logged(" FAIL\n"));
}

TEST_F(Perms, PickedSetKeepsTheFewestPermutations) {
  std::mt19937 rng(808);
  auto puzzles = read_corpus("qqwing-expert.txt");
  for (int round = 0; round < 40; ++round) {
    oracle_load_grid(puzzles[rng() % puzzles.size()], rng, 150 + rng() % 150);
    const std::vector<int> group = oracle_random_truths(rng, 2 + static_cast<int>(rng() % 2));
    g_ncand_sets = 0;
    for (int s : oracle_links_of(group, 1))
      if (g_ncand_sets < 12) g_cand_sets[g_ncand_sets++] = static_cast<i16>(s);
    if (!g_ncand_sets) continue;
    auto build = [&group]() {
      perm_store_reset(1);
      for (int t : group) make_perms(t);
    };
    // The survivors of each candidate set, by building them.
    std::vector<u32> survivors;
    for (u32 i = 0; i < g_ncand_sets; ++i) {
      build();
      make_perms(g_cand_sets[i]);
      survivors.push_back(g_perm_live);
    }
    const u32 best = *std::min_element(survivors.begin(), survivors.end());
    build();
    const i32 picked = pick_set_by_perms(0, static_cast<i32>(g_ncand_sets), 0);
    ASSERT_GE(picked, 0);
    const size_t at = static_cast<size_t>(std::find(g_cand_sets, g_cand_sets + g_ncand_sets, picked) - g_cand_sets);
    EXPECT_EQ(survivors[at], best);
    // The first of the smallest.
    EXPECT_EQ(at, static_cast<size_t>(std::find(survivors.begin(), survivors.end(), best) - survivors.begin()));
  }
}

}  // namespace
