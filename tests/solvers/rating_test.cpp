// The rating by closures: on every kind of puzzle and under each whip
// bound it gives what the rating one shortest whip at a time gives, and a
// rating that takes up states kept by earlier ratings gives what a fresh
// rating gives.
#include "solvers/solve_check.h"

#include "model/grid.h"
#include "platform/words.h"
#include "solvers/rating_states.h"
#include "tests/corpus_reader/corpus.h"
#include "tests/solvers/search_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RatingTest : public SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    forget_rated_states();
  }
  void TearDown() override {
    forget_rated_states();
    g_solution_known = 0;
    g_stop_search.store(0);
    SearchTest::TearDown();
  }
  // The givens of p and, as givens too, the solution's digits of the cells
  // in `more`.
  void load(const corpus_puzzle& p, const std::vector<int>& more = {}) {
    corpus_puzzle q = p;
    for (int cell : more) q.givens[static_cast<size_t>(cell)] = p.solution[static_cast<size_t>(cell)];
    load_as_given(q);
    for (int cell = 0; cell < NCELLS; ++cell) solution_[cell] = static_cast<char>(p.solution[static_cast<size_t>(cell)] - '0');
    for (int cell = 0; cell < NCELLS; ++cell) g_solution[cell] = static_cast<u8>(solution_[cell]);
    g_solution_known = 1;
  }
  double rate_fresh(const corpus_puzzle& p, i32 bound, bool closures, const std::vector<int>& more = {}) {
    forget_rated_states();
    load(p, more);
    return closures ? solve_check_within(solution_, bound) : solve_check_shortest_first(solution_, bound);
  }
  char solution_[NCELLS] = {};
};

struct rating_set {
  const char* file;
  size_t count;
};

// Bound 30 is that of solve_check; the smaller ones end hard puzzles
// beyond them.
TEST_F(RatingTest, ClosuresRateAsOneShortestWhipAtATime) {
  const rating_set sets[] = {
      {"qqwing-expert.txt", 12}, {"qqwing-intermediate.txt", 4}, {"top95.txt", 10},
      {"extreme.txt", 1},        {"sudoku17-sample.txt", 8},
  };
  int above_one = 0, beyond = 0;
  for (const rating_set& set : sets) {
    const std::vector<corpus_puzzle> puzzles = read_corpus(set.file);
    for (size_t i = 0; i < set.count && i < puzzles.size(); ++i) {
      for (i32 bound : {30, 4, 2}) {
        SCOPED_TRACE(std::string(set.file) + " #" + std::to_string(i + 1) + " bound " + std::to_string(bound));
        const double stepwise = rate_fresh(puzzles[i], bound, false);
        const double closures = rate_fresh(puzzles[i], bound, true);
        EXPECT_EQ(closures, stepwise);
        EXPECT_NE(closures, SOLVE_CHECK_STOPPED);
        above_one += closures > 1.0;
        beyond += closures == SOLVE_CHECK_BEYOND;
      }
    }
  }
  // The table holds ratings that take several closures, and bounds that
  // end some of them.
  EXPECT_GT(above_one, 20);
  EXPECT_GT(beyond, 5);
}

// A puzzle with more and more of its solution given comes to the closure
// states of the puzzle before it; the states kept by each rating are taken
// up by the next, which still rates as a fresh rating does.
TEST_F(RatingTest, KeptStatesGiveWhatAFreshRatingGives) {
  const std::vector<corpus_puzzle> puzzles = read_corpus("qqwing-expert.txt");
  for (size_t i = 0; i < 6; ++i) {
    std::vector<int> more;
    std::vector<double> fresh, kept;
    for (int cell = 0; cell < NCELLS && more.size() < 8; ++cell) {
      if (puzzles[i].givens[static_cast<size_t>(cell)] != '.') continue;
      more.push_back(cell);
      fresh.push_back(rate_fresh(puzzles[i], 30, true, more));
    }
    forget_rated_states();
    for (size_t n = 1; n <= more.size(); ++n) {
      load(puzzles[i], std::vector<int>(more.begin(), more.begin() + static_cast<long>(n)));
      kept.push_back(solve_check_within(solution_, 30));
    }
    // And back again, each rating now found kept.
    for (size_t n = more.size(); n >= 1; --n) {
      load(puzzles[i], std::vector<int>(more.begin(), more.begin() + static_cast<long>(n)));
      EXPECT_EQ(solve_check_within(solution_, 30), fresh[n - 1]) << "again, " << n << " more";
    }
    EXPECT_EQ(kept, fresh) << puzzles[i].givens;
  }
}

}  // namespace
