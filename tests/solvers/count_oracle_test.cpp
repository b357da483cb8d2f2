// The solution counter against a plain recursive counter written here:
// every corpus puzzle, and the same puzzle with three clues taken away
// (most of those have many solutions), must get the same count up to a
// limit, and a unique puzzle the corpus's solution.
#include "solvers/backtrack.h"

#include "platform/words.h"
#include "tests/corpus_reader/corpus.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kLimit = 10;

// The reference: digits with a used-digit mask per row, column and box.
// Each step takes the constraint with the fewest ways left, as an exact
// cover search does: an open cell (its digits) or a digit missing from a
// house (its places), and tries each way in turn, until limit solutions
// are found. The first solution is kept.
struct plain_counter {
  u8 digits[81];
  u16 rows[9], cols[9], boxes[9];
  int found = 0;
  std::string first;
};

int box_of_cell(int cell) { return cell / 27 * 3 + cell % 9 / 3; }

int house_cell(int h, int i) { return h < 9 ? h * 9 + i : h < 18 ? i * 9 + h - 9 : (h - 18) / 3 * 27 + (h - 18) % 3 * 3 + i / 3 * 9 + i % 3; }

u16 used_at(const plain_counter& s, int cell) { return s.rows[cell / 9] | s.cols[cell % 9] | s.boxes[box_of_cell(cell)]; }

bool fits(const plain_counter& s, int cell, int d) { return !s.digits[cell] && !(used_at(s, cell) >> d & 1); }

void flip(plain_counter& s, int cell, int d) {
  const u16 bit = static_cast<u16>(1u << d);
  s.rows[cell / 9] ^= bit;
  s.cols[cell % 9] ^= bit;
  s.boxes[box_of_cell(cell)] ^= bit;
}

void plain_search(plain_counter& s, int limit);

void try_digit(plain_counter& s, int cell, int d, int limit) {
  s.digits[cell] = static_cast<u8>(d + 1);
  flip(s, cell, d);
  plain_search(s, limit);
  flip(s, cell, d);
  s.digits[cell] = 0;
}

void plain_search(plain_counter& s, int limit) {
  int best_cell = -1, best_house = -1, best_digit = 0, fewest = 10;
  for (int cell = 0; cell < 81; ++cell) {
    if (s.digits[cell]) continue;
    const int ways = 9 - __builtin_popcount(used_at(s, cell));
    if (ways < fewest) {
      fewest = ways;
      best_cell = cell;
    }
  }
  if (best_cell < 0) {
    if (s.found++ == 0)
      for (u8 d : s.digits) s.first += static_cast<char>('0' + d);
    return;
  }
  for (int h = 0; h < 27; ++h)
    for (int d = 0; d < 9; ++d) {
      const u16 used = h < 9 ? s.rows[h] : h < 18 ? s.cols[h - 9] : s.boxes[h - 18];
      if (used >> d & 1) continue;
      int ways = 0;
      for (int i = 0; i < 9; ++i) ways += fits(s, house_cell(h, i), d);
      if (ways < fewest) {
        fewest = ways;
        best_house = h;
        best_digit = d;
      }
    }
  if (best_house >= 0) {
    for (int i = 0; i < 9 && s.found < limit; ++i)
      if (fits(s, house_cell(best_house, i), best_digit)) try_digit(s, house_cell(best_house, i), best_digit, limit);
    return;
  }
  for (int d = 0; d < 9 && s.found < limit; ++d)
    if (fits(s, best_cell, d)) try_digit(s, best_cell, d, limit);
}

// The count up to limit; 0 when two clues already clash.
plain_counter plain_count(const u8* digits, int limit) {
  plain_counter s{};
  for (int cell = 0; cell < 81; ++cell) {
    s.digits[cell] = digits[cell];
    if (!digits[cell]) continue;
    const int d = digits[cell] - 1;
    if (used_at(s, cell) >> d & 1) return s;
    flip(s, cell, d);
  }
  plain_search(s, limit);
  return s;
}

std::string digits_text(const u8* digits) {
  std::string s;
  for (int i = 0; i < 81; ++i) s += static_cast<char>('0' + digits[i]);
  return s;
}

// The same puzzle without three of its clues, chosen by a generator seeded
// with the puzzle's place in its file.
std::vector<u8> without_three_clues(const std::vector<u8>& digits, unsigned seed) {
  std::vector<u8> out = digits;
  std::mt19937 rng(seed);
  for (int removed = 0; removed < 3;) {
    const size_t cell = rng() % 81;
    if (!out[cell]) continue;
    out[cell] = 0;
    ++removed;
  }
  return out;
}

class CountOracle : public ::testing::Test {
 protected:
  // A count that can be stopped would end early once the stop flag is
  // raised elsewhere; these are not.
  void SetUp() override { stop_ = g_stop_search.load(); g_stop_search.store(1); }
  void TearDown() override { g_stop_search.store(stop_); }

 private:
  u32 stop_ = 0;
};

// One puzzle: the counter's count up to kLimit and up to 2 against the
// reference's, and the reference's solution when it is the only one.
void expect_plain_count(const std::vector<u8>& digits, const std::string& what) {
  const plain_counter ref = plain_count(digits.data(), kLimit);
  ASSERT_EQ(solve_digits(kLimit, digits.data()), ref.found) << what;
  ASSERT_EQ(solve_digits(2, digits.data()), ref.found < 2 ? ref.found : 2) << what;
  if (ref.found == 1) {
    ASSERT_EQ(digits_text(g_bt_solutions[0]), ref.first) << what;
  }
}

// Large sets are sampled, every fourth puzzle (of the hardest set's copies
// too); the extreme, top95 and counted puzzles are taken whole.
TEST_F(CountOracle, CountsMatchAPlainCounterWithAndWithoutThreeClues) {
  struct corpus_set {
    const char* name;
    size_t step;
  };
  const corpus_set sets[] = {
      {"extreme.txt", 1},         {"hardest-variants.txt", 4}, {"counted.txt", 1},
      {"top95.txt", 1},           {"sudoku17-sample.txt", 4},  {"qqwing-expert.txt", 4},
      {"qqwing-intermediate.txt", 4}, {"qqwing-easy.txt", 4},  {"qqwing-simple.txt", 4}};
  int unique = 0, several = 0, none = 0;
  for (const corpus_set& set : sets) {
    const std::vector<corpus_puzzle> puzzles = read_corpus(set.name);
    ASSERT_FALSE(puzzles.empty()) << set.name;
    for (size_t i = 0; i < puzzles.size(); i += set.step) {
      const corpus_puzzle& p = puzzles[i];
      std::vector<u8> digits(81);
      for (int c = 0; c < 81; ++c) {
        const char ch = p.givens[static_cast<size_t>(c)];
        digits[static_cast<size_t>(c)] = static_cast<u8>(ch >= '1' && ch <= '9' ? ch - '0' : 0);
      }
      const std::string what = std::string(set.name) + " " + p.givens;
      expect_plain_count(digits, what);
      const i32 count = solve_digits(kLimit, digits.data());
      if (count == 1 && !p.solution.empty()) {
        ASSERT_EQ(digits_text(g_bt_solutions[0]), p.solution) << what;
      }
      const std::vector<u8> fewer = without_three_clues(digits, static_cast<unsigned>(i));
      expect_plain_count(fewer, what + " without three clues");
      const i32 fewer_count = solve_digits(kLimit, fewer.data());
      unique += fewer_count == 1;
      several += fewer_count > 1;
      none += count == 0;
    }
  }
  // The variants reach every kind of answer the counter gives.
  EXPECT_GT(unique, 0);
  EXPECT_GT(several, 200);
  EXPECT_GT(none, 0);
}

}  // namespace
