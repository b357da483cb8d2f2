// The Chaotic Search Navigator as a user drives it: the settings it shows,
// what its fields store, the option word its boxes rebuild, and runs
// started and stopped through the stop flag.
#include "gui/main/globals.h"
#include "gui/main/main_frame.h"
#include "gui/main/tool_windows.h"
#include "gui/tools/navigator_window.h"
#include "model/puzzle_settings.h"
#include "platform/engine_commands.h"
#include "platform/engine_lock.h"
#include "platform/engine_thread.h"
#include "platform/words.h"
#include "solvers/chaos_run.h"
#include "tests/gui/gui_support.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace {

std::string text_of(wxTextCtrl* t) { return t->GetValue().utf8_string(); }

// Finds a direct child by class and exact position, for controls the tests don't know by id. A
// moved control gives null, as does one of another class at the same place.
template <class T>
T* child_at(wxWindow* w, int x, int y) {
  for (wxWindow* c : w->GetChildren()) {
    auto* t = dynamic_cast<T*>(c);
    if (t && c->GetPosition() == wxPoint(x, y)) return t;
  }
  return nullptr;
}

// Handlers run before this returns, so results can be checked on the next line. The event doesn't
// alter the control: callers must set its new state first.
void send_command(wxWindow* control, wxEventType type, int value = 0) {
  wxCommandEvent e(type, control->GetId());
  e.SetEventObject(control);
  e.SetInt(value);
  control->ProcessWindowEvent(e);
}

class NavigatorTest : public MainWindowTest {
 protected:
  // The words get their defaults before the window opens, so its controls start from them and not
  // from the previous test's values.
  void SetUp() override {
    MainWindowTest::SetUp();
    g_stop_search.store(1);
    g_engine_cmd.store(0);
    g_nav_mode.store(0);
    puzzle_settings_defaults();  // the navigator's words as a new puzzle has them
    open_navigator_window(g_main_frame);
    nav = dynamic_cast<D_POP6*>(g_navigator_window);
    ASSERT_NE(nav, nullptr);
  }
  void TearDown() override {
    // The base class closes the main window first; the checks below depend on that. From here on
    // nav must not be used.
    MainWindowTest::TearDown();
    EXPECT_EQ(g_navigator_open, 0u);  // the main window's close took it along
    EXPECT_EQ(g_navigator_window, nullptr);
    g_engine_cmd.store(0);
    g_nav_mode.store(0);
    g_stop_search.store(1);
  }

  wxTextCtrl* field(int id) { return dynamic_cast<wxTextCtrl*>(nav->FindWindow(id)); }
  void type(int id, const char* text) {
    wxTextCtrl* t = field(id);
    // ChangeValue raises no text event of its own, so the handler runs once, for the event sent
    // below.
    t->ChangeValue(text);
    send_command(t, wxEVT_TEXT);
  }
  void press(int id) { send_command(nav->FindWindow(id), wxEVT_BUTTON); }
  wxCheckBox* box_at(int x, int y) { return child_at<wxCheckBox>(nav, x, y); }
  void click(wxCheckBox* box) {
    // SetValue raises no event, so the box is toggled first and the handler then finds the new
    // state.
    box->SetValue(!box->GetValue());
    send_command(box, wxEVT_CHECKBOX, box->GetValue());
  }
  void leave_set_field(int id, const char* text) {
    wxTextCtrl* t = field(id);
    t->ChangeValue(text);
    wxFocusEvent e(wxEVT_KILL_FOCUS, id);
    e.SetEventObject(t);
    // Focus events don't propagate to parent windows, so this one goes to the text control itself.
    // The real keyboard focus needn't move.
    t->ProcessWindowEvent(e);
  }
  std::string solve_label() { return nav->FindWindow(NAV_ID_SOLVE)->GetLabel().utf8_string(); }

  // Not owned: the window goes away when it is closed, by a test or by the main window.
  D_POP6* nav = nullptr;
};

// Check boxes of the option word: (position, bit).
const struct {
  int x, y;
  // Bit 12 has no box, and bits 28 to 30 belong to the radio buttons, so neither appears in this
  // table.
  u32 bit;
} option_boxes[] = {
    {25, 45, 0},    {25, 67, 1},    {25, 89, 2},    {25, 375, 3},   {25, 397, 4},   {25, 419, 5},
    {25, 280, 6},   {115, 280, 7},  {25, 302, 8},   {115, 302, 9},  {242, 291, 10}, {242, 309, 11},
    {340, 100, 13}, {242, 327, 14}, {280, 186, 15}, {280, 204, 16}, {340, 86, 17},  {280, 158, 18},
    {242, 273, 19}, {242, 255, 20},
};

}  // namespace

TEST_F(NavigatorTest, OpensOnceWithItsTitleAndSize) {
  EXPECT_EQ(g_navigator_open, 1u);
  EXPECT_EQ(nav->GetTitle(), "KEMRA Chaotic Search Navigator");
  EXPECT_TRUE(nav->IsShown());
  EXPECT_TRUE(nav->built());
  // A second open must keep the existing window, not replace it.
  open_navigator_window(g_main_frame);
  EXPECT_EQ(g_navigator_window, nav);
  for (const auto& b : option_boxes) EXPECT_NE(box_at(b.x, b.y), nullptr) << b.bit;
  for (const int id : {2000, 2001, 2002, 2003, 2004, 2005}) EXPECT_NE(dynamic_cast<wxButton*>(nav->FindWindow(id)), nullptr);
}

TEST_F(NavigatorTest, ShowsTheSettingsWords) {
  g_chaos_search_ms = 60000;
  g_chaos_search_len = 200;
  g_chaos_search_size = 99999;
  g_chaos_retrace_ms = 5;
  g_chaos_retrace_len = 0;
  g_chaos_retrace_size = 77;
  // A negative word is a single digit, so -7 shows "7". Others are candidate numbers: 13 = 0*81 +
  // 1*9 + 4, and each part plus one gives "125".
  g_chaos_only_1 = -7;
  g_chaos_only_n = 13;
  g_chaos_start_set = 105;
  g_chaos_end_set = 323;
  // The low two bits select the order and 4 is the "Use Marks" box, so 6 shows selection 2 with
  // the box checked.
  g_chaos_order = 2 | 4;
  g_chaos_retrace_order = 3;
  g_chaos_retrace_mode = 1;
  // Bits 7 and 20 check two boxes; bit 29 selects the radio button at (25, 488).
  g_chaos_opts = (1u << 7) | (1u << 20) | (1u << 29);
  refresh_navigator_window();
  const char* numbers[] = {"60000", "200", "99999", "5", "0", "77"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(text_of(field(2014 + i)), numbers[i]) << 2014 + i;
  EXPECT_EQ(text_of(field(NAV_ID_ONLY_1)), "7");
  EXPECT_EQ(text_of(field(NAV_ID_ONLY_N)), "125");
  EXPECT_EQ(text_of(field(NAV_ID_START)), "C37");
  EXPECT_EQ(text_of(field(NAV_ID_END)), "B99");
  EXPECT_EQ(dynamic_cast<wxRadioBox*>(nav->FindWindow(NAV_ID_ORDER))->GetSelection(), 2);
  EXPECT_EQ(dynamic_cast<wxRadioBox*>(nav->FindWindow(NAV_ID_RETRACE_ORDER))->GetSelection(), 3);
  EXPECT_EQ(dynamic_cast<wxRadioBox*>(nav->FindWindow(NAV_ID_RETRACE_MODE))->GetSelection(), 1);
  EXPECT_TRUE(box_at(280, 140)->GetValue());  // "Use Marks"
  for (const auto& b : option_boxes) EXPECT_EQ(box_at(b.x, b.y)->GetValue(), b.bit == 7 || b.bit == 20) << b.bit;
  EXPECT_TRUE(child_at<wxRadioButton>(nav, 25, 488)->GetValue());
  // Codes that name nothing show the unreadable entry.
  g_chaos_only_1 = 999;
  // -12 is no single digit from 1 to 9, so it shows the same entry as the word 999.
  g_chaos_only_n = -12;
  refresh_navigator_window();
  EXPECT_EQ(text_of(field(NAV_ID_ONLY_1)), "999");
  EXPECT_EQ(text_of(field(NAV_ID_ONLY_N)), "999");
}

// Text is rewritten only when the stored number had to be clamped: "1500ms" stores 1500 and keeps
// its tail, while "70000" becomes "60000".
TEST_F(NavigatorTest, TypedNumbersAreClampedAndWrittenBack) {
  const struct {
    int id;
    const char* typed;
    u32 stored;
    const char* shown;
  } cases[] = {
      {2014, "70000", 60000, "60000"}, {2015, "250", 200, "200"},   {2016, "123456", 99999, "99999"},
      {2017, "-5", 0, "0"},            {2018, "-5", 200, "200"},    {2019, "42", 42, "42"},
      {2015, "65636", 200, "200"},     {2014, "1500ms", 1500, "1500ms"},
  };
  // Maps a field's id to the word it stores; the default is 2019, the last id in the table.
  const auto stored = [](int id) -> u32 {
    switch (id) {
      case 2014: return g_chaos_search_ms;
      case 2015: return g_chaos_search_len;
      case 2016: return g_chaos_search_size;
      case 2017: return g_chaos_retrace_ms;
      case 2018: return g_chaos_retrace_len;
      default: return g_chaos_retrace_size;
    }
  };
  for (const auto& c : cases) {
    type(c.id, c.typed);
    EXPECT_EQ(stored(c.id), c.stored) << c.id << " " << c.typed;
    EXPECT_EQ(text_of(field(c.id)), c.shown) << c.id << " " << c.typed;
  }
}

// Three digits from 1 to 9 name a candidate: "999" stores 8*81 + 8*9 + 8 = 728. Two digits, a zero
// among three, or a minus sign store 999 instead, with the typed text left standing; "1500" is
// also replaced on screen.
TEST_F(NavigatorTest, TypedCandidateCodesAreValidated) {
  const struct {
    int id;
    const char* typed;
    i16 stored;
    const char* shown;
  } cases[] = {
      {NAV_ID_ONLY_1, "125", 13, "125"},  {NAV_ID_ONLY_N, "7", -7, "7"},      {NAV_ID_ONLY_1, "50", 999, "50"},
      {NAV_ID_ONLY_N, "1500", 999, "999"}, {NAV_ID_ONLY_1, "-5", 999, "-5"},  {NAV_ID_ONLY_N, "105", 999, "105"},
      {NAV_ID_ONLY_1, "120", 999, "120"},  {NAV_ID_ONLY_N, "999", 728, "999"},
      {NAV_ID_ONLY_1, "0", 0, "0"},
  };
  for (const auto& c : cases) {
    type(c.id, c.typed);
    EXPECT_EQ(c.id == NAV_ID_ONLY_1 ? g_chaos_only_1 : g_chaos_only_n, c.stored) << c.typed;
    EXPECT_EQ(text_of(field(c.id)), c.shown) << c.typed;
  }
  // Shown again from the words: a digit reads as typed; 0 is candidate 0.
  type(NAV_ID_ONLY_N, "7");
  refresh_navigator_window();
  EXPECT_EQ(text_of(field(NAV_ID_ONLY_N)), "7");
  // The last entry typed here was "0", stored as candidate 0, which is written "111" once the
  // field is filled from the word.
  EXPECT_EQ(text_of(field(NAV_ID_ONLY_1)), "111");
}

// Reading on leaving the field lets a name be typed in parts. A good name is rewritten in
// capitals; a bad one is replaced by the name of the set still stored.
TEST_F(NavigatorTest, SetNamesAreReadWhenTheFieldIsLeft) {
  leave_set_field(NAV_ID_START, "c37");
  EXPECT_EQ(g_chaos_start_set, 105);
  EXPECT_EQ(text_of(field(NAV_ID_START)), "C37");
  leave_set_field(NAV_ID_START, "x99");
  EXPECT_EQ(g_chaos_start_set, 105);
  EXPECT_EQ(text_of(field(NAV_ID_START)), "C37");
  leave_set_field(NAV_ID_END, "n99");
  EXPECT_EQ(g_chaos_end_set, 162 + 80);
  EXPECT_EQ(text_of(field(NAV_ID_END)), "N99");
}

// Each box owns its bit; any click rebuilds the whole word, so a bit only
// the engine set is cleared.
TEST_F(NavigatorTest, EveryClickRebuildsTheWholeOptionWord) {
  for (const auto& b : option_boxes) {
    // Starts each round with no listed box checked. Bit 28 survives the click because it is one of
    // the radio buttons' bits; 12, 25 and 31 have no control and disappear.
    g_chaos_opts = (1u << 28) | (1u << 12) | (1u << 25) | (1u << 31);
    refresh_navigator_window();
    click(box_at(b.x, b.y));
    EXPECT_EQ(g_chaos_opts, (1u << b.bit) | (1u << 28)) << b.bit;
  }
  wxRadioButton* average = child_at<wxRadioButton>(nav, 25, 506);
  average->SetValue(true);
  send_command(average, wxEVT_RADIOBUTTON, 1);
  // The mask covers bits 28 to 30: choosing this button must leave bit 30 as the only one set.
  EXPECT_EQ(g_chaos_opts & 0x70000000u, 1u << 30);
}

TEST_F(NavigatorTest, OrderBoxesAndUseMarks) {
  auto* order = dynamic_cast<wxRadioBox*>(nav->FindWindow(NAV_ID_ORDER));
  order->SetSelection(3);
  send_command(order, wxEVT_RADIOBOX, 3);
  EXPECT_EQ(g_chaos_order, 3);
  click(box_at(280, 140));
  // The box adds 4 to the chosen order without disturbing it, so 3 becomes 7.
  EXPECT_EQ(g_chaos_order, 3 + 4);
  auto* mode = dynamic_cast<wxRadioBox*>(nav->FindWindow(NAV_ID_RETRACE_MODE));
  mode->SetSelection(2);
  send_command(mode, wxEVT_RADIOBOX, 2);
  EXPECT_EQ(g_chaos_retrace_mode, 2);
  auto* retrace_order = dynamic_cast<wxRadioBox*>(nav->FindWindow(NAV_ID_RETRACE_ORDER));
  retrace_order->SetSelection(1);
  send_command(retrace_order, wxEVT_RADIOBOX, 1);
  EXPECT_EQ(g_chaos_retrace_order, 1);
}

// Idle, each run button stores its mode before the request; with a search
// running it only stops it.
TEST_F(NavigatorTest, RunButtonsStartWhenIdleAndStopARunningSearch) {
  const struct {
    int id;
    u32 mode;
  } buttons[] = {{NAV_ID_RETRACE, 2}, {NAV_ID_SCAN, 1}, {NAV_ID_TRACE_RETRACE, 3}, {NAV_ID_MARKS, 5}};
  for (const auto& b : buttons) {
    // Back to idle with no request or mode pending, so the values checked below come from this
    // button's press.
    g_stop_search.store(1);
    g_engine_cmd.store(0);
    g_nav_mode.store(0);
    press(b.id);
    EXPECT_EQ(g_nav_mode.load(), b.mode) << b.id;
    EXPECT_EQ(g_engine_cmd.load(), CMD_CHAOS_SEARCH) << b.id;
    g_stop_search.store(0);  // the search took the request
    g_engine_cmd.store(0);
    press(b.id);
    EXPECT_EQ(g_stop_search.load(), 1u) << b.id;
    EXPECT_EQ(g_engine_cmd.load(), 0u) << b.id;
    // The stopping press must leave the mode as it was, since the search it stops was started with
    // it.
    EXPECT_EQ(g_nav_mode.load(), b.mode) << b.id;
  }
}

// The same button has three effects: it requests a run when idle, answers a run that waits in
// NAV_PATHS_WAIT, and stops a search in progress.
TEST_F(NavigatorTest, SolveStartsAnswersOrStops) {
  press(NAV_ID_SOLVE);
  EXPECT_EQ(g_nav_mode.load(), NAV_PATHS);
  EXPECT_EQ(g_engine_cmd.load(), CMD_CHAOS_SEARCH);
  EXPECT_EQ(solve_label(), "Save");
  click(box_at(242, 255));  // any other control puts the label back
  EXPECT_EQ(solve_label(), "Solve");

  // Clearing the request first shows that the answer travels through the mode word alone, with no
  // second command sent.
  g_engine_cmd.store(0);
  g_nav_mode.store(NAV_PATHS_WAIT);
  press(NAV_ID_SOLVE);
  EXPECT_EQ(g_nav_mode.load(), NAV_PATHS_GO);
  EXPECT_EQ(g_engine_cmd.load(), 0u);
  EXPECT_EQ(solve_label(), "Solve");

  g_stop_search.store(0);
  press(NAV_ID_SOLVE);
  EXPECT_EQ(g_stop_search.load(), 1u);
  EXPECT_EQ(g_engine_cmd.load(), 0u);
}

namespace {

// Written on the engine thread and read by the test while it pumps events, hence atomic.
std::atomic<u32> g_fake_started_mode{0};
std::atomic<u32> g_fake_runs{0};
std::atomic<u32> g_fake_stops{0};

// A stand-in engine: takes the chaotic-search request, clears the stop flag
// as a search does and then holds the engine lock until the flag is set.
void fake_chaos_engine() {
  g_stop_search.store(1);
  while (!engine_quit_requested()) {
    if (g_engine_cmd.load() == CMD_CHAOS_SEARCH) {
      g_engine_cmd.store(0);
      g_fake_started_mode.store(g_nav_mode.load());
      g_stop_search.store(0);
      // Counted last: once the test sees the new count, the mode is recorded and the stop flag is
      // already 0, so its next press counts as a stop.
      g_fake_runs.fetch_add(1);
      while (g_stop_search.load() == 0 && !engine_quit_requested()) {
        // A plain sleep keeps the engine lock, which is what makes the navigator find the engine
        // busy.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      g_fake_stops.fetch_add(1);
      // A quit can end the wait with the flag still 0, so it is set back to idle here.
      g_stop_search.store(1);
    }
    // Gives up the lock between polls, so the window can reach the settings while no search runs.
    engine_sleep_unlocked(2);
  }
}

}  // namespace

TEST_F(NavigatorTest, ARunOnTheEngineThreadIsStoppedByTheNavigator) {
  g_fake_started_mode.store(0);
  g_fake_runs.store(0);
  g_fake_stops.store(0);
  // Started after the counters are cleared, or a run could be counted and then wiped.
  start_engine(fake_chaos_engine);
  press(NAV_ID_SCAN);
  ASSERT_TRUE(pump_until([] { return g_fake_runs.load() == 1; }));
  EXPECT_EQ(g_fake_started_mode.load(), NAV_SCAN);
  // While the search holds the engine, settings are refused, not raced.
  const u16 before = g_chaos_search_ms;
  type(2014, "1234");
  EXPECT_TRUE(pump_until([this] { return log_text().find("The engine is busy") != std::string::npos; }));
  press(NAV_ID_SCAN);
  ASSERT_TRUE(pump_until([] { return g_fake_stops.load() == 1; }));
  EXPECT_EQ(g_fake_runs.load(), 1u);  // the stop press started nothing
  // Checked once the run has ended, so it also shows that the refused entry was not stored later.
  EXPECT_EQ(g_chaos_search_ms, before);
  press(NAV_ID_TRACE_RETRACE);
  ASSERT_TRUE(pump_until([] { return g_fake_runs.load() == 2; }));
  EXPECT_EQ(g_fake_started_mode.load(), NAV_TRACE_RETRACE);
  press(NAV_ID_SOLVE);
  ASSERT_TRUE(pump_until([] { return g_fake_stops.load() == 2; }));
}

TEST_F(NavigatorTest, ExitClosesAndARefreshAfterwardsTouchesNothing) {
  press(NAV_ID_EXIT);
  EXPECT_EQ(g_navigator_open, 0u);
  // The open flag drops during the press, but the window pointer clears only as events are pumped,
  // so the test has to wait for it.
  ASSERT_TRUE(pump_until([] { return g_navigator_window == nullptr; }));
  // With no window left, both calls must return without reaching for its controls.
  refresh_navigator_window();
  show_navigator_settings();
  open_navigator_window(g_main_frame);
  ASSERT_NE(g_navigator_window, nullptr);
  EXPECT_EQ(g_navigator_open, 1u);
  g_navigator_window->Close(true);  // the close box
  ASSERT_TRUE(pump_until([] { return g_navigator_window == nullptr; }));
  EXPECT_EQ(g_navigator_open, 0u);
  open_navigator_window(g_main_frame);  // for the main window's close to take along
}

// The main window's close takes the navigator along before the engine goes.
TEST_F(NavigatorTest, TheMainWindowsCloseClosesIt) {
  // Called directly, with the main window still open, so the navigator's closing is seen apart
  // from the main window's own.
  close_tool_windows();
  EXPECT_EQ(g_navigator_open, 0u);
  ASSERT_TRUE(pump_until([] { return g_navigator_window == nullptr; }));
  close_tool_windows();  // none open: nothing to do
}
