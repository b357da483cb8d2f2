// The maker's second solutions read off a known one: a unique puzzle never
// shows a trade free of clues; a puzzle that shows one has two solutions;
// two rows of a band, or two columns of a stack, without clues show one.
#include "solvers/maker_swaps.h"

#include "solvers/backtrack.h"
#include "tests/corpus_reader/corpus.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void digits_of(const std::string& text, u8* digits) {
  for (int i = 0; i < 81; ++i) digits[i] = static_cast<u8>(text[i] >= '1' && text[i] <= '9' ? text[i] - '0' : 0);
}

TEST(MakerSwaps, UniquePuzzlesShowNoTradeAndATradeShowsTwoSolutions) {
  int shown = 0, tested = 0;
  for (const char* set : {"sudoku17-sample.txt", "qqwing-simple.txt", "qqwing-expert.txt", "top95.txt"}) {
    const auto puzzles = read_corpus(set);
    for (size_t k = 0; k < puzzles.size() && k < 40; ++k) {
      u8 clues[81], solution[81];
      digits_of(puzzles[k].givens, clues);
      digits_of(puzzles[k].solution, solution);
      EXPECT_FALSE(clue_free_swap(solution, clues)) << puzzles[k].givens;
      // Each clue taken back in turn, and then the next one with it.
      for (int cell = 0; cell < 81; ++cell) {
        if (!clues[cell]) continue;
        const u8 d = clues[cell];
        clues[cell] = 0;
        for (int other = cell; other < 81; other += 40) {
          const u8 e = clues[other];
          clues[other] = 0;
          ++tested;
          if (clue_free_swap(solution, clues)) {
            ++shown;
            EXPECT_EQ(solve_digits(2, clues), 2) << puzzles[k].givens << " without " << cell << ", " << other;
          }
          clues[other] = e;
        }
        clues[cell] = d;
      }
    }
  }
  EXPECT_GT(shown, tested / 50) << "trades are found";
}

TEST(MakerSwaps, TwoOpenLinesOfABandOrStackShowATrade) {
  const auto puzzles = read_corpus("top95.txt");
  u8 solution[81];
  digits_of(puzzles[0].solution, solution);
  for (int band = 0; band < 3; ++band)
    for (const bool rows : {true, false}) {
      u8 clues[81];
      for (int i = 0; i < 81; ++i) clues[i] = solution[i];
      EXPECT_FALSE(clue_free_swap(solution, clues));
      const int x = band * 3, y = band * 3 + 2;
      for (int i = 0; i < 9; ++i) {
        clues[rows ? x * 9 + i : i * 9 + x] = 0;
        clues[rows ? y * 9 + i : i * 9 + y] = 0;
      }
      EXPECT_TRUE(clue_free_swap(solution, clues)) << band << (rows ? " rows" : " columns");
    }
}

}  // namespace
