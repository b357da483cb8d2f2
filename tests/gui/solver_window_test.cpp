// The step solver window: its controls at both interface levels, its
// layout, its teardown, and the number fields of its manual block.
#include "gui/main/globals.h"
#include "gui/main/main_frame.h"
#include "gui/main/tool_windows.h"
#include "gui/tools/method_tree.h"
#include "gui/tools/solver_fields.h"
#include "gui/tools/solver_help.h"
#include "gui/tools/solver_window.h"
#include "gui/tools/tool_icons.h"
#include "model/settings.h"
#include "platform/words.h"
#include "solvers/step_solver.h"
#include "tests/gui/solver_fixture.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <climits>
#include <string>

// Opens the window once at each level and compares what exists, what is shown and what is enabled.
// Controls of the full interface are still created at the simple one and only hidden there, so the
// pointer checks are the same for both levels.
TEST_F(SolverWindowTest, OpensWithItsControlsAtBothInterfaceLevels) {
  for (const u32 level : {2u, 0u}) {
    SCOPED_TRACE(level);
    D_POP* w = open(level);
    ASSERT_NE(w, nullptr);
    // Open, built and run state are separate words. The built word lets the number fields take
    // input, and a run state of 1 means that no search is running.
    EXPECT_EQ(g_solver_win_open.load(), 1u);
    EXPECT_EQ(g_solver_win_built, 1u);
    EXPECT_EQ(g_run_state, 1u);
    EXPECT_EQ(w->GetTitle(), "Mostly Patient Sudoku Solver");
    EXPECT_TRUE(w->HasFlag(wxCLOSE_BOX));
    // The list type is spelled out because the controls are of different classes and share only
    // the base wxWindow.
    for (wxWindow* c : std::initializer_list<wxWindow*>{
             w->step_number_label, w->path_number_label, w->step_caption, w->path_caption, w->score_text,
             w->collapse_button, w->expand_button, w->solution_text, w->exit_button, w->find_button,
             w->apply_button, w->solve_button, w->prev_step_button, w->next_step_button, w->prev_path_button,
             w->next_path_button, w->mode_check, w->rank0_check, w->linking_label, save_button, restore_button,
             tree_toggle_button, truths_min_field, truths_max_field, perms_min_field, perms_max_field,
             link_width_field, forward_width_field})
      EXPECT_NE(c, nullptr);
    for (int i = 0; i < 8; ++i) EXPECT_NE(w->cand_count_checks[i], nullptr);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NE(w->house_checks[i], nullptr);
      EXPECT_NE(w->truth_type_radios[i], nullptr);
    }
    for (int i = 0; i < 5; ++i) {
      EXPECT_NE(w->tough_checks[i], nullptr);
      EXPECT_NE(w->tough_labels[i], nullptr);
    }
    for (int i = 0; i < 3; ++i) {
      EXPECT_NE(method_trees[i], nullptr);
      EXPECT_NE(slot_buttons[i], nullptr);
    }
    EXPECT_EQ(manual_label_count, SOLVER_MANUAL_LABELS);
    EXPECT_EQ(manual_labels[0]->GetLabel(), "Allow");
    EXPECT_EQ(manual_labels[7]->GetLabel(), "Forward");
    EXPECT_FALSE(w->apply_button->IsEnabled());
    EXPECT_EQ(w->solve_button->GetLabel(), "Solve Puzzle ...");
    EXPECT_TRUE(smile_pictures[0]->IsShown());
    EXPECT_FALSE(smile_pictures[5]->IsShown());

    // Level 2 is the full interface and level 0 the simple one; the expectations from here on
    // follow this one flag.
    const bool full = level != 0;
    EXPECT_EQ(w->mode_check->IsShown(), full);
    EXPECT_EQ(auto_label->IsShown(), full);
    EXPECT_EQ(tree_toggle_button->IsShown(), full);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(w->solver_radios[i]->IsShown(), full) << i;
    // The fourth solver choice has its controls but stays hidden at both levels.
    EXPECT_FALSE(w->solver_radios[3]->IsShown());
    EXPECT_FALSE(w->solver_labels[3]->IsShown());
    EXPECT_EQ(favor_menu != nullptr, full);
    // The full interface has one menu more than the simple one. The print menu is therefore found
    // as the last, at index 2 or 1, not at a fixed place.
    EXPECT_EQ(solver_menu_bar->GetMenuCount(), full ? 3u : 2u);
    EXPECT_EQ(solver_menu_bar->GetMenu(solver_menu_bar->GetMenuCount() - 1), print_menu);
    // The simple interface works on slot 2, where neither saving nor restoring is offered.
    EXPECT_EQ(g_settings_slot, full ? 0u : 2u);
    EXPECT_EQ(save_button->IsEnabled(), full);
    EXPECT_EQ(restore_button->IsEnabled(), full);
    // The tree panel is closed until the settings open it: the narrow window.
    EXPECT_EQ(w->GetMinSize().GetWidth(), SOLVER_WIN_NARROW);
    EXPECT_EQ(w->GetMaxSize().GetWidth(), SOLVER_WIN_NARROW);
    EXPECT_FALSE(method_trees[g_settings_slot]->IsShown());
    close();
  }
}

// The stored choice is taken at most 2 (0 at the simple interface); the
// method trees and the " Favor " menu serve the native solver only.
TEST_F(SolverWindowTest, TheStoredSolverChoiceIsTakenWithinRange) {
  const u16 kept = g_settings.solver_flags2;
  const struct {
    // A stored 3 is above the range and comes down to 2 at the full interface, while a stored 2
    // becomes 0 at the simple one.
    u32 stored, level, want;
  } cases[] = {{3, 2, 2}, {1, 2, 1}, {0, 2, 0}, {2, 0, 0}};
  for (const auto& c : cases) {
    // Only the bits of the solver choice are replaced; the other stored flags stay as they were.
    // The settings must be written before the window opens, since the choice is taken while it is
    // built.
    g_settings.solver_flags2 = static_cast<u16>((kept & ~SF2_SOLVER_TYPE) | c.stored << SF2_SOLVER_SHIFT);
    // Each choice gets a word of its own, 0x100, 0x101 and 0x102, so the loaded flags show whose
    // word was taken. A stored 3 at the full level must give 0x102.
    for (u16 i = 0; i < 3; ++i) g_settings.solver_opt_words[i] = static_cast<u16>(0x100 + i);
    D_POP* w = open(c.level);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(g_solver_type, c.want) << c.stored << " at " << c.level;
    EXPECT_EQ(g_tough_flags, 0x100u + c.want);
    EXPECT_EQ(g_max_solver_choice, 2);
    for (PTree* tree : method_trees) EXPECT_EQ(tree->IsEnabled(), c.want == 0);
    // The menu does not exist at the simple interface, and there index 1 would be the print menu.
    if (favor_menu) {
      EXPECT_EQ(solver_menu_bar->IsEnabledTop(1), c.want == 0);
    }
    close();
  }
  g_settings.solver_flags2 = kept;
}

// The window is closed in the middle of a faked search with a solver other than the native one, so
// both the stop request and the return to choice 0 can be seen.
TEST_F(SolverWindowTest, ClosingStopsTheSolverAndKeepsThePosition) {
  D_POP* w = open(2);
  g_run_state = 0;  // a search runs
  g_stop_search.store(0);
  g_solver_type = 1;
  // Read before closing, because the window can no longer be asked afterwards.
  const wxPoint at = w->GetPosition();
  close();
  EXPECT_EQ(g_solver_win_open.load(), 0u);
  EXPECT_EQ(g_stop_search.load(), 1u);
  EXPECT_EQ(g_solver_type, 0u);
  EXPECT_EQ(g_settings.solver_win_x, at.x);
  EXPECT_EQ(g_settings.solver_win_y, at.y);
  // The frame and tree pointers must be null after closing; code that tests them would otherwise
  // use destroyed windows.
  EXPECT_EQ(solver_frame(), nullptr);
  EXPECT_EQ(method_trees[0], nullptr);
  // No real search was running to set this back, so the test returns it to idle itself.
  g_run_state = 1;
}

// The same pointer before and after shows that no second window was built in place of the first.
TEST_F(SolverWindowTest, ASecondOpenOnlyRaisesTheWindow) {
  D_POP* w = open(2);
  open_solver_window(g_main_frame);
  EXPECT_EQ(solver_frame(), w);
  close();
}

// GTK may make a control larger than planned; its place stays the anchor.
TEST_F(SolverWindowTest, ControlsStandAtTheirAnchors) {
  D_POP* w = open(2);
  // Positions are compared exactly and sizes not at all, so a theme with larger controls does not
  // fail the test. A few controls stand for each row or column.
  const struct {
    wxWindow* control;
    int x, y;
  } places[] = {
      {w->mode_check, 16, 84},          {auto_label, 36, 83},
      {w->solver_radios[0], 193, 8},    {w->solver_labels[2], 213, 44},
      {w->tough_checks[4], 343, 68},    {w->score_text, 20, 24},
      {found_label, 30, 46},            {w->linking_label, 30, 237},  // below the manual action row
      {truths_min_field, 65, 106},      {perms_max_field, 105, 128},
      {forward_width_field, 105, 150},  {manual_labels[5], 130, 130},
      {w->rank0_check, 60, 182},        {w->truth_type_radios[3], 200, 138},
      {w->house_checks[2], 221, 183},   {w->cand_count_checks[7], 350, 198},
      {w->find_button, 130, 225},       {w->apply_button, 230, 225},
      {w->solve_button, 320, 225},      {w->solution_text, 10, 255},
      {slot_buttons[1], 525, 11},       {tree_toggle_button, 432, 63},
      {w->collapse_button, 645, 11},    {w->expand_button, 669, 11},
      {method_trees[0], 465, 36},
  };
  // The message names the control's class, because the table holds only pointers and coordinates.
  for (const auto& p : places) {
    ASSERT_NE(p.control, nullptr);
    EXPECT_EQ(p.control->GetPosition(), wxPoint(p.x, p.y)) << p.control->GetClassInfo()->GetClassName();
  }
  close();
}

// The lower row keeps its distance from the bottom edge: at a client height of 600 the buttons
// stand at 600 - 80 = 520 and the captions at 524. The trees grow with the window, to 600 - 127 =
// 473.
TEST_F(SolverWindowTest, ResizingMovesTheBottomRowAndTheTrees) {
  D_POP* w = open(2);
  w->SetClientSize(w->GetClientSize().GetWidth(), 600);
  // The new size arrives through the event loop. Waiting for both the height and a moved button
  // makes sure that the layout has run before the rest is compared.
  ASSERT_TRUE(pump_until([w] { return w->GetClientSize().GetHeight() == 600 && w->exit_button->GetPosition().y == 520; }));
  for (wxWindow* c : std::initializer_list<wxWindow*>{save_button, restore_button, w->exit_button, w->prev_step_button,
                                                      w->next_step_button, w->prev_path_button, w->next_path_button})
    EXPECT_EQ(c->GetPosition().y, 520);
  for (wxWindow* c : std::initializer_list<wxWindow*>{w->step_number_label, w->path_number_label, w->step_caption,
                                                      w->path_caption})
    EXPECT_EQ(c->GetPosition().y, 524);
  for (PTree* tree : method_trees) EXPECT_EQ(tree->GetSize().GetHeight(), 473);
  // Only the height changed, so the row keeps its horizontal places.
  EXPECT_EQ(w->exit_button->GetPosition().x, 400);
  close();
}

// The remembered state is -1 for none yet, 0 for hidden and 1 for shown. ShowPermControls acts
// only when the wanted state differs from it, so the test resets it by hand to force a first call.
TEST_F(SolverWindowTest, PermutationRowsFollowOnlyAChange) {
  D_POP* w = open(2);
  // Build's settings code made the first call; start again from none.
  EXPECT_EQ(perm_rows_shown, 0);
  perm_rows_shown = -1;
  w->ShowPermControls(false);
  EXPECT_EQ(perm_rows_shown, 0);
  EXPECT_FALSE(manual_labels[3]->IsShown());
  EXPECT_FALSE(perms_min_field->IsShown());
  EXPECT_TRUE(manual_labels[2]->IsShown());  // "Truths" is no permutation row
  // A control shown by someone else stays as it is on a repeated call.
  perms_min_field->Show(true);
  w->ShowPermControls(false);
  EXPECT_TRUE(perms_min_field->IsShown());
  w->ShowPermControls(true);
  // The last label belongs to the permutation rows as well and comes back with them.
  EXPECT_TRUE(manual_labels[7]->IsShown());
  EXPECT_EQ(perm_rows_shown, 1);
  close();
}

// Needs no window, since the function works on numbers alone. At least 40 pixels stay on the
// screen to the right and below: a width of 1280 allows x up to 1240 and a height of 1024 allows y
// up to 984. Negative values become 0.
TEST(SolverPosition, IsClampedOntoTheScreen) {
  const struct {
    int x, y, w, h, want_x, want_y;
  } cases[] = {
      {-5, 20000, 1280, 1024, 0, 984},
      {100, 200, 1280, 1024, 100, 200},
      {1240, 984, 1280, 1024, 1240, 984},
      {1241, -1, 1280, 1024, 1240, 0},
      {SHRT_MIN, SHRT_MAX, 800, 600, 0, 560},
  };
  for (const auto& c : cases)
    EXPECT_EQ(clamp_solver_position(c.x, c.y, c.w, c.h), wxPoint(c.want_x, c.want_y)) << c.x << "," << c.y;
}

// Text with no number at its start counts as 0 and is then raised to the field's minimum, so "abc"
// gives 1 for the link width. Trailing letters are dropped: "12abc" is 12, cut to 5. The truth
// limits depend on the solver choice, 23 and 24 for choice 0 but 39 and 40 for the others. Cut to
// 32 bits, 4294967297 would be 1; it must give 500.
TEST(SolverFields, TypedTextIsReadAndBroughtIntoRange) {
  const struct {
    int id;
    const char* text;
    u32 choice;
    i32 want;
  } cases[] = {
      {FIELD_LINK_WIDTH, "abc", 0, 1},
      {FIELD_TRUTHS_MIN, "30", 0, 23},
      {FIELD_TRUTHS_MIN, "30", 1, 30},
      {FIELD_TRUTHS_MIN, "99", 2, 39},
      {FIELD_TRUTHS_MAX, "30", 0, 24},
      {FIELD_TRUTHS_MAX, "99", 1, 40},
      {FIELD_TRUTHS_MAX, "-4", 0, 0},
      {FIELD_PERMS_MAX, "9999", 0, 500},
      {FIELD_PERMS_MIN, "0", 0, 1},
      {FIELD_PERMS_MIN, "77", 0, 50},
      {FIELD_FORWARD_WIDTH, "12abc", 0, 5},
      {FIELD_FORWARD_WIDTH, "  +3", 0, 3},
      {FIELD_LINK_WIDTH, "", 0, 1},
      // Long digit strings saturate rather than wrap into range.
      {FIELD_PERMS_MAX, "99999999999999999999999", 0, 500},
      {FIELD_PERMS_MAX, "4294967297", 0, 500},
      {FIELD_TRUTHS_MAX, "-99999999999999999999999", 0, 0},
      {FIELD_PERMS_MIN, "-4294967295", 0, 1},
  };
  for (const auto& c : cases) {
    // No case expects -77, so a value that was never written shows up as a failure.
    i32 v = -77;
    ASSERT_EQ(solver_field_value(c.id, c.text, c.choice, &v), 1) << c.text;
    EXPECT_EQ(v, c.want) << c.id << " '" << c.text << "' choice " << c.choice;
  }
  i32 v = -77;
  // An id that is no field returns 0 and leaves the caller's value alone.
  EXPECT_EQ(solver_field_value(12290, "3", 0, &v), 0);
  EXPECT_EQ(v, -77);
  EXPECT_EQ(solver_field_tip(FIELD_PERMS_MIN), std::string("Adaptive mode, don't go below P min permutations."));
  // An unknown id has no tip and gives null, not an empty string, so a caller has to test for it.
  EXPECT_EQ(solver_field_tip(1), nullptr);
}

TEST_F(SolverWindowTest, LeavingAFieldStoresAndRewritesIt) {
  open(2);
  // The whole record is kept, because every case below overwrites a stored number.
  const settings_record kept = g_settings;
  const struct {
    STextCtrl* field;
    const char* text;
    const char* shown;
    // The stored numbers are read through small functions that widen them to one type, so a single
    // loop can serve all the fields.
    i32 (*stored)();
  } cases[] = {
      {perms_max_field, "9999", "500", [] { return i32(g_settings.solver_perms_max); }},
      {perms_min_field, "0", "1", [] { return i32(g_settings.solver_perms_min); }},
      {link_width_field, "abc", "1", [] { return i32(g_settings.solver_link_width); }},
      {forward_width_field, "12abc", "5", [] { return i32(g_settings.solver_forward_width); }},
      {truths_min_field, "30", "23", [] { return i32(g_settings.solver_truths_min); }},
      {truths_max_field, "-4", "0", [] { return i32(g_settings.solver_truths_max); }},
  };
  for (const auto& c : cases) {
    // ChangeValue sends no text event, so whatever is stored afterwards comes from leaving the
    // field.
    c.field->ChangeValue(c.text);
    // Rewriting a field's text can move its caret. Position 1 is valid in even the shortest
    // result, "1", so it can be expected back in every case.
    c.field->SetInsertionPoint(1);
    leave(c.field);
    EXPECT_EQ(c.field->GetValue(), c.shown) << c.text;
    EXPECT_EQ(c.stored(), std::stoi(c.shown)) << c.text;
    EXPECT_EQ(c.field->GetInsertionPoint(), 1) << c.text;
  }
  // While the window is being built nothing is taken.
  g_solver_win_built = 0;
  // The stored 500 below is left over from the first case of the table. It must survive, and the
  // typed 7 must stay unchanged in the field.
  perms_max_field->ChangeValue("7");
  leave(perms_max_field);
  EXPECT_EQ(g_settings.solver_perms_max, 500);
  EXPECT_EQ(perms_max_field->GetValue(), "7");
  // Set again before closing, so that the window goes down in its normal state.
  g_solver_win_built = 1;
  close();
  g_settings = kept;
}

// Covers a button, a number field and a control whose text is only a full stop. A control without
// any help gives an empty string.
TEST_F(SolverWindowTest, F1FindsTheHelpTextOfAControl) {
  D_POP* w = open(2);
  EXPECT_EQ(solver_help_text(w, w->find_button).substr(0, 40), "This button will find one or more soluti");
  EXPECT_EQ(solver_help_text(w, perms_max_field), "Maximum number of allowed permutations.");
  EXPECT_EQ(solver_help_text(w, w->tough_checks[3]), ".");
  EXPECT_TRUE(solver_help_text(w, w->step_caption).empty());
  close();
}

// The main window's close closes an open step solver window first, which
// then finds the main window still there as it goes.
TEST_F(SolverWindowTest, ClosingTheMainWindowClosesTheSolverWindowFirst) {
  ASSERT_NE(open(2), nullptr);
  close_tool_windows();
  // The open word is cleared at once, but wxWidgets destroys a top-level window later from the
  // event loop, so the pointer has to be waited for.
  EXPECT_EQ(g_solver_win_open.load(), 0u);
  EXPECT_TRUE(pump_until([] { return g_solver_window == nullptr; }));
  close_tool_windows();  // nothing open: nothing to do
}

// Limits typed under another solver come down when the native one is chosen.
TEST_F(SolverWindowTest, TruthLimitsFollowTheSolverChoice) {
  // Limits of 30 and 40 come down to 23 and 24 under choice 0 but stay under choice 1. Values
  // within range, such as 5 and 6, are left alone.
  open(2);
  const struct {
    i16 min, max;
    u32 choice;
    i16 want_min, want_max;
  } cases[] = {{30, 40, 0, 23, 24}, {30, 40, 1, 30, 40}, {-3, 99, 2, 0, 40}, {5, 6, 0, 5, 6}};
  for (const auto& c : cases) {
    g_settings.solver_truths_min = c.min;
    g_settings.solver_truths_max = c.max;
    // Must change the stored numbers and the text in the fields together, or leaving a field later
    // would store the old limit again.
    solver_fields_reclamp(c.choice);
    EXPECT_EQ(g_settings.solver_truths_min, c.want_min) << c.min << " " << c.choice;
    EXPECT_EQ(g_settings.solver_truths_max, c.want_max) << c.max << " " << c.choice;
    EXPECT_EQ(truths_min_field->GetValue(), std::to_string(c.want_min));
    EXPECT_EQ(truths_max_field->GetValue(), std::to_string(c.want_max));
  }
  close();
}

// A run button's press comes before the edited field loses the focus: the
// commit takes every field's text first.
TEST_F(SolverWindowTest, CommittingTakesEveryFieldAtOnce) {
  // None of the three fields is left, so nothing but the commit can store them. " 12 " shows that
  // spaces are accepted and that the field is rewritten in its plain form.
  open(2);
  perms_max_field->ChangeValue("9999");
  link_width_field->ChangeValue("0");
  truths_max_field->ChangeValue(" 12 ");
  solver_fields_commit();
  EXPECT_EQ(g_settings.solver_perms_max, 500);
  EXPECT_EQ(g_settings.solver_link_width, 1);
  EXPECT_EQ(g_settings.solver_truths_max, 12);
  EXPECT_EQ(truths_max_field->GetValue(), "12");
  close();
}

// In auto mode, or at the simple interface, the text stands right below the
// run buttons; in manual mode at the full interface, below the manual block.
TEST_F(SolverWindowTest, TheSolutionTextFollowsTheMode) {
  const u16 kept = g_settings.solver_flags;
  // The third case has the auto bit clear and still expects the text at 125: the simple interface
  // ignores the manual layout.
  const struct {
    u32 level;
    u16 auto_bit;
    int y, below;  // top, and client height minus height
  } cases[] = {{2, 0, 255, 345}, {2, 1, 125, 215}, {0, 0, 125, 215}};
  for (const auto& c : cases) {
    // Bit 0 is the auto mode. It is set before opening, so the first layout is the one tested.
    g_settings.solver_flags = static_cast<u16>((kept & ~1) | c.auto_bit);
    D_POP* w = open(c.level);
    ASSERT_NE(w, nullptr);
    const int h = w->GetClientSize().GetHeight();
    EXPECT_EQ(w->solution_text->GetPosition().y, c.y) << c.level << " " << c.auto_bit;
    // The height is tested as a difference, so the window may open at any size. In each case 90
    // pixels stay free under the text for the bottom row: 255 + 90 = 345 and 125 + 90 = 215.
    EXPECT_EQ(h - w->solution_text->GetSize().GetHeight(), c.below) << c.level << " " << c.auto_bit;
    close();
  }
  g_settings.solver_flags = kept;
}

// The caller chooses the size, and a missing file gives a bitmap that is not valid, so users of
// tool_icon have to test IsOk.
TEST_F(SolverWindowTest, IconsAreReadAtTheirSizeAndAMissingOneIsEmpty) {
  const wxBitmap face = tool_icon("bitmaps/smile1.ico", 16);
  ASSERT_TRUE(face.IsOk());
  EXPECT_EQ(face.GetSize(), wxSize(16, 16));
  EXPECT_EQ(tool_icon("bitmaps/mps.ico", 32).GetSize(), wxSize(32, 32));
  EXPECT_FALSE(tool_icon("bitmaps/no-such-icon.ico", 16).IsOk());
}
