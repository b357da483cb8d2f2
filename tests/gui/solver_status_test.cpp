// The step solver window's status text, built without a display from a
// step list written as a solve writes it: golden texts, the line tables
// that clicks use, the score and the report.
#include "gui/tools/solver_nav.h"
#include "gui/tools/solver_settings.h"
#include "gui/tools/solver_status.h"
#include "logic/path_list.h"
#include "model/path_words.h"
#include "model/settings.h"
#include "model/undo.h"
#include "platform/words.h"
#include "solvers/solver_view.h"
#include "solvers/step_solver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// In a line's bracketed pair the assigns come before the elims, so 2 assigns and no elims read
// [2.0]. An order_state of 2 turns the name red, and truths feeds the score, whatever number the
// name carries.
struct fake_step {
  u16 kind;
  i16 truths;
  u16 order_state;
  u32 elims, assigns;
  const char* name;
  const char* result;
  i32 truth_set = -1;  // a truth of the step's logic, for its notation
};

class SolverStatusTest : public ::testing::Test {
 protected:
  // The expected texts need a known start: no notation flag, no paths, no time or found count, and
  // an empty sorted list in place of one published by an earlier test.
  void SetUp() override {
    kept_flags_ = g_settings.solver_flags;
    g_settings.solver_flags = 0;
    g_solver_win_open.store(1);
    g_npaths = 0;
    g_cur_path = 0;
    g_solve_ms = 0;
    g_paths_found = 0;
    solver_view_publish_sorted(nullptr, nullptr, 0);
  }
  void TearDown() override {
    g_solver_win_open.store(0);
    g_settings.solver_flags = kept_flags_;
    g_npaths = 0;
    g_cur_path = 0;
    std::memset(g_scratch_sets, 0, sizeof g_scratch_sets);
    step_reset(0);
  }

  // Stores the steps as the solve loop does, then the grid after them.
  static void write_steps(const fake_step* steps, int n) {
    step_reset(0);
    for (int i = 0; i < n; ++i) {
      step_record r{};
      r.kind = steps[i].kind;
      r.truths = steps[i].truths;
      r.order_flags = steps[i].order_state;
      r.step = static_cast<i16>(i);
      r.elims = steps[i].elims;
      r.assigns = steps[i].assigns;
      std::snprintf(r.text, sizeof r.text, "%s", steps[i].name);
      std::snprintf(r.cands, sizeof r.cands, "%s", steps[i].result);
      // step_save takes the step from the global state, so the record and both bitmaps must be in
      // place before it. Without the clearing, the truth of the second step in SOLVE would also
      // appear in the notation of the third.
      std::memcpy(g_solver_state, &r, sizeof r);
      std::memset(g_sets, 0, SET_BITMAP_BYTES);
      std::memset(g_lets, 0, SET_BITMAP_BYTES);
      if (steps[i].truth_set >= 0) bm_set(g_sets, static_cast<u32>(steps[i].truth_set));
      step_save(1);
    }
    step_save(0);
  }

  // Joins the runs that have exactly this colour and style, with a bar after each so that the run
  // boundaries are compared too. A red name that is also bold and underlined is therefore not
  // found by asking for plain red.
  static std::string coloured(const solver_status& s, u32 colour, u8 style = 0) {
    std::string out;
    for (const status_run& r : s.runs)
      if (r.colour == colour && r.style == style) out += s.text.substr(r.start, r.len) + "|";
    return out;
  }

  u16 kept_flags_ = 0;
};

// The singles are left out of the score, so these steps total 4 + 6 + 0 = 10 with a longest of 6.
// The average is 5.00, the total over the two steps that have truths. Set 94 on the second step is
// written as C25 in its notation.
const fake_step SOLVE[] = {
    {STEP_KIND_SINGLES, 1, 1, 0, 2, "Singles...", "+1r1c1 +2r1c2 "},
    {0, 4, 2, 2, 0, "path[4] X-Wing.", "-5r1c3 -5r2c3 ", 90 + 4},
    {0, 6, 1, 1, 0, "path[6] ALS-XZ.", "-7r9c9 "},
    {STEP_KIND_SOLUTION, 0, 1, 0, 0, "Solution", ""},
};

TEST_F(SolverStatusTest, GoldenTextOfASolveWithTheSecondStepOnShow) {
  write_steps(SOLVE, 4);
  // The step on show counts from 0 while the labels count from 1, so 1 here reads as 2 of 4.
  g_solver_step_shown = 1;
  g_solve_ms = 999.5;
  g_paths_found = 7;
  solver_status s;
  build_solver_status(&s, DRAW_REFRESH, 0);
  EXPECT_EQ(s.text,
            " 1 [2.0] Singles... +1r1c1 +2r1c2 \n"
            " 2 [0.2] path[4] X-Wing. -5r1c3 -5r2c3  -- Find/Solve?\n"
            " 3 [0.1] path[6] ALS-XZ. -7r9c9 \n"
            " 4 [0.0] Solution Solved\n");
  // The preferred method's step is red, and the step on show is
  // underlined and bold.
  EXPECT_EQ(coloured(s, ST_RED, ST_UNDERLINE | ST_BOLD), "path[4] X-Wing. |");
  EXPECT_EQ(coloured(s, ST_GREEN), "+1r1c1 +2r1c2 \n|-5r1c3 -5r2c3 |-7r9c9 \n|");
  EXPECT_EQ(coloured(s, ST_RED), "Solved\n|");
  EXPECT_STREQ(s.step_label, "2 of 4");
  EXPECT_STREQ(s.path_label, "0 of 0");  // no path in the buffer
  EXPECT_STREQ(s.time_label, "Time: 999.50ms");
  EXPECT_STREQ(s.found_label, "Found: 7 paths");
  // Singles do not count; the solution step counts with no truths.
  EXPECT_STREQ(s.score, "Total=10   Most=6  (5.00)");
  // A solved list gets a face on a refresh; the same steps without the solution give -1 there.
  EXPECT_EQ(s.smiley, 3);
  EXPECT_TRUE(s.step_finished);
  EXPECT_FALSE(s.path_list);
  EXPECT_EQ(s.lines.step_count, 4);
  EXPECT_EQ(s.text.substr(s.lines.step_starts[1], 4), " 2 [");
  // The solved grid ends the list: the grid after it has no line.
  EXPECT_EQ(s.lines.step_starts[4], static_cast<i32>(s.text.size()));
}

// The step that placed the last digits is the end of the list: on it, and
// on the same grid after it, the counter reads the end and its line is
// marked. A run that ended unsolved keeps the line of the grid after its
// last step, which is the end.
TEST_F(SolverStatusTest, TheSolvedGridIsTheEndOfTheList) {
  const struct {
    int steps;
    u32 shown;
    const char* label;
    const char* marked;  // the text bold and underlined
    const char* last_line;
  } cases[] = {
      {4, 2, "3 of 4", "path[6] ALS-XZ. ", " 4 [0.0] Solution Solved\n"},
      {4, 3, "End of 4", "Solution ", " 4 [0.0] Solution Solved\n"},
      {4, 4, "End of 4", "Solution ", " 4 [0.0] Solution Solved\n"},
      {3, 2, "3 of 3", "path[6] ALS-XZ. ", " 4 [0.0]  -- Find/Solve?\n"},
      {3, 3, "End of 3", "", " 4 [0.0]  -- Find/Solve?\n"},
  };
  // The cases leave out step 1, whose name is red: the marked text is looked up in black and would
  // come back empty for it.
  for (const auto& c : cases) {
    write_steps(SOLVE, c.steps);
    g_solver_step_shown = c.shown;
    solver_status s;
    build_solver_status(&s, DRAW_REFRESH, 0);
    const std::string at = std::to_string(c.steps) + " steps, step " + std::to_string(c.shown);
    EXPECT_STREQ(s.step_label, c.label) << at;
    const std::string marked = coloured(s, ST_BLACK, ST_UNDERLINE | ST_BOLD);
    EXPECT_EQ(marked, *c.marked ? std::string(c.marked) + "|" : "") << at;
    // The search starts one character before the final newline, so it finds the newline that ends
    // the line before. In "a\nb\n" it starts at 2, finds 1 and yields "b\n".
    EXPECT_EQ(s.text.substr(s.text.rfind('\n', s.text.size() - 2) + 1), c.last_line) << at;
    EXPECT_EQ(s.lines.step_count, c.steps) << at;
  }
}

// With three steps, entry 3 of the line table is the grid after them. Its prompt depends on the
// draw mode alone, as the step list is the same for both builds, and the face goes back to -1 once
// solving is over.
TEST_F(SolverStatusTest, WhileSolvingTheLastLineSaysSoAndTheFaceFollowsTheLongestStep) {
  write_steps(SOLVE, 3);
  g_solver_step_shown = 3;
  solver_status s;
  build_solver_status(&s, DRAW_SOLVING, 0);
  EXPECT_EQ(s.text.substr(s.lines.step_starts[3]), " 4 [0.0]  -- Solving\n");
  EXPECT_EQ(s.smiley, 5);
  build_solver_status(&s, DRAW_REFRESH, 0);
  EXPECT_EQ(s.text.substr(s.lines.step_starts[3]), " 4 [0.0]  -- Find/Solve?\n");
  EXPECT_EQ(s.smiley, -1);
}

// Exactly 1000 already counts as seconds, with three decimals; below it the time has two decimals
// in milliseconds.
TEST_F(SolverStatusTest, TimeFormatsAroundOneSecond) {
  const struct {
    double ms;
    const char* text;
  } cases[] = {{0, "Time: 0.00ms"}, {999.5, "Time: 999.50ms"}, {1000, "Time: 1.000s"}, {1500, "Time: 1.500s"}};
  for (const auto& c : cases) {
    g_solve_ms = c.ms;
    solver_status s;
    build_solver_status(&s, DRAW_REFRESH, 0);
    EXPECT_STREQ(s.time_label, c.text) << c.ms;
  }
}

// The total and the average use clamped counts: 40 becomes 31 and -7 becomes 0, so the total is 31
// and the average 31.00 over the one step left with truths. The longest keeps the real 40. The
// singles, with 50 truths, change none of them.
TEST_F(SolverStatusTest, TruthCountsAreClampedIntoTheHistogramButNotTheLongest) {
  const fake_step steps[] = {
      {0, 40, 1, 1, 0, "path[40] Complex Logic.", "-1r1c1 "},
      {0, -7, 1, 1, 0, "path[-7] broken.", "-2r1c1 "},
      {STEP_KIND_SINGLES, 50, 1, 0, 1, "Singles...", "+3r1c1 "},
  };
  write_steps(steps, 3);
  g_solver_step_shown = 3;
  solver_status s;
  build_solver_status(&s, DRAW_REFRESH, 0);
  EXPECT_STREQ(s.score, "Total=31   Most=40  (31.00)");
}

// Lines follow the sorted order, but each number is the path's place in the buffer plus one: order
// 2, 0, 1 reads (3), (1), (2). The truths are the buffer's too, so path 2 shows path[4].
TEST_F(SolverStatusTest, PathListOfTheStepOnShowNamesTheSortedPaths) {
  write_steps(SOLVE, 2);
  g_solver_step_shown = 1;
  g_npaths = 3;
  g_cur_path = 2;
  const char* names[3] = {"Swordfish", "Skyscraper", "XY-Wing"};
  for (int p = 0; p < 3; ++p) {
    std::snprintf(g_path_names[p], PATH_NAME_SIZE, "%s", names[p]);
    std::snprintf(g_step_cands[p], STEP_CANDS_SIZE, "-%dr1c1 ", p + 1);
    g_paths[p].ntruths = static_cast<i16>(p + 2);
  }
  const path_sort_entry sorted[3] = {{10, 2, 0}, {11, 0, 0}, {12, 1, 0}};
  // The states run parallel to the sorted list, not to the buffer: the 2 in second place belongs
  // to path 0, so Swordfish is the red one. Path 2 is current and is underlined in black instead
  // of grey.
  const u16 states[3] = {1, 2, 1};
  solver_view_publish_sorted(sorted, states, 3);
  solver_status s;
  build_solver_status(&s, DRAW_REFRESH, 0);
  const std::string list = s.text.substr(static_cast<size_t>(s.lines.path_starts[0]));
  EXPECT_EQ(list,
            "---- (3) path[4] XY-Wing => -3r1c1 \n"
            "---- (1) path[2] Swordfish => -1r1c1 \n"
            "---- (2) path[3] Skyscraper => -2r1c1 \n"
            " 3 [0.0]  -- Find/Solve?\n");
  EXPECT_NE(s.text.find("-5r1c3 -5r2c3  -- Find/Apply/Solve?\n"), std::string::npos);
  EXPECT_EQ(coloured(s, ST_BLACK, ST_UNDERLINE), "(3) path[4] XY-Wing|");
  EXPECT_EQ(coloured(s, ST_RED), "(1) path[2] Swordfish|");
  EXPECT_EQ(coloured(s, ST_GREY), "(2) path[3] Skyscraper|");
  EXPECT_TRUE(s.path_list);
  EXPECT_TRUE(s.apply_allowed);
  EXPECT_EQ(s.lines.path_count, 3);
  EXPECT_EQ(s.text[static_cast<size_t>(s.lines.path_end)], '\n');
  EXPECT_EQ(s.lines.path_end + 1, s.lines.step_starts[2]);
  // Each path line, from its first character, names its path.
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(path_at(s.lines, s.lines.path_starts[k], g_npaths), sorted[k].path) << k;
    // Six characters in, past "---- (", is the path's number, so a click inside the line finds the
    // same path as one at its start.
    EXPECT_EQ(path_at(s.lines, s.lines.path_starts[k] + 6, g_npaths), sorted[k].path) << k;
  }
  EXPECT_EQ(path_at(s.lines, s.lines.path_starts[0] - 1, g_npaths), -1);
  EXPECT_EQ(path_at(s.lines, s.lines.path_end, g_npaths), -1);
}

// The sorted list may be longer than the edit buffer (the buffer was
// cleared since) or name paths beyond it: only paths in the buffer are
// listed.
TEST_F(SolverStatusTest, PathListIsBoundedByTheBufferAndTheSortedList) {
  write_steps(SOLVE, 2);
  g_solver_step_shown = 1;
  const path_sort_entry sorted[4] = {{1, 0, 0}, {2, 7, 0}, {3, 1, 0}, {4, 2, 0}};
  const u16 states[4] = {1, 1, 1, 1};
  solver_view_publish_sorted(sorted, states, 4);
  // Only path 0 is listed. Path 7 is beyond the two in the buffer, and path 1, though in the
  // buffer, stands third in the sorted list behind it. The second build turns the limits round:
  // four paths in the buffer, but one sorted entry.
  g_npaths = 2;
  solver_status s;
  build_solver_status(&s, DRAW_REFRESH, 0);
  EXPECT_EQ(s.lines.path_count, 1);
  EXPECT_EQ(s.lines.path_paths[0], 0);
  solver_view_publish_sorted(sorted, states, 1);
  g_npaths = 4;
  build_solver_status(&s, DRAW_REFRESH, 0);
  EXPECT_EQ(s.lines.path_count, 1);
}

// The line describes the logic saved with the step on show, here its one truth and no links. While
// solving it is left out even with the flag set.
TEST_F(SolverStatusTest, NotationFollowsTheStepOnShowWhenAskedFor) {
  write_steps(SOLVE, 2);
  g_solver_step_shown = 1;
  g_settings.solver_flags = SF_NOTATION;
  solver_status s;
  build_solver_status(&s, DRAW_REFRESH, 0);
  EXPECT_EQ(coloured(s, ST_BLUE), "1 Truths = {C25} 0 Links = {}\n|");
  build_solver_status(&s, DRAW_SOLVING, 0);
  EXPECT_EQ(coloured(s, ST_BLUE), "");
}

// The print flag fills the dump, whose pairs hold a piece of text and whether a line ends after
// it. The report gives notation for each listed step although the notation flag is off. It lists
// the singles, which the score leaves out, but has no line for the solution step.
TEST_F(SolverStatusTest, PrintWritesTheLinesAndTheScoreReport) {
  write_steps(SOLVE, 4);
  g_solver_step_shown = 1;
  solver_status s;
  build_solver_status(&s, DRAW_SOLVING, 1);
  std::string dumped;
  for (const auto& line : s.dump) dumped += line.first + (line.second ? "\n" : "");
  EXPECT_EQ(dumped,
            " 1 [2.0] Singles... +1r1c1 +2r1c2 \n"
            " 2 [0.2] path[4] X-Wing. -5r1c3 -5r2c3 \n"
            " 3 [0.1] path[6] ALS-XZ. -7r9c9 \n"
            " 4 [0.0] Solution Solved\n"
            "\nSCORE: Truths: total=10, longest=6, top 3 avg.=5.00 Perms: total=0 avg.=0.00\n\n"
            " 1 path[ 1] 0 Truths = {} 0 Links = {} => (+1r1c1 +2r1c2 )\n"
            " 2 path[ 4] 1 Truths = {C25} 0 Links = {} => (-5r1c3 -5r2c3 )\n"
            " 3 path[ 6] 0 Truths = {} 0 Links = {} => (-7r9c9 )\n");
}

TEST_F(SolverStatusTest, AnEmptyStepListShowsOnlyThePrompt) {
  step_reset(0);
  solver_status s;
  build_solver_status(&s, DRAW_REFRESH, 0);
  EXPECT_EQ(s.text, " 1 [0.0]  -- Find/Solve?\n");
  EXPECT_STREQ(s.score, "Total=0   Most=0  (0.00)");
}

}  // namespace
