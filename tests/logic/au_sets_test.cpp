// AU sets: rectangles from marked corners, marked groups, the allowance
// test, and the soundness of "Apply AURs" on corpus puzzles.
#include "logic/au_sets.h"

#include "logic/au_store.h"
#include "logic/aur.h"
#include "logic/exact_cover.h"
#include "logic/paths.h"
#include "model/compact.h"
#include "model/path_words.h"
#include "platform/words.h"
#include "tests/support/grid_fixture.h"
#include "tests/support/soundness_oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

constexpr int cand_of(int digit, int row, int col) { return (row * 9 + col) * 9 + digit; }  // all 0-based

class AuSets : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    g_solution_known = 1;
    keep_first_present(300);  // under the edit limit: every candidate has a compact number
    analyse_grid();
  }
  void TearDown() override {
    g_au_count = 0;
    g_logic_opts = LOPT_TRUTHS;
    GridTest::TearDown();
  }
  void corners(std::vector<u16> points) { find_aurs(points.data(), static_cast<i32>(points.size())); }
  // A compact mask of the first n candidates of AU set i.
  std::vector<u32> first_of(u32 i, u32 n) {
    std::vector<u32> mask(MASK_WORDS, 0);
    for (u32 j = 0; j < n; ++j) mask_set(mask.data(), g_cand_to_compact[g_au_sets[i].cands[j]]);
    return mask;
  }
};

TEST_F(AuSets, CornersInTwoBoxesMakeOneRectangle) {
  corners({cand_of(0, 0, 0), cand_of(1, 1, 4)});
  ASSERT_EQ(g_au_count, 1u);
  EXPECT_EQ(g_au_status, static_cast<u32>(AU_RECTS));
  EXPECT_EQ(g_au_sets[0].allowance, 3);
  EXPECT_EQ(g_au_sets[0].ncands, 8);
  EXPECT_EQ(g_au_sets[0].type, AU_TYPE_RECT);
  const u8 bounds[6] = {0, 0, 0, 1, 4, 1};
  EXPECT_TRUE(std::equal(bounds, bounds + 6, g_au_sets[0].bounds));
}

TEST_F(AuSets, CornersInOneOrFourBoxesMakeNone) {
  corners({cand_of(0, 0, 0), cand_of(1, 1, 1)});
  EXPECT_EQ(g_au_count, 0u);
  corners({cand_of(0, 0, 0), cand_of(1, 4, 4)});
  EXPECT_EQ(g_au_count, 0u);
}

TEST_F(AuSets, TheSameRectangleIsStoredOnce) {
  corners({cand_of(0, 0, 0), cand_of(1, 1, 4), cand_of(1, 0, 0), cand_of(0, 1, 4)});
  EXPECT_EQ(g_au_count, 1u);
}

TEST_F(AuSets, OneCornerOrManyPuzzleSolutionsDoNothing) {
  corners({cand_of(0, 0, 0)});
  EXPECT_EQ(g_au_count, 0u);
  g_solution_known = 2;
  corners({cand_of(0, 0, 0), cand_of(1, 1, 4)});
  EXPECT_EQ(g_au_count, 0u);
}

TEST_F(AuSets, TenCornersMakeAtMostOneGroup) {
  std::vector<u16> points;
  for (int i = 0; i < 10; ++i) points.push_back(static_cast<u16>(cand_of(i % 9, i / 9, i % 9)));
  corners(points);
  EXPECT_LE(g_au_count, 1u);
}

TEST_F(AuSets, AllowanceTestCountsEachSetsOwnAllowance) {
  corners({cand_of(0, 0, 0), cand_of(1, 1, 4)});
  ASSERT_EQ(g_au_count, 1u);
  EXPECT_EQ(aur_test(first_of(0, 3).data()), 0);
  EXPECT_EQ(aur_test(first_of(0, 4).data()), 1);
  // A group whose allowance is smaller is over it sooner.
  g_au_sets[0].allowance = 1;
  EXPECT_EQ(aur_test(first_of(0, 2).data()), 1);
  EXPECT_EQ(aur_test(first_of(0, 1).data()), 0);
  g_au_count = 0;
  EXPECT_EQ(aur_test(first_of(0, 8).data()), 0);
}

TEST_F(AuSets, BadMarkerStopsTheBuild) {
  corners({cand_of(0, 0, 0), 729});
  EXPECT_EQ(g_au_count, 0u);
  EXPECT_TRUE(logged("Bad UR marker"));
}

// ---- Soundness on corpus puzzles -------------------------------------------

class AuSoundness : public AuSets {
 protected:
  void SetUp() override {
    AuSets::SetUp();
    g_stop_search.store(1);
    for (const char* name : {"top95.txt", "qqwing-expert.txt", "sudoku17-sample.txt"})
      for (const corpus_puzzle& p : read_corpus(name))
        if (puzzles_.size() < 300) puzzles_.push_back(p);
  }
  int solution_digit(const corpus_puzzle& p, int row, int col) { return p.solution[static_cast<size_t>(row * 9 + col)] - '1'; }
  // Loads p and looks for an unique rectangle of type 1: three corners whose
  // solution digits are a or b are cut down to {a, b}; the fourth keeps its
  // candidates. Marks two opposite corners; false when none is found.
  bool load_ur_type1(const corpus_puzzle& p, std::mt19937& rng, int cells[4]) {
    (void)rng;
    oracle_load_grid(p, rng, 729);
    for (int r1 = 0; r1 < 9; ++r1)
      for (int r2 = r1 + 1; r2 < 9; ++r2)
        for (int c1 = 0; c1 < 9; ++c1)
          for (int c2 = c1 + 1; c2 < 9; ++c2) {
            if ((r1 / 3 == r2 / 3) == (c1 / 3 == c2 / 3)) continue;
            const int cs[4] = {r1 * 9 + c1, r1 * 9 + c2, r2 * 9 + c1, r2 * 9 + c2};
            const int a = solution_digit(p, r1, c1), b = solution_digit(p, r1, c2);
            if (a == b || solution_digit(p, r2, c1) != b) continue;
            bool open = true;
            for (int c : cs) open = open && g_cell_digits[c] == 0 && (g_grid[c * 9 + a] & GB_PRESENT) && (g_grid[c * 9 + b] & GB_PRESENT);
            if (!open) continue;
            // The fourth corner cannot hold a or b in a puzzle with one
            // solution, so it is the one that keeps its candidates.
            for (int i = 0; i < 4; ++i) {
              cells[i] = cs[i];
              if (i == 3) continue;
              for (int d = 0; d < 9; ++d)
                if (d != a && d != b) g_grid[cells[i] * 9 + d] = 0;
            }
            g_grid[cs[0] * 9 + a] |= GB_AUR_CORNER;
            g_grid[cs[3] * 9 + b] |= GB_AUR_CORNER;
            analyse_grid();
            return true;
          }
    return false;
  }
  std::vector<corpus_puzzle> puzzles_;
};

TEST_F(AuSoundness, UniqueRectangleTypeOneNeverEliminatesASolutionDigit) {
  std::mt19937 rng(2718);
  int found = 0, eliminations = 0;
  g_logic_opts = LOPT_TRUTHS | LOPT_APPLY_AURS;
  for (const corpus_puzzle& p : puzzles_) {
    int cells[4];
    if (!load_ur_type1(p, rng, cells)) continue;
    ASSERT_EQ(g_au_count, 1u) << p.givens;
    ++found;
    std::vector<int> truths;
    for (int c : cells) truths.push_back(cell_set(c / 9, c % 9));
    const u32 path = oracle_make_path(truths, oracle_links_of(truths, 2));
    ASSERT_EQ(dlx_check_logic(path, 1), 0) << p.givens;
    ASSERT_EQ(oracle_violation(p.solution), "") << p.givens;
    // The odd corner loses both rectangle digits.
    const int odd = cells[3];
    const int a = g_au_sets[0].cands[0] % 9, b = g_au_sets[0].cands[1] % 9;
    EXPECT_TRUE(g_logic_results[odd * 9 + a] & 3) << p.givens;
    EXPECT_TRUE(g_logic_results[odd * 9 + b] & 3) << p.givens;
    eliminations += oracle_eliminations();
  }
  EXPECT_GT(found, 20);
  EXPECT_GE(eliminations, 2 * found);
}

// Marked groups on reduced corpus grids: the bivalue cells, then random
// truths proved with the group applied.
TEST_F(AuSoundness, MarkedGroupsNeverEliminateASolutionDigit) {
  std::mt19937 rng(1618);
  int groups = 0, checks = 0;
  g_logic_opts = LOPT_TRUTHS | LOPT_APPLY_AURS;
  for (int i = 0; i < 600; ++i) {
    const corpus_puzzle& p = puzzles_[rng() % puzzles_.size()];
    oracle_load_grid(p, rng, 100 + rng() % 80);
    std::vector<int> bivalue;
    for (int cell = 0; cell < 81; ++cell) {
      int n = 0;
      for (int d = 0; d < 9; ++d) n += (g_grid[cell * 9 + d] & GB_PRESENT) != 0;
      if (n == 2 && g_cell_digits[cell] == 0) bivalue.push_back(cell);
    }
    int marked = 0;
    for (int cell : bivalue)
      for (int d = 0; d < 9 && marked < 64; ++d)
        if (g_grid[cell * 9 + d] & GB_PRESENT) {
          g_grid[cell * 9 + d] |= GB_AUR_CORNER;
          ++marked;
        }
    if (marked < 10) continue;
    analyse_grid();
    groups += g_au_count > 0;
    const std::vector<int> truths = oracle_random_truths(rng, 2 + static_cast<int>(rng() % 8));
    const u32 path = oracle_make_path(truths, oracle_links_of(truths, 2));
    dlx_check_logic(path, 1);
    ++checks;
    ASSERT_EQ(oracle_violation(p.solution), "") << p.givens << " status " << g_au_status;
  }
  EXPECT_GT(checks, 300);
  RecordProperty("groups", groups);
}

// BUG+1: the puzzle advanced by its solution until only a rectangle of
// cells stays open, three bivalue on the rectangle digits a and b and one
// trivalue with its own solution digit besides. Both markings, the two
// opposite corners and the whole pattern as a group, must stay sound.
TEST_F(AuSoundness, BugPlusOneNeverEliminatesASolutionDigit) {
  int found = 0, results = 0;
  g_logic_opts = LOPT_TRUTHS | LOPT_APPLY_AURS;
  for (const corpus_puzzle& p : puzzles_) {
    int cs[4] = {-1, -1, -1, -1}, a = 0, b = 0;
    for (int r1 = 0; r1 < 9 && cs[0] < 0; ++r1)
      for (int r2 = r1 + 1; r2 < 9 && cs[0] < 0; ++r2)
        for (int c1 = 0; c1 < 9 && cs[0] < 0; ++c1)
          for (int c2 = c1 + 1; c2 < 9 && cs[0] < 0; ++c2) {
            if ((r1 / 3 == r2 / 3) == (c1 / 3 == c2 / 3)) continue;
            a = solution_digit(p, r1, c1);
            b = solution_digit(p, r1, c2);
            if (a == b || solution_digit(p, r2, c1) != b || solution_digit(p, r2, c2) == a) continue;
            const int cells[4] = {r1 * 9 + c1, r1 * 9 + c2, r2 * 9 + c1, r2 * 9 + c2};
            bool open = true;
            for (int c : cells) open = open && p.givens[static_cast<size_t>(c)] < '1';
            if (open) std::copy(cells, cells + 4, cs);
          }
    if (cs[0] < 0) continue;
    ++found;
    for (int variant = 0; variant < 2; ++variant) {
      for (int cell = 0; cell < 81; ++cell) g_cell_digits[cell] = static_cast<u8>(p.solution[static_cast<size_t>(cell)] - '0');
      for (int c : cs) g_cell_digits[c] = 0;
      digits_to_grid();
      for (int i = 0; i < 4; ++i)
        for (int d = 0; d < 9; ++d) {
          const bool keep = d == a || d == b || (i == 3 && d == solution_digit(p, cs[3] / 9, cs[3] % 9));
          if (!keep) g_grid[cs[i] * 9 + d] = 0;
          else if (variant == 1) g_grid[cs[i] * 9 + d] |= GB_AUR_CORNER;
        }
      if (variant == 0) {
        g_grid[cs[0] * 9 + a] |= GB_AUR_CORNER;
        g_grid[cs[3] * 9 + b] |= GB_AUR_CORNER;
      }
      analyse_grid();
      std::vector<int> truths;
      for (int c : cs) truths.push_back(cell_set(c / 9, c % 9));
      const u32 path = oracle_make_path(truths, oracle_links_of(truths, 2));
      ASSERT_NE(dlx_check_logic(path, 1), -999999) << p.givens << " variant " << variant;
      ASSERT_EQ(oracle_violation(p.solution), "") << p.givens << " variant " << variant;
      results += oracle_eliminations() + oracle_assignments();
    }
  }
  EXPECT_GT(found, 20);
  // The rectangle marking proves the trivalue cell's own digit.
  EXPECT_GE(results, found);
}

}  // namespace
