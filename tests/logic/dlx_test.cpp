// Dancing links: refusals, the enumeration order of small cases, 8 queens,
// and agreement with a brute-force enumerator on random small matrices.
#include "logic/dlx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace {

using solution = std::vector<i32>;

std::vector<solution> all_solutions(dlx_matrix* m) {
  std::vector<solution> out;
  i32 len = -1;
  while (i32* s = dlx_search(m, &len)) out.emplace_back(s, s + len);
  return out;
}

// A matrix of rows x cols with every row and column declared (mult 1).
dlx_matrix* full_matrix(i32 rows, i32 cols, std::initializer_list<std::pair<i32, i32>> entries) {
  dlx_matrix* m = dlx_new(rows, cols);
  for (i32 r = 0; r < rows; ++r) EXPECT_EQ(dlx_declare_row(m, r, 1), DLX_OK);
  for (i32 c = 0; c < cols; ++c) EXPECT_EQ(dlx_declare_col(m, c, 1), DLX_OK);
  for (auto [r, c] : entries) EXPECT_EQ(dlx_set_entry(m, r, c), DLX_OK);
  return m;
}

TEST(Dlx, NoRowsGivesOneEmptySolutionThenNone) {
  dlx_matrix* m = dlx_new(3, 3);
  i32 len = -1;
  ASSERT_NE(dlx_search(m, &len), nullptr);
  EXPECT_EQ(len, 0);
  EXPECT_EQ(dlx_search(m, &len), nullptr);
  EXPECT_TRUE(dlx_is_editable(m));
  dlx_free(m);
}

TEST(Dlx, RowWithoutEntriesHasNoSolution) {
  dlx_matrix* m = full_matrix(2, 2, {{0, 0}});
  i32 len;
  EXPECT_EQ(dlx_search(m, &len), nullptr);
  dlx_free(m);
}

TEST(Dlx, Refusals) {
  dlx_matrix* m = dlx_new(3, 4);
  EXPECT_EQ(dlx_declare_row(m, 3, 1), DLX_EINVAL);
  EXPECT_EQ(dlx_declare_row(m, -1, 1), DLX_EINVAL);
  EXPECT_EQ(dlx_declare_row(m, 2, 1), DLX_OK);
  EXPECT_EQ(dlx_declare_row(m, 2, 1), DLX_EEXIST);
  EXPECT_EQ(dlx_declare_row(m, 1, 0), DLX_EINVAL);  // a zero multiplicity
  EXPECT_EQ(dlx_declare_col(m, 4, 1), DLX_EINVAL);
  EXPECT_EQ(dlx_declare_col(m, 3, 1), DLX_OK);
  EXPECT_EQ(dlx_set_entry(m, 0, 3), DLX_ENOENT);  // row 0 undeclared
  EXPECT_EQ(dlx_set_entry(m, 2, 2), DLX_ENOENT);  // column 2 undeclared
  EXPECT_EQ(dlx_set_entry(m, 2, 4), DLX_EINVAL);
  EXPECT_EQ(dlx_set_entry(m, 2, 3), DLX_OK);
  EXPECT_EQ(dlx_set_entry(m, 2, 3), DLX_EEXIST);
  EXPECT_EQ(dlx_get_entry(m, 2, 3), 1);
  EXPECT_EQ(dlx_get_entry(m, 0, 3), 0);
  EXPECT_EQ(dlx_get_entry(m, 9, 3), 0);
  EXPECT_EQ(dlx_row_count(m), 1);
  EXPECT_EQ(dlx_col_count(m), 1);
  EXPECT_EQ(dlx_force_col(m, 0), DLX_ENOENT);
  dlx_free(m);
}

TEST(Dlx, TwoRowsTwoColumnsInFirstRowOrder) {
  dlx_matrix* m = full_matrix(2, 2, {{0, 1}, {0, 0}, {1, 0}, {1, 1}});
  // The first row lists column 1 before column 0.
  EXPECT_EQ(all_solutions(m), (std::vector<solution>{{1}, {0}}));
  dlx_free(m);
}

TEST(Dlx, RowOfMultiplicityTwoGivesEachPairOnce) {
  dlx_matrix* m = dlx_new(1, 3);
  ASSERT_EQ(dlx_declare_row(m, 0, 2), DLX_OK);
  for (i32 c = 0; c < 3; ++c) {
    ASSERT_EQ(dlx_declare_col(m, c, 1), DLX_OK);
    ASSERT_EQ(dlx_set_entry(m, 0, c), DLX_OK);
  }
  EXPECT_EQ(all_solutions(m), (std::vector<solution>{{0, 1}, {0, 2}, {1, 2}}));
  dlx_free(m);
}

TEST(Dlx, ColumnOfMultiplicityTwoMayRepeat) {
  dlx_matrix* m = dlx_new(1, 2);
  ASSERT_EQ(dlx_declare_row(m, 0, 2), DLX_OK);
  ASSERT_EQ(dlx_declare_col(m, 0, 2), DLX_OK);
  ASSERT_EQ(dlx_declare_col(m, 1, 1), DLX_OK);
  ASSERT_EQ(dlx_set_entry(m, 0, 0), DLX_OK);
  ASSERT_EQ(dlx_set_entry(m, 0, 1), DLX_OK);
  EXPECT_EQ(all_solutions(m), (std::vector<solution>{{0, 0}, {0, 1}}));
  dlx_free(m);
}

TEST(Dlx, NotEditableWhileSearchingUntilExhaustedOrStopped) {
  dlx_matrix* m = full_matrix(2, 2, {{0, 0}, {0, 1}, {1, 0}, {1, 1}});
  i32 len;
  ASSERT_NE(dlx_search(m, &len), nullptr);
  EXPECT_FALSE(dlx_is_idle(m));
  EXPECT_EQ(dlx_declare_row(m, 0, 1), DLX_EBUSY);
  EXPECT_EQ(dlx_set_level_hook(m, nullptr, 0), DLX_EBUSY);
  EXPECT_EQ(dlx_force_col(m, 0), DLX_EBUSY);
  EXPECT_EQ(dlx_stop(m), DLX_OK);
  EXPECT_TRUE(dlx_is_editable(m));
  EXPECT_TRUE(dlx_is_idle(m));
  // After the stop the whole enumeration is available again.
  EXPECT_EQ(all_solutions(m).size(), 2u);
  EXPECT_EQ(dlx_stop(m), DLX_OK);  // nothing under way
  dlx_free(m);
}

TEST(Dlx, ForcedColumns) {
  // Rows 0 and 1; column 0 covers both, columns 1 and 2 one each.
  dlx_matrix* m = full_matrix(2, 3, {{0, 0}, {1, 0}, {0, 1}, {1, 2}});
  ASSERT_EQ(dlx_force_col(m, 1), DLX_OK);
  EXPECT_FALSE(dlx_is_editable(m));
  EXPECT_EQ(dlx_declare_col(m, 0, 1), DLX_EBUSY);
  // Column 0 shares row 0 with the forced column.
  EXPECT_EQ(dlx_force_col(m, 0), DLX_EINVAL);
  EXPECT_EQ(all_solutions(m), (std::vector<solution>{{1, 2}}));
  EXPECT_FALSE(dlx_is_editable(m));
  i32 ids[4];
  EXPECT_EQ(dlx_forced_cols(m, ids), 1);
  EXPECT_EQ(ids[0], 1);
  EXPECT_EQ(dlx_unforce_col(m), DLX_OK);
  EXPECT_EQ(dlx_unforce_col(m), DLX_ENOENT);
  EXPECT_TRUE(dlx_is_editable(m));
  EXPECT_EQ(all_solutions(m), (std::vector<solution>{{0}, {1, 2}}));
  dlx_free(m);
}

TEST(Dlx, ClearMakesTheMatrixEmpty) {
  dlx_matrix* m = full_matrix(2, 2, {{0, 0}, {1, 1}});
  ASSERT_EQ(dlx_force_col(m, 0), DLX_OK);
  EXPECT_EQ(dlx_clear(m), 0);
  EXPECT_TRUE(dlx_is_editable(m));
  EXPECT_EQ(dlx_row_count(m), 0);
  EXPECT_EQ(dlx_forced_count(m), 0);
  EXPECT_EQ(dlx_row_declared(m, 0), 0);
  EXPECT_EQ(dlx_declare_row(m, 0, 1), DLX_OK);
  EXPECT_EQ(dlx_declare_col(m, 1, 1), DLX_OK);
  EXPECT_EQ(dlx_set_entry(m, 0, 1), DLX_OK);
  EXPECT_EQ(all_solutions(m), (std::vector<solution>{{1}}));
  dlx_free(m);
}

TEST(Dlx, BuildFromHeadAndEntryWords) {
  dlx_matrix* m = dlx_new(2, 2);
  const u32 heads[] = {DLX_HEAD_ROW | 0, DLX_HEAD_ROW | 1, 0x30000 | 5, DLX_HEAD_COL | 0, DLX_HEAD_COL | 1};
  const u32 entries[] = {0x00000, 0x10001};
  EXPECT_EQ(dlx_build(m, 5, heads, 2, entries), DLX_OK);
  EXPECT_EQ(all_solutions(m), (std::vector<solution>{{0, 1}}));
  const u32 bad[] = {0x00001};
  dlx_clear(m);
  EXPECT_EQ(dlx_build(m, 0, heads, 1, bad), DLX_ENOENT);
  dlx_free(m);
}

TEST(Dlx, OpenRowsAndColumnsFollowTheSearch) {
  dlx_matrix* m = full_matrix(2, 3, {{0, 0}, {0, 1}, {1, 2}});
  i32 ids[8];
  EXPECT_EQ(dlx_open_rows(m, ids), 2);
  ASSERT_EQ(dlx_force_col(m, 2), DLX_OK);
  ASSERT_EQ(dlx_open_rows(m, ids), 1);
  EXPECT_EQ(ids[0], 0);
  ASSERT_EQ(dlx_open_cols(m, ids), 2);
  EXPECT_EQ(ids[0], 0);
  EXPECT_EQ(ids[1], 1);
  dlx_free(m);
}

// 8 queens: ranks and files must be covered once, each diagonal at most
// once (a slack column per diagonal lets it stay empty).
TEST(Dlx, EightQueensHas92Solutions) {
  const i32 n = 8, ndiag = 2 * n - 1;
  const i32 rows = 2 * n + 2 * ndiag, cols = n * n + 2 * ndiag;
  dlx_matrix* m = dlx_new(rows, cols);
  for (i32 r = 0; r < rows; ++r) ASSERT_EQ(dlx_declare_row(m, r, 1), DLX_OK);
  for (i32 c = 0; c < cols; ++c) ASSERT_EQ(dlx_declare_col(m, c, 1), DLX_OK);
  for (i32 y = 0; y < n; ++y)
    for (i32 x = 0; x < n; ++x) {
      i32 c = y * n + x;
      ASSERT_EQ(dlx_set_entry(m, y, c), DLX_OK);
      ASSERT_EQ(dlx_set_entry(m, n + x, c), DLX_OK);
      ASSERT_EQ(dlx_set_entry(m, 2 * n + x + y, c), DLX_OK);
      ASSERT_EQ(dlx_set_entry(m, 2 * n + ndiag + x - y + n - 1, c), DLX_OK);
    }
  for (i32 d = 0; d < 2 * ndiag; ++d) ASSERT_EQ(dlx_set_entry(m, 2 * n + d, n * n + d), DLX_OK);
  std::set<std::vector<i32>> boards;
  for (const solution& s : all_solutions(m)) {
    std::vector<i32> queens;
    for (i32 c : s)
      if (c < n * n) queens.push_back(c);
    ASSERT_EQ(queens.size(), 8u);
    std::sort(queens.begin(), queens.end());
    EXPECT_TRUE(boards.insert(queens).second) << "a board came twice";
  }
  EXPECT_EQ(boards.size(), 92u);
  dlx_free(m);
}

// ---- Random small matrices against brute force ----------------------------

struct small_problem {
  i32 rows = 0, cols = 0;
  std::vector<u32> row_mult, col_mult;
  std::vector<std::vector<u8>> a;  // a[r][c]
};

small_problem random_problem(std::mt19937& rng) {
  small_problem p;
  p.rows = 1 + static_cast<i32>(rng() % 5);
  p.cols = 1 + static_cast<i32>(rng() % 8);
  const bool multi = rng() % 3 == 0;
  for (i32 r = 0; r < p.rows; ++r) p.row_mult.push_back(multi ? 1 + rng() % 2 : 1);
  for (i32 c = 0; c < p.cols; ++c) p.col_mult.push_back(multi ? 1 + rng() % 2 : 1);
  p.a.assign(static_cast<size_t>(p.rows), std::vector<u8>(static_cast<size_t>(p.cols), 0));
  for (auto& row : p.a)
    for (auto& v : row) v = rng() % 100 < 40;
  return p;
}

dlx_matrix* load_problem(const small_problem& p, std::mt19937& rng) {
  dlx_matrix* m = dlx_new(p.rows, p.cols);
  for (i32 r = 0; r < p.rows; ++r) EXPECT_EQ(dlx_declare_row(m, r, p.row_mult[static_cast<size_t>(r)]), DLX_OK);
  for (i32 c = 0; c < p.cols; ++c) EXPECT_EQ(dlx_declare_col(m, c, p.col_mult[static_cast<size_t>(c)]), DLX_OK);
  // Entries in a shuffled order: the enumeration must not depend on it.
  std::vector<std::pair<i32, i32>> cells;
  for (i32 r = 0; r < p.rows; ++r)
    for (i32 c = 0; c < p.cols; ++c)
      if (p.a[static_cast<size_t>(r)][static_cast<size_t>(c)]) cells.emplace_back(r, c);
  std::shuffle(cells.begin(), cells.end(), rng);
  for (auto [r, c] : cells) EXPECT_EQ(dlx_set_entry(m, r, c), DLX_OK);
  return m;
}

// Every multiset of non-empty columns (column c at most col_mult[c] times)
// that covers each row exactly row_mult times, as a sorted id list.
std::multiset<solution> brute_force(const small_problem& p) {
  std::multiset<solution> out;
  std::vector<u32> x(static_cast<size_t>(p.cols), 0);
  std::vector<u32> limit(static_cast<size_t>(p.cols), 0);
  for (i32 c = 0; c < p.cols; ++c) {
    bool empty = true;
    for (i32 r = 0; r < p.rows; ++r) empty = empty && !p.a[static_cast<size_t>(r)][static_cast<size_t>(c)];
    limit[static_cast<size_t>(c)] = empty ? 0 : p.col_mult[static_cast<size_t>(c)];
  }
  while (true) {
    bool ok = true;
    for (i32 r = 0; r < p.rows && ok; ++r) {
      u32 cover = 0;
      for (i32 c = 0; c < p.cols; ++c)
        if (p.a[static_cast<size_t>(r)][static_cast<size_t>(c)]) cover += x[static_cast<size_t>(c)];
      ok = cover == p.row_mult[static_cast<size_t>(r)];
    }
    if (ok) {
      solution s;
      for (i32 c = 0; c < p.cols; ++c)
        for (u32 k = 0; k < x[static_cast<size_t>(c)]; ++k) s.push_back(c);
      out.insert(s);
    }
    size_t i = 0;
    while (i < x.size() && x[i] == limit[i]) x[i++] = 0;
    if (i == x.size()) break;
    ++x[i];
  }
  return out;
}

std::multiset<solution> sorted_set(const std::vector<solution>& v) {
  std::multiset<solution> out;
  for (solution s : v) {
    std::sort(s.begin(), s.end());
    out.insert(s);
  }
  return out;
}

TEST(Dlx, AgreesWithBruteForceOnRandomMatrices) {
  std::mt19937 rng(20240611);
  int with_solutions = 0;
  for (int t = 0; t < 600; ++t) {
    small_problem p = random_problem(rng);
    std::multiset<solution> expected = brute_force(p);
    dlx_matrix* m = load_problem(p, rng);
    std::multiset<solution> got = sorted_set(all_solutions(m));
    ASSERT_EQ(got, expected) << "matrix " << t;
    with_solutions += !expected.empty();
    // A second enumeration after exhaustion gives the same again.
    EXPECT_EQ(sorted_set(all_solutions(m)), expected);
    dlx_free(m);
  }
  EXPECT_GT(with_solutions, 150);
}

TEST(Dlx, ForcedColumnAndDepthLimitAgreeWithBruteForce) {
  std::mt19937 rng(77);
  for (int t = 0; t < 400; ++t) {
    small_problem p = random_problem(rng);
    std::multiset<solution> all = brute_force(p);
    dlx_matrix* m = load_problem(p, rng);
    const i32 col = static_cast<i32>(rng() % static_cast<u32>(p.cols));
    if (dlx_force_col(m, col) == DLX_OK) {
      std::multiset<solution> expected;
      for (const solution& s : all)
        if (std::find(s.begin(), s.end(), col) != s.end()) expected.insert(s);
      std::vector<solution> got = all_solutions(m);
      for (const solution& s : got) ASSERT_EQ(s.front(), col);
      ASSERT_EQ(sorted_set(got), expected) << "matrix " << t << " forced " << col;
      ASSERT_EQ(dlx_unforce_col(m), DLX_OK);
    }
    const i32 limit = 1 + static_cast<i32>(rng() % 3);
    g_dlx_depth_limit = limit;
    std::multiset<solution> expected;
    for (const solution& s : all)
      if (static_cast<i32>(s.size()) <= limit) expected.insert(s);
    std::multiset<solution> got = sorted_set(all_solutions(m));
    g_dlx_depth_limit = 0;
    ASSERT_EQ(got, expected) << "matrix " << t << " depth " << limit;
    dlx_free(m);
  }
}

// ---- Hooks ------------------------------------------------------------------

dlx_matrix* g_hook_matrix;
int g_hook_calls;

// Refuses the columns whose bits are set in data.
i32 refuse_columns(u32 data, i32 level, const i32* solution, i32 col) { return !((data >> col) & 1); }

TEST(Dlx, ColumnFilterRemovesRefusedColumnsBelowTheFirstChoice) {
  // Row 0: columns 0, 1; row 1: columns 2, 3.
  dlx_matrix* m = full_matrix(2, 4, {{0, 0}, {0, 1}, {1, 2}, {1, 3}});
  ASSERT_EQ(dlx_set_col_filter(m, refuse_columns, 1u << 3), DLX_OK);
  EXPECT_EQ(all_solutions(m), (std::vector<solution>{{0, 2}, {1, 2}}));
  // Refusing every choice of row 1 makes a dead end below each first choice.
  ASSERT_EQ(dlx_set_col_filter(m, refuse_columns, (1u << 2) | (1u << 3)), DLX_OK);
  EXPECT_TRUE(all_solutions(m).empty());
  ASSERT_EQ(dlx_set_col_filter(m, nullptr, 0), DLX_OK);
  EXPECT_EQ(all_solutions(m).size(), 4u);
  dlx_free(m);
}

i32 reentering_hook(u32 data, i32 level, const i32* solution) {
  ++g_hook_calls;
  i32 len;
  EXPECT_EQ(dlx_search(g_hook_matrix, &len), nullptr);
  EXPECT_EQ(dlx_stop(g_hook_matrix), DLX_EBUSY);
  return level < static_cast<i32>(data);
}

TEST(Dlx, LevelHookCutsBranchesAndCannotReenter) {
  dlx_matrix* m = full_matrix(2, 4, {{0, 0}, {0, 1}, {1, 2}, {1, 3}});
  g_hook_matrix = m;
  g_hook_calls = 0;
  ASSERT_EQ(dlx_set_level_hook(m, reentering_hook, 2), DLX_OK);
  EXPECT_TRUE(all_solutions(m).empty());  // every solution needs level 2
  EXPECT_GT(g_hook_calls, 0);
  ASSERT_EQ(dlx_set_level_hook(m, reentering_hook, 3), DLX_OK);
  EXPECT_EQ(all_solutions(m).size(), 4u);
  dlx_free(m);
}

// Grows past the first node pool and reuses it for the next matrix.
TEST(Dlx, LargeMatricesReuseThePool) {
  for (int round = 0; round < 3; ++round) {
    const i32 n = 300;
    dlx_matrix* m = dlx_new(n, n);
    for (i32 i = 0; i < n; ++i) {
      ASSERT_EQ(dlx_declare_row(m, i, 1), DLX_OK);
      ASSERT_EQ(dlx_declare_col(m, i, 1), DLX_OK);
    }
    // Row i is covered by column i and column (i + 1) mod n: two solutions.
    for (i32 i = 0; i < n; ++i) {
      ASSERT_EQ(dlx_set_entry(m, i, i), DLX_OK);
      ASSERT_EQ(dlx_set_entry(m, (i + 1) % n, i), DLX_OK);
    }
    // Column i covers rows i and i+1: an exact cover uses every other column.
    EXPECT_EQ(all_solutions(m).size(), 2u);
    dlx_free(m);
  }
}

}  // namespace
