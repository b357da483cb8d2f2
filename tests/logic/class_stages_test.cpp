// The rank stages on textbook patterns carved into corpus grids: each is
// proved by the engine, checked against the puzzle's solution, and must
// get its exact name, id and rank.
#include "logic/als.h"
#include "logic/class_als.h"
#include "logic/class_stats.h"
#include "logic/classifier.h"
#include "model/compact.h"
#include "model/nodes.h"
#include "tests/logic/classifier_fixture.h"
#include "tests/support/soundness_oracle.h"

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

struct named {
  std::string name;
  i32 id = -1;
  i32 rank = -1;
};

class ClassStages : public CorpusGridTest {
 protected:

  // build carves a pattern into a fresh grid with rng and gives its
  // truths (false: no pattern this time); the first that proves with an
  // elimination is classified.
  bool find(const std::function<bool(const corpus_puzzle&, std::mt19937&, std::vector<int>&)>& build, named& out) {
    std::mt19937 rng(7);
    for (const corpus_puzzle& p : puzzles_) {
      for (int attempt = 0; attempt < 200; attempt++) {
        load_candidate_grid(p);
        std::vector<int> truths;
        if (!build(p, rng, truths)) continue;
        analyse_grid();
        find_als();
        u32 path = make_path(truths, {});
        if (!prove_path(path) || g_paths[path].result_counts[0] == 0) continue;
        EXPECT_TRUE(results_agree(p)) << path_text(path);
        text_ = path_text(path);
        get_gstats(path, 99, 1);
        out = {g_logic_name, g_method_id, g_paths[path].rank};
        return true;
      }
    }
    return false;
  }

  // The first carved pattern that proves must get want.
  void expect_carved(const std::function<bool(const corpus_puzzle&, std::mt19937&, std::vector<int>&)>& build,
                     const named& want) {
    named got;
    ASSERT_TRUE(find(build, got));
    expect_named(got, want);
  }

  void expect_named(const named& got, const named& want) {
    EXPECT_EQ(got.name, want.name) << text_;
    EXPECT_EQ(got.id, want.id) << text_;
    EXPECT_EQ(got.rank, want.rank) << text_;
  }

  std::string text_;
};

int cand(int r, int c, int d) { return cand_index(r, c, d); }

bool keep_cell(const corpus_puzzle& p, int r, int c, const std::vector<int>& digits) {
  std::vector<int> keep;
  for (int d : digits) keep.push_back(cand(r, c, d));
  return keep_only(p, cell_set(r, c), keep);
}

int sol(const corpus_puzzle& p, int r, int c) { return solution_digit(p, r * 9 + c); }

int sol_col_of(const corpus_puzzle& p, int r, int d) {
  for (int c = 0; c < 9; c++)
    if (sol(p, r, c) == d) return c;
  return -1;
}

// An XY-wing: pivot at (r, c), wings in its row (column ca) and its
// column (row rb), each in another box.
bool carve_xy_wing(const corpus_puzzle& p, int r, int c, int ca, int rb, std::vector<int>& truths) {
  if (ca / 3 == c / 3 || rb / 3 == r / 3) return false;
  const int x = sol(p, r, c), z = sol(p, r, ca), y = sol(p, rb, c);
  if (y == z) return false;
  // Checked first so that a refused wing leaves the grid as it was; z at
  // the fourth corner is there to go.
  for (int k : {cand(r, c, y), cand(r, ca, x), cand(rb, c, z), cand(rb, ca, z)})
    if (!cand_present(k)) return false;
  if (!keep_cell(p, r, c, {x, y}) || !keep_cell(p, r, ca, {x, z}) || !keep_cell(p, rb, c, {y, z})) return false;
  truths.insert(truths.end(), {cell_set(r, c), cell_set(r, ca), cell_set(rb, c)});
  return true;
}

TEST_F(ClassStages, XYWingOfThreeBivalueCells) {
  expect_carved(
      [](const corpus_puzzle& p, std::mt19937& rng, std::vector<int>& truths) {
        const int r = rng() % 9, c = rng() % 9, ca = rng() % 9, rb = rng() % 9;
        return carve_xy_wing(p, r, c, ca, rb, truths);
      },
      {"XY-Wing", 41, 1});
}

// Two ALS of two cells in two rows, joined by digit x in one column; z
// sees both of them.
TEST_F(ClassStages, AlsXzOfTwoSmallAls) {
  expect_carved(
      [](const corpus_puzzle& p, std::mt19937& rng, std::vector<int>& truths) {
        const int r = rng() % 9, r2 = rng() % 9, c1 = rng() % 9, c2 = rng() % 9;
        if (r / 3 == r2 / 3 || c1 == c2) return false;
        const int y = sol(p, r, c1), z = sol(p, r, c2), w = sol(p, r2, c1);
        if (w == z) return false;
        int c3 = -1;
        for (int c = 0; c < 9; c++)
          if (sol(p, r2, c) == z) c3 = c;
        if (c3 == c1 || c3 == c2 || c3 / 3 == c1 / 3 || c3 / 3 == c2 / 3 || c1 / 3 == c2 / 3) return false;
        const int x = rng() % 9;
        if (x == y || x == z || x == w) return false;
        if (!keep_cell(p, r, c1, {x, y, z}) || !keep_cell(p, r, c2, {y, z}) || !keep_cell(p, r2, c1, {x, w}) ||
            !keep_cell(p, r2, c3, {w, z}))
          return false;
        truths = {cell_set(r, c1), cell_set(r, c2), cell_set(r2, c1), cell_set(r2, c3)};
        return true;
      },
      {"ALS-XZ Rule", 219, 1});
  EXPECT_TRUE(g_class_flags & CF_ALS);
  EXPECT_NE(g_class_marker, CLASS_MARKER_NONE);
}

// A bivalue cell, a row of x and a column of y closed by one cell: the
// truths in neither one band nor one stack.
TEST_F(ClassStages, MRingTypeA) {
  expect_carved(
      [](const corpus_puzzle& p, std::mt19937& rng, std::vector<int>& truths) {
        const int r1 = rng() % 9, c1 = rng() % 9, r5 = rng() % 9;
        if (r1 / 3 == r5 / 3) return false;
        const int x = sol(p, r1, c1);
        const int c9 = sol_col_of(p, r5, x);
        if (c9 / 3 == c1 / 3) return false;
        const int y = sol(p, r1, c9);
        if (!cand_present(cand(r5, c9, y)) || !keep_cell(p, r1, c1, {x, y})) return false;
        if (!keep_only(p, row_set(r5, x), {cand(r5, c1, x), cand(r5, c9, x)})) return false;
        if (!keep_only(p, col_set(c9, y), {cand(r5, c9, y), cand(r1, c9, y)})) return false;
        truths = {cell_set(r1, c1), row_set(r5, x), col_set(c9, y)};
        return true;
      },
      {"Loop, M-Ring type A", 51, 0});
  EXPECT_TRUE(g_class_flags & CF_M_RING);
}

int sol_row_of(const corpus_puzzle& p, int c, int d) {
  for (int r = 0; r < 9; r++)
    if (sol(p, r, c) == d) return r;
  return -1;
}

// Pivot {x,y,z} with wing {x,z} in its box and wing {y,z} in its row
// outside the box: z goes from the box cells of the pivot's row.
TEST_F(ClassStages, XyzWingOfPivotAndTwoWings) {
  expect_carved(
      [](const corpus_puzzle& p, std::mt19937& rng, std::vector<int>& truths) {
        const int r = rng() % 9, c = rng() % 9, r1 = rng() % 9, c1 = rng() % 9, c2 = rng() % 9;
        if (r1 / 3 != r / 3 || c1 / 3 != c / 3 || r1 == r || c1 == c || c2 / 3 == c / 3) return false;
        const int x = sol(p, r, c), z = sol(p, r1, c1), y = sol(p, r, c2);
        if (y == z) return false;
        if (!keep_cell(p, r1, c1, {x, z}) || !keep_cell(p, r, c2, {y, z}) || !keep_cell(p, r, c, {x, y, z}))
          return false;
        truths = {cell_set(r, c), cell_set(r1, c1), cell_set(r, c2)};
        return true;
      },
      {"XYZ-Wing", 42, 1});
}

// Pivot {w,x,y,z}, wing {w,z} in its box, wings {x,z} and {y,z} in its
// row outside the box.
TEST_F(ClassStages, WxyzWingOfPivotAndThreeWings) {
  expect_carved(
      [](const corpus_puzzle& p, std::mt19937& rng, std::vector<int>& truths) {
        const int r = rng() % 9, c = rng() % 9, r1 = rng() % 9, c1 = rng() % 9, c2 = rng() % 9, c3 = rng() % 9;
        if (r1 / 3 != r / 3 || c1 / 3 != c / 3 || r1 == r || c1 == c) return false;
        if (c2 / 3 == c / 3 || c3 / 3 == c / 3 || c2 == c3) return false;
        const int w = sol(p, r, c), z = sol(p, r1, c1), x = sol(p, r, c2), y = sol(p, r, c3);
        if (x == z || y == z) return false;
        if (!keep_cell(p, r1, c1, {w, z}) || !keep_cell(p, r, c2, {x, z}) || !keep_cell(p, r, c3, {y, z}) ||
            !keep_cell(p, r, c, {w, x, y, z}))
          return false;
        truths = {cell_set(r, c), cell_set(r1, c1), cell_set(r, c2), cell_set(r, c3)};
        return true;
      },
      {"WXYZ-Wing", 43, 1});
}

// Two cells {x,y} that do not see each other, and a row whose two places
// for x see one cell each: y goes from the cells seeing both.
TEST_F(ClassStages, WWingOfTwoCellsAndAStrongLink) {
  expect_carved(
      [](const corpus_puzzle& p, std::mt19937& rng, std::vector<int>& truths) {
        const int ra = rng() % 9, ca = rng() % 9, rb = rng() % 9, cb = rng() % 9;
        if (ra / 3 == rb / 3 || ca / 3 == cb / 3) return false;
        const int y = sol(p, ra, ca), x = sol(p, rb, cb);
        if (x == y) return false;
        const int rh = sol_row_of(p, ca, x);
        if (rh == rb || rh / 3 == ra / 3 || rh / 3 == rb / 3) return false;
        if (!keep_cell(p, ra, ca, {x, y}) || !keep_cell(p, rb, cb, {x, y})) return false;
        if (!keep_only(p, row_set(rh, x), {cand(rh, ca, x), cand(rh, cb, x)})) return false;
        truths = {cell_set(ra, ca), cell_set(rb, cb), row_set(rh, x)};
        return true;
      },
      {"W-Wing", 56, 1});
}

// Three rows of one digit, each with two places, chained through two
// columns; the ends see a cell through a column and a box.
TEST_F(ClassStages, XChainOfThreeStrongLinks) {
  expect_carved(
      [](const corpus_puzzle& p, std::mt19937& rng, std::vector<int>& truths) {
        const int x = rng() % 9, r1 = rng() % 9, r2 = rng() % 9, r3 = rng() % 9, ca = rng() % 9, re = rng() % 9;
        if (r1 / 3 == r2 / 3 || r1 / 3 == r3 / 3 || r2 / 3 == r3 / 3 || re / 3 != r3 / 3 || re == r3) return false;
        const int cb = sol_col_of(p, r1, x), cc = sol_col_of(p, r2, x), cd = sol_col_of(p, r3, x);
        if (ca == cb || ca == cd || ca / 3 != cd / 3 || !cand_present(cand(re, ca, x))) return false;
        if (!keep_only(p, row_set(r1, x), {cand(r1, ca, x), cand(r1, cb, x)}) ||
            !keep_only(p, row_set(r2, x), {cand(r2, cb, x), cand(r2, cc, x)}) ||
            !keep_only(p, row_set(r3, x), {cand(r3, cc, x), cand(r3, cd, x)}))
          return false;
        truths = {row_set(r1, x), row_set(r2, x), row_set(r3, x)};
        return true;
      },
      {"X-Chain", 186, 1});
}

// Two XY-wings in boxes of their own: each elimination needs two links
// of its own wing, so rank 2; every truth joins two others and no
// candidate lies in two links, which makes it a chain, neither 3-way nor
// reduced.
TEST_F(ClassStages, RankTwoOfTwoXyWingsIsOtherChains) {
  expect_carved(
      [](const corpus_puzzle& p, std::mt19937& rng, std::vector<int>& truths) {
        const int r = rng() % 9, c = rng() % 9, ca = rng() % 9, rb = rng() % 9;
        if (!carve_xy_wing(p, r, c, ca, rb, truths)) return false;
        // The second pivot in the band and stack the first wing leaves free.
        const int band = 3 - r / 3 - rb / 3, stack = 3 - c / 3 - ca / 3;
        for (int k = 0; k < 9 * 9 * 9 * 9; k++) {
          const int r2 = band * 3 + k % 3, c2 = stack * 3 + k / 3 % 3, ca2 = k / 9 % 9, rb2 = k / 81 % 9;
          if (rb2 == r || rb2 == rb || ca2 == c || ca2 == ca) continue;
          if (carve_xy_wing(p, r2, c2, ca2, rb2, truths)) return true;
        }
        return false;
      },
      {"Other Chains", 251, 2});
}

// M-wing (x=y)A - (y)B = (y-x)C = (x)D: A's y sees a column pair of y,
// whose far cell C holds the row pair of x that ends at D; x goes from the
// cell that sees A and D. A and D lie in other bands and stacks: type 1B.
TEST_F(ClassStages, MWingOfACellAndTwoPairs) {
  expect_carved(
      [](const corpus_puzzle& p, std::mt19937& rng, std::vector<int>& truths) {
        const int ra = rng() % 9, ca = rng() % 9, cb = rng() % 9, cd = rng() % 9;
        if (ca / 3 == cb / 3 || ca / 3 == cd / 3 || cb / 3 == cd / 3) return false;
        const int y = sol(p, ra, ca), rc = sol_row_of(p, cb, y);
        if (rc / 3 == ra / 3) return false;
        const int x = sol(p, rc, cd);
        if (!cand_present(cand(rc, cb, x)) || !cand_present(cand(ra, cd, x))) return false;
        if (!keep_cell(p, ra, ca, {x, y}) || !keep_only(p, col_set(cb, y), {cand(ra, cb, y), cand(rc, cb, y)}) ||
            !keep_only(p, row_set(rc, x), {cand(rc, cb, x), cand(rc, cd, x)}))
          return false;
        truths = {cell_set(ra, ca), col_set(cb, y), row_set(rc, x)};
        return true;
      },
      {"M-Wing, Type 1B", 59, 1});
}

// S-wing (x)a = (x)b - (x=y)C - (y)d = (y)e with a and e in one box:
// a is not y and e is not x. A column pair and a row pair, both reached
// through lines: type 2A.
TEST_F(ClassStages, SWingOfACellBetweenTwoPairs) {
  expect_carved(
      [](const corpus_puzzle& p, std::mt19937& rng, std::vector<int>& truths) {
        const int r0 = rng() % 9, c0 = rng() % 9, c1 = rng() % 9, r2 = rng() % 9, c2 = rng() % 9;
        const int x = sol(p, r0, c0), r1 = sol_row_of(p, c1, x), y = sol(p, r2, c2);
        if (r0 / 3 == r1 / 3 || c0 / 3 == c1 / 3 || r1 / 3 != r2 / 3 || c1 / 3 != c2 / 3) return false;
        if (r1 == r2 || c1 == c2 || x == y) return false;
        if (!cand_present(cand(r1, c1, y)) && !cand_present(cand(r2, c2, x))) return false;
        if (!keep_cell(p, r0, c0, {x, y}) || !keep_only(p, col_set(c1, x), {cand(r0, c1, x), cand(r1, c1, x)}) ||
            !keep_only(p, row_set(r2, y), {cand(r2, c0, y), cand(r2, c2, y)}))
          return false;
        truths = {cell_set(r0, c0), col_set(c1, x), row_set(r2, y)};
        return true;
      },
      {"S-Wing, Type 2A", 79, 1});
}

// Hybrid wing (x=y)a - (y=z)b - (z)c = (z)d with a and d in one box: d is
// not x.
TEST_F(ClassStages, HybridWingOfTwoCellsAndAPair) {
  expect_carved(
      [](const corpus_puzzle& p, std::mt19937& rng, std::vector<int>& truths) {
        const int r0 = rng() % 9, c0 = rng() % 9, c1 = rng() % 9, r1 = rng() % 9, x = rng() % 9;
        const int y = sol(p, r0, c0), z = sol(p, r0, c1), c2 = sol_col_of(p, r1, z);
        if (c0 / 3 == c1 / 3 || r1 / 3 != r0 / 3 || r1 == r0 || c2 / 3 != c0 / 3 || c2 == c0) return false;
        if (x == y || x == z || !cand_present(cand(r1, c2, x))) return false;
        if (!keep_cell(p, r0, c0, {x, y}) || !keep_cell(p, r0, c1, {y, z}) ||
            !keep_only(p, row_set(r1, z), {cand(r1, c1, z), cand(r1, c2, z)}))
          return false;
        truths = {cell_set(r0, c0), cell_set(r0, c1), row_set(r1, z)};
        return true;
      },
      {"Hybrid-Wing type 3", 96, 1});
}

// Three pairs of three digits, x in row r1, y in column cb, z in row r2,
// chained through two cells; the end pairs see each other in column ca.
TEST_F(ClassStages, PurpleCowOfThreePairsWithRowEnds) {
  expect_carved(
      [](const corpus_puzzle& p, std::mt19937& rng, std::vector<int>& truths) {
        const int r1 = rng() % 9, r2 = rng() % 9, ca = rng() % 9, cb = rng() % 9;
        if (r1 / 3 == r2 / 3 || ca / 3 == cb / 3) return false;
        const int x = sol(p, r1, ca), y = sol(p, r1, cb), z = sol(p, r2, cb);
        if (x == z || !cand_present(cand(r1, cb, x)) || !cand_present(cand(r2, cb, y))) return false;
        if (!cand_present(cand(r1, ca, z)) && !cand_present(cand(r2, ca, x))) return false;
        if (!keep_only(p, row_set(r1, x), {cand(r1, ca, x), cand(r1, cb, x)}) ||
            !keep_only(p, col_set(cb, y), {cand(r1, cb, y), cand(r2, cb, y)}) ||
            !keep_only(p, row_set(r2, z), {cand(r2, cb, z), cand(r2, ca, z)}))
          return false;
        truths = {row_set(r1, x), col_set(cb, y), row_set(r2, z)};
        return true;
      },
      {"Purple Cow, Rows", 97, 1});
}

// Hybrid wing (x=y)a - (y)b = (y-z)c = (z)d with a and d in one column:
// d is not x.
TEST_F(ClassStages, HybridWingOfACellAndTwoPairs) {
  expect_carved(
      [](const corpus_puzzle& p, std::mt19937& rng, std::vector<int>& truths) {
        const int r0 = rng() % 9, c0 = rng() % 9, cb = rng() % 9, x = rng() % 9;
        const int y = sol(p, r0, c0), r1 = sol_row_of(p, cb, y), z = sol(p, r1, c0);
        if (r0 / 3 == r1 / 3 || c0 / 3 == cb / 3 || x == y || x == z || !cand_present(cand(r1, c0, x))) return false;
        if (!keep_cell(p, r0, c0, {x, y}) || !keep_only(p, col_set(cb, y), {cand(r0, cb, y), cand(r1, cb, y)}) ||
            !keep_only(p, row_set(r1, z), {cand(r1, cb, z), cand(r1, c0, z)}))
          return false;
        truths = {cell_set(r0, c0), col_set(cb, y), row_set(r1, z)};
        return true;
      },
      {"Hybrid-Wing type 2", 95, 1});
}

}  // namespace
