// The undo ring against a reference model, its edge cases, and the step list.
#include "model/undo.h"

#include "logic/paths.h"
#include "platform/words.h"
#include "tests/support/grid_fixture.h"

#include <array>
#include <cstring>
#include <random>
#include <vector>

namespace {

class UndoTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    reset_paths();
    new_path(1);
    history_reset(1);
    g_solver_win_open.store(0);
    step_reset(0);
  }
  void TearDown() override {
    g_solver_win_open.store(0);
    GridTest::TearDown();
  }
};

struct live_state {
  std::array<u8, NCANDS> grid;
  std::array<u8, SET_PAIR_BYTES> sets;
  bool operator==(const live_state&) const = default;
};

live_state capture() {
  live_state s;
  std::memcpy(s.grid.data(), g_grid, NCANDS);
  std::memcpy(s.sets.data(), path_truth_bitmap(g_cur_path), SET_PAIR_BYTES);
  return s;
}

bool same_under_mask(const live_state& a, const live_state& b) {
  for (int c = 0; c < NCANDS; ++c)
    if ((a.grid[c] ^ b.grid[c]) & GB_STATE_MASK) return false;
  return a.sets == b.sets;
}

// The ring as a list of states with a cursor: states[0] is the oldest; the
// cursor is the undo depth; at most 255 states can be undone.
struct ring_model {
  std::vector<live_state> states;
  u32 cur = 0, newest = 0;
  bool undo_on = false, redo_on = false;

  void put(u32 i, const live_state& s) {
    if (states.size() <= i) states.resize(i + 1);
    states[i] = s;
  }
  void push(const live_state& live) {
    if (cur > 0 && same_under_mask(live, states[cur - 1])) return;
    put(cur, live);
    ++cur;
    if (cur == UNDO_SLOTS) {
      states.erase(states.begin());
      --cur;
    }
    newest = cur;
    undo_on = true;
    redo_on = false;
  }
  void back(live_state& live) {
    if (cur == 0) return;
    if (cur == newest) put(cur, live);
    --cur;
    live = states[cur];
    redo_on = true;
    if (cur == 0) undo_on = false;
  }
  void forward(live_state& live) {
    if (cur == newest) return;
    ++cur;
    live = states[cur];
    redo_on = cur != newest;
    undo_on = true;
  }
  void reset() {
    states.clear();
    cur = newest = 0;
    undo_on = redo_on = false;
  }
};

void random_edit(std::mt19937& rng) {
  const u32 kind = rng() % 4;
  const u32 c = rng() % NCANDS;
  if (kind == 0) g_grid[c] ^= GB_PRESENT;
  else if (kind == 1) g_grid[c] ^= GB_CHAIN;  // ignored by the comparison
  else if (kind == 2) g_grid[c] ^= GB_PATH;
  else bm_flip(g_sets, rng() % NSETS);
}

TEST_F(UndoTest, AgreesWithAReferenceModel) {
  std::mt19937 rng(777);
  ring_model model;
  for (int op = 0; op < 40000; ++op) {
    const u32 r = rng() % 100;
    live_state live = capture();
    if (r < 45) {
      random_edit(rng);
    } else if (r < 80) {
      model.push(live);
      history_push(1, 1);
    } else if (r < 90) {
      model.back(live);
      history_back();
    } else if (r < 99) {
      model.forward(live);
      history_forward();
    } else {
      model.reset();
      history_reset(1);
    }
    if (r >= 80 && r < 99) {
      ASSERT_EQ(capture(), live) << "op " << op;
    }
    ASSERT_EQ(g_undo_depth, model.cur) << "op " << op;
    ASSERT_EQ(g_undo_span, model.newest) << "op " << op;
    ASSERT_EQ(g_undo_enabled != 0, model.undo_on) << "op " << op;
    ASSERT_EQ(g_redo_enabled != 0, model.redo_on) << "op " << op;
    ASSERT_LE(g_undo_depth, 255u);
  }
}

TEST_F(UndoTest, AnUnchangedStateIsSavedOnce) {
  history_push(1, 1);
  history_push(1, 1);
  EXPECT_EQ(g_undo_depth, 1u);
  g_grid[3] ^= GB_CHAIN;
  g_grid[4] ^= GB_MARK_A;
  history_push(1, 1);
  EXPECT_EQ(g_undo_depth, 1u);
  bm_set(g_sets, 7);
  history_push(1, 1);
  EXPECT_EQ(g_undo_depth, 2u);
  EXPECT_EQ(history_same(), 1u);
}

// Colours change without a save of their own: a state that differs from
// the last saved one only in its colours is saved, so that an undo across a
// new puzzle (which clears them) brings them back.
TEST_F(UndoTest, AStateThatDiffersOnlyInItsColoursIsSaved) {
  history_push(1, 1);
  g_cell_colours[5] = 3;
  history_push(1, 1);
  EXPECT_EQ(g_undo_depth, 2u);
  g_cell_colours[5] = 0;
  history_back();
  EXPECT_EQ(g_cell_colours[5], 3);
}

TEST_F(UndoTest, TheOldestStateIsLostAfter255) {
  for (int i = 0; i < 300; ++i) {
    g_grid[i] ^= GB_PRESENT;
    history_push(1, 1);
    ASSERT_EQ(g_undo_depth, static_cast<u32>(std::min(i + 1, 255)));
  }
  EXPECT_EQ(g_undo_span, 255u);
  int undone = 0;
  while (g_undo_enabled) {
    history_back();
    ++undone;
  }
  EXPECT_EQ(undone, 255);
  // The first 46 changes are beyond reach.
  for (int i = 0; i < 300; ++i) EXPECT_EQ(g_grid[i], i < 46 ? 0 : GB_PRESENT) << i;
}

TEST_F(UndoTest, UndoAtTheNewestStateSavesItForRedo) {
  history_push(1, 1);
  g_grid[10] = 0;
  bm_set(g_sets, 99);
  const live_state edited = capture();
  history_back();
  EXPECT_EQ(g_grid[10], GB_PRESENT);
  EXPECT_FALSE(bm_test(g_sets, 99));
  EXPECT_TRUE(g_redo_enabled);
  EXPECT_FALSE(g_undo_enabled);
  history_forward();
  EXPECT_EQ(capture(), edited);
  EXPECT_FALSE(g_redo_enabled);
  EXPECT_TRUE(g_undo_enabled);
}

TEST_F(UndoTest, UndoWithAnEmptyRingChangesNothing) {
  g_grid[0] = 0;
  history_back();
  history_forward();
  EXPECT_EQ(g_grid[0], 0);
  EXPECT_EQ(g_undo_depth, 0u);
  EXPECT_FALSE(g_undo_enabled);
}

TEST_F(UndoTest, DropLastForgetsTheLastSave) {
  history_push(1, 1);
  g_grid[1] = 0;
  history_push(1, 1);
  EXPECT_EQ(g_undo_depth, 2u);
  history_drop_last();
  EXPECT_EQ(g_undo_depth, 1u);
  EXPECT_EQ(g_undo_span, 1u);
  EXPECT_TRUE(g_undo_enabled);
  EXPECT_FALSE(g_redo_enabled);
}

TEST_F(UndoTest, RestoreGoesBackIntoThePathItWasSavedFrom) {
  bm_set(g_sets, 11);
  history_push(1, 1);
  new_path(1);  // path 1 is current now
  bm_set(g_sets, 22);
  history_back();
  EXPECT_EQ(g_cur_path, 0u);
  EXPECT_EQ(g_sets, path_truth_bitmap(0));
  EXPECT_TRUE(bm_test(path_truth_bitmap(0), 11));
  EXPECT_TRUE(bm_test(path_truth_bitmap(1), 22));
  history_forward();
  EXPECT_EQ(g_cur_path, 1u);
}

TEST_F(UndoTest, RestoreRebuildsTheCandidateMaskFromTheGrid) {
  g_grid[40] |= GB_PATH;
  history_push(1, 1);
  g_grid[40] &= ~GB_PATH;
  g_cur_cand_mask[1] = 0;
  history_back();
  EXPECT_TRUE((g_cur_cand_mask[40 >> 5] >> (40 & 31)) & 1u);
}

TEST_F(UndoTest, AFailedOriginalLoadCostsNoUndoLevel) {
  std::memset(g_orig_rows, 0, sizeof g_orig_rows);
  // The ring holds the live state already: the load's own push is skipped.
  g_grid[5] = 0;
  history_push(1, 1);
  const live_state before = capture();
  EXPECT_EQ(load_original(), 0u);
  EXPECT_EQ(g_undo_depth, 1u);
  EXPECT_EQ(capture(), before);
  EXPECT_TRUE(logged("No valid stored puzzle\n"));
  // With an empty ring the push is made and stepped back over.
  history_reset(1);
  EXPECT_EQ(load_original(), 0u);
  EXPECT_EQ(g_undo_depth, 0u);
  EXPECT_EQ(capture(), before);
}

TEST_F(UndoTest, StepListStoresNothingWhileTheWindowIsClosed) {
  EXPECT_EQ(step_save(1), 0u);
  EXPECT_EQ(g_step, 0u);
  step_next();
  EXPECT_EQ(g_step, 0u);
}

TEST_F(UndoTest, StepsSaveAndLoad) {
  g_solver_win_open.store(1);
  g_grid[0] = 0;
  bm_set(g_sets, 1);
  g_paths[0].flags = PF_SOLUTION;
  EXPECT_EQ(step_save(1), 1u);
  g_grid[1] = 0;
  bm_set(g_sets, 2);
  EXPECT_EQ(step_save(1), 2u);
  EXPECT_EQ(g_step_last, 2u);
  EXPECT_EQ(step_load(1), 1u);  // back to step 1
  EXPECT_EQ(g_step, 1u);
  EXPECT_EQ(g_grid[1], 0);
  EXPECT_TRUE(bm_test(g_sets, 2));
  EXPECT_EQ(step_path_same(2), 1u);
  step_path_copy();
  EXPECT_EQ(step_path_same_copy(2), 1u);
  EXPECT_EQ(step_load(1), 1u);
  EXPECT_EQ(g_grid[1], GB_PRESENT);
  EXPECT_FALSE(bm_test(g_sets, 2));
  EXPECT_EQ(g_paths[0].flags, PF_SOLUTION);
  EXPECT_EQ(g_npaths, 1);
  EXPECT_EQ(step_load(1), 0u);  // at step 0 nothing changes
  EXPECT_EQ(g_step, 0u);
  step_next();
  EXPECT_EQ(g_step, 1u);
}

TEST_F(UndoTest, StepGotoPastTheEndNeverReadsAnUnwrittenSlot) {
  g_solver_win_open.store(1);
  step_reset(0);
  g_grid[7] = 0;
  step_save(1);
  g_grid[7] = GB_PRESENT;
  step_goto(50);  // slot 1 was never written: the grid stays
  EXPECT_EQ(g_step, 1u);
  EXPECT_EQ(g_grid[7], GB_PRESENT);
  EXPECT_EQ(count_calls("draw_solver_status 1 0"), 1);
  step_goto(0);
  EXPECT_EQ(g_grid[7], 0);
}

TEST_F(UndoTest, TheStepListStopsAtItsLastSlot) {
  g_solver_win_open.store(1);
  step_reset(300);  // a solve that starts beyond the list
  EXPECT_EQ(g_step, STEP_SLOTS - 1);
  for (int i = 0; i < 3; ++i) step_save(1);
  EXPECT_EQ(g_step, STEP_SLOTS - 1);
  EXPECT_TRUE(logged("step list full\n"));
  step_reset(0);
  for (u32 i = 0; i < STEP_SLOTS + 10; ++i) step_save(1);
  EXPECT_EQ(g_step, STEP_SLOTS - 1);
  EXPECT_EQ(g_step_count, STEP_SLOTS - 1);
  step_goto(STEP_SLOTS - 2);
  EXPECT_EQ(g_step, STEP_SLOTS - 2);
}

}  // namespace
