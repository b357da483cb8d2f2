// A make that goes round puzzles that never rate higher starts again from
// a new full grid, so every make ends; a make that reaches its level
// without going round that long gives, from its seed, the puzzle it always
// gave.
#include "model/settings.h"
#include "model/undo.h"
#include "platform/words.h"
#include "solvers/maker.h"
#include "solvers/maker_view.h"
#include "tests/support/clue_text.h"
#include "tests/support/grid_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class MakerRestartTest : public GridTest {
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

struct seeded_make {
  u32 opts, seed;
  const char* puzzle;  // as made before the restart rule; null: no fixed puzzle
  bool restarts;
};

const seeded_make k_makes[] = {
    // A short run.
    {7, 1, ".4.3......2.....893....2.....68.......3.9...1..7..1.4......3.2.5..6..8......7..5.", false},
    // Some 550,000 cycles without a better rating before it reaches level 9.
    {9, 16, "25...4.....4....5..6.....97..968..........1.........32.8.7....4...3..6..64...2...", false},
    // Went round for ever before: it never rated above 4.
    {5 | MAKER_MINIMAL, 16, nullptr, true},
};

}  // namespace

TEST_F(MakerRestartTest, EveryMakeEndsAndAMakeThatReachedGivesItsPuzzle) {
  for (const seeded_make& m : k_makes) {
    SCOPED_TRACE(testing::Message() << "options " << m.opts << " seed " << m.seed);
    g_maker_opts = m.opts;
    EXPECT_EQ(make_puzzle_seeded(m.seed), MAKE_REACHED);
    EXPECT_GE(maker_best_rating, static_cast<double>(m.opts & MAKER_LEVEL_MASK));
    if (m.puzzle) EXPECT_EQ(clue_text(), m.puzzle);
    EXPECT_EQ(maker_restarts > 0, m.restarts) << maker_restarts;
  }
}
