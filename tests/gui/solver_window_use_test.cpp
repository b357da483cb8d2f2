// The step solver window in use: its settings controls, its run buttons,
// keys and clicks over a step list, closing, and the engine drawing the
// status while the window opens and closes.
#include "gui/main/globals.h"
#include "gui/main/main_frame.h"
#include "gui/main/tool_windows.h"
#include "gui/tools/solver_nav.h"
#include "gui/tools/solver_settings.h"
#include "gui/tools/solver_window.h"
#include "logic/path_list.h"
#include "model/compact.h"
#include "model/grid.h"
#include "model/settings.h"
#include "model/undo.h"
#include "platform/engine_commands.h"
#include "platform/engine_lock.h"
#include "platform/engine_thread.h"
#include "platform/window_services.h"
#include "platform/words.h"
#include "solvers/step_solver.h"
#include "tests/gui/gui_support.h"
#include "tests/gui/solver_clicks.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <atomic>
#include <cstring>
#include <string>

namespace {

// Gives each test the same start: the full interface, auto mode, the native solver, no options set
// and a grid that can be searched. The tests open the window themselves, so they can change
// settings or the grid first.
class SolverWindowUseTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // Taken after the base class has set up and before the lines below change anything, so
    // TearDown puts back what the base class left.
    kept_ = g_settings;
    g_interface_level.store(2);
    g_settings.solver_flags = SF_AUTO;
    g_settings.solver_flags2 = 0;
    std::memset(g_settings.solver_opt_words, 0, sizeof g_settings.solver_opt_words);
    // A run is refused without candidates or with all 81 digits placed; these counts avoid both.
    g_ncands = 200;
    g_digits_placed = 30;
    g_stop_search.store(1);
  }
  void TearDown() override {
    // Closing comes before the settings are restored, because the window stores its position in
    // them as it goes.
    close_window();
    g_settings = kept_;
    g_ncands = 0;
    g_digits_placed = 0;
    g_engine_cmd.store(0);
    g_engine_cmd2.store(0);
    g_stop_search.store(1);
    MainWindowTest::TearDown();
  }

  D_POP* open_window() {
    open_solver_window(g_main_frame);
    D_POP* w = solver_frame();
    EXPECT_NE(w, nullptr);
    return w;
  }
  // Does nothing without a window, so TearDown can call it after a test that has already closed
  // its own. The wait is needed because the frame is destroyed later, from the event loop.
  void close_window() {
    if (D_POP* w = solver_frame()) {
      w->Close(true);
      pump_until([] { return solver_frame() == nullptr; });
    }
  }
  static void radio(D_POP* w, wxRadioButton* r) {
    // SetValue changes the button without sending an event, so the handler has to be called with
    // one made here.
    r->SetValue(true);
    wxCommandEvent e(wxEVT_RADIOBUTTON, SW_ID_RADIO);
    e.SetEventObject(r);
    w->ProcessWindowEvent(e);
  }
  static void check(D_POP* w, wxCheckBox* box, bool on) { solver_check(w, box, on); }
  static void press(wxWindow* control) { solver_press(control); }
  static std::string label(wxWindow* w) { return std::string(w->GetLabel().utf8_str().data()); }

  settings_record kept_{};
};

// Option boxes are stored per solver choice. Box 1 is set under choice 0, must look empty under
// choice 2, whose word is still zero, and must return with choice 0.
TEST_F(SolverWindowUseTest, PickingRibbonsRelabelsTheOptionsAndKeepsEachChoicesBoxes) {
  D_POP* w = open_window();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(label(w->tough_labels[0]), "Tough Puzzles");
  check(w, w->tough_checks[1], true);
  radio(w, w->solver_radios[2]);
  EXPECT_EQ(label(w->tough_labels[0]), "Group Links");
  EXPECT_EQ(label(w->tough_labels[1]), "Internal Loops");
  EXPECT_EQ(label(w->tough_labels[2]), "Overlap Truths");
  EXPECT_FALSE(w->tough_checks[1]->GetValue());
  // Switching the solver must not write the new choice's empty boxes over the word of the old one.
  EXPECT_EQ(g_settings.solver_opt_words[0] & (SF_OPTION_1 | SF_OPTION_2 | SF_OPTION_3 | SF_OPTION_4 | SF_OPTION_5), SF_OPTION_2);
  EXPECT_EQ((g_settings.solver_flags2 & SF2_SOLVER_CHOICE) >> SF2_SOLVER_SHIFT, 2);
  EXPECT_EQ(g_solver_type, 2u);
  ASSERT_NE(solver_menu_bar, nullptr);
  // Index 1 is the favor menu, which serves only the native solver.
  EXPECT_FALSE(solver_menu_bar->IsEnabledTop(1));
  radio(w, w->solver_radios[0]);
  EXPECT_EQ(label(w->tough_labels[1]), "Find More Logic");
  EXPECT_TRUE(w->tough_checks[1]->GetValue());
  EXPECT_TRUE(solver_menu_bar->IsEnabledTop(1));
}

// The run buttons stand at 95 in auto mode and move down to 225 to make room for the manual block.
// Solving is offered in auto mode only.
TEST_F(SolverWindowUseTest, UncheckingAutoMovesTheActionRowAndShowsTheManualBlock) {
  D_POP* w = open_window();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->find_button->GetPosition().y, 95);
  EXPECT_FALSE(w->rank0_check->IsShown());
  check(w, w->mode_check, false);
  EXPECT_EQ(w->find_button->GetPosition().y, 225);
  EXPECT_EQ(w->solve_button->GetPosition().y, 225);
  EXPECT_FALSE(w->solve_button->IsEnabled());
  EXPECT_TRUE(w->rank0_check->IsShown());
  EXPECT_TRUE(w->cand_count_checks[7]->IsShown());
  EXPECT_EQ(g_settings.solver_flags & SF_AUTO, 0);
  // "Use Truth Types" with manual settings lets the houses be chosen.
  radio(w, w->truth_type_radios[3]);
  EXPECT_TRUE(w->house_checks[0]->IsEnabled());
  radio(w, w->truth_type_radios[1]);
  EXPECT_FALSE(w->house_checks[0]->IsEnabled());
  // Going back to auto must undo the move and enable solving again.
  check(w, w->mode_check, true);
  EXPECT_EQ(w->find_button->GetPosition().y, 95);
  EXPECT_TRUE(w->solve_button->IsEnabled());
}

// One button both starts and stops: its label, its colour and the request it sends depend on
// whether a run is under way. No engine works here, so the test plays its part by changing the
// stop word.
TEST_F(SolverWindowUseTest, FindTwiceStartsThenStopsTheSearch) {
  D_POP* w = open_window();
  ASSERT_NE(w, nullptr);
  press(w->find_button);
  EXPECT_EQ(label(w->find_button), "Stop ..");
  EXPECT_EQ(w->find_button->GetBackgroundColour(), wxColour(238, 187, 187));
  EXPECT_EQ(g_engine_cmd.load(), CMD_FIND);
  EXPECT_EQ(g_solver_run_started, 1u);
  g_stop_search.store(0);  // the engine took the request and searches
  press(w->find_button);
  // The second press asks for the stop and restores the label at once, without waiting for an
  // answer.
  EXPECT_EQ(g_stop_search.load(), 1u);
  EXPECT_EQ(label(w->find_button), "Find in grid");
  EXPECT_TRUE(w->apply_button->IsEnabled());
  // The solve button asks for a solve from the step on show.
  press(w->solve_button);
  EXPECT_EQ(g_engine_cmd.load(), CMD_SOLVE_SHOWN);
}

// The command word stays 0 when a run is refused, so the engine never sees a request.
TEST_F(SolverWindowUseTest, ARunIsRefusedOnAGridWithoutCandidates) {
  D_POP* w = open_window();
  ASSERT_NE(w, nullptr);
  g_ncands = 0;
  press(w->find_button);
  EXPECT_EQ(g_engine_cmd.load(), 0u);
  // Candidates are put back first, so only the full grid of 81 digits can cause the second
  // refusal.
  g_ncands = 200;
  g_digits_placed = 81;
  press(w->solve_button);
  EXPECT_EQ(g_engine_cmd.load(), 0u);
}

// A fake solve of three steps on show; clicks and arrow keys in the text
// pick its steps.
TEST_F(SolverWindowUseTest, ClicksAndKeysInTheTextPickSteps) {
  D_POP* w = open_window();
  ASSERT_NE(w, nullptr);
  {
    // The step list is shared with the engine, so it is filled under the engine lock. The scope
    // ends before the status is drawn.
    engine_lock_scope hold;
    step_reset(0);
    for (int i = 0; i < 3; ++i) {
      step_record r{};
      // Truths run from 2 to 4 and steps from 0 to 2, so the second record is listed as step 2
      // with "path[3] Step 2." in its line.
      r.truths = static_cast<i16>(i + 2);
      r.step = static_cast<i16>(i);
      std::snprintf(r.text, sizeof r.text, "path[%d] Step %d.", i + 2, i + 1);
      // step_save takes the step from the solver state, so each record is placed there before its
      // save.
      std::memcpy(g_solver_state, &r, sizeof r);
      step_save(1);
    }
    step_save(0);
  }
  draw_solver_status(0, 0);
  const std::string text(w->solution_text->GetValue().utf8_str().data());
  // The offsets used below are counted in g_shown_text, so they fit the control only if both texts
  // are the same.
  ASSERT_EQ(text, g_shown_text);
  EXPECT_NE(text.find(" 2 [0.0] path[3] Step 2."), std::string::npos);
  // The grid after the three steps is no step of its own.
  EXPECT_EQ(label(w->step_number_label), "End of 3");

  // The click is read from the caret: three characters into the second entry must pick index 1.
  // The release event alone would not move the caret, so it is placed by hand.
  w->solution_text->SetInsertionPoint(g_shown_lines.step_starts[1] + 3);
  wxMouseEvent up(wxEVT_LEFT_UP);
  up.SetEventObject(w->solution_text);
  w->solution_text->GetEventHandler()->ProcessEvent(up);
  EXPECT_EQ(g_step_listed, 1);
  EXPECT_EQ(g_solver_step_shown, 1u);
  EXPECT_EQ(g_engine_cmd2.load(), CMD2_REFRESH);

  // Clears the pick made by the click, so the key starts from a clean request.
  g_list_pick.store(0);
  wxKeyEvent down(wxEVT_KEY_DOWN);
  down.m_keyCode = WXK_DOWN;
  // Sent to the text control and not to the window, as when the focus is in the text.
  w->solution_text->GetEventHandler()->ProcessEvent(down);
  EXPECT_EQ(g_step_listed, 2);
  // Any other key goes on to the control (copying, paging).
  wxKeyEvent other(wxEVT_KEY_DOWN);
  other.m_keyCode = 'C';
  other.m_controlDown = true;
  w->OnKeyDown(other);
  EXPECT_TRUE(other.GetSkipped());
  wxKeyEvent left(wxEVT_KEY_DOWN);
  left.m_keyCode = WXK_LEFT;
  w->OnKeyDown(left);
  EXPECT_FALSE(left.GetSkipped());
}

// The cell holds 2 when the window opens and 0 when it closes. Without a run, closing brings the 2
// back; after a run the 0 stays.
TEST_F(SolverWindowUseTest, ClosingRightAfterOpeningRestoresTheGridAfterARunKeepsIt) {
  for (const bool run : {false, true}) {
    g_grid[5] = 2;
    D_POP* w = open_window();
    ASSERT_NE(w, nullptr);
    g_grid[5] = 0;
    if (run) {
      press(w->find_button);
      g_stop_search.store(1);
    }
    close_window();
    EXPECT_EQ(g_grid[5], run ? 0 : 2) << run;
  }
}

TEST_F(SolverWindowUseTest, LinkingStepTurnsTheTextGreyAndBack) {
  D_POP* w = open_window();
  ASSERT_NE(w, nullptr);
  show_linking_step(4);
  EXPECT_EQ(label(w->linking_label), "Linking Step 4");
  EXPECT_EQ(w->solution_text->GetBackgroundColour(), wxColour(216, 216, 216));
  // A step of -1 ends the display: the background returns to its normal colour, but the label
  // keeps its last text.
  show_linking_step(-1);
  EXPECT_EQ(label(w->linking_label), "Linking Step 4");
  EXPECT_EQ(w->solution_text->GetBackgroundColour(), wxColour(244, 240, 236));
}

// The engine draws the status thousands of times from its own thread while
// the window opens and closes: every drawing finds the window or none.
std::atomic<int> g_posts{0};
// Both words are atomic because the engine thread writes them while the test reads them.
std::atomic<bool> g_stress_done{false};

// Runs on the engine thread. Most rounds save with 0 and draw with 3, while every seventh saves
// with 1 and every fiftieth draws with 7, so the two patterns drift against each other.
void body_post_status() {
  for (int i = 0; i < 4000 && !engine_quit_requested(); ++i) {
    // The window may begin to close right after this test, so the drawing itself has to cope with
    // a window that is going.
    if (g_solver_win_open.load()) {
      step_save(i % 7 == 0 ? 1 : 0);
      draw_solver_status(i % 50 == 0 ? 7 : 3, 0);
    }
    g_posts.fetch_add(1);
    // A pause every tenth round gives the main thread its turn to open and close the window.
    if (i % 10 == 0) engine_sleep_unlocked(2);
  }
  // Set after a full run and after an early quit alike, so the loop in the test always ends.
  g_stress_done.store(true);
}

TEST_F(SolverWindowUseTest, OpeningAndClosingWhileTheEnginePostsStatus) {
  g_posts.store(0);
  g_stress_done.store(false);
  start_engine(body_post_status);
  int opened = 0;
  // The pumping between opening and closing lets drawings that are under way meet a window in
  // either state.
  while (!g_stress_done.load()) {
    open_solver_window(g_main_frame);
    if (solver_frame()) ++opened;
    pump_for(5);
    close_window();
    pump_for(2);
  }
  // The count reaches 4000 only if the engine's loop ran to its end, so an early quit fails here.
  // The next check makes sure that there was a window to draw in at all.
  EXPECT_GE(g_posts.load(), 4000);
  EXPECT_GT(opened, 0);
  EXPECT_TRUE(pump_until([] { return solver_frame() == nullptr; }));
}

}  // namespace
