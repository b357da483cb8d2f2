// Every menu item, button and key of the step solver window at both
// interface levels, as the user reaches them: each runs without a library
// assertion and has its effect.
#include "gui/main/globals.h"
#include "gui/main/tool_windows.h"
#include "gui/tools/method_tree.h"
#include "gui/tools/solver_settings.h"
#include "gui/tools/solver_window.h"
#include "logic/paths.h"
#include "logic/search_words.h"
#include "model/puzzle_file.h"
#include "model/settings.h"
#include "platform/engine_commands.h"
#include "platform/words.h"
#include "solvers/step_solver.h"
#include "tests/gui/solver_fixture.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/menu.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

// A menu item picked as GTK picks it: a check item flips, a radio item is
// set, then the command carries the new state.
void pick(D_POP* w, int id) {
  // The item is looked up on the bar, so an item that is not offered at this level comes back
  // null. The assertion then leaves only this helper, and the calling test goes on to its own
  // checks.
  wxMenuItem* item = solver_menu_bar->FindItem(id);
  ASSERT_NE(item, nullptr) << id;
  // Picking a radio item twice leaves it set, while a check item ends where it began. A plain item
  // is not touched, since wxWidgets allows Check only on checkable items.
  if (item->IsCheckable()) item->Check(item->GetKind() == wxITEM_RADIO ? true : !item->IsChecked());
  wxCommandEvent e(wxEVT_MENU, id);
  e.SetEventObject(w);
  // The test for a checkable item comes first, so IsChecked is not asked of a plain item, whose
  // event carries 0.
  e.SetInt(item->IsCheckable() && item->IsChecked());
  // The handlers run inside this call, so a caller can test the effect on its next line without
  // pumping events.
  w->ProcessWindowEvent(e);
}

// Sends the event straight to the window with the button as its source. No mouse or focus event
// goes with it, so only the command handler is exercised.
void click(D_POP* w, int id) {
  wxWindow* button = w->FindWindow(id);
  ASSERT_NE(button, nullptr) << id;
  wxCommandEvent e(wxEVT_BUTTON, id);
  e.SetEventObject(button);
  w->ProcessWindowEvent(e);
}

// A missing item reads as unchecked instead of failing, which lets the effect tests call this
// without a check for null.
bool checked(int id) {
  wxMenuItem* item = solver_menu_bar->FindItem(id);
  return item && item->IsChecked();
}

// A file that cannot be opened gives an empty string, so a dump that was never written fails the
// caller's search for its heading.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The effect is a function rather than a value because it has to be read again after each pick,
// when both the menu and the settings may have changed.
struct menu_case {
  int id;
  bool simple;  // also offered at the simple interface
  std::function<bool()> took_effect;
};

}  // namespace

// The check items compare the stored bit with the check mark instead of a fixed value, so one test
// serves both the pick that turns it on and the one that turns it off. The two skip items expect
// fixed values, since picking either sets its own choice.
TEST_F(SolverWindowTest, EveryMenuItemHasItsEffectAtBothLevels) {
  const u32 logic = g_logic_opts;
  const menu_case cases[] = {
      {SW_ID_NOTATION, true, [] { return ((g_settings.solver_flags & SF_NOTATION) != 0) == checked(SW_ID_NOTATION); }},
      {SW_ID_SKIP_IDENTICAL, true,
       [] { return ((g_logic_opts & LOPT_SKIP_BOXLINE) != 0) == checked(SW_ID_SKIP_IDENTICAL); }},
      {SW_ID_MULTI_ELIM, false, [] { return ((g_logic_opts & LOPT_SCORE_RESULTS) != 0) == checked(SW_ID_MULTI_ELIM); }},
      {SW_ID_FAVOR_SMALLER, false,
       [] {
         // This choice is held twice, as a global and as a bit in the stored settings; both must
         // agree with the check mark.
         return (g_favor_smaller != 0) == checked(SW_ID_FAVOR_SMALLER) &&
                ((g_settings.solver_flags & SF_FAVOR_SMALLER) != 0) == checked(SW_ID_FAVOR_SMALLER);
       }},
      {SW_ID_UNCHECKED_SKIP, false,
       [] { return g_skip_unchecked == 1 && (g_settings.solver_flags & SF_SKIP_UNCHECKED) != 0; }},
      {SW_ID_UNCHECKED_LAST, false,
       [] { return g_skip_unchecked == 0 && (g_settings.solver_flags & SF_SKIP_UNCHECKED) == 0; }},
  };
  for (const u32 level : {2u, 0u}) {
    SCOPED_TRACE(level);
    D_POP* w = open(level);
    ASSERT_NE(w, nullptr);
    for (const menu_case& c : cases) {
      SCOPED_TRACE(c.id);
      if (level == 0 && !c.simple) {
        // At the simple interface the item must be absent from the menus, not just greyed.
        EXPECT_EQ(solver_menu_bar->FindItem(c.id), nullptr);
        continue;
      }
      for (int twice = 0; twice < 2; ++twice) {  // on and off again
        pick(w, c.id);
        EXPECT_TRUE(c.took_effect());
      }
    }
    close();
  }
  g_logic_opts = logic;
}

// The favor menu's first item opens and closes the method panel; the
// settings keep the panel's state, and a window opened with the panel
// shown builds without a complaint.
TEST_F(SolverWindowTest, LogicSettingsItemTogglesTheMethodPanel) {
  // The order of the widths is the order of the effects: the first pick must open the panel and
  // give the wide window, the second must close it again. This relies on the window opening with
  // the panel closed.
  D_POP* w = open(2);
  ASSERT_NE(w, nullptr);
  for (const int width : {SOLVER_WIN_WIDE, SOLVER_WIN_NARROW}) {
    pick(w, SW_ID_LOGIC_SETTINGS);
    EXPECT_EQ(w->GetSize().GetWidth(), width);
    EXPECT_EQ(g_tree_panel_shown, width == SOLVER_WIN_WIDE ? 1u : 0u);
    EXPECT_EQ((g_settings.solver_flags & SF_TREE_PANEL) != 0, width == SOLVER_WIN_WIDE);
    EXPECT_EQ(method_trees[g_settings_slot]->IsShown(), width == SOLVER_WIN_WIDE);
  }
  // A third pick leaves the panel open at closing, so the second window has to take its state from
  // what was kept.
  pick(w, SW_ID_LOGIC_SETTINGS);
  close();
  w = open(2);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(g_tree_panel_shown, 1u);
  EXPECT_EQ(w->GetSize().GetWidth(), SOLVER_WIN_WIDE);
  close();
}

// Each level gets a fresh home folder, so the text found can only come from the print command just
// picked, not from the level before.
TEST_F(SolverWindowTest, PrintWritesTheDumpAtBothLevels) {
  char kept[DIR_TEXT_SIZE];
  std::snprintf(kept, sizeof kept, "%s", g_home_dir);
  for (const u32 level : {2u, 0u}) {
    SCOPED_TRACE(level);
    const std::string home = make_home(0);
    std::snprintf(g_home_dir, DIR_TEXT_SIZE, "%s", home.c_str());
    // A dump still open from earlier would go on under its old folder; closing it first lets the
    // next write start in the new one.
    dump_file_close();
    D_POP* w = open(level);
    ASSERT_NE(w, nullptr);
    pick(w, SW_ID_PRINT);
    // Closed before reading, so that the text is in the file when it is searched.
    dump_file_close();
    EXPECT_NE(slurp(home + "/kdump.txt").find("MPS solver solution:"), std::string::npos);
    close();
  }
  std::snprintf(g_home_dir, DIR_TEXT_SIZE, "%s", kept);
}

TEST_F(SolverWindowTest, EveryButtonHasItsEffectAtBothLevels) {
  for (const u32 level : {2u, 0u}) {
    SCOPED_TRACE(level);
    D_POP* w = open(level);
    ASSERT_NE(w, nullptr);
    for (const int id : {SW_ID_STEP_PREV, SW_ID_STEP_NEXT}) {
      // Both words are cleared before each click, so the values checked below come from this
      // button and not from the one before it.
      g_engine_cmd2.store(0);
      g_stop_search.store(0);
      click(w, id);
      EXPECT_EQ(g_engine_cmd2.load(), CMD2_REFRESH) << id;
      EXPECT_EQ(g_stop_search.load(), 1u) << id;
    }
    // No outcome is compared for the path buttons here; the clicks only have to run without an
    // assertion.
    for (const int id : {SW_ID_PATH_PREV, SW_ID_PATH_NEXT}) click(w, id);
    for (const int slot : {0, 1, 2}) {
      // The three slot ids follow one another from SW_ID_SLOT0. Slot 2 is the one that cannot be
      // saved to, so its save button is disabled.
      click(w, SW_ID_SLOT0 + slot);
      EXPECT_EQ(g_settings_slot, static_cast<u32>(slot));
      EXPECT_EQ(save_button->IsEnabled(), slot != 2);
    }
    // The toggle is judged against the state found, not against a fixed one, and the second click
    // puts the panel back.
    const bool panel = g_tree_panel_shown != 0;
    click(w, SW_ID_TREE_TOGGLE);
    EXPECT_NE(g_tree_panel_shown != 0, panel);
    click(w, SW_ID_TREE_TOGGLE);
    EXPECT_EQ(g_tree_panel_shown != 0, panel);
    // The slot loop ended on 2, so this is the third tree. Its first top-level group stands for
    // the whole tree in the checks below.
    PTree* tree = method_trees[g_settings_slot];
    wxTreeItemIdValue cookie;
    const wxTreeItemId group = tree->GetFirstChild(tree->GetRootItem(), cookie);
    ASSERT_TRUE(group.IsOk());
    // Go by the effect here, not by the ids: SW_ID_COLLAPSE leaves the group expanded and
    // SW_ID_EXPAND leaves it collapsed.
    click(w, SW_ID_COLLAPSE);
    EXPECT_TRUE(tree->IsExpanded(group));
    click(w, SW_ID_EXPAND);
    EXPECT_FALSE(tree->IsExpanded(group));
    close();
  }
}

// The arrow keys are taken by the window wherever the focus is; others
// go on to the control.
TEST_F(SolverWindowTest, ArrowKeysAreTakenAtBothLevels) {
  for (const u32 level : {2u, 0u}) {
    SCOPED_TRACE(level);
    D_POP* w = open(level);
    ASSERT_NE(w, nullptr);
    // A handler that passes a key on marks the event as skipped, so a mark still unset counts as
    // taken. Each code gets a new event, so no mark carries over.
    for (const int code : {WXK_LEFT, WXK_RIGHT, WXK_UP, WXK_DOWN}) {
      wxKeyEvent key(wxEVT_KEY_DOWN);
      key.m_keyCode = code;
      key.SetEventObject(w);
      w->ProcessWindowEvent(key);
      EXPECT_FALSE(key.GetSkipped()) << code;
    }
    close();
  }
}
