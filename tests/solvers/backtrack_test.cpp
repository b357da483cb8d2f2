// The backtracking solver against the public corpora: exact counts of the
// counted puzzles, the known solution of every puzzle, the singles scan and
// the evaluation messages, and a stop that ends a long count at once.
#include "solvers/backtrack.h"

#include "logic/paths.h"
#include "model/grid.h"
#include "model/nodes.h"
#include "platform/words.h"
#include "tests/support/grid_fixture.h"
#include "tests/support/soundness_oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

std::string solution_text(const u8* digits) {
  std::string s;
  for (int i = 0; i < 81; ++i) s += static_cast<char>('0' + digits[i]);
  return s;
}

void text_to_digits(const std::string& text, u8* digits) {
  for (int i = 0; i < 81; ++i) digits[i] = static_cast<u8>(text[i] >= '1' && text[i] <= '9' ? text[i] - '0' : 0);
}

// 1 when every row, column and box of 81 digits holds 1..9 once.
bool valid_solution(const u8* d) {
  for (int h = 0; h < 27; ++h) {
    u32 seen = 0;
    for (int i = 0; i < 9; ++i) {
      int cell = h < 9 ? h * 9 + i : h < 18 ? i * 9 + (h - 9) : ((h - 18) / 3) * 27 + ((h - 18) % 3) * 3 + (i / 3) * 9 + i % 3;
      if (d[cell] < 1 || d[cell] > 9) return false;
      seen |= 1u << d[cell];
    }
    if (seen != 0x3FE) return false;
  }
  return true;
}

class Backtrack : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    init_mask_tables();
    init_box_tables();
    g_stop_search.store(1);
    g_puzzle_loaded.store(0);
    g_browsing.store(0);
  }
};

TEST_F(Backtrack, CountedPuzzlesHaveTheirExactCount) {
  auto puzzles = read_corpus("counted.txt");
  ASSERT_EQ(puzzles.size(), 43u);
  for (const corpus_puzzle& p : puzzles) {
    u8 digits[81];
    text_to_digits(p.givens, digits);
    EXPECT_EQ(solve_digits(1000, digits), p.count) << p.givens;
    EXPECT_EQ(solve_digit_string(p.givens.c_str()), p.count < 2 ? p.count : 2) << p.givens;
    // The same count through the candidate grid.
    load_corpus_grid(p);
    EXPECT_EQ(backtrack_solve(1000, 0), p.count) << p.givens;
    EXPECT_EQ(g_bt_count, p.count < BT_MAX_STORED ? p.count : BT_MAX_STORED);
    for (int i = 0; i < g_bt_count; ++i) ASSERT_TRUE(valid_solution(g_bt_solutions[i]));
    if (p.count == 1 && !p.solution.empty()) {
      EXPECT_EQ(solution_text(g_bt_solutions[0]), p.solution);
    }
  }
}

TEST_F(Backtrack, EveryCorpusPuzzleGetsItsSolution) {
  int total = 0;
  for (const char* name : {"top95.txt", "sudoku17-sample.txt", "qqwing-simple.txt", "qqwing-easy.txt",
                           "qqwing-intermediate.txt", "qqwing-expert.txt"}) {
    for (const corpus_puzzle& p : read_corpus(name)) {
      ASSERT_EQ(p.solution.size(), 81u);
      EXPECT_EQ(solve_digit_string(p.givens.c_str()), 1) << name << " " << p.givens;
      ASSERT_EQ(solution_text(g_bt_solutions[0]), p.solution) << name;
      ++total;
    }
  }
  EXPECT_EQ(total, 2095);
}

TEST_F(Backtrack, CandidateGridWithEliminationsIsRespected) {
  auto puzzles = read_corpus("top95.txt");
  const corpus_puzzle& p = puzzles[0];
  load_corpus_grid(p);
  eliminate_peers_of_givens();
  ASSERT_EQ(backtrack_solve(2, 0), 1);
  // Removing the solution's digit from one open cell leaves no solution.
  int cell = 0;
  while (p.givens[cell] != '.') ++cell;
  g_grid[cell * 9 + (p.solution[cell] - '1')] = 0;
  EXPECT_EQ(backtrack_solve(2, 0), 0);
}

TEST_F(Backtrack, PlacedDigitsBindTheirPeersEvenWhenTheGridStillShowsThem) {
  // Row 1 holds a placed 1 at column 1; the rest of the grid is open and
  // still shows digit 1 everywhere else.
  g_grid[cand_index(0, 0, 0)] = GB_PLACED;
  for (int d = 1; d < 9; ++d) g_grid[cand_index(0, 0, d)] = 0;
  ASSERT_EQ(backtrack_solve(5, 0), 5);
  for (int i = 0; i < g_bt_count; ++i) {
    EXPECT_TRUE(valid_solution(g_bt_solutions[i]));
    EXPECT_EQ(g_bt_solutions[i][0], 1);
  }
}

TEST_F(Backtrack, ContradictoryGivensHaveNoSolution) {
  std::string s(81, '.');
  s[0] = '5';
  s[8] = '5';  // the same digit twice in row 1
  EXPECT_EQ(solve_digit_string(s.c_str()), 0);
  u8 digits[81];
  text_to_digits(s, digits);
  EXPECT_EQ(solve_digits(3, digits), 0);
  // Through the grid: two placed 5s in column 1.
  g_grid[cand_index(0, 0, 4)] = GB_PLACED;
  g_grid[cand_index(5, 0, 4)] = GB_PLACED;
  EXPECT_EQ(backtrack_solve(3, 0), 0);
  // Two digits placed in one cell.
  reset_empty_grid();
  g_grid[cand_index(3, 3, 1)] = GB_PLACED;
  g_grid[cand_index(3, 3, 2)] = GB_PLACED;
  EXPECT_EQ(backtrack_solve(3, 0), 0);
}

TEST_F(Backtrack, DigitStringRefusesOtherBytes) {
  std::string s(81, '0');
  EXPECT_EQ(solve_digit_string(s.c_str()), 2);
  for (char bad : {'x', ' ', '-', '\n'}) {
    std::string t = s;
    t[40] = bad;
    EXPECT_EQ(solve_digit_string(t.c_str()), -1) << bad;
  }
  EXPECT_EQ(solve_digit_string(std::string(80, '0').c_str()), -1);
  EXPECT_EQ(solve_digit_string(nullptr), -1);
}

TEST_F(Backtrack, ManySolutionsStopAtTheLimit) {
  EXPECT_EQ(backtrack_solve(3, 0), 3);
  EXPECT_EQ(backtrack_solve(100, 0), 100);
  EXPECT_EQ(g_bt_count, BT_MAX_STORED);
  for (int i = 0; i < g_bt_count; ++i) {
    ASSERT_TRUE(valid_solution(g_bt_solutions[i]));
    for (int j = 0; j < i; ++j) ASSERT_NE(solution_text(g_bt_solutions[i]), solution_text(g_bt_solutions[j]));
  }
  EXPECT_EQ(count_calls("log 3 BT_MAXLEVEL"), 0);
}

TEST_F(Backtrack, TraceLogsEachLevel) {
  auto puzzles = read_corpus("qqwing-simple.txt");
  load_corpus_grid(puzzles[0]);
  ASSERT_EQ(backtrack_solve(2, 1), 1);
  EXPECT_TRUE(logged("[1]bt--> 0"));
  EXPECT_TRUE(logged("[1]bt<-- 1"));  // solved by singles at the first level
}

TEST_F(Backtrack, ClearPeerCandsRemovesTheFourHouses) {
  // An empty grid: placing 5 at r1c1 removes 8 cell, 8 row, 8 column and
  // 4 more box candidates.
  g_grid[cand_index(0, 0, 4)] = GB_PLACED;
  EXPECT_EQ(clear_peer_cands(cand_index(0, 0, 4)), 28);
  EXPECT_EQ(clear_peer_cands(cand_index(0, 0, 4)), 0);
  EXPECT_EQ(g_grid[cand_index(0, 0, 4)], GB_PLACED);
}

TEST_F(Backtrack, SinglesScanPlacesOnlyTheSolutionsDigits) {
  int placed_total = 0;
  for (const corpus_puzzle& p : read_corpus("qqwing-easy.txt")) {
    load_corpus_grid(p);
    int guard = 0;
    while (scan_singles(0xF) == 1 && ++guard < 200) {
    }
    for (int cand = 0; cand < NCANDS; ++cand) {
      if (g_grid[cand] != GB_PLACED) continue;
      ASSERT_EQ(p.solution[cand / 9] - '1', cand % 9) << p.givens;
      ++placed_total;
    }
    // Every candidate the scan left is consistent with the solution's digits.
    for (int cell = 0; cell < 81; ++cell) ASSERT_NE(g_grid[cell * 9 + (p.solution[cell] - '1')], 0);
  }
  EXPECT_GT(placed_total, 250 * 40);
}

TEST_F(Backtrack, SinglesScanStatusWords) {
  auto puzzles = read_corpus("top95.txt");
  load_corpus_grid(puzzles[0]);
  EXPECT_EQ(scan_singles(0), 1);  // peers of the givens cleared
  EXPECT_EQ(scan_singles(0), 0);
  EXPECT_EQ(g_grid_state.load(), static_cast<u32>(SCAN_NO_PROGRESS));
  // Two 4s in row 1.
  g_grid[cand_index(0, 1, 3)] = GB_PLACED;
  g_grid[cand_index(0, 7, 3)] = GB_PLACED;
  EXPECT_EQ(scan_singles(0), 0);
  EXPECT_EQ(g_grid_state.load(), static_cast<u32>(SCAN_INVALID));
  EXPECT_TRUE(g_scan_set_status & SCAN_SET_TWICE);
  // A solved grid.
  const std::string& sol = puzzles[0].solution;
  corpus_puzzle solved{sol, sol, 1};
  load_corpus_grid(solved);
  EXPECT_EQ(scan_singles(0), 0);
  EXPECT_EQ(g_grid_state.load(), static_cast<u32>(SCAN_SOLVED));
  EXPECT_EQ(g_scan_set_status, static_cast<u32>(SCAN_SET_SOLVED));
}

TEST_F(Backtrack, EvalGridReportsUniqueMinimalPuzzles) {
  auto puzzles = read_corpus("sudoku17-sample.txt");
  load_corpus_grid(puzzles[3]);
  clear_recorded_calls();
  eval_grid(0);
  EXPECT_EQ(g_solution_known, 1u);
  EXPECT_EQ(solution_text(g_solution), puzzles[3].solution);
  EXPECT_TRUE(logged("Eval, minimal\n"));
  EXPECT_EQ(g_stop_search.load(), 1u);
  // A puzzle with a redundant clue: the solution's digit added to a 17.
  corpus_puzzle extra = puzzles[3];
  int cell = 0;
  while (extra.givens[cell] != '.') ++cell;
  extra.givens[cell] = extra.solution[cell];
  load_corpus_grid(extra);
  clear_recorded_calls();
  eval_grid(0);
  EXPECT_EQ(g_solution_known, 1u);
  EXPECT_TRUE(logged("Eval\n"));
  EXPECT_FALSE(logged("minimal"));
  EXPECT_EQ(g_puzzle_minimal, 0u);
}

// Eval marks the clues whose removal leaves one solution: on minimal
// puzzles, on puzzles with a few digits of their solution added (several
// redundant clues, some only while the others stay) and on the qqwing
// sets' puzzles, the marks are those of a count of each clue's removal.
TEST_F(Backtrack, EvalGridMarksTheRedundantClues) {
  std::vector<corpus_puzzle> cases;
  const auto seventeen = read_corpus("sudoku17-sample.txt");
  std::mt19937 rng(17);
  for (int i = 0; i < 6; ++i) {
    corpus_puzzle p = seventeen[static_cast<size_t>(i)];
    cases.push_back(p);
    for (int added = 0; added < 2 + i; ++added) {
      const int cell = static_cast<int>(rng() % 81);
      p.givens[static_cast<size_t>(cell)] = p.solution[static_cast<size_t>(cell)];
    }
    cases.push_back(p);
  }
  for (const char* set : {"qqwing-simple.txt", "qqwing-expert.txt"}) {
    const auto more = read_corpus(set);
    cases.insert(cases.end(), more.begin(), more.begin() + 4);
  }
  int redundant = 0;
  for (const corpus_puzzle& p : cases) {
    load_corpus_grid(p);
    eval_grid(0);
    ASSERT_EQ(g_solution_known, 1u) << p.givens;
    u8 digits[81];
    text_to_digits(p.givens, digits);
    bool minimal = true;
    for (int cell = 0; cell < 81; ++cell) {
      if (!digits[cell]) continue;
      const u8 d = digits[cell];
      digits[cell] = 0;
      const bool expected = solve_digits(2, digits) == 1;
      digits[cell] = d;
      EXPECT_EQ(g_clue_marks[cell] == g_clue_generation, expected) << p.givens << " cell " << cell;
      minimal = minimal && !expected;
      redundant += expected;
    }
    EXPECT_EQ(g_puzzle_minimal, minimal ? 1u : 0u) << p.givens;
  }
  EXPECT_GT(redundant, 10) << "the cases hold redundant clues";
}

TEST_F(Backtrack, EvalGridReportsSeveralSolutions) {
  auto puzzles = read_corpus("sudoku17-sample.txt");
  corpus_puzzle fewer = puzzles[0];
  int cell = 0;
  while (fewer.givens[cell] == '.') ++cell;
  fewer.givens[cell] = '.';  // 16 clues: many solutions
  load_corpus_grid(fewer);
  clear_recorded_calls();
  eval_grid(9);
  EXPECT_TRUE(logged("Puzzle 99+ Solutions\n"));
  EXPECT_EQ(g_solution_known, 99u);
  for (int i = 0; i < 81; ++i) EXPECT_EQ(g_solution[i], 0);
  // The browsing flag silences the report.
  g_browsing.store(1);
  load_corpus_grid(fewer);
  clear_recorded_calls();
  eval_grid(0);
  EXPECT_FALSE(logged("Solutions"));
  EXPECT_EQ(g_solution_known, 3u);
}

TEST_F(Backtrack, EvalGridIgnoresSmallAndInvalidGrids) {
  std::string s(81, '.');
  for (int i = 0; i < 14; ++i) s[i * 5 % 81] = static_cast<char>('1' + i % 9);
  corpus_puzzle p{s, {}, 0};
  load_corpus_grid(p);
  clear_recorded_calls();
  g_solution_known = 7;
  eval_grid(0);
  EXPECT_EQ(g_solution_known, 0u);
  EXPECT_EQ(count_calls("log"), 0);
  // Fifteen digits, two of them 1s in the first row.
  std::string bad(81, '.');
  for (int i = 0; i < 15; ++i) bad[i * 5 % 81] = static_cast<char>('1' + i % 9);
  bad[1] = '1';
  bad[0] = '1';
  corpus_puzzle q{bad, {}, 0};
  load_corpus_grid(q);
  clear_recorded_calls();
  eval_grid(0);
  EXPECT_TRUE(logged("Invalid grid\n"));
  EXPECT_EQ(g_solution_known, 0u);
}

TEST_F(Backtrack, BatchEndsAtTheEndOfTheFile) {
  auto puzzles = read_corpus("top95.txt");
  const std::string path = std::string(::testing::TempDir()) + "bt_batch_test.txt";
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  for (int i = 0; i < 20; ++i) std::fprintf(f, "%s\n", puzzles[static_cast<size_t>(i)].givens.c_str());
  std::fprintf(f, "%s", std::string(81, '0').c_str());  // a last record without a line end
  std::fclose(f);
  clear_recorded_calls();
  bt_batch(path.c_str());
  EXPECT_EQ(count_calls("log 3 ret!=1"), 1);  // only the empty grid
  EXPECT_EQ(g_stop_search.load(), 1u);
  std::remove(path.c_str());
  clear_recorded_calls();
  bt_batch("/nonexistent/bt_batch.txt");
  EXPECT_TRUE(logged("Can't open puzzle\n"));
}

// Counting every solution of an empty grid never ends by itself; a stop
// from another thread ends it at once.
TEST_F(Backtrack, StopEndsALongCount) {
  u8 empty[81] = {};
  i32 count = 0;
  const i64 after_stop = run_and_stop_after(30, [&count, &empty] { count = solve_digits(0x7FFFFFFF, empty); });
  EXPECT_EQ(g_bt_stopped, 1u);
  EXPECT_GT(count, 0);
  // The stop is polled often enough to end within a few milliseconds; the
  // bound leaves room for a sanitizer build on a loaded machine.
  EXPECT_LT(after_stop, 2'000'000'000);
  // A solve that starts while the stop flag is set is not stoppable: the
  // flag is the idle state of the engine.
  EXPECT_EQ(solve_digits(5, empty), 5);
  EXPECT_EQ(g_bt_stopped, 0u);
}

TEST_F(Backtrack, SaveCountsAndStoresOnePathPerSolution) {
  reset_paths();
  backtrack_save(3, 0);
  EXPECT_EQ(g_solution_known, 3u);
  EXPECT_EQ(g_npaths, 1);
  EXPECT_EQ(g_stop_search.load(), 1u);
  clear_recorded_calls();
  backtrack_save(3, 1);
  EXPECT_EQ(g_npaths, 4);
  EXPECT_EQ(g_bt_save_count, 3u);
  EXPECT_TRUE(logged("Backtrack, Save 3"));
  for (int p = 1; p < 4; ++p) {
    EXPECT_EQ(g_paths[p].ntruths, 0);
    EXPECT_TRUE(g_paths[p].flags & PF_RESULTS);
  }
}

// ---- The order of the solutions ---------------------------------------------

// A plain reference for the order in which solutions are found: nine-bit
// masks per cell; full passes of naked singles and of hidden singles in
// every row, column and box until nothing changes; then the first open
// cell in row order with the fewest candidates, lowest digit first, each
// on a copy of the cells.
struct ref_cells {
  u8 digit[81];
  u16 mask[81];  // bit d: digit d + 1 still possible in an open cell
};

int house_cell(int h, int i) {
  return h < 9 ? h * 9 + i : h < 18 ? i * 9 + (h - 9) : ((h - 18) / 3) * 27 + ((h - 18) % 3) * 3 + (i / 3) * 9 + i % 3;
}

bool sees(int a, int b) {
  return a != b && (a / 9 == b / 9 || a % 9 == b % 9 || (a / 27 == b / 27 && a % 9 / 3 == b % 9 / 3));
}

void ref_place(ref_cells& s, int cell, int d) {
  s.digit[cell] = static_cast<u8>(d + 1);
  s.mask[cell] = 0;
  for (int other = 0; other < 81; ++other)
    if (sees(cell, other)) s.mask[other] &= static_cast<u16>(~(1u << d));
}

// False on an open cell without candidates or a house without a place for
// a digit.
bool ref_settle(ref_cells& s) {
  for (bool changed = true; changed;) {
    changed = false;
    for (int cell = 0; cell < 81; ++cell) {
      if (s.digit[cell]) continue;
      if (!s.mask[cell]) return false;
      if (__builtin_popcount(s.mask[cell]) == 1) {
        ref_place(s, cell, __builtin_ctz(s.mask[cell]));
        changed = true;
      }
    }
    for (int h = 0; h < 27; ++h)
      for (int d = 0; d < 9; ++d) {
        int places = 0, where = -1;
        bool placed = false;
        for (int i = 0; i < 9; ++i) {
          const int cell = house_cell(h, i);
          placed |= s.digit[cell] == d + 1;
          if (s.mask[cell] >> d & 1) {
            ++places;
            where = cell;
          }
        }
        if (placed) continue;
        if (!places) return false;
        if (places == 1 && s.mask[where] >> d & 1) {
          ref_place(s, where, d);
          changed = true;
        }
      }
  }
  return true;
}

struct ref_count {
  int max_solutions;
  std::vector<std::string> found;
};

// True when the count reached max_solutions.
bool ref_search(ref_cells s, ref_count& r) {
  if (!ref_settle(s)) return false;
  int branch = -1;
  for (int cell = 0; cell < 81; ++cell)
    if (!s.digit[cell] && (branch < 0 || __builtin_popcount(s.mask[cell]) < __builtin_popcount(s.mask[branch])))
      branch = cell;
  if (branch < 0) {
    r.found.push_back(solution_text(s.digit));
    return static_cast<int>(r.found.size()) >= r.max_solutions;
  }
  for (int d = 0; d < 9; ++d) {
    if (!(s.mask[branch] >> d & 1)) continue;
    ref_cells next = s;
    ref_place(next, branch, d);
    if (ref_search(next, r)) return true;
  }
  return false;
}

// The reference cells of 81 digits: open cells take what their houses leave.
ref_cells ref_from_text(const std::string& text) {
  ref_cells s{};
  text_to_digits(text, s.digit);
  for (int cell = 0; cell < 81; ++cell) s.mask[cell] = s.digit[cell] ? 0 : 0x1FF;
  for (int cell = 0; cell < 81; ++cell)
    for (int other = 0; other < 81; ++other)
      if (s.digit[other] && sees(cell, other)) s.mask[cell] &= static_cast<u16>(~(1u << (s.digit[other] - 1)));
  return s;
}

// The reference cells of the candidate grid, as the solver loads it.
ref_cells ref_from_grid() {
  ref_cells s{};
  for (int cell = 0; cell < 81; ++cell)
    for (int d = 0; d < 9; ++d) {
      if (g_grid[cell * 9 + d] == GB_PLACED) s.digit[cell] = static_cast<u8>(d + 1);
      else if (g_grid[cell * 9 + d] & GB_PRESENT) s.mask[cell] |= static_cast<u16>(1u << d);
    }
  for (int cell = 0; cell < 81; ++cell) {
    if (s.digit[cell]) s.mask[cell] = 0;
    for (int other = 0; other < 81; ++other)
      if (s.digit[other] && sees(cell, other)) s.mask[cell] &= static_cast<u16>(~(1u << (s.digit[other] - 1)));
  }
  return s;
}

// The solver's count and stored solutions after a solve returned count.
void expect_reference(i32 count, const ref_cells& cells, int max_solutions, const std::string& what) {
  ref_count r{max_solutions, {}};
  ref_search(cells, r);
  const int n = static_cast<int>(r.found.size());
  ASSERT_EQ(count, n) << what << " up to " << max_solutions;
  ASSERT_EQ(g_bt_count, n < BT_MAX_STORED ? n : BT_MAX_STORED) << what;
  for (int i = 0; i < g_bt_count; ++i) ASSERT_EQ(solution_text(g_bt_solutions[i]), r.found[static_cast<size_t>(i)]) << what << " solution " << i;
}

// Puzzles with several solutions: the counted ones, 17s with clues taken
// away, and sparse grids.
std::vector<std::string> several_solution_puzzles() {
  std::vector<std::string> out;
  for (const corpus_puzzle& p : read_corpus("counted.txt"))
    if (p.count > 1) out.push_back(p.givens);
  std::mt19937 rng(4317);
  const auto seventeens = read_corpus("sudoku17-sample.txt");
  for (int i = 0; i < 40; ++i) {
    std::string g = seventeens[rng() % seventeens.size()].givens;
    for (int k = 1 + static_cast<int>(rng() % 4); k > 0; --k) g[rng() % 81] = '.';
    out.push_back(g);
  }
  // Sparse grids keep digits of a known solution, so that none hides a
  // contradiction deep in an endless tree.
  out.push_back(std::string(81, '.'));
  for (int i = 0; i < 6; ++i) {
    const std::string& full = seventeens[rng() % seventeens.size()].solution;
    std::string g(81, '.');
    for (int k = 0; k < 4 + 2 * i; ++k) {
      const size_t cell = rng() % 81;
      g[cell] = full[cell];
    }
    out.push_back(g);
  }
  return out;
}

TEST_F(Backtrack, SeveralSolutionsComeInTheReferenceOrder) {
  int several = 0;
  for (const std::string& g : several_solution_puzzles())
    for (int max_solutions : {2, 3, 100}) {
      u8 digits[81];
      text_to_digits(g, digits);
      const i32 count = solve_digits(max_solutions, digits);
      expect_reference(count, ref_from_text(g), max_solutions, g);
      several += count > 1;
      if (max_solutions == 2) {
        EXPECT_EQ(solve_digit_string(g.c_str()), count) << g;
        expect_reference(count, ref_from_text(g), 2, g);
      }
    }
  EXPECT_GT(several, 100);
}

TEST_F(Backtrack, CountedPuzzlesMatchTheReference) {
  for (const corpus_puzzle& p : read_corpus("counted.txt")) {
    u8 digits[81];
    text_to_digits(p.givens, digits);
    for (int max_solutions : {2, 1000}) expect_reference(solve_digits(max_solutions, digits), ref_from_text(p.givens), max_solutions, p.givens);
  }
}

TEST_F(Backtrack, HardestPuzzlesGetTheirSolution) {
  const auto puzzles = read_corpus("extreme.txt");
  ASSERT_EQ(puzzles.size(), 3u);
  for (const corpus_puzzle& p : puzzles) {
    EXPECT_EQ(solve_digit_string(p.givens.c_str()), 1) << p.givens;
    EXPECT_EQ(solution_text(g_bt_solutions[0]), p.solution);
    load_corpus_grid(p);
    EXPECT_EQ(backtrack_solve(100, 0), 1) << p.givens;
    EXPECT_EQ(solution_text(g_bt_solutions[0]), p.solution);
  }
}

// Candidate grids with candidates taken away, some of them the solution's,
// and clues taken away: the count and the solutions through the grid.
TEST_F(Backtrack, CandidateGridsMatchTheReference) {
  std::mt19937 rng(917);
  const auto puzzles = read_corpus("top95.txt");
  int none = 0, several = 0;
  for (int i = 0; i < 60; ++i) {
    corpus_puzzle p = puzzles[rng() % puzzles.size()];
    for (int k = static_cast<int>(rng() % 4); k > 0; --k) p.givens[rng() % 81] = '.';
    load_corpus_grid(p);
    eliminate_peers_of_givens();
    for (int k = static_cast<int>(rng() % 40); k > 0; --k) {
      const int cand = static_cast<int>(rng() % NCANDS);
      if (g_grid[cand] != GB_PLACED && (rng() % 8 == 0 || p.solution[static_cast<size_t>(cand / 9)] - '1' != cand % 9))
        g_grid[cand] = 0;
    }
    const ref_cells cells = ref_from_grid();
    for (int max_solutions : {2, 3}) {
      const i32 count = backtrack_solve(max_solutions, 0);
      expect_reference(count, cells, max_solutions, p.givens);
      none += count == 0;
      several += count > 1;
    }
  }
  EXPECT_GT(none, 0);
  EXPECT_GT(several, 0);
}

// The plain recursion alone, as the maker's uniqueness test runs it, and
// the fast search beside it: the same counts and solutions, in the order
// of the reference, on unique, unsolvable and several-solution grids.
TEST_F(Backtrack, PlainAndFastCountsAgreeWithTheReference) {
  std::vector<std::string> grids = several_solution_puzzles();
  for (const corpus_puzzle& p : read_corpus("top95.txt")) grids.push_back(p.givens);
  for (const corpus_puzzle& p : read_corpus("extreme.txt")) grids.push_back(p.givens);
  int unique = 0, several = 0;
  for (const std::string& g : grids) {
    corpus_puzzle p;
    p.givens = g;
    load_corpus_grid(p);
    const ref_cells cells = ref_from_grid();
    for (int max_solutions : {1, 2, 3}) {
      expect_reference(backtrack_solve_plain(max_solutions), cells, max_solutions, g);
      const i32 count = backtrack_solve(max_solutions, 0);
      expect_reference(count, cells, max_solutions, g);
      unique += max_solutions == 2 && count == 1;
      several += max_solutions == 2 && count == 2;
    }
  }
  EXPECT_GT(unique, 90);
  EXPECT_GT(several, 30);
}

}  // namespace
