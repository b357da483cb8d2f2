// The whip and pattern searches over the public corpora: every find they
// store is proved by the exact-cover test, agrees with the solution and
// eliminates the candidate the search aimed at; grids over the candidate
// limit are refused as the proof refuses them; a textbook whip is found.
#include "solvers/pattern_search.h"
#include "solvers/perm_search.h"
#include "solvers/whip_search.h"

#include "logic/exact_cover.h"
#include "logic/paths.h"
#include "model/compact.h"
#include "model/grid.h"
#include "solvers/chain_walk.h"
#include "solvers/chain_walk_rating.h"
#include "solvers/search_result.h"
#include "solvers/step_solver.h"
#include "tests/corpus_reader/corpus.h"
#include "tests/solvers/search_fixture.h"
#include "tests/support/soundness_oracle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace {

using WhipSearch = SearchTest;
using search_fn = i32 (*)(i32, i32, i32);

// All of top95 and every fourth puzzle of the other sets.
std::vector<corpus_puzzle> corpus_sample() {
  std::vector<corpus_puzzle> out = read_corpus("top95.txt");
  for (const char* name : {"sudoku17-sample.txt", "qqwing-expert.txt", "qqwing-intermediate.txt", "qqwing-easy.txt",
                           "qqwing-simple.txt"}) {
    const std::vector<corpus_puzzle> all = read_corpus(name);
    for (size_t i = 0; i < all.size(); i += 4) out.push_back(all[i]);
  }
  return out;
}

struct sweep_totals {
  int refused = 0, searched = 0, finds = 0, deep = 0;  // deep: finds of three or more sets
};

// Runs the search from every false candidate, sizes 1..max_size, checking
// each stored find at once; each size stops after `enough` finds.
void sweep_grid(search_fn search, const corpus_puzzle& p, int max_size, int enough, sweep_totals& t) {
  // Every search aims at its start: a permutation chain is a find only
  // when it leaves the start no permutation, whatever else its sets prove.
  if (!g_search.ready) {
    ++t.refused;
    EXPECT_TRUE(over_edit_limit()) << "refused under the limit: " << p.givens;
    EXPECT_EQ(search(0, 2, 1), 0);
    EXPECT_EQ(g_search_outcome, SO_REFUSED);
    return;
  }
  ++t.searched;
  for (int size = 1; size <= max_size; ++size) {
    int finds = 0;
    for (u32 k = 0; k < g_search.n && finds < enough; ++k) {
      const int z = g_search.to_grid[k];
      if (p.solution[static_cast<size_t>(z / 9)] - '1' == z % 9) continue;
      reset_paths();
      const i32 r = search(static_cast<i32>(k), size, 1);
      ASSERT_NE(g_search_outcome, SO_REFUSED);
      if (g_npaths == 0) {
        EXPECT_EQ(r, 0);
        continue;
      }
      ++finds;
      ++t.finds;
      t.deep += size >= 3;
      EXPECT_EQ(r, size);
      const logic_path& lp = g_paths[0];
      EXPECT_EQ(lp.target_cand, z);
      EXPECT_EQ(lp.ntruths, size);
      ASSERT_NE(dlx_check_logic(0, 9), XC_FAIL) << p.givens << " from " << z;
      ASSERT_EQ(oracle_violation(p.solution), "") << p.givens << " from " << z << ": " << g_step_text;
      EXPECT_TRUE(g_logic_results[lp.target_cand] & 3) << "target not proved: " << g_step_text;
    }
  }
}

void sweep_corpus(search_fn search, int max_size) {
  sweep_totals loaded, singles;
  for (const corpus_puzzle& p : corpus_sample()) {
    SearchTest::load_as_given(p);
    SearchTest::build_from_grid();
    sweep_grid(search, p, max_size, 1, loaded);
    SearchTest::load_as_given(p);
    const i32 solved = SearchTest::singles_then_build();
    if (solved < 0 || solved == 81) continue;
    sweep_grid(search, p, max_size, 1, singles);
  }
  std::printf("as loaded: %d refused, %d searched, %d finds (%d deep); after singles: %d searched, %d finds (%d deep)\n",
              loaded.refused, loaded.searched, loaded.finds, loaded.deep, singles.searched, singles.finds, singles.deep);
  // Some start grids are over the limit (refused, as the proof refuses
  // them); the rest are searched, and finds are plentiful.
  EXPECT_GT(loaded.refused, 0);
  EXPECT_GT(loaded.searched, 100);
  EXPECT_GT(loaded.finds, 100);
  EXPECT_GT(singles.searched, 60);
  EXPECT_GT(singles.finds, 60);
  EXPECT_GT(singles.deep, 30);
}

TEST_F(WhipSearch, StoredWhipsAreProvedAndSound) { sweep_corpus(whip_search, 4); }

TEST_F(WhipSearch, StoredPatternsAreProvedAndSound) {
  g_search_method = SEARCH_PATTERN;
  sweep_corpus(pattern_search, 3);
}

TEST_F(WhipSearch, StoredPermutationFindsAreProvedAndSound) {
  g_search_method = SEARCH_PERMS;
  g_perms_min = 1;
  g_perms_max = 4;
  g_link_width = 3;
  g_forward_width = 2;
  g_adaptive_perms = 1;
  sweep_corpus(perm_pattern_search, 3);
}

TEST_F(WhipSearch, TrimmedGridsKeepTheSearchSound) {
  // Grids thinned at random (always keeping the solution) exercise longer
  // chains and the tough variants.
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  std::mt19937 rng(318);
  sweep_totals t;
  for (int i = 0; i < 40; ++i) {
    const corpus_puzzle& p = top[rng() % top.size()];
    oracle_load_grid(p, rng, 90 + rng() % 120);
    g_tough_b2 = i % 2;
    g_tough_b3 = i % 3 == 0;
    g_tough_b4 = i % 4 == 1;
    build_from_grid();
    const search_fn kinds[] = {whip_search, pattern_search, perm_pattern_search};
    g_perms_min = 1;
    g_perms_max = 2 + i % 5;
    g_link_width = 2 + i % 2;
    g_forward_width = 1 + i % 3;
    g_adaptive_perms = i % 2;
    sweep_grid(kinds[i % 3], p, 6, 3, t);
  }
  EXPECT_GT(t.finds, 20);
}

// A solved grid with an X-wing on digit 2 in rows 1 and 5, columns 1 and
// 5 (solution 2s at r1c1 and r5c5), and an extra 2 in r3c1: the whip
// 2R1 -> 2r1c5 -> 2R5 empty proves 2r3c1 false.
TEST_F(WhipSearch, FindsTheTextbookXWingWhip) {
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  // A solution with a 2 at r1c1 and r5c5 and no 2 at r1c5, r5c1, r3c1.
  const corpus_puzzle* pick = nullptr;
  for (const corpus_puzzle& p : top) {
    const std::string& s = p.solution;
    if (s[0] == '2' && s[40] == '2' && s[18] != '2') pick = &p;
    if (pick) break;
  }
  ASSERT_NE(pick, nullptr);
  const std::string& s = pick->solution;
  auto bit = [](char d) { return static_cast<u16>(1u << (d - '1')); };
  const open_cell open[] = {
      {0, bit(s[0])}, {4, static_cast<u16>(bit(s[4]) | bit('2'))}, {36, static_cast<u16>(bit(s[36]) | bit('2'))},
      {40, bit(s[40])}, {18, static_cast<u16>(bit(s[18]) | bit('2'))},
  };
  load_solved_with_open(s, open, 5);
  ASSERT_EQ(build_from_grid(), SEARCH_BUILT);
  const int z = 18 * 9 + 1;  // 2r3c1
  ASSERT_NE(g_search.to_search[z], SEARCH_NONE);
  EXPECT_EQ(whip_search(g_search.to_search[z], 2, 10), 2);
  std::set<std::set<int>> found;
  for (i32 i = 0; i < g_npaths; ++i) {
    EXPECT_EQ(g_paths[i].target_cand, z);
    EXPECT_TRUE(g_paths[i].flags & FIND_OWN_RESULTS);  // it carries its one elimination
    EXPECT_EQ(g_paths[i].search_value, 1u);
    found.insert({g_paths[i].nodes[0], g_paths[i].nodes[1]});
  }
  EXPECT_TRUE(found.count({0 * 9 + 1, 4 * 9 + 1})) << g_step_text;  // 2R1, 2R5
  // Its step text: the target, then each set with the members it kept.
  reset_paths();
  g_solver_type = 1;
  whip_search(g_search.to_search[z], 2, 1);
  g_solver_type = 0;
  const std::string text = g_step_text;
  EXPECT_NE(text.find("whip[2] r3c1 <> 2 = "), std::string::npos) << text;
  EXPECT_NE(text.find(" 2r1{c5}"), std::string::npos) << text;
  EXPECT_NE(text.find("{c-}"), std::string::npos) << text;  // the last set, left empty
}

TEST_F(WhipSearch, OversizedChainsStayWithinTheLevelsAndStop) {
  // Sizes past the 59 levels are cut at entry, so no level array is read
  // past its end; a thin grid lets the walk go deep until the stop flag
  // ends it.
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  std::mt19937 rng(59);
  oracle_load_grid(top[7], rng, 120);
  ASSERT_EQ(build_from_grid(), SEARCH_BUILT);
  g_perms_max = 8;
  u32 start = 0;
  while (top[7].solution[static_cast<size_t>(g_search.to_grid[start] / 9)] - '1' == g_search.to_grid[start] % 9) ++start;
  for (search_fn search : {whip_search, pattern_search, perm_pattern_search}) {
    reset_paths();
    i32 r = -1;
    const i64 late_ns = run_and_stop_after(150, [&] { r = search(static_cast<i32>(start), 500, 1000); });
    EXPECT_LE(r, SEARCH_MAX_DEPTH);
    EXPECT_LT(late_ns, 2000000000);
    for (i32 i = 0; i < g_npaths; ++i) {
      select_path(&g_paths[i], 1);
      ASSERT_NE(dlx_check_logic(static_cast<u32>(i), 9), XC_FAIL);
      ASSERT_EQ(oracle_violation(top[7].solution), "") << i;
    }
  }
}

// The maker's rating walk answers as the whip walk does, start by start
// and size by size: the same size found or none, and when none, the same
// word on larger sizes and the same sets come to (its memo rests on both).
// Asked for shorter whips too, it finds one exactly when some size up to
// its own has one, and otherwise leaves what the walk of its size leaves.
TEST_F(WhipSearch, RatingWalkAnswersAsTheWhipWalk) {
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  const u32 mode_bits = g_search_mode_bits;
  g_search_mode_bits = SMODE_RATING;
  g_truth_size_mask = 60;  // the rating's sets of two to five members
  std::mt19937 rng(43);
  int finds = 0, spent = 0, grown = 0, shorter = 0;
  for (int i = 0; i < 24; ++i) {
    const corpus_puzzle& p = top[static_cast<size_t>(i * 3)];
    if (i % 2) {
      oracle_load_grid(p, rng, 100 + rng() % 100);
      build_from_grid();
    } else {
      load_as_given(p);
      if (singles_then_build() == 81) continue;
    }
    ASSERT_TRUE(g_search.ready) << p.givens;
    for (u32 k = 0; k < g_search.n; ++k) {
      i32 first = 0;  // the smallest size with a whip, 0: none up to 4
      for (i32 size = 1; size <= 4; ++size) {
        const i32 r = chain_walk(static_cast<i32>(k), size, 1, false);
        const i32 outcome = g_search_outcome;
        const bool may_grow = g_walk_may_grow;
        u32 sets[WALK_SET_WORDS];
        std::memcpy(sets, g_walk_sets, sizeof sets);
        ASSERT_EQ(chain_walk_rating(static_cast<i32>(k), size), r) << p.givens << " start " << k << " size " << size;
        ASSERT_EQ(g_search_outcome, outcome);
        if (r) {
          ++finds;
          first = size;
          break;
        }
        ASSERT_EQ(g_walk_may_grow, may_grow) << p.givens << " start " << k << " size " << size;
        ASSERT_EQ(std::memcmp(sets, g_walk_sets, sizeof sets), 0) << p.givens << " start " << k << " size " << size;
        ASSERT_EQ(chain_walk_rating(static_cast<i32>(k), size, nullptr, true), 0) << p.givens << " start " << k;
        ASSERT_EQ(g_walk_may_grow, may_grow) << p.givens << " start " << k << " size " << size;
        ASSERT_EQ(std::memcmp(sets, g_walk_sets, sizeof sets), 0) << p.givens << " start " << k << " size " << size;
        grown += size > 2 && may_grow;
        spent += !may_grow;
      }
      for (i32 size = first; first && size <= 4; ++size) {
        const i32 any = chain_walk_rating(static_cast<i32>(k), size, nullptr, true);
        ASSERT_GE(any, first) << p.givens << " start " << k << " size " << size;
        ASSERT_LE(any, size) << p.givens << " start " << k << " size " << size;
        shorter += any < size;
      }
    }
  }
  g_search_mode_bits = mode_bits;
  EXPECT_GT(finds, 100);
  EXPECT_GT(grown, 100);
  EXPECT_GT(spent, 10);
  EXPECT_GT(shorter, 100);
}

TEST_F(WhipSearch, StopFlagEndsTheSearch) {
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  load_as_given(top[2]);
  singles_then_build();
  ASSERT_TRUE(g_search.ready);
  g_stop_search.store(1);
  EXPECT_EQ(whip_search(0, 8, 100), 0);
  EXPECT_EQ(g_search_outcome, SO_STOPPED);
  EXPECT_EQ(g_npaths, 0);
}

}  // namespace
