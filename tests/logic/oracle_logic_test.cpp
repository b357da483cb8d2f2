// The soundness oracle over random truths and links on corpus puzzles:
// nothing proved may contradict the puzzle's known solution, with and
// without "Allow Strong Links", through every way a path gets proved.
#include "logic/exact_cover.h"
#include "logic/exact_cover_paths.h"

#include "logic/paths.h"
#include "model/compact.h"
#include "model/perms.h"
#include "platform/words.h"
#include "tests/support/grid_fixture.h"
#include "tests/support/soundness_oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

class OracleLogic : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    g_logic_opts = LOPT_TRUTHS;
    g_stop_search.store(1);
    for (const char* name : {"top95.txt", "sudoku17-sample.txt", "qqwing-expert.txt"})
      for (const corpus_puzzle& p : read_corpus(name))
        if (puzzles_.size() < 400) puzzles_.push_back(p);
  }
  void TearDown() override {
    g_logic_opts = LOPT_TRUTHS;
    GridTest::TearDown();
  }
  std::vector<corpus_puzzle> puzzles_;
};

// Links of random strength: most sets the truths meet twice, some dropped,
// sometimes sets they meet once.
std::vector<int> random_links(const std::vector<int>& truths, std::mt19937& rng) {
  std::vector<int> links;
  for (int s : oracle_links_of(truths, 2))
    if (rng() % 10 < 8) links.push_back(s);
  if (rng() % 4 == 0)
    for (int s : oracle_links_of(truths, 1))
      if (rng() % 10 == 0) links.push_back(s);
  return links;
}

TEST_F(OracleLogic, RandomTruthsAndLinksNeverContradictTheSolution) {
  std::mt19937 rng(8128);
  int checks = 0, proved = 0, eliminations = 0, assignments = 0;
  for (int strong = 0; strong < 2; ++strong) {
    g_logic_opts = LOPT_TRUTHS | (strong ? static_cast<u32>(LOPT_ALLOW_STRONG) : 0u);
    for (int i = 0; i < 1100; ++i) {
      const corpus_puzzle& p = puzzles_[rng() % puzzles_.size()];
      oracle_load_grid(p, rng, 120 + rng() % 200);
      const std::vector<int> truths = oracle_random_truths(rng, 1 + static_cast<int>(rng() % 9));
      const std::vector<int> links = random_links(truths, rng);
      const u32 path = oracle_make_path(truths, links);
      clear_recorded_calls();
      const i32 r = dlx_check_logic(path, 1);
      ++checks;
      ASSERT_FALSE(logged("Illegal logic")) << p.givens << " truths " << truths.size();
      ASSERT_FALSE(g_paths[path].flags & PF_ILLEGAL);
      const std::string why = oracle_violation(p.solution);
      ASSERT_EQ(why, "") << p.givens << " strong " << strong;
      if (r == 0) ++proved;
      eliminations += oracle_eliminations();
      assignments += oracle_assignments();
    }
  }
  EXPECT_GE(checks, 2000);
  EXPECT_GT(proved, checks * 9 / 10);
  // The oracle is not vacuous: the random logic proves a good deal.
  EXPECT_GT(eliminations, 1000);
  EXPECT_GT(assignments, 20);
}

TEST_F(OracleLogic, AutomaticLinksAndReducedPathsStaySound) {
  std::mt19937 rng(4242);
  int eliminations = 0, ranked = 0;
  for (int strong = 0; strong < 2; ++strong) {
    g_logic_opts = LOPT_TRUTHS | (strong ? static_cast<u32>(LOPT_ALLOW_STRONG) : 0u);
    for (int i = 0; i < 250; ++i) {
      const corpus_puzzle& p = puzzles_[rng() % puzzles_.size()];
      oracle_load_grid(p, rng, 120 + rng() % 200);
      const std::vector<int> truths = oracle_random_truths(rng, 1 + static_cast<int>(rng() % 6));
      const u32 path = oracle_make_path(truths, {});
      clear_recorded_calls();
      const i32 rank = compute_path_eliminations(path, 0);
      ASSERT_FALSE(logged("Illegal logic"));
      ASSERT_EQ(oracle_violation(p.solution), "") << p.givens;
      if (rank == XC_FAIL) continue;
      ++ranked;
      eliminations += oracle_eliminations();
      // The reduced path, proved again as drawn, proves the same.
      const int before = oracle_eliminations();
      if (g_paths[path].flags & PF_MARKS_ONLY) continue;
      sets_to_lists(&g_paths[path], SETF_LINK);
      ASSERT_EQ(path_recompute(path, 1), 0);
      ASSERT_EQ(oracle_violation(p.solution), "");
      EXPECT_EQ(oracle_eliminations(), before) << p.givens;
    }
  }
  EXPECT_GT(ranked, 100);
  EXPECT_GT(eliminations, 200);
}

TEST_F(OracleLogic, PathsFromHighlightedCandidatesStaySound) {
  std::mt19937 rng(99);
  g_logic_opts = LOPT_TRUTHS | LOPT_REV;
  int eliminations = 0;
  for (int i = 0; i < 200; ++i) {
    const corpus_puzzle& p = puzzles_[rng() % puzzles_.size()];
    oracle_load_grid(p, rng, 150 + rng() % 150);
    // Highlight the candidates of a few random truths.
    for (int s : oracle_random_truths(rng, 2 + static_cast<int>(rng() % 4)))
      for (u16 c : g_set_recs[s].members)
        if (g_grid[c] & GB_PRESENT) g_grid[c] |= GB_PATH;
    reset_paths();
    new_path(1);
    clear_recorded_calls();
    derive_path_sets(0);
    ASSERT_FALSE(logged("Illegal logic"));
    ASSERT_EQ(oracle_violation(p.solution), "") << p.givens;
    eliminations += oracle_eliminations();
    for (u8& b : g_grid) b &= static_cast<u8>(~GB_PATH);
  }
  EXPECT_GT(eliminations, 50);
}

// The results of small paths against a brute-force enumeration of the
// truth/link model: exactly the same eliminations and assignments.
std::vector<int> members_of(int set) {
  std::vector<int> out;
  for (u16 c : g_set_recs[set].members)
    if (g_grid[c] & GB_PRESENT) out.push_back(c);
  return out;
}

TEST_F(OracleLogic, SmallPathsGiveExactlyTheBruteForceResults) {
  std::mt19937 rng(31337);
  int compared = 0, with_results = 0;
  for (int i = 0; i < 600; ++i) {
    const bool strong = rng() % 2;
    g_logic_opts = LOPT_TRUTHS | (strong ? static_cast<u32>(LOPT_ALLOW_STRONG) : 0u);
    const corpus_puzzle& p = puzzles_[rng() % puzzles_.size()];
    oracle_load_grid(p, rng, 150 + rng() % 150);
    const std::vector<int> truths = oracle_random_truths(rng, 1 + static_cast<int>(rng() % 5));
    const std::vector<int> links = random_links(truths, rng);
    std::vector<std::vector<int>> tm;
    std::vector<char> in_truth(NCANDS, 0);
    u64 product = 1;
    for (int t : truths) {
      tm.push_back(members_of(t));
      product *= tm.back().size();
      for (int c : tm.back()) in_truth[static_cast<size_t>(c)] = 1;
    }
    if (product > 20000) continue;
    std::vector<std::vector<int>> lm;
    std::vector<char> strong_link;
    for (int l : links) {
      lm.push_back(members_of(l));
      bool inside = true;
      for (int c : lm.back()) inside = inside && in_truth[static_cast<size_t>(c)];
      strong_link.push_back(strong && inside);
    }
    // Every choice of one candidate per truth, as a set of true candidates.
    std::vector<std::vector<char>> sols;
    std::vector<size_t> pick(truths.size(), 0);
    while (true) {
      std::vector<char> on(NCANDS, 0);
      for (size_t t = 0; t < truths.size(); ++t) on[static_cast<size_t>(tm[t][pick[t]])] = 1;
      bool ok = true;
      for (size_t t = 0; t < truths.size() && ok; ++t) {
        int n = 0;
        for (int c : tm[t]) n += on[static_cast<size_t>(c)];
        ok = n == 1;
      }
      for (size_t l = 0; l < links.size() && ok; ++l) {
        int n = 0;
        for (int c : lm[l]) n += on[static_cast<size_t>(c)];
        ok = strong_link[l] ? n == 1 : n <= 1;
      }
      if (ok && std::find(sols.begin(), sols.end(), on) == sols.end()) sols.push_back(on);
      size_t t = 0;
      while (t < pick.size() && ++pick[t] == tm[t].size()) pick[t++] = 0;
      if (t == pick.size()) break;
    }
    const u32 path = oracle_make_path(truths, links);
    const i32 r = dlx_check_logic(path, 0);
    ASSERT_NE(sols.empty(), r == 0) << p.givens;
    if (r != 0) continue;
    ASSERT_EQ(g_xc_solutions, sols.size());
    ++compared;
    for (int c = 0; c < NCANDS; ++c) {
      if (!(g_grid[c] & GB_PRESENT)) continue;
      bool elim = false, assign = false;
      if (in_truth[static_cast<size_t>(c)]) {
        int held = 0;
        for (const auto& on : sols) held += on[static_cast<size_t>(c)];
        elim = held == 0;
        assign = held == static_cast<int>(sols.size());
      } else {
        std::vector<char> peer(NCANDS, 0);
        bool in_link = false;
        for (size_t l = 0; l < links.size(); ++l) {
          if (std::find(lm[l].begin(), lm[l].end(), c) == lm[l].end()) continue;
          in_link = true;
          for (int x : lm[l])
            if (x != c) peer[static_cast<size_t>(x)] = 1;
        }
        if (in_link) {
          elim = true;
          for (const auto& on : sols) {
            bool meets = false;
            for (int x = 0; x < NCANDS && !meets; ++x) meets = on[static_cast<size_t>(x)] && peer[static_cast<size_t>(x)];
            elim = elim && meets;
          }
        }
      }
      ASSERT_EQ((g_logic_results[c] & 0x03) != 0, elim) << p.givens << " cand " << c;
      ASSERT_EQ((g_logic_results[c] & 0x04) != 0, assign) << p.givens << " cand " << c;
      with_results += elim || assign;
    }
  }
  EXPECT_GT(compared, 300);
  EXPECT_GT(with_results, 100);
}

}  // namespace
