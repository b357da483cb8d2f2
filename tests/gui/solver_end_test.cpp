// The step solver window at the end of a solve and after the next puzzle,
// in the running program (the real engine thread, the main window, a copy
// of the home's puzzle file): the solved grid is the end of the step list,
// with no solve offered past it, and a puzzle loaded from the list or
// pasted shows nothing of the one solved before. Everything is driven by
// the program's commands, buttons and clicks.
#include "gui/main/globals.h"
#include "gui/main/main_frame.h"
#include "gui/main/puzzle_list.h"
#include "gui/tools/solver_nav.h"
#include "gui/tools/solver_window.h"
#include "logic/path_list.h"
#include "model/puzzle_file.h"
#include "model/settings.h"
#include "model/undo.h"
#include "platform/words.h"
#include "solvers/step_solver.h"
#include "tests/corpus_reader/corpus.h"
#include "tests/gui/gui_support.h"
#include "tests/gui/running_program.h"
#include "tests/gui/solver_clicks.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int SOLVE_MS = 300000;  // a solve under the sanitizers on a loaded machine

// The window over a puzzle not yet solved: no time, paths, score or face of
// a run, no step; a solve may start.
const char UNSOLVED[] =
    "Time: 0.00ms | Found: 0 paths | Total=0   Most=0  (0.00) | face 0 | path 1 of 1 | step 0 of 0 | "
    "Solve Puzzle ... (enabled)";

std::string label(wxWindow* w) { return std::string(w->GetLabel().utf8_str().data()); }

// The lines of the solution text on show.
std::vector<std::string> shown_lines(D_POP* w) {
  const std::string text(w->solution_text->GetValue().utf8_str().data());
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// The face on show: the index of the one picture shown, -1 for none.
int shown_face() {
  for (int i = 0; i < 6; ++i)
    if (smile_pictures[i] && smile_pictures[i]->IsShown()) return i;
  return -1;
}

class SolverEndTest : public RunningProgramTest {
 protected:
  void SetUp() override {
    // Taken first: the running program's own set-up moves the puzzle paths.
    home_state_ = std::make_unique<kept_home_state>();
    level_ = g_interface_level.load();
    RunningProgramTest::SetUp();
    if (HasFatalFailure()) return;
    const auto hold = idle_engine();
    ASSERT_TRUE(hold->ok);
    g_interface_level.store(2);
    settings_defaults();
  }
  void TearDown() override {
    solver_close_stopping();
    RunningProgramTest::TearDown();
    g_interface_level.store(level_);
    g_solver_win_open.store(0);
    home_state_.reset();
  }

  // The main window's solver button.
  static D_POP* open_solver() {
    wait_engine_idle();
    return solver_open_from_bar();
  }
  // "Solve Puzzle ..." pressed on an idle engine; true once the run has
  // ended, the button is given back and the steps are listed. The number of
  // steps in *steps.
  static bool solve(D_POP* w, u32* steps) {
    wait_engine_idle();
    solver_press(w->solve_button);
    pump_until([] { return g_solver_busy.load() != 0 || g_engine_cmd.load() == 0; });
    if (!pump_until([w] { return label(w->find_button) == "Find in grid" && idle_engine()->ok; }, SOLVE_MS))
      return false;
    const auto hold = idle_engine();
    *steps = g_step_last;
    return hold->ok && pump_until([] { return g_shown_lines.step_count > 0; });
  }
  // A click at a place of the solution text, as the user picks a line.
  static void click_at(D_POP* w, long at) {
    wait_engine_idle();
    w->solution_text->SetInsertionPoint(at);
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetEventObject(w->solution_text);
    w->solution_text->GetEventHandler()->ProcessEvent(up);
  }
  static void step_button(D_POP* w, int id) {
    wait_engine_idle();
    wxCommandEvent e(wxEVT_BUTTON, id);
    e.SetEventObject(id == SW_ID_STEP_NEXT ? w->next_step_button : w->prev_step_button);
    w->ProcessWindowEvent(e);
  }

  // Ctrl+V's command with the puzzle on the clipboard, confirmed; the
  // grid holds it.
  void paste_puzzle(const std::string& givens) {
    ASSERT_NO_FATAL_FAILURE(paste(givens.c_str()));
    ASSERT_TRUE(pump_until([&] { return idle_grid_digits() == givens; }, ENGINE_MS)) << grid_digits();
  }
  // What the window shows of the puzzle's solving, for a comparison.
  static std::string header(D_POP* w) {
    return label(time_label) + " | " + label(found_label) + " | " + w->score_text->GetValue().utf8_string() +
           " | face " + std::to_string(shown_face()) + " | path " + label(w->path_number_label) + " | step " +
           label(w->step_number_label) + " | " + label(w->solve_button) +
           (w->solve_button->IsEnabled() ? " (enabled)" : " (disabled)");
  }

  std::unique_ptr<kept_home_state> home_state_;
  u32 level_ = 2;
};

}  // namespace

// Solved, a puzzle's step list ends with the step that placed the last
// digits: a click on that last line shows the solved grid as the end
// ("End of N"), no line after it offers to find or solve, and the solve
// button offers no solve from past the end. The step buttons agree: the
// next step stays at the end, the previous one leaves it.
TEST_F(SolverEndTest, TheSolvedGridIsTheEndOfTheStepList) {
  const std::vector<corpus_puzzle> expert = read_corpus("qqwing-expert.txt");
  ASSERT_GT(expert.size(), 6u);
  const corpus_puzzle& puzzle = expert[6];
  ASSERT_NO_FATAL_FAILURE(paste_puzzle(puzzle.givens));
  D_POP* w = open_solver();
  ASSERT_NE(w, nullptr);
  u32 steps = 0;
  ASSERT_TRUE(solve(w, &steps)) << "the solve did not end";
  ASSERT_GT(steps, 2u);
  const std::string end = "End of " + std::to_string(steps);

  // The last line of the text, as the user reads it.
  const std::string text(w->solution_text->GetValue().utf8_str().data());
  ASSERT_GT(text.size(), 2u);
  click_at(w, static_cast<long>(text.rfind('\n', text.size() - 2) + 3));
  EXPECT_TRUE(pump_until([&] { return label(w->step_number_label) == end && idle_engine()->ok; }))
      << label(w->step_number_label);
  EXPECT_EQ(idle_grid_digits(), puzzle.solution);
  const std::vector<std::string> lines = shown_lines(w);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("Solved"), std::string::npos) << lines.back();
  for (const std::string& line : lines) EXPECT_EQ(line.find("Find/Solve?"), std::string::npos) << line;
  EXPECT_FALSE(w->solve_button->IsEnabled());
  EXPECT_EQ(label(w->solve_button), "Solve Puzzle ...");

  step_button(w, SW_ID_STEP_NEXT);
  EXPECT_TRUE(pump_until([] { return g_engine_cmd2.load() == 0 && idle_engine()->ok; }));
  EXPECT_EQ(label(w->step_number_label), end);
  EXPECT_FALSE(w->solve_button->IsEnabled());

  step_button(w, SW_ID_STEP_PREV);
  const std::string before_end = std::to_string(steps - 1) + " of " + std::to_string(steps);
  EXPECT_TRUE(pump_until([&] { return label(w->step_number_label) == before_end; })) << label(w->step_number_label);
  EXPECT_TRUE(pump_until([&] { return w->solve_button->IsEnabled(); }));
  EXPECT_EQ(label(w->solve_button), "Solve From step " + std::to_string(steps - 1));
}

// After a solve, the next puzzle, loaded from the puzzle list or pasted,
// shows nothing of the solved one: the header's time and found paths, the
// score, the face, the counters, the solve button and the list are as the
// window shows them on a puzzle not yet solved.
TEST_F(SolverEndTest, TheNextPuzzleShowsNothingOfTheSolvedOne) {
  const std::vector<corpus_puzzle> expert = read_corpus("qqwing-expert.txt");
  const std::vector<corpus_puzzle> easy = read_corpus("qqwing-easy.txt");
  ASSERT_GT(expert.size(), 6u);
  ASSERT_GT(easy.size(), 3u);
  ASSERT_GT(g_npuzzles, 1);
  struct road {
    const char* name;
    std::function<void()> go;
  };
  const road roads[] = {
      {"puzzle list", [] { load_entry(g_case_restore == 0 ? 1 : 0); }},
      {"paste", [&] { paste_puzzle(easy[3].givens); }},
  };
  for (const road& r : roads) {
    SCOPED_TRACE(r.name);
    ASSERT_NO_FATAL_FAILURE(paste_puzzle(expert[6].givens));
    D_POP* w = solver_frame() ? solver_frame() : open_solver();
    ASSERT_NE(w, nullptr);
    u32 steps = 0;
    ASSERT_TRUE(solve(w, &steps)) << "the solve did not end";
    ASSERT_GT(steps, 2u) << g_shown_text << log_text();
    // The step of the most truths on show: its face. (The second time it is
    // the same line of the same puzzle's list, picked again.)
    i32 hardest = 0, most = 0;
    {
      const auto hold = idle_engine();
      ASSERT_TRUE(hold->ok);
      step_record rec;
      for (u32 i = 0; i < steps && step_record_at(i, &rec); ++i)
        if (rec.truths > most) most = rec.truths, hardest = static_cast<i32>(i);
    }
    ASSERT_GT(most, 2);
    click_at(w, g_shown_lines.step_starts[hardest] + 2);
    ASSERT_TRUE(pump_until([&] { return shown_face() > 1 && idle_engine()->ok; })) << shown_face();
    ASSERT_NE(label(found_label), "Found: 0 paths");
    ASSERT_NE(label(time_label), "Time: 0.00ms");

    r.go();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(pump_until([w] { return label(w->step_number_label) == "0 of 0" && shown_lines(w).size() == 1; }))
        << label(w->step_number_label) << "\n" << g_shown_text;
    EXPECT_EQ(header(w), UNSOLVED);
    EXPECT_EQ(shown_lines(w), std::vector<std::string>{" 1 [0.0]  -- Find/Solve?"});
  }
}
