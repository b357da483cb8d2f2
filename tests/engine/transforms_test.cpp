// Transposing and morphing the grid: every transform moves the grid, its
// cell arrays and its logic consistently, and undoes itself when repeated.
#include "logic/grid_transform.h"
#include "logic/logic_results.h"
#include "logic/morph.h"
#include "logic/paths.h"
#include "logic/transpose.h"
#include "model/cursor.h"
#include "model/undo.h"
#include "platform/engine_commands.h"
#include "platform/words.h"
#include "solvers/backtrack.h"
#include "tests/engine/edit_buffer_fixture.h"

#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <vector>

namespace {

// One transform and, independently of the code under test, where it sends
// each cell.
struct transform_case {
  const char* name;
  // The cursor holds one end of the morph and from_row, from_col the other. Equal rows or equal
  // columns leave that direction alone.
  i32 cur_row, cur_col, from_row, from_col;  // morph; cur_row -1: transpose
  // Maps a cell index from 0 to 80 to its index after the transform.
  std::function<int(int)> dest;
};

int swap_line(int v, int a, int b) {
  if (a == b) return v;
  if (a / 3 == b / 3) return v == a ? b : v == b ? a : v;
  if (v / 3 == a / 3) return b / 3 * 3 + v % 3;
  if (v / 3 == b / 3) return a / 3 * 3 + v % 3;
  return v;
}

// The list covers the transpose, both kinds of row swap, both kinds of column swap, and one mix.
// In the mix, rows 7 and 8 swap inside a band, while columns 2 and 6 swap the outer stacks.
std::vector<transform_case> cases() {
  auto morph = [](const char* n, int r1, int c1, int r2, int c2) {
    return transform_case{n, r1, c1, r2, c2, [=](int cell) {
                            return swap_line(cell / 9, r1, r2) * 9 + swap_line(cell % 9, c1, c2);
                          }};
  };
  return {
      {"transpose", -1, 0, 0, 0, [](int cell) { return cell % 9 * 9 + cell / 9; }},
      morph("rows in a band", 0, 4, 2, 4),
      morph("bands", 0, 4, 4, 4),
      morph("columns in a stack", 5, 3, 5, 5),
      morph("stacks", 5, 8, 5, 1),
      morph("rows and stacks", 7, 2, 8, 6),
  };
}

void run(const transform_case& t) {
  if (t.cur_row < 0) {
    transpose_candidates();
    return;
  }
  // The morph reads its target from the cursor, so the cursor must be set before the call.
  g_cur_row = static_cast<u32>(t.cur_row);
  g_cur_col = static_cast<u32>(t.cur_col);
  morph_rows_cols(t.from_row, t.from_col, 0);
}

// A givens row is one decimal number with column 0 in the lowest place. For a row value of 503,
// column 0 holds 3, column 1 is empty and column 2 holds 5.
u32 given(const u32* rows, int cell) {
  u32 v = rows[cell / 9];
  for (int k = 0; k < cell % 9; ++k) v /= 10;
  return v % 10;
}

// A candidate lies in exactly four sets: its digit in its row, in its column and in its box, and
// its cell. This is worked out from coordinates alone, so it can judge the set map independently.
bool in_set(int cand, int set) {
  const int r = cand_row(cand), c = cand_col(cand), d = cand_digit(cand);
  return set == row_set(r, d) || set == col_set(c, d) || set == cell_set(r, c) || set == box_set(box_of(r, c), d);
}

struct state {
  std::vector<u8> grid, solution, colours, errors;
  std::vector<u32> givens;
  std::vector<std::vector<u8>> paths;
  bool operator==(const state&) const = default;
};

// Takes copies, not pointers, so a state stays fixed while the globals change. For each path it
// copies SET_PAIR_BYTES from the truth bitmap on, which takes in the link half behind it.
state capture() {
  state s{{g_grid, g_grid + NCANDS},
          {g_solution, g_solution + NCELLS},
          {g_cell_colours, g_cell_colours + NCELLS},
          {g_cell_errors, g_cell_errors + NCELLS},
          {g_orig_rows, g_orig_rows + 9},
          {}};
  for (i32 p = 0; p < g_npaths; ++p)
    s.paths.emplace_back(path_truth_bitmap(static_cast<u32>(p)), path_truth_bitmap(static_cast<u32>(p)) + SET_PAIR_BYTES);
  return s;
}

class TransformTest : public EditBufferTest {
 protected:
  void SetUp() override {
    EditBufferTest::SetUp();
    g_grid_only = 0;
    g_solver_win_open.store(0);
    puzzles_ = read_corpus("top95.txt");
    ASSERT_GE(puzzles_.size(), 10u);
  }
  void TearDown() override {
    g_solver_win_open.store(0);
    GridTest::TearDown();
  }

  // A corpus puzzle with its solution, marked cells, givens and three paths
  // of random real sets.
  void load(size_t i, u32 seed) {
    load_corpus_grid(puzzles_[i]);
    eliminate_peers_of_givens();
    // The puzzle must have exactly one solution here, because a later test solves the transformed
    // grid again and compares it with the moved solution.
    ASSERT_EQ(backtrack_solve(2, 0), 1);
    std::memcpy(g_solution, g_bt_solutions[0], NCELLS);
    // The generator is seeded by the caller, so loading the same puzzle with the same seed gives
    // the same colours, errors and paths again.
    std::mt19937 rng(seed);
    for (int c = 0; c < NCELLS; ++c) {
      g_cell_colours[c] = static_cast<u8>(rng() % 16);
      g_cell_errors[c] = rng() % 7 == 0 ? CELL_ERR_LOST : CELL_ERR_NONE;
    }
    for (int r = 0; r < 9; ++r) {
      g_orig_rows[r] = 0;
      // Running from column 8 down to 0 leaves column 0 in the lowest decimal place, the order
      // given() reads.
      for (int c = 8; c >= 0; --c) g_orig_rows[r] = g_orig_rows[r] * 10 + g_cell_digits[r * 9 + c];
    }
    reset_paths();
    for (int p = 0; p < 3; ++p) {
      ASSERT_EQ(new_path(1), 1u);
      // Draws may repeat, and setting a bit twice changes nothing, so a path has at most eight
      // truths and eight links.
      for (int k = 0; k < 8; ++k) {
        bm_set(g_sets, rng() % NREALSETS);
        bm_set(g_lets, rng() % NREALSETS);
      }
    }
  }
  std::vector<corpus_puzzle> puzzles_;
};

TEST_F(TransformTest, EachTransformTwiceGivesEverythingBack) {
  for (const auto& t : cases()) {
    SCOPED_TRACE(t.name);
    load(3, 7);
    const state before = capture();
    run(t);
    // Without this check a transform that did nothing would pass the comparison after the second
    // run.
    EXPECT_FALSE(capture() == before);
    run(t);
    EXPECT_TRUE(capture() == before);
  }
}

// The set map agrees with how the cells moved: each set's members land
// exactly on the members of its image, and every path bit follows its set.
TEST_F(TransformTest, SetMapCarriesEverySetOntoItsImage) {
  for (const auto& t : cases()) {
    SCOPED_TRACE(t.name);
    load(5, 11);
    const state before = capture();
    run(t);
    std::set<int> images;
    for (int s = 0; s < NREALSETS; ++s) {
      images.insert(g_set_map[s]);
      for (int c = 0; c < NCANDS; ++c) {
        // Transforms move cells and leave digits alone, so just the cell part of the candidate
        // index is mapped.
        const int moved = t.dest(cand_cell(c)) * 9 + cand_digit(c);
        // The equality works in both directions: members must land in the image set, and
        // candidates outside the set must land outside the image.
        ASSERT_EQ(in_set(c, s), in_set(moved, g_set_map[s])) << "set " << s << " cand " << c;
      }
    }
    // As many different images as sets means that no two sets were mapped onto the same one.
    EXPECT_EQ(images.size(), static_cast<size_t>(NREALSETS));
    for (int c = 0; c < NCANDS; ++c) ASSERT_EQ(g_grid[t.dest(cand_cell(c)) * 9 + cand_digit(c)], before.grid[c]);
    for (int cell = 0; cell < NCELLS; ++cell) {
      EXPECT_EQ(g_solution[t.dest(cell)], before.solution[cell]);
      EXPECT_EQ(g_cell_colours[t.dest(cell)], before.colours[cell]);
      const int d = t.dest(cell);
      // The error array is stored column first, unlike the other cell arrays. The cell at row 0,
      // column 1 has index 1 in those and 1 * 9 + 0 = 9 here.
      EXPECT_EQ(cell_error(d / 9, d % 9), before.errors[cell % 9 * 9 + cell / 9]);
      EXPECT_EQ(given(g_orig_rows, d), given(before.givens.data(), cell));
    }
    // Half 0 of each bitmap pair holds the truths and half 1 the links. Both must follow the set
    // map.
    for (i32 p = 0; p < g_npaths; ++p)
      for (int s = 0; s < NREALSETS; ++s)
        for (u32 half = 0; half < 2; ++half)
          EXPECT_EQ(bm_test(before.paths[p].data() + half * SET_BITMAP_BYTES, static_cast<u32>(s)),
                    bm_test(path_truth_bitmap(static_cast<u32>(p)) + half * SET_BITMAP_BYTES, g_set_map[s]));
  }
}

TEST_F(TransformTest, SolutionOfTransformedPuzzleIsTransformedSolution) {
  for (size_t i = 0; i < 12; ++i)
    for (const auto& t : cases()) {
      SCOPED_TRACE(std::string(t.name) + " puzzle " + std::to_string(i));
      load(i, static_cast<u32>(i));
      run(t);
      // Solving the transformed grid afresh must give the solution that the transform moved along
      // with it.
      ASSERT_EQ(backtrack_solve(2, 0), 1);
      EXPECT_EQ(0, std::memcmp(g_bt_solutions[0], g_solution, NCELLS));
    }
}

TEST_F(TransformTest, MorphOntoItselfChangesNothing) {
  load(0, 1);
  // Edit logging is on, so the missing log line below is due to the morph doing nothing.
  g_logic_opts |= LOPT_LOG_EDITS;
  const state before = capture();
  g_cur_row = 4, g_cur_col = 6;
  clear_recorded_calls();
  EXPECT_EQ(morph_logic(4, 6), 0);
  EXPECT_TRUE(capture() == before);
  EXPECT_EQ(count_calls("log"), 0);
  // Now the rows differ and the column is still the same, so the morph reports 1. The log counts
  // from one: rows 0 and 4 appear as r1 and r5.
  g_cur_row = 0, g_cur_col = 6;
  EXPECT_EQ(morph_logic(4, 6), 1);
  EXPECT_EQ(logged("Morph (r1,r5) \n"), 1);
}

TEST_F(TransformTest, TransposeKeepsTheUndoRingForOnePathOnly) {
  load(1, 2);
  // load() made three paths. Cutting the count to one before the capture gives the case in which
  // the transpose can be undone.
  g_npaths = 1;
  g_cur_path = 0;
  const state before = capture();
  cmd_transpose_grid();
  EXPECT_EQ(g_engine_cmd.load(), (CMD_ANALYSE | CMD_NO_SINGLES));
  EXPECT_EQ(g_undo_depth, 1u);
  history_back();
  // The givens come back with the grid.
  EXPECT_TRUE(capture() == before);

  load(1, 2);
  // The history is emptied first, so a depth of zero afterwards means that the transpose with
  // three paths stored no undo entry.
  history_reset(0);
  cmd_transpose_grid();
  EXPECT_EQ(g_undo_depth, 0u);
}

// Stored steps are transposed with the grid; the live grid, every path and
// the shown step stay as the transform left them, and the next transpose
// moves the solution again.
TEST_F(TransformTest, TransposeCarriesTheStepListAndKeepsTheLiveState) {
  load(2, 3);
  g_solver_win_open.store(1);
  step_reset(0);
  std::vector<std::vector<u8>> steps;
  for (int k = 0; k < 3; ++k) {
    // k * 90 is digit index 0 of cells 0, 10 and 20. The removals add up, so the third step lacks
    // all three candidates.
    g_grid[k * 90] = 0;  // each step a different grid
    steps.emplace_back(g_grid, g_grid + NCANDS);
    step_save(1);
  }
  const u32 count = g_step_count;
  // Making the steps changed the grid. Loading the same puzzle and seed again gives a live state
  // that differs from every stored step.
  load(2, 3);
  const state live = capture();
  cmd_transpose_grid();
  EXPECT_EQ(g_grid_only, 0u);
  EXPECT_EQ(g_step_count, count);
  EXPECT_EQ(g_npaths, 3);
  // A second transpose undoes the first, so the live state must match the one before the command.
  // Calling the plain transform leaves the stored steps transposed once, as the loop below
  // expects.
  transpose_candidates();
  EXPECT_TRUE(capture() == live);
  for (u32 k = 0; k < 3; ++k) {
    g_step = k;
    ASSERT_EQ(step_load(0), 1u);
    for (int c = 0; c < NCANDS; ++c)
      ASSERT_EQ(g_grid[(cand_col(c) * 9 + cand_row(c)) * 9 + cand_digit(c)], steps[k][c]) << "step " << k;
  }
}

TEST_F(TransformTest, ApplyingResultsRemovesEliminationsAndPlacesAssignments) {
  load(0, 1);
  std::vector<int> present;
  // Picking from candidates still present makes sure that each zero or placed value below is a
  // change made by the results.
  for (int c = 0; c < NCANDS; ++c)
    if (g_grid[c] == GB_PRESENT) present.push_back(c);
  ASSERT_GE(present.size(), 3u);
  std::memset(g_logic_results, 0, sizeof g_logic_results);
  // The first candidate is marked both eliminated and assigned, and the elimination wins: it ends
  // as 0. The second has only the 0x02 mark, which also removes it, and the third only 0x04, which
  // places it.
  g_logic_results[present[0]] = 0x01 | 0x04;
  g_logic_results[present[1]] = 0x02;
  g_logic_results[present[2]] = 0x04;
  const u32 depth = g_undo_depth;
  g_engine_cmd.store(0);
  apply_logic_results();
  EXPECT_EQ(g_grid[present[0]], 0);
  EXPECT_EQ(g_grid[present[1]], 0);
  EXPECT_EQ(g_grid[present[2]], GB_PLACED);
  // Applying the results adds no undo entry and posts no engine command.
  EXPECT_EQ(g_undo_depth, depth);
  EXPECT_EQ(g_engine_cmd.load(), 0u);
}

TEST_F(TransformTest, EditBufferHasLogicWithTwoPathsOrTruths) {
  reset_paths();
  EXPECT_EQ(edit_buffer_has_logic(), 0u);
  new_path(1);
  EXPECT_EQ(edit_buffer_has_logic(), 0u);
  bm_set(g_sets, 5);
  EXPECT_EQ(edit_buffer_has_logic(), 1u);
  // The truth is taken out again, so the second path alone has to make the answer 1 although both
  // paths are empty.
  bm_clear(g_sets, 5);
  new_path(1);
  EXPECT_EQ(edit_buffer_has_logic(), 1u);
}

}  // namespace
