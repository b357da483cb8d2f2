// Made puzzles: every one has exactly one solution (the backtracker and
// qqwing agree), is symmetric or minimal when asked, re-rates to the rating
// it was kept for, and that rating meets the level. A second press of the
// maker command ends a make with the best puzzle so far; the stop alone
// abandons it.
#include "solvers/maker.h"

#include "logic/paths.h"
#include "model/cell_place.h"
#include "model/grid.h"
#include "model/settings.h"
#include "model/status_table.h"
#include "model/undo.h"
#include "platform/ticks.h"
#include "platform/window_services.h"
#include "platform/words.h"
#include "solvers/backtrack.h"
#include "solvers/cell_bytes.h"
#include "solvers/maker_clues.h"
#include "solvers/maker_rating.h"
#include "solvers/maker_view.h"
#include "solvers/solve_check.h"
#include "tests/support/clue_text.h"
#include "tests/support/grid_fixture.h"
#include "tests/support/qqwing.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

struct make_case {
  u32 level;
  bool symmetric, minimal;
  u32 seed;
};

// Levels 0 to 7 with each option; minimal puzzles only up to level 4 and
// levels above 7 only plain: beyond that a make takes minutes under the
// sanitizers (the benchmark makes them).
const make_case k_cases[] = {
    {0, false, false, 1}, {0, true, false, 2},   {0, false, true, 3},  {1, false, false, 4},
    {2, true, false, 5},  {2, false, true, 6},   {3, false, false, 7}, {3, true, false, 8},
    {4, false, true, 9},  {5, false, false, 10}, {6, true, false, 11}, {6, false, false, 12},
    {7, false, false, 1},
};

struct made {
  make_case with;
  i32 result;
  double rating;
  std::string puzzle;
};

class MakerTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    install_maker_view(nullptr);
    history_reset(0);
    g_log_quiet.store(1);
    g_stop_search.store(0);
  }
  void TearDown() override {
    g_log_quiet.store(0);
    g_maker_opts = 0;
    GridTest::TearDown();
  }
};

u32 opts_of(const make_case& c) {
  return c.level | (c.symmetric ? MAKER_SYMMETRIC : 0) | (c.minimal ? MAKER_MINIMAL : 0);
}

made make(const make_case& c) {
  g_maker_opts = opts_of(c);
  const i32 result = make_puzzle_seeded(c.seed);
  return {c, result, maker_best_rating, clue_text()};
}

std::string case_name(const make_case& c) {
  return "level " + std::to_string(c.level) + (c.symmetric ? " symmetric" : "") + (c.minimal ? " minimal" : "") +
         " seed " + std::to_string(c.seed);
}

bool symmetric(const std::string& p) {
  for (int c = 0; c < NCELLS; ++c)
    if ((p[c] == '.') != (p[80 - c] == '.')) return false;
  return true;
}

bool minimal(const std::string& p) {
  for (int c = 0; c < NCELLS; ++c) {
    if (p[c] == '.') continue;
    std::string less = p;
    less[c] = '.';
    if (solve_digit_string(less.c_str()) == 1) return false;
  }
  return true;
}


TEST_F(MakerTest, MadePuzzlesAreUniqueShapedAndReachTheirLevel) {
  for (const make_case& c : k_cases) {
    SCOPED_TRACE(case_name(c));
    history_reset(0);
    const made m = make(c);
    EXPECT_EQ(m.result, MAKE_REACHED);
    EXPECT_EQ(g_undo_depth, 1u) << "one state before the make, none for its cycles";
    ASSERT_EQ(solve_digit_string(m.puzzle.c_str()), 1) << m.puzzle;
    // eval_grid took the new puzzle's solution as the known one.
    EXPECT_EQ(g_solution_known, 1u);
    for (int cell = 0; cell < NCELLS; ++cell) ASSERT_EQ(g_solution[cell], g_bt_solutions[0][cell]);
    EXPECT_TRUE(!c.symmetric || symmetric(m.puzzle)) << m.puzzle;
    EXPECT_TRUE(!c.minimal || minimal(m.puzzle)) << m.puzzle;
    // Levels below 5 take no rating above the level; all finish at it.
    if (c.level < 5) {
      EXPECT_EQ(m.rating, static_cast<double>(c.level));
    } else {
      EXPECT_GE(m.rating, static_cast<double>(c.level));
    }
    g_stop_search.store(0);  // a rating of its own, no stop pending
    EXPECT_EQ(maker_rate(count_clues(), RATE_ANY_WHIP), m.rating) << m.puzzle;
    EXPECT_EQ(g_maker_difficulty, m.rating);
    EXPECT_TRUE(logged("New puzzle") == 0) << "the log-quiet toggle silences it";
  }
}

TEST_F(MakerTest, QqwingFindsOneSolutionInEachMadePuzzle) {
  if (!have_qqwing()) GTEST_SKIP() << "qqwing is not installed (scripts/deps.sh)";
  for (const make_case& c : k_cases) {
    SCOPED_TRACE(case_name(c));
    const made m = make(c);
    EXPECT_EQ(qqwing_count(m.puzzle), 1) << m.puzzle;
  }
}

// One undo gives back the grid from before the make, redo the new puzzle;
// the maker's cycles leave no states of their own, and the saved state is
// the grid as the user left it, colours and all.
TEST_F(MakerTest, OneUndoGivesBackTheOldGrid) {
  const make_case c = {2, false, false, 21};
  const made m = make(c);
  // Not the empty grid saved before the first make, which the ring would
  // take for the same state and not save again.
  reset_empty_grid();
  g_grid[0] = 0;
  g_cell_colours[10] = 3;
  const made second = make(c);
  ASSERT_EQ(second.puzzle, m.puzzle);
  EXPECT_EQ(g_cell_colours[10], 0) << "the maker clears the colours";
  history_back();
  EXPECT_EQ(clue_text(), std::string(81, '.'));
  EXPECT_EQ(g_grid[0], 0);
  EXPECT_EQ(g_cell_colours[10], 3) << "the state saved before the make keeps them";
  history_forward();
  EXPECT_EQ(clue_text(), m.puzzle);
}

// Runs a make that no rating ends (level 40) on a thread of its own, and
// gives `end` once the make is under way; the make's result.
template <typename F>
i32 make_ended_by(F&& end) {
  g_maker_opts = 40;
  std::atomic<bool> done{false};
  i32 result = -1;
  std::thread maker([&] {
    result = make_puzzle_seeded(31);
    done = true;
  });
  while (!g_maker_active.load() && !done) std::this_thread::yield();
  end();
  maker.join();
  return result;
}

// A second press of the maker command ends a make that would never reach
// its level, with a unique puzzle left in the grid.
TEST_F(MakerTest, TheMakerCommandEndsTheMakeWithTheBestPuzzle) {
  const i32 result = make_ended_by([] {
    g_maker_active.store(0);
    g_stop_search.store(1);
  });
  EXPECT_EQ(result, MAKE_STOPPED);
  EXPECT_EQ(g_maker_active.load(), 0u);
  EXPECT_EQ(g_stop_search.load(), 1u);
  EXPECT_EQ(solve_digit_string(clue_text().c_str()), 1) << clue_text();
  EXPECT_EQ(logged("Puzzle maker stopped"), 0);
  g_stop_search.store(0);
}

int g_view_calls[4];  // the maker's picture hooks: begin, show, end, put back

// Picture hooks that count their calls, from zero.
const maker_view_hooks* counting_view_hooks() {
  static const maker_view_hooks hooks = {[] { ++g_view_calls[0]; }, [] { ++g_view_calls[1]; },
                                         [] { ++g_view_calls[2]; }, [] { ++g_view_calls[3]; }};
  std::fill(std::begin(g_view_calls), std::end(g_view_calls), 0);
  return &hooks;
}

// The stop flag alone, given once, abandons the make: the grid, its colours,
// the digit filter, the path and its sets, and the undo ring with its redo
// states are as they were, nothing is announced and the log says why.
TEST_F(MakerTest, AStopAloneLeavesEverythingAsBeforeTheMake) {
  make({2, false, false, 21});  // a puzzle to come back to
  history_reset(0);
  g_log_quiet.store(0);
  // Three saved states, the live one back on the second (a redo pending),
  // and the live grid changed since.
  g_cell_colours[10] = 3;
  history_push(1, 1);
  g_cell_colours[11] = 4;
  history_push(1, 1);
  history_back();
  g_cell_colours[12] = 5;
  g_digit_filter.store(0x24);
  new_path(1);
  bm_set(g_sets, 7);
  u8 grid[NCANDS], colours[NCELLS], sets[SET_PAIR_BYTES];
  std::memcpy(grid, g_grid, NCANDS);
  std::memcpy(colours, g_cell_colours, NCELLS);
  std::memcpy(sets, g_sets, SET_BITMAP_BYTES);
  std::memcpy(sets + SET_BITMAP_BYTES, g_lets, SET_BITMAP_BYTES);
  const i32 npaths = g_npaths;
  const u32 ring[] = {g_undo_current, g_undo_oldest, g_undo_newest, g_undo_depth, g_undo_enabled, g_redo_enabled};
  clear_recorded_calls();
  install_maker_view(counting_view_hooks());

  EXPECT_EQ(make_ended_by([] { g_stop_search.store(1); }), MAKE_ABANDONED);
  install_maker_view(nullptr);
  // The picture hands back the marks it cleared instead of those of a new puzzle.
  EXPECT_EQ(g_view_calls[2], 0);
  EXPECT_EQ(g_view_calls[3], 1);
  EXPECT_EQ(g_maker_active.load(), 0u);
  EXPECT_EQ(std::memcmp(grid, g_grid, NCANDS), 0) << clue_text();
  EXPECT_EQ(std::memcmp(colours, g_cell_colours, NCELLS), 0);
  EXPECT_EQ(g_digit_filter.load(), 0x24u);
  EXPECT_EQ(g_npaths, npaths);
  EXPECT_EQ(std::memcmp(sets, g_sets, SET_BITMAP_BYTES), 0);
  EXPECT_EQ(std::memcmp(sets + SET_BITMAP_BYTES, g_lets, SET_BITMAP_BYTES), 0);
  const u32 ring_after[] = {g_undo_current, g_undo_oldest, g_undo_newest, g_undo_depth, g_undo_enabled, g_redo_enabled};
  EXPECT_TRUE(std::equal(std::begin(ring), std::end(ring), std::begin(ring_after)));
  EXPECT_EQ(logged("Puzzle maker stopped, the puzzle is unchanged\n"), 1);
  EXPECT_EQ(logged("New puzzle"), 0);
  EXPECT_EQ(count_calls("update_maker_button"), 1) << "the busy button goes back";
  // The redo state the make's saved state was written over is there again.
  history_back();
  history_forward();
  EXPECT_EQ(g_cell_colours[11], 4);
  EXPECT_EQ(g_cell_colours[12], 0);
  g_digit_filter.store(0);
  g_stop_search.store(0);
}

// Without the log-quiet toggle the maker shows itself busy, refreshes its
// status, draws its best puzzle, announces the new puzzle and puts the
// digit filter back.
TEST_F(MakerTest, AVisibleMakeShowsItsProgressAndTheNewPuzzle) {
  install_maker_view(counting_view_hooks());
  g_log_quiet.store(0);
  g_digit_filter.store(0x24);
  const made m = make({2, false, false, 41});
  install_maker_view(nullptr);
  EXPECT_EQ(m.result, MAKE_REACHED);
  EXPECT_EQ(g_view_calls[0], 1);
  EXPECT_GE(g_view_calls[1], 1);
  EXPECT_EQ(g_view_calls[2], 1);
  EXPECT_EQ(g_view_calls[3], 0);
  EXPECT_EQ(count_calls("set_button_state 11 2 2"), 1);
  EXPECT_EQ(count_calls("update_maker_button"), 1);
  EXPECT_GE(count_calls("gui_callback2 104 1"), 1);
  const auto results = logged_with_style(4);
  ASSERT_FALSE(results.empty());
  EXPECT_TRUE(results.back() == "New puzzle 2.00\n" || results.back() == "New puzzle 2.00, minimal\n")
      << results.back();
  EXPECT_EQ(g_digit_filter.load(), 0x24u);
  g_digit_filter.store(0);
}

// With the log-quiet toggle a make draws nothing and announces nothing, but
// once it has run for a second it shows the busy button and its status
// values, and puts the button back at the end.
TEST_F(MakerTest, AQuietMakeShowsItRunsAfterASecond) {
  static u64 now_ns;
  set_tick_source([] { return now_ns += 400000000; });  // every reading 0.4 s later
  const made m = make({2, false, false, 41});
  set_tick_source(nullptr);
  EXPECT_EQ(m.result, MAKE_REACHED);
  EXPECT_EQ(count_calls("set_button_state 11 2 2"), 1);
  EXPECT_EQ(count_calls("update_maker_button"), 1);
  EXPECT_GE(count_calls("gui_callback2 104 1"), 1);
  EXPECT_EQ(logged("New puzzle"), 0);
}

// The same seed and options make the same puzzle.
TEST_F(MakerTest, ASeedRepeatsItsPuzzle) {
  const make_case c = {3, false, false, 77};
  const made a = make(c);
  const made b = make(c);
  EXPECT_EQ(a.puzzle, b.puzzle);
  EXPECT_EQ(a.rating, b.rating);
}

// Puzzles that seeds make, pinned so that work on the maker's speed never
// changes what it makes: options, seed, rating and clues.
struct pinned_make {
  u32 opts, seed;
  double rating;
  const char* puzzle;
};
const pinned_make k_pinned[] = {
    {0x0, 1, 0.0, ".4.3..2.7.2.56...9....4......6......2.3...........1.42.....3...5..61.83.....7..5."},
    {0x1, 2, 1.0, "4....8......7...16..5..6......5....13.....9...16..2.......3..4.....2.8...329.1..."},
    {0x2, 3, 2.0, "8...6......6...92114...7...4......7..9..3..5......26.....5.4..35..........37....6"},
    {0x3, 4, 3.0, "..836..2.6.....51..2.......8.91...............6..7..8.....3.7......25..35.19....."},
    {0x4, 5, 4.0, ".2....3...38....2...6..1......6......54.....66.7...5.8.....5..1..2..784....9..6.."},
    {0x5, 1, 5.0, ".4.3..2...2.5...89....4......6........3.9...1.....1.42.....3...59.6..8......7..5."},
    {0x6, 2, 7.0, "4......59...7....6..5..6...7..5...8.3.....9...16..2.......3..4....6......329.1..."},
    {0x10000, 3, 0.0, "..219....7.6....21.4..5..3.4....5......3.2......4....7.8..2..4.51....2.9....497.."},
    {0x10003, 1, 3.0, ".....8.67...56...47.....3..4......2.2.74.68.1.1......3..4.....68...19...13.8....."},
    {0x40000, 2, 0.0, "4..7.8..........16..5..6....9......134....9...16..2..........4.....2.8...329.1.5."},
    {0x40003, 1, 3.0, ".4.9..2..7..56...9....4...3..6......2.3....8......1.42.....3...5..6..8......7...6"},
};

TEST_F(MakerTest, EachSeedKeepsMakingItsPuzzle) {
  for (const pinned_make& p : k_pinned) {
    SCOPED_TRACE("options " + std::to_string(p.opts) + " seed " + std::to_string(p.seed));
    g_maker_opts = p.opts;
    EXPECT_EQ(make_puzzle_seeded(p.seed), MAKE_REACHED);
    EXPECT_EQ(clue_text(), p.puzzle);
    EXPECT_EQ(maker_best_rating, p.rating);
  }
}

// A make rates again grids it rated before; each answers as it did the
// first time, under its own whip bound, and leaves the grid and the stop
// flag as the rating does.
TEST_F(MakerTest, AGridRatedAgainKeepsItsRatingUnderEachBound) {
  g_maker_opts = 0x6;
  ASSERT_EQ(make_puzzle_seeded(2), MAKE_REACHED);
  const double rating = maker_best_rating;
  ASSERT_GT(rating, 3.0);
  u8 grid[NCANDS];
  std::memcpy(grid, g_grid, NCANDS);
  const i32 clues = count_clues();
  g_stop_search.store(0);  // the make ended with it set; no stop is pending
  for (int time = 0; time < 2; ++time) {
    SCOPED_TRACE(time ? "rated before" : "first rating");
    EXPECT_EQ(maker_rate(clues, RATE_ANY_WHIP), rating);
    EXPECT_EQ(maker_rate(clues, 3), SOLVE_CHECK_BEYOND);
    EXPECT_EQ(std::memcmp(grid, g_grid, NCANDS), 0);
    EXPECT_EQ(g_stop_search.load(), 0);
  }
  forget_ratings();
}

// A make tests grids again; each answers as the counter does, the unique
// ones with their solution, whether tested the first time or again: the
// made puzzle with one clue taken back, or one more clue of its solution.
TEST_F(MakerTest, AGridTestedAgainAnswersAsTheCounter) {
  g_maker_opts = 0x3;
  ASSERT_EQ(make_puzzle_seeded(5), MAKE_REACHED);
  u8 puzzle[NCANDS], full[NCELLS];
  std::memcpy(puzzle, g_grid, NCANDS);
  ASSERT_EQ(backtrack_solve(2, 0), 1);
  std::memcpy(full, g_bt_solutions[0], NCELLS);
  int unique = 0, several = 0;
  for (int cell = 0; cell < NCELLS; ++cell) {
    std::memcpy(g_grid, puzzle, NCANDS);
    const int cand = cell * 9 + full[cell] - 1;
    const bool clue = g_grid[cand] == GB_PLACED;
    cell_set_mode(cand, clue ? 2 : 1);
    if (clue) clear_clue_peers();
    const bool expected = backtrack_solve(2, 0) == 1;
    for (int time = 0; time < 2; ++time) {
      ASSERT_EQ(clues_unique() != 0, expected) << "cell " << cell << " test " << time;
      if (expected) { ASSERT_EQ(std::memcmp(unique_solution_of_clues(), full, NCELLS), 0); }
    }
    (expected ? unique : several)++;
  }
  EXPECT_GT(unique, 0);
  EXPECT_GT(several, 0);
  std::memcpy(g_grid, puzzle, NCANDS);
}

// The maker counts clues and candidates sixteen bytes at a time: every
// length, short of a word, across the 255 rounds a lane's byte holds, and
// with bytes of every value, counts as a byte-by-byte loop does.
TEST(MakerCounts, MaskedByteCountsAgreeWithALoop) {
  std::mt19937 rng(729);
  std::vector<u8> bytes(5000);
  for (u8& b : bytes) b = static_cast<u8>(rng() % 4 == 0 ? rng() : rng() % 3);
  const struct {
    u8 mask, value;
  } kinds[] = {{0xFF, GB_PLACED}, {GB_PRESENT, GB_PRESENT}, {0xFF, 0}, {0x0F, 0x0A}};
  for (u32 n : {0u, 1u, 15u, 16u, 17u, 729u, 4080u, 4096u, 5000u})
    for (const auto& k : kinds) {
      u32 expected = 0;
      for (u32 i = 0; i < n; ++i) expected += (bytes[i] & k.mask) == k.value;
      EXPECT_EQ(count_masked_bytes(bytes.data(), n, k.mask, k.value), expected) << "n " << n << " mask " << int(k.mask);
    }
}

// The clue digits are read eight bytes at a time: on grids of every byte
// value, with clues in the last cell and two in one cell (the higher digit
// stands), they are those of a byte-by-byte reading.
TEST(MakerCounts, ClueDigitsAgreeWithAByteReading) {
  u8 saved[NCANDS];
  std::memcpy(saved, g_grid, NCANDS);
  std::mt19937 rng(81);
  for (int round = 0; round < 200; ++round) {
    for (u8& b : g_grid) b = static_cast<u8>(rng() % 3 == 0 ? rng() : u32{GB_PRESENT});
    for (int i = 0; i < 30; ++i) g_grid[rng() % NCANDS] = GB_PLACED;
    if (round % 2) g_grid[NCANDS - 1 - rng() % 9] = GB_PLACED;
    u8 expected[NCELLS] = {}, digits[NCELLS];
    for (int cand = 0; cand < NCANDS; ++cand)
      if (g_grid[cand] == GB_PLACED) expected[cand / 9] = static_cast<u8>(cand % 9 + 1);
    clue_digits(digits);
    ASSERT_EQ(std::memcmp(digits, expected, NCELLS), 0) << "round " << round;
  }
  std::memcpy(g_grid, saved, NCANDS);
}

// Taking a clue back from a made puzzle, one clue after another until none
// is left, gives the grid that the whole take-back and clear would: its
// cell's digits and its digit in the cells it sees come back unless a
// remaining clue excludes them.
TEST_F(MakerTest, TakingAClueBackGivesWhatAClearWould) {
  g_maker_opts = 0x3;
  ASSERT_EQ(make_puzzle_seeded(7), MAKE_REACHED);
  u8 puzzle[NCANDS];
  std::memcpy(puzzle, g_grid, NCANDS);
  std::mt19937 rng(61);
  for (int round = 0; round < 4; ++round) {
    std::memcpy(g_grid, puzzle, NCANDS);
    std::vector<int> clues;
    for (int cand = 0; cand < NCANDS; ++cand)
      if (g_grid[cand] == GB_PLACED) clues.push_back(cand);
    std::shuffle(clues.begin(), clues.end(), rng);
    for (int cand : clues) {
      u8 before[NCANDS], expected[NCANDS];
      std::memcpy(before, g_grid, NCANDS);
      cell_set_mode(cand, 2);
      clear_clue_peers();
      std::memcpy(expected, g_grid, NCANDS);
      std::memcpy(g_grid, before, NCANDS);
      take_back_clue(cand);
      ASSERT_EQ(std::memcmp(g_grid, expected, NCANDS), 0) << "round " << round << " clue " << cand;
    }
  }
  std::memcpy(g_grid, puzzle, NCANDS);
}

// Taking clues back leaves candidates that the remaining clues exclude;
// clear_clue_peers clears what clear_peer_cands of each clue would, on grids
// with clues, marks and faulty bytes (placed and present at once) anywhere.
TEST_F(MakerTest, ClearingCluePeersClearsWhatEachCluesPeersWould) {
  u8 saved[NCANDS];
  std::memcpy(saved, g_grid, NCANDS);
  std::mt19937 rng(4302);
  const u8 kinds[] = {0, GB_PLACED, GB_PRESENT, GB_PRESENT | GB_MARK_A, GB_PLACED | GB_PRESENT, GB_PATH};
  for (int round = 0; round < 200; ++round) {
    const int clues = 1 + static_cast<int>(rng() % 40);
    for (u8& b : g_grid) b = kinds[2 + rng() % 2];
    for (int i = 0; i < clues; ++i) g_grid[rng() % NCANDS] = kinds[rng() % 6];
    u8 before[NCANDS], expected[NCANDS];
    std::memcpy(before, g_grid, NCANDS);
    for (int cand = 0; cand < NCANDS; ++cand)
      if (g_grid[cand] == GB_PLACED) clear_peer_cands(cand);
    std::memcpy(expected, g_grid, NCANDS);
    std::memcpy(g_grid, before, NCANDS);
    clear_clue_peers();
    EXPECT_EQ(std::memcmp(g_grid, expected, NCANDS), 0) << "round " << round;
  }
  std::memcpy(g_grid, saved, NCANDS);
}

}  // namespace

// A make that goes round puzzles that never rate higher starts again from
// a new full grid, so every make ends; a make that reaches its level
// without going round that long gives, from its seed, the puzzle it always
// gave.
namespace {

struct seeded_make {
  u32 opts, seed;
  const char* puzzle;  // as made before the restart rule; null: no fixed puzzle
  bool restarts;
};

const seeded_make k_seeded[] = {
    // A short run.
    {7, 1, ".4.3......2.....893....2.....68.......3.9...1..7..1.4......3.2.5..6..8......7..5.", false},
    // Some 550,000 cycles without a better rating before it reaches level 9.
    {9, 16, "25...4.....4....5..6.....97..968..........1.........32.8.7....4...3..6..64...2...", false},
    // Went round for ever before: it never rated above 4.
    {5 | MAKER_MINIMAL, 16, nullptr, true},
};

}  // namespace

TEST_F(MakerTest, EveryMakeEndsAndAMakeThatReachedGivesItsPuzzle) {
  for (const seeded_make& m : k_seeded) {
    SCOPED_TRACE(testing::Message() << "options " << m.opts << " seed " << m.seed);
    g_maker_opts = m.opts;
    EXPECT_EQ(make_puzzle_seeded(m.seed), MAKE_REACHED);
    EXPECT_GE(maker_best_rating, static_cast<double>(m.opts & MAKER_LEVEL_MASK));
    if (m.puzzle) {
      EXPECT_EQ(clue_text(), m.puzzle);
    }
    EXPECT_EQ(maker_restarts > 0, m.restarts) << maker_restarts;
  }
}
