// A walk over the "Settings", "Style" and "Help" menus and the button bar
// at both interface levels: each item or button is used as the user would
// (a menu item through the frame, a button as its own click) and must show
// its effect without a library assertion (the test main counts those).
#include "gui/main/button_bar.h"
#include "gui/main/globals.h"
#include "gui/main/help.h"
#include "gui/main/main_frame.h"
#include "gui/main/menu_bar.h"
#include "gui/main/menu_checks.h"
#include "gui/main/menu_state.h"
#include "gui/main/tool_windows.h"
#include "logic/paths.h"
#include "model/puzzle_file.h"
#include "model/puzzle_settings.h"
#include "model/settings.h"
#include "platform/words.h"
#include "tests/gui/gui_support.h"
#include "tests/gui/menu_dialog_hook.h"

#include <wx/html/helpctrl.h>
#include <wx/menu.h>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

// The words an item may change, read before and after it.
struct words {
  u32 options, view, logic, maker, settings, filter, cmd, cmd2;
  u32 solver_open, explorer_open;
  size_t dialogs;
  bool help_frame;
};

dialog_answers* g_answers = nullptr;

words read_words() {
  wxHtmlHelpController* help = help_controller();
  return {g_options,
          g_view_flags,
          g_logic_opts,
          g_maker_opts,
          g_settings_flags,
          g_filter_mode.load(),
          g_engine_cmd.load(),
          g_engine_cmd2.load(),
          g_solver_win_open.load(),
          explorer_open_state(),
          g_answers ? g_answers->shown.size() : 0,
          help && help->GetFrame() != nullptr};
}

using effect = std::function<bool(const words& before, const words& after)>;

effect bit_flips(u32 words::*w, u32 bit) {
  return [w, bit](const words& b, const words& a) { return ((b.*w ^ a.*w) & bit) == bit; };
}
effect field_is(u32 words::*w, u32 mask, u32 value) {
  return [w, mask, value](const words&, const words& a) { return (a.*w & mask) == value; };
}
effect a_box_shown() {
  return [](const words& b, const words& a) { return a.dialogs == b.dialogs + 1; };
}

struct item {
  int id;
  bool button;  // a bar button (else a menu item)
  const char* what;
  effect shows;
};

// Every item of the share, with the effect it must show.
const item items[] = {
    // Settings > Puzzle Maker
    {107, false, "Level 0", field_is(&words::maker, 0xFFFF, 0)},
    {108, false, "Level 1", field_is(&words::maker, 0xFFFF, 1)},
    {109, false, "Level 2", field_is(&words::maker, 0xFFFF, 2)},
    {110, false, "Level 3", field_is(&words::maker, 0xFFFF, 3)},
    {111, false, "Level 4", field_is(&words::maker, 0xFFFF, 4)},
    {112, false, "Level 5-6", field_is(&words::maker, 0xFFFF, 5)},
    {113, false, "Level 7-8", field_is(&words::maker, 0xFFFF, 7)},
    {114, false, "Level 9+", field_is(&words::maker, 0xFFFF, 9)},
    {115, false, "Harder and Harder", field_is(&words::maker, 0xFFFF, 20)},
    {116, false, "Symetrical", bit_flips(&words::maker, 0x10000)},
    {117, false, "Minimal", bit_flips(&words::maker, 0x40000)},
    // Settings > Grid Size
    {81, false, "504 pixels", field_is(&words::options, 0x2200, 0)},
    {78, false, "360 pixels", field_is(&words::options, 0x2200, 0x2200)},
    {79, false, "396 pixels", field_is(&words::options, 0x2200, 0x0200)},
    {80, false, "432 pixels", field_is(&words::options, 0x2200, 0x2000)},
    // Settings > Preferences
    {147, false, "Non-overlap Tracks", bit_flips(&words::settings, 0x40000)},
    {130, false, "Set Custom Grid Color", a_box_shown()},
    {196, false, "Use Custom Grid Color", bit_flips(&words::options, 0x0020)},
    {46, false, "Freeze 3D", bit_flips(&words::options, 0x0008)},
    // Settings
    {88, false, "Don't Assign Solved Singles", bit_flips(&words::options, 0x0002)},
    {87, false, "Always Solve Singles", bit_flips(&words::options, 0x0004)},
    {233, false, "Warn On Errors", bit_flips(&words::options, 0x0010)},
    {239, false, "Show Puzzle Solution", bit_flips(&words::options, 0x0080)},
    {201, false, "Show Row/Column Axis", bit_flips(&words::options, 0x0100)},
    {11, false, "Show Image Symbols Legend", bit_flips(&words::options, 0x8000)},
    {191, false, "Run the Visualizer", bit_flips(&words::options, 0x0040)},
    {126, false, "Default (nice) Settings", field_is(&words::options, 0x01FE, 0x0110)},
    // Style > Styles for 3D
    {144, false, "3D Large", field_is(&words::view, 0xA000, 0x2000)},
    {146, false, "3D Small", field_is(&words::view, 0xA000, 0x8000)},
    {145, false, "3D Normal", field_is(&words::view, 0xA000, 0)},
    {132, false, "Assigned Values in 3D", bit_flips(&words::view, 0x0020)},
    {133, false, "Candidates in 3D", bit_flips(&words::view, 0x0002)},
    {142, false, "3D Back Wall", bit_flips(&words::view, 0x0400)},
    // Style
    {134, false, "Hide Assigned Values", bit_flips(&words::view, 0x800000)},
    {135, false, "Lite Assigned Values", bit_flips(&words::view, 0x20000)},
    {197, false, "Show Cell Tiles", bit_flips(&words::view, 0x40000000)},
    {125, false, "Default (nice) Styles", field_is(&words::view, 0x4192A630, 0x00100200)},
    // Help (3, Context Help, waits for a click: tried in the running program)
    {5, false, "Getting Started", [](const words&, const words& a) { return a.help_frame; }},
    {4, false, "Contents", [](const words&, const words& a) { return a.help_frame; }},
    {6, false, "Help on Kemra", [](const words&, const words& a) { return a.help_frame; }},
    {9, false, "Help on Sudoku", [](const words&, const words& a) { return a.help_frame; }},
    {7, false, "Tutorials", [](const words&, const words& a) { return a.help_frame; }},
    {204, false, "About Kemra", a_box_shown()},
    // The button bar, left to right
    {7777, true, "filter", [](const words& b, const words& a) { return (a.filter & 7) == ((b.filter & 7) + 1) % 4; }},
    {7778, true, "digit 1", bit_flips(&words::filter, 1u << 6)},
    {7782, true, "digit 5", bit_flips(&words::filter, 1u << 10)},
    {7786, true, "digit 9", bit_flips(&words::filter, 1u << 14)},
    {137, true, "Hide/Show", bit_flips(&words::view, 0x08000000)},
    {240, true, "Make a New Puzzle", field_is(&words::cmd2, ~0u, 0x2)},
    {63, true, "C mode", field_is(&words::logic, 0x0C008000, 0x04000000)},
    {65, true, "A mode", field_is(&words::logic, 0x2C008000, 0x20008000)},
    {64, true, "T mode", field_is(&words::logic, 0x2C008000, 0x00008000)},
    {66, true, "Apply", field_is(&words::cmd2, ~0u, 0x1)},
    {241, true, "Undo", field_is(&words::cmd2, ~0u, 0x20)},
    {242, true, "Redo", field_is(&words::cmd2, ~0u, 0x200)},
    {68, true, "Solver", [](const words&, const words& a) { return a.solver_open != 0; }},
    {166, true, "Explorer", [](const words&, const words& a) { return a.explorer_open != 0; }},
};

wxWindow* bar_button(int id) {
  for (int p = 0; p < BAR_BUTTONS; ++p)
    if (g_buttons[BAR_FIRST + p] && g_buttons[BAR_FIRST + p]->GetId() == id) return g_buttons[BAR_FIRST + p];
  return nullptr;
}

class WalkTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    std::snprintf(g_home_dir, sizeof g_home_dir, "%s", KEMRA_HOME_DIR);
    g_answers = &answers_;
    g_engine_started.store(1);
    g_stop_search.store(1);
    g_logic_opts = LOPT_TRUTHS;
    // The marks show the words the walk starts from, as the engine's
    // drawing step would make them.
    gui_sync_menu_checks(0);
  }
  void TearDown() override {
    close_tool_windows();
    pump_for(50);
    release_help();
    g_answers = nullptr;
    g_engine_started.store(0);
    g_engine_cmd.store(0);
    g_engine_cmd2.store(0);
    g_interface_level.store(2);
    g_options = options_;
    g_view_flags = view_;
    g_logic_opts = logic_;
    g_maker_opts = maker_;
    g_settings_flags = settings_;
    g_filter_mode.store(filter_);
    g_case_restore = case_;
    MainWindowTest::TearDown();
  }

  // Uses one item as the user does; false when the item is not there.
  bool use(const item& it) {
    g_engine_cmd.store(0);
    g_engine_cmd2.store(0);
    g_stop_search.store(1);
    if (it.button) {
      wxWindow* b = bar_button(it.id);
      if (!b) return false;
      wxCommandEvent e(wxEVT_BUTTON, it.id);
      e.SetEventObject(b);
      b->GetEventHandler()->ProcessEvent(e);
    } else {
      wxMenuItem* m = g_menu_bar->FindItem(it.id);
      if (!m || !m->IsEnabled()) return false;
      g_main_frame->ProcessCommand(it.id);
    }
    pump_for(10);
    return true;
  }

  void walk(const char* level) {
    for (const item& it : items) {
      SCOPED_TRACE(std::string(level) + ": " + it.what);
      // Closing the explorer restores the grid it started on, which in this
      // test is no entry of the file: the explorer's refusal would follow.
      if (it.id == 166) g_case_restore = 0;
      const words before = read_words();
      ASSERT_TRUE(use(it)) << "item " << it.id << " is missing or disabled";
      EXPECT_TRUE(pump_until([&] { return it.shows(before, read_words()); }))
          << "item " << it.id << " showed no effect";
      if (it.id == 68 || it.id == 166) close_tool_windows();
      pump_for(10);
      g_main_frame->Raise();
    }
  }

  dialog_answers answers_;
  in_home_dir home_;  // entered before SetUp, left after TearDown
  u16 options_ = g_options;
  u32 view_ = g_view_flags, logic_ = g_logic_opts, maker_ = g_maker_opts, settings_ = g_settings_flags;
  u32 filter_ = g_filter_mode.load();
  i32 case_ = g_case_restore;
};

}  // namespace

TEST_F(WalkTest, EveryItemAndButtonShowsItsEffectAtBothLevels) {
  walk("full");
  wxCommandEvent simple(wxEVT_MENU, 215);
  simple.SetInt(1);
  g_main_frame->ProcessWindowEvent(simple);
  ASSERT_EQ(g_interface_level.load(), 0u);
  walk("simple");
  wxCommandEvent full(wxEVT_MENU, 215);
  full.SetInt(0);
  g_main_frame->ProcessWindowEvent(full);
  EXPECT_EQ(g_interface_level.load(), 2u);
}
