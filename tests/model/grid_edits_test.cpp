// The user's grid edits: for each one, whether it pushes an undo state,
// requests an analysis, what it logs, and what it does to the grid.
#include "model/grid_edits.h"

#include "model/cursor.h"
#include "model/path_words.h"
#include "model/puzzle_settings.h"
#include "model/settings.h"
#include "model/undo.h"
#include "platform/engine_commands.h"
#include "platform/words.h"
#include "tests/support/grid_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// A valid full grid to serve as the known solution.
u8 solution_digit(int r, int c) { return static_cast<u8>((r * 3 + r / 3 + c) % 9 + 1); }

class GridEditTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    history_reset(0);
    for (int cell = 0; cell < NCELLS; ++cell) g_solution[cell] = solution_digit(cell / 9, cell % 9);
    g_solution_known = 1;
    g_options = static_cast<u16>(g_options | OPT_CHECK_ERRORS);
    g_view_flags = 0;
    g_view_3d.store(0);
    for (u8& m : g_cand_marks) m = 0;
    for (u8& m : g_logic_results) m = 0;
    for (int cell = 0; cell < NCELLS; ++cell) g_cell_marks[cell] = g_cell_colours[cell] = 0;
    g_engine_cmd.store(0);
    g_redraw.store(0);
    clear_recorded_calls();
  }
  void TearDown() override {
    g_solution_known = 0;
    g_view_flags = 0;
    GridTest::TearDown();
  }
};

void cursor_at(int r, int c, int d) {
  g_cur_row = static_cast<u32>(r);
  g_cur_col = static_cast<u32>(c);
  g_cur_digit = static_cast<u32>(d);
  g_cur_cand = static_cast<u32>(cand_index(r, c, d));
}

std::vector<std::string> log_lines() {
  std::vector<std::string> out;
  for (const auto& c : recorded_calls())
    if (c.compare(0, 4, "log ") == 0) out.push_back(c);
  return out;
}

struct edit_case {
  const char* name;
  std::function<void()> setup;
  std::function<void()> act;
  bool pushes, requests;
  std::vector<std::string> logs;
  std::function<bool()> effect;  // the grid change the edit must make
};

const int A = cand_index(0, 1, 2);  // r1c2 digit 3: not the solution digit (2)
const int S = cand_index(0, 1, 1);  // r1c2 digit 2: the solution digit

TEST_F(GridEditTest, EachEditPushesRequestsAndLogsAsItShould) {
  const auto mark = [](std::initializer_list<int> cands) {
    for (int c : cands) g_cand_marks[c] = 1;
  };
  const auto edit_mode = [] { g_view_flags |= VF_HIDE_CANDS; };
  const std::vector<edit_case> cases = {
      {"assign a candidate, wrong digit", [] { cursor_at(0, 1, 2); }, assign_digit, true, true,
       {"log 1 Assign r1c2=3\n", "log 3 Wrong Digit...\n"}, [] { return g_grid[A] == 1; }},
      {"assign the solution digit", [] { cursor_at(0, 1, 1); }, assign_digit, true, true, {"log 1 Assign r1c2=2\n"},
       [] { return g_grid[S] == 1; }},
      {"assign with checking off", [] { cursor_at(0, 1, 2); g_options = static_cast<u16>(g_options & ~OPT_CHECK_ERRORS); },
       assign_digit, true, true, {"log 1 Assign r1c2=3\n"}, [] { return g_grid[A] == 1; }},
      {"assign an absent digit", [] { cursor_at(0, 1, 2); g_grid[A] = 0; }, assign_digit, false, false, {},
       [] { return g_grid[A] == 0; }},
      {"assign an absent digit in the editor", [&] { cursor_at(0, 1, 2); g_grid[A] = 0; edit_mode(); }, assign_digit,
       false, false, {"log 3 Impossible Digit\n"}, [] { return g_grid[A] == 0; }},
      {"restore an absent candidate", [] { cursor_at(0, 1, 2); g_grid[A] = 0; }, restore_candidate, true, true, {},
       [] { return g_grid[A] == 2; }},
      {"restore in the editor", [&] { cursor_at(0, 1, 2); g_grid[A] = 0; edit_mode(); }, restore_candidate, true, true,
       {}, [] { return g_grid[A] == 2; }},
      {"restore over a placed digit", [&] { cursor_at(0, 1, 2); g_grid[A] = 1; edit_mode(); }, restore_candidate, false,
       false, {}, [] { return g_grid[A] == 1; }},
      {"restore a present candidate", [] { cursor_at(0, 1, 2); g_grid[A] = 0x12; }, restore_candidate, false, false, {},
       [] { return g_grid[A] == 0x12; }},
      {"clear the solution digit", [] { cursor_at(0, 1, 1); }, [] { clear_candidate(0); }, true, true,
       {"log 4 Clear Candidate 2r1c2\n", "log 3 Wrong Candidate...\n"}, [] { return g_grid[S] == 0; }},
      {"clear the solution digit, checking off",
       [] { cursor_at(0, 1, 1); g_options = static_cast<u16>(g_options & ~OPT_CHECK_ERRORS); },
       [] { clear_candidate(0); }, true, true, {"log 4 Clear Candidate 2r1c2\n"}, [] { return g_grid[S] == 0; }},
      {"clear, mode 1 marks for chains", [] { cursor_at(0, 1, 2); }, [] { clear_candidate(1); }, false, false, {},
       [] { return g_grid[A] == (2 | 0x40) && g_redraw.load() == 1; }},
      {"clear in the flat editor", [&] { cursor_at(0, 1, 2); edit_mode(); }, [] { clear_candidate(0); }, false, false,
       {}, [] { return g_grid[A] == 2; }},
      {"clear in the editor's 3-D view", [&] { cursor_at(0, 1, 2); edit_mode(); g_view_3d.store(1); },
       [] { clear_candidate(0); }, true, true, {"log 4 Clear Candidate 3r1c2\n"}, [] { return g_grid[A] == 0; }},
      {"marked: toggle chain marks", [&] { cursor_at(0, 1, 2); mark({5, 700}); },
       [] { edit_marked_candidates(1); }, false, false, {}, [] { return g_grid[5] == 0x42 && g_grid[700] == 0x42; }},
      {"marked: toggle corners", [&] { cursor_at(0, 1, 2); mark({5, 700}); }, [] { edit_marked_candidates(2); }, true,
       true, {}, [] { return g_grid[5] == 0x12 && g_grid[700] == 0x12; }},
      {"marked: remove, mode 0", [&] { cursor_at(0, 1, 2); mark({5, 700}); }, [] { edit_marked_candidates(0); }, true,
       true, {}, [] { return g_grid[5] == 0 && g_grid[700] == 0 && g_cand_marks[5] == 0; }},
      {"marked: remove, mode 3", [&] { cursor_at(0, 1, 2); mark({5, 700}); }, [] { edit_marked_candidates(3); }, true,
       true, {}, [] { return g_grid[5] == 0 && g_grid[700] == 0; }},
      {"marked: cursor absent", [&] { cursor_at(0, 1, 2); g_grid[A] = 0; mark({5}); }, [] { edit_marked_candidates(3); },
       false, false, {}, [] { return g_grid[5] == 2; }},
      {"virtual set: toggle", [] { cursor_at(0, 1, 2); }, [] { edit_virtual_set(0); }, true, true, {},
       [] { return g_grid[A] == 0x22; }},
      {"virtual set: from marks", [&] { cursor_at(0, 1, 2); g_grid[9] = 0x22; mark({5, 700}); },
       [] { edit_virtual_set(1); }, true, true, {},
       [] { return g_grid[9] == 2 && g_grid[5] == 0x22 && g_grid[700] == 0x22 && !g_cand_marks[5]; }},
      {"virtual set: empty", [] { cursor_at(0, 1, 2); g_grid[9] = 0x32; }, [] { edit_virtual_set(2); }, true, true, {},
       [] { return g_grid[9] == 0x12; }},
      {"virtual set: clear corners", [] { cursor_at(0, 1, 2); g_grid[9] = 0x32; }, [] { edit_virtual_set(3); }, true,
       true, {}, [] { return g_grid[9] == 0x22; }},
      {"virtual set: flat editor", [&] { cursor_at(0, 1, 2); edit_mode(); }, [] { edit_virtual_set(0); }, false, false,
       {}, [] { return g_grid[A] == 2; }},
      {"assumptions: unmark", [&] { mark({5, 700}); }, [] { apply_candidate_marks(0); }, false, true, {},
       [] { return g_cand_marks[5] == 0 && g_cand_marks[700] == 0 && g_grid[5] == 2; }},
      {"assumptions: clear all", [&] { mark({5, 700}); }, [] { apply_candidate_marks(9); }, false, true, {},
       [] { return g_cand_marks[5] == 0 && g_cand_marks[700] == 0; }},
      {"assumptions: flat editor", [&] { mark({5}); edit_mode(); }, [] { apply_candidate_marks(9); }, false, false, {},
       [] { return g_cand_marks[5] == 1; }},
      // Colours lie outside the grid's analysis: no push, no request.
      {"colour the marked cells", [] { g_cell_marks[10] = 1; g_cell_colours[10] = 0x52; },
       [] { set_marked_colour(4); }, false, false, {}, [] { return g_cell_colours[10] == 0x54; }},
      {"colour the houses of marked cells", [] { g_cell_marks[10] = 1; g_cell_colours[11] = 0x05; },
       [] { colour_marked_houses(4); }, false, false, {},
       [] { return g_cell_colours[10] == 4 && g_cell_colours[11] == COLOUR_CLASH && g_cell_colours[80] == 0; }},
      {"uncolour the marked cells", [] { g_cell_marks[10] = 1; g_cell_colours[10] = 0x52; }, clear_marked_colour,
       false, false, {}, [] { return g_cell_colours[10] == 0x50; }},
      {"uncolour the cursor's colour", [] { cursor_at(0, 1, 2); g_cell_colours[1] = 3; g_cell_colours[50] = 0x33; },
       clear_cursor_colour, false, false, {}, [] { return g_cell_colours[1] == 0 && g_cell_colours[50] == 0x30; }},
      {"count eliminations", [] { cursor_at(0, 1, 2); g_logic_results[A] = 1; },
       [] { remove_eliminations(0); }, false, true, {}, [] { return g_grid[A] == 2; }},
      {"count with the cursor not eliminated", [] { cursor_at(0, 1, 2); g_logic_results[7] = 1; },
       [] { remove_eliminations(0); }, false, false, {}, [] { return g_grid[7] == 2; }},
      {"remove eliminations", [] { cursor_at(0, 1, 2); g_logic_results[A] = 2; g_logic_results[7] = 1; },
       [] { remove_eliminations(1); }, true, true, {}, [] { return g_grid[A] == 0 && g_grid[7] == 0 && g_grid[8] == 2; }},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    SetUp();
    tc.setup();
    const u32 depth = g_undo_depth;
    tc.act();
    EXPECT_EQ(g_undo_depth, depth + (tc.pushes ? 1u : 0u));
    EXPECT_EQ(g_engine_cmd.load(), tc.requests ? CMD_ANALYSE : 0u);
    EXPECT_EQ(log_lines(), tc.logs);
    EXPECT_TRUE(tc.effect());
  }
}

// Counting changes no candidate and pushes nothing but still asks for an
// analysis; the removal pushes once and removes exactly the present
// eliminated ones.
TEST_F(GridEditTest, RemoveEliminationsCountsOrRemoves) {
  cursor_at(4, 4, 4);
  const int cur = cand_index(4, 4, 4);
  g_logic_results[cur] = 1;
  g_logic_results[10] = 2;
  g_logic_results[20] = 4;  // assigned: stays
  g_logic_results[30] = 1;
  g_grid[30] = 0;  // already gone: not counted
  EXPECT_EQ(remove_eliminations(0), 2);
  EXPECT_EQ(g_undo_depth, 0u);
  EXPECT_EQ(g_engine_cmd.load(), CMD_ANALYSE);
  EXPECT_EQ(g_grid[cur], 2);
  EXPECT_EQ(g_grid[10], 2);
  g_engine_cmd.store(0);
  EXPECT_EQ(remove_eliminations(1), 2);
  EXPECT_EQ(g_undo_depth, 1u);
  EXPECT_EQ(g_engine_cmd.load(), CMD_ANALYSE);
  EXPECT_EQ(g_grid[cur], 0);
  EXPECT_EQ(g_grid[10], 0);
  EXPECT_EQ(g_grid[20], 2);
  // The cursor is no longer eliminated: nothing to count, nothing asked.
  g_engine_cmd.store(0);
  EXPECT_EQ(remove_eliminations(0), 0);
  EXPECT_EQ(g_engine_cmd.load(), 0u);
}

// An undo after an edit gives back the grid as it was.
TEST_F(GridEditTest, UndoTakesEachRemovalBack) {
  cursor_at(2, 3, 4);
  for (int c : {5, 70, 400}) g_cand_marks[c] = 1;
  edit_marked_candidates(4);
  ASSERT_EQ(g_grid[70], 0);
  history_back();
  EXPECT_EQ(g_grid[5], 2);
  EXPECT_EQ(g_grid[70], 2);
  EXPECT_EQ(g_grid[400], 2);
}

}  // namespace
