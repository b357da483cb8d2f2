// Every window and dialog the program opens, at two desktop font sizes:
// each shown control lies inside its parent, no two shown siblings overlap,
// every label fits its control and every window lies on the screen.
#include "gui/main/globals.h"
#include "gui/main/help.h"
#include "gui/main/layout.h"
#include "gui/main/main_frame.h"
#include "gui/main/tool_windows.h"
#include "gui/main/window_place.h"
#include "gui/tools/navigator_window.h"
#include "gui/tools/solver_window.h"
#include "model/puzzle_file.h"
#include "model/settings.h"
#include "model/status_table.h"
#include "platform/words.h"
#include "tests/gui/layout_check.h"
#include "tests/gui/solver_fixture.h"

#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/weakref.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Each modal box is shown, checked and cancelled instead of run.
class check_boxes : public wxModalDialogHook {
 public:
  std::vector<std::string> faults;
  std::vector<std::string> titles;
  check_boxes() { Register(); }
  ~check_boxes() override { Unregister(); }

 protected:
  int Enter(wxDialog* dialog) override {
    titles.push_back(dialog->GetTitle().utf8_string());
    // The toolkit lays its own message boxes out; they have no controls of ours.
    if (dynamic_cast<wxMessageDialog*>(dialog)) return wxID_CANCEL;
    dialog->Show();
    pump_until([dialog] { return dialog->IsShownOnScreen(); });
    pump_for(50);
    for (const std::string& f : layout_faults(dialog)) faults.push_back(f);
    dialog->Hide();
    return wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}
};

void send(wxWindow* to, int id, wxEventType type = wxEVT_MENU) {
  wxCommandEvent e(type, id);
  e.SetEventObject(to);
  to->GetEventHandler()->ProcessEvent(e);
}

class LayoutWalkTest : public SolverWindowTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    font_ = desktop_font();
    set_desktop_font(GetParam());
    options_ = g_options;
    case_restore_ = g_case_restore;
    SolverWindowTest::SetUp();
    std::snprintf(g_home_dir, sizeof g_home_dir, "%s", KEMRA_HOME_DIR);
  }
  void TearDown() override {
    close_navigator_window();
    if (g_explorer_window) g_explorer_window->Close(true);
    pump_until([] { return g_explorer_window == nullptr; });
    g_explorer_open = 0;
    release_help();
    g_options = options_;
    g_case_restore = case_restore_;
    g_tree_panel_shown = 0;
    SolverWindowTest::TearDown();
    g_frame_state = 0;
    set_desktop_font(font_.c_str());
  }
  void check(wxWindow* w, const std::string& what) {
    ASSERT_NE(w, nullptr) << what;
    pump_until([w] { return w->IsShownOnScreen(); });
    pump_for(50);
    for (const std::string& f : layout_faults(w)) faults_.push_back(what + ": " + f);
  }
  void check_solver(u32 level) {
    D_POP* w = open(level);
    ASSERT_NE(w, nullptr);
    const std::string name = "solver level " + std::to_string(level);
    // The widest score the status shows.
    w->score_text->ChangeValue("Total=126   Most=13  (13.67)");
    check(w, name);
    if (level != 0) {
      send(w, SW_ID_TREE_TOGGLE, wxEVT_BUTTON);  // the method panel opens
      ASSERT_EQ(g_tree_panel_shown, 1u);
      check(w, name + " with its method panel");
      w->mode_check->SetValue(false);  // the manual mode's fields
      send(w, SW_ID_MODE, wxEVT_CHECKBOX);
      check(w, name + " manual mode");
      send(w, SW_ID_TREE_TOGGLE, wxEVT_BUTTON);
      ASSERT_EQ(g_tree_panel_shown, 0u);
      check(w, name + " manual mode without its method panel");
    }
    close();
  }
  void expect_no_faults() {
    std::string all;
    for (const std::string& f : faults_) all += f + "\n";
    EXPECT_TRUE(faults_.empty()) << "font " << GetParam() << ":\n" << all;
  }

  std::vector<std::string> faults_;
  std::string font_;
  u16 options_ = 0;
  i32 case_restore_ = 0;
};

constexpr u16 LAYOUT_BITS = OPT_COMPACT | OPT_GRID_396 | OPT_GRID_432;

}  // namespace

TEST_P(LayoutWalkTest, MainWindowAtEachLayout) {
  for (int l = 0; l < LAYOUT_COUNT; ++l) {
    const u16 bits = static_cast<u16>(((l & 2) ? OPT_GRID_396 : 0) | ((l & 1) ? OPT_GRID_432 : 0) |
                                      ((l & 4) ? OPT_COMPACT : 0));
    g_options = static_cast<u16>((g_options & ~LAYOUT_BITS) | bits);
    gui_relayout_frame(0);
    // The status table with the names of each of its three layouts.
    for (i32 names = 0; names < (l < 4 ? 3 : 1); ++names) {
      g_status_mode = 0xFFFFFFFFu;
      set_status_labels(names);
      pump_for(30);
      check(g_main_frame, "layout " + std::to_string(l) + " status names " + std::to_string(names));
    }
    // The closed puzzle list shows the number its line starts with (two
    // digits at the larger font, three at the smaller one).
    const int number = g_puzzle_list->GetTextExtent("00").x;
    const int needed = g_puzzle_list->GetSizeFromTextSize(number).x;
    if (needed > g_puzzle_list->GetSize().x)
      faults_.push_back("layout " + std::to_string(l) + ": the puzzle list is " +
                        std::to_string(g_puzzle_list->GetSize().x) + " wide and shows no number (" +
                        std::to_string(needed) + " needed)");
  }
  g_status_mode = 0xFFFFFFFFu;
  set_status_labels(0);
  expect_no_faults();
}

TEST_P(LayoutWalkTest, StepSolverAtBothLevels) {
  check_solver(2);
  check_solver(0);
  expect_no_faults();
}

TEST_P(LayoutWalkTest, ToolWindowsAndHelp) {
  open_navigator_window(g_main_frame);
  check(g_navigator_window, "navigator");
  close_navigator_window();

  send(g_main_frame, 165);
  check(g_explorer_window, "explorer");
  g_explorer_window->Close(true);
  pump_until([] { return g_explorer_window == nullptr; });

  send(g_main_frame, 5);
  ASSERT_NE(help_controller(), nullptr);
  check(help_controller()->GetFrame(), "help");
  expect_no_faults();
}

TEST_P(LayoutWalkTest, Dialogs) {
  check_boxes boxes;
  for (int kind = 0; kind < 4; ++kind) run_outcome_dialog(kind);
  send(g_main_frame, 200);  // "Set Image File Index"
  send(g_main_frame, 204);  // "About Kemra"
  EXPECT_GE(boxes.titles.size(), 5u);
  faults_ = boxes.faults;
  expect_no_faults();
}

INSTANTIATE_TEST_SUITE_P(Fonts, LayoutWalkTest, ::testing::Values("Sans 10", "Sans 13"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param).substr(5) + "pt";
                         });

TEST(WindowPlace, AWindowIsMovedWhollyOntoTheScreen) {
  const wxRect screen(0, 0, 1280, 1024);
  const struct {
    wxPoint wanted;
    wxSize size;
    wxPoint placed;
  } cases[] = {
      {{100, 100}, {400, 300}, {100, 100}},    // already on the screen
      {{582, 584}, {698, 455}, {582, 569}},    // past the bottom edge
      {{1200, 900}, {475, 560}, {805, 464}},   // past the right and bottom edges
      {{-50, -20}, {300, 200}, {0, 0}},        // above and left of it
      {{10, 10}, {1400, 1100}, {0, 0}},        // larger than the screen: its corner stays on it
  };
  for (const auto& c : cases)
    EXPECT_EQ(fit_on_screen(c.wanted, c.size, screen), c.placed) << c.wanted.x << "," << c.wanted.y;
}

// A window manager that maps a tool window somewhere else (openbox at times
// puts it in the screen's corner) has it moved back; once the window manager
// activated the window, a move (the user's) stays.
TEST(WindowPlace, AWindowIsHeldAtItsPlaceUntilItIsActivated) {
  auto* w = new wxFrame(nullptr, wxID_ANY, "place", wxDefaultPosition, wxSize(300, 200));
  const wxPoint at(200, 150);
  place_tool_window(w, at);
  ASSERT_EQ(w->GetPosition(), at);
  w->Show(true);
  // The window manager's placement: the window stands elsewhere and says so.
  auto moved_by_manager = [w](const wxPoint& to) {
    w->Move(to);
    wxMoveEvent e(to, w->GetId());
    e.SetEventObject(w);
    w->ProcessWindowEvent(e);
  };
  moved_by_manager(wxPoint(0, 0));
  EXPECT_EQ(w->GetPosition(), at);
  wxActivateEvent active(wxEVT_ACTIVATE, true, w->GetId());
  active.SetEventObject(w);
  w->ProcessWindowEvent(active);
  moved_by_manager(wxPoint(420, 310));
  EXPECT_EQ(w->GetPosition(), wxPoint(420, 310));
  const wxWeakRef<wxFrame> gone(w);
  w->Destroy();
  EXPECT_TRUE(pump_until([&gone] { return !gone; }));
}
