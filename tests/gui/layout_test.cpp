// The frame's eight layouts: geometry words, the arranged window, the
// compact switch and the widening puzzle list.
#include "engine/view_state.h"
#include "gui/main/globals.h"
#include "gui/main/grid_panel.h"
#include "gui/main/layout.h"
#include "gui/main/main_frame.h"
#include "gui/main/menu_bar.h"
#include "gui/main/menu_state.h"
#include "model/settings.h"
#include "platform/engine_lock.h"
#include "platform/engine_thread.h"
#include "platform/window_services.h"
#include "platform/words.h"
#include "tests/gui/gui_support.h"

#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

namespace {

constexpr u16 LAYOUT_BITS = OPT_COMPACT | OPT_GRID_396 | OPT_GRID_432 | OPT_LEGEND;

void set_layout_bits(u16 bits) { g_options = static_cast<u16>((g_options & ~LAYOUT_BITS) | bits); }

// These tests map the frame: other tests' keys and clicks must not reach it.
class LayoutTest : public MainWindowTest {
 protected:
  void SetUp() override {
    lock_ = std::make_unique<x_input_lock>();
    MainWindowTest::SetUp();
    set_layout_bits(0);
    g_view_3d.store(0);
  }
  void TearDown() override {
    g_options = options_;
    g_view_3d.store(0);
    g_interface_level.store(2);
    g_frame_state = 0;
    g_combo_widened = 0;
    MainWindowTest::TearDown();
    lock_.reset();
  }
  u16 options_ = g_options;
  std::unique_ptr<x_input_lock> lock_;
};

}  // namespace

TEST(LayoutRules, IndexFromTheOptionBits) {
  const struct {
    u16 bits;
    int index;
  } cases[] = {{0, 0}, {OPT_GRID_432, 1}, {OPT_GRID_396, 2}, {OPT_GRID_396 | OPT_GRID_432, 3},
               {OPT_COMPACT, 4}, {OPT_COMPACT | OPT_GRID_396 | OPT_GRID_432, 7}};
  const u16 kept = g_options;
  for (const auto& c : cases) {
    set_layout_bits(c.bits);
    EXPECT_EQ(layout_index(), c.index) << c.bits;
  }
  g_options = kept;
}

TEST(LayoutRules, GridGeometryWords) {
  const u16 kept = g_options;
  const struct {
    u16 bits;
    u32 view3d;
    i32 unit, view_x, view_y, origin_x, marks_x, marks_y, caption_x, caption_y;
  } cases[] = {
      {0, 0, 14, 72, 112, 0, 920, 385, 289, 747},
      {OPT_GRID_432, 0, 12, 54, 94, 54, 866, 380, 330, 720},
      {OPT_GRID_396, 0, 11, 46, 86, 82, 838, 361, 350, 690},
      // The legend moves the small grids right.
      {OPT_GRID_396 | OPT_LEGEND, 0, 11, 66, 86, 102, 848, 361, 370, 690},
      {OPT_GRID_396 | OPT_GRID_432 | OPT_LEGEND, 0, 10, 58, 78, 130, 828, 350, 400, 660},
      {OPT_LEGEND, 0, 14, 72, 112, 0, 920, 385, 289, 747},
      // Compact and turned: 14 becomes 12, 12 becomes 11.
      {OPT_COMPACT, 1, 12, 70, 85, 70, 855, 280, 349, 735},
      {OPT_COMPACT | OPT_GRID_432, 1, 11, 34, 86, 70, 855, 442, 349, 696},
      {OPT_COMPACT | OPT_GRID_396, 1, 11, 34, 112, 70, 855, 356, 349, 680},
  };
  for (const auto& c : cases) {
    set_layout_bits(c.bits);
    g_view_3d.store(c.view3d);
    set_grid_geometry();
    EXPECT_EQ(word_i32(g_grid_unit), c.unit) << c.bits;
    EXPECT_EQ(word_i32(g_view_x), c.view_x) << c.bits;
    EXPECT_EQ(word_i32(g_view_y), c.view_y) << c.bits;
    EXPECT_EQ(word_i32(g_mouse_origin_x), c.origin_x) << c.bits;
    EXPECT_EQ(word_i32(g_marks_x), c.marks_x) << c.bits;
    EXPECT_EQ(word_i32(g_marks_y), c.marks_y) << c.bits;
    EXPECT_EQ(word_i32(g_caption_x), c.caption_x) << c.bits;
    EXPECT_EQ(word_i32(g_caption_y), c.caption_y) << c.bits;
  }
  g_view_3d.store(0);
  g_options = kept;
}

TEST(LayoutRules, PuzzleListGeometry) {
  const u16 kept = g_options;
  const struct {
    u16 bits;
    i32 x, width, widen, gap;
  } cases[] = {{0, 413, 345, 0, 357},
               {OPT_GRID_432, 413, 237, 108, 249},
               {OPT_GRID_396 | OPT_GRID_432, 413, 125, 220, 137},
               {OPT_COMPACT, 413, 50, 295, 57}};
  for (const auto& c : cases) {
    set_layout_bits(c.bits);
    combo_geometry();
    EXPECT_EQ(g_combo_x, c.x);
    EXPECT_EQ(g_combo_width, c.width);
    EXPECT_EQ(g_combo_widen, c.widen);
    EXPECT_EQ(g_combo_gap, c.gap);
  }
  g_options = kept;
}

TEST_F(LayoutTest, NormalLayoutShowsTheWindowAndItsControls) {
  EXPECT_EQ(g_frame_state, 0u);
  gui_relayout_frame(1);
  EXPECT_TRUE(g_main_frame->IsShown());
  EXPECT_EQ(g_frame_state, u32(FRAME_SHOWN));
  EXPECT_EQ(g_cell_size, 14) << "the engine's pixel sizes follow the grid unit";
  const int strip = top_strip_height();
  EXPECT_GE(strip, 28);
  EXPECT_EQ(g_grid_panel->GetRect(), wxRect(0, strip, 919, 668));
  EXPECT_EQ(g_main_frame->GetClientSize(), wxSize(920, strip + 668));
  EXPECT_EQ(g_puzzle_list->GetPosition().x, 413);
  EXPECT_EQ(g_puzzle_list->GetSize().x, 345);
  EXPECT_LE(g_puzzle_list->GetRect().GetBottom(), strip) << "the list fits above the grid panel";
  EXPECT_EQ(g_status_bar->GetFieldsCount(), 3);
  EXPECT_EQ(g_status_bar->GetStatusWidth(0), 90);
  EXPECT_EQ(g_status_fields, 3u);
  EXPECT_TRUE(g_logic_slider->IsShown());
  EXPECT_TRUE(g_status_name_labels[4]->IsShown());
  EXPECT_TRUE(g_grid_panel->log_control()->IsShown());
  // 768 - 430 high, less what would run past the panel's bottom edge.
  const wxRect log = g_grid_panel->log_control()->GetRect();
  EXPECT_EQ(log.height, std::min(768 - 430, 668 - log.y - 2));
  EXPECT_LE(log.GetBottom(), g_grid_panel->GetClientSize().y) << "the status bar does not cut the log";
  EXPECT_EQ(g_menu_bar->GetMenuLabel(1), "Copy/Paste");
  EXPECT_TRUE(menu_is_enabled(169));
}

TEST_F(LayoutTest, CompactLayoutHidesTheTablesAndShortensTheTitles) {
  set_layout_bits(OPT_COMPACT | OPT_GRID_432);
  gui_relayout_frame(1);
  const int strip = top_strip_height();
  EXPECT_EQ(g_grid_panel->GetRect(), wxRect(0, strip, 614, 492));
  EXPECT_EQ(g_main_frame->GetClientSize(), wxSize(615, strip + 492));
  EXPECT_EQ(g_puzzle_list->GetSize().x, 50);
  EXPECT_EQ(g_status_bar->GetFieldsCount(), 2);
  EXPECT_EQ(g_status_bar->GetStatusWidth(0), 30);
  EXPECT_EQ(g_status_fields, 2u);
  EXPECT_FALSE(g_logic_slider->IsShown());
  EXPECT_FALSE(g_slider_caption->IsShown());
  EXPECT_FALSE(g_status_value_labels[0]->IsShown());
  EXPECT_FALSE(g_grid_panel->log_control()->IsShown());
  EXPECT_EQ(g_menu_bar->GetMenuLabel(1), "Copy");
  EXPECT_EQ(g_menu_bar->GetMenuLabel(7), "Exec");
  EXPECT_FALSE(menu_is_enabled(169));
  EXPECT_FALSE(menu_is_enabled(170));
}

TEST_F(LayoutTest, CompactSwitchTwiceReturnsAndTheSimpleInterfaceStaysCompact) {
  gui_relayout_frame(1);
  toggle_compact_layout();
  EXPECT_EQ(layout_index(), 4);
  EXPECT_EQ(g_main_frame->GetClientSize().x, 615);
  toggle_compact_layout();
  EXPECT_EQ(layout_index(), 0);
  EXPECT_EQ(g_main_frame->GetClientSize().x, 920);
  g_interface_level.store(0);
  toggle_compact_layout();
  toggle_compact_layout();
  EXPECT_EQ(layout_index(), 4);
}

TEST_F(LayoutTest, F11SwitchesTheCompactLayout) {
  gui_relayout_frame(1);
  wxKeyEvent key(wxEVT_CHAR_HOOK);
  key.m_keyCode = WXK_F11;
  g_main_frame->OnKeyDown(key);
  EXPECT_EQ(layout_index(), 4);
  g_main_frame->OnKeyDown(key);
  EXPECT_EQ(layout_index(), 0);
}

// F11 while a long job (a make) holds the engine changes neither the option
// word nor the layout, and says so; once the engine is free it switches.
TEST_F(LayoutTest, F11WhileTheEngineIsBusyChangesNothing) {
  gui_relayout_frame(1);
  std::atomic<int> held{0}, release{0};
  std::thread job([&] {
    engine_lock();
    held.store(1);
    while (!release.load()) std::this_thread::yield();
    engine_unlock();
  });
  ASSERT_TRUE(pump_until([&] { return held.load() == 1; }));
  const u16 before = g_options;
  wxKeyEvent key(wxEVT_CHAR_HOOK);
  key.m_keyCode = WXK_F11;
  g_main_frame->OnKeyDown(key);
  release.store(1);
  job.join();
  EXPECT_EQ(g_options, before);
  EXPECT_EQ(layout_index(), 0);
  EXPECT_NE(log_text().find("layout not changed"), std::string::npos);
  g_main_frame->OnKeyDown(key);
  EXPECT_EQ(layout_index(), 4);
}

TEST_F(LayoutTest, ClickIntoTheListWidensItUntilTheNextGridMouseEvent) {
  set_layout_bits(OPT_GRID_432);
  gui_relayout_frame(1);
  g_puzzle_list->Append("1   A");
  g_puzzle_list->SetSelection(0);
  wxMouseEvent press(wxEVT_LEFT_DOWN);
  g_puzzle_list->GetEventHandler()->ProcessEvent(press);
  EXPECT_EQ(g_combo_widened, 1u);
  EXPECT_EQ(g_puzzle_list->GetPosition().x, 305);
  EXPECT_EQ(g_puzzle_list->GetSize().x, 345);
  EXPECT_EQ(g_puzzle_list->GetSelection(), 0);

  wxMouseEvent motion(wxEVT_MOTION);
  motion.SetEventObject(g_grid_panel);
  g_grid_panel->GetEventHandler()->ProcessEvent(motion);
  EXPECT_EQ(g_combo_widened, 0u);
  EXPECT_EQ(g_puzzle_list->GetPosition().x, 413);
  EXPECT_EQ(g_puzzle_list->GetSize().x, 237);
  EXPECT_EQ(g_puzzle_list->GetSelection(), 0);
}

TEST_F(LayoutTest, ListOfTheWidestLayoutDoesNotWiden) {
  gui_relayout_frame(1);
  wxMouseEvent press(wxEVT_LEFT_DOWN);
  g_puzzle_list->GetEventHandler()->ProcessEvent(press);
  EXPECT_EQ(g_combo_widened, 0u);
  EXPECT_EQ(g_puzzle_list->GetPosition().x, 413);
}

TEST_F(LayoutTest, StatusBarWhileAMenuIsOpen) {
  gui_relayout_frame(1);
  std::snprintf(g_status_texts[0], STATUS_BAR_TEXT_SIZE, "first");
  std::snprintf(g_status_texts[2], STATUS_BAR_TEXT_SIZE, "third");
  wxMenuEvent open(wxEVT_MENU_OPEN);
  g_main_frame->ProcessWindowEvent(open);
  EXPECT_EQ(g_status_bar->GetFieldsCount(), 1);
  EXPECT_EQ(g_menu_open.load(), 1u);
  gui_status_bar_changed();
  EXPECT_EQ(g_status_bar->GetStatusText(0), "") << "menu help owns the bar";
  wxMenuEvent close(wxEVT_MENU_CLOSE);
  g_main_frame->ProcessWindowEvent(close);
  EXPECT_EQ(g_menu_open.load(), 0u);
  EXPECT_EQ(g_status_bar->GetFieldsCount(), 3);
  EXPECT_EQ(g_status_bar->GetStatusText(0), "first");
  EXPECT_EQ(g_status_bar->GetStatusText(2), "third");
  g_status_texts[0][0] = g_status_texts[2][0] = '\0';
}

TEST_F(LayoutTest, SizeEventsBeforeTheFirstShowAreTheLibrarys) {
  g_frame_state = 0;
  wxSizeEvent size(wxSize(920, 768));
  g_main_frame->OnSize(size);
  EXPECT_TRUE(size.GetSkipped());
  gui_relayout_frame(1);
  wxSizeEvent later(wxSize(920, 768));
  g_main_frame->OnSize(later);
  EXPECT_FALSE(later.GetSkipped());
  // After the window came back from being iconized the layout runs again.
  g_frame_state |= FRAME_ICONIZED;
  g_main_frame->SetClientSize(300, 300);
  wxSizeEvent restored(wxSize(300, 300));
  g_main_frame->ProcessWindowEvent(restored);
  EXPECT_EQ(g_frame_state & FRAME_ICONIZED, 0u);
  EXPECT_EQ(g_main_frame->GetClientSize().x, 920);
}

namespace {
std::atomic<int> g_layout_step{0};

void body_first_show() {
  relayout_frame(1);
  g_layout_step.store(1);
  while (!engine_quit_requested()) engine_sleep_unlocked(5);
}
}  // namespace

TEST_F(LayoutTest, EngineStartSetsTheGeometryAtOnceAndShowsTheFrameLater) {
  g_cell_size = 4;
  g_layout_step.store(0);
  start_engine(body_first_show);
  ASSERT_TRUE(wait_without_events([] { return g_layout_step.load() != 0; }));
  {
    engine_lock_scope lock(2000);
    ASSERT_TRUE(lock.locked);
    EXPECT_EQ(g_cell_size, 14) << "the engine's sizes are set on its own thread";
  }
  EXPECT_EQ(word_i32(g_grid_unit), 14);
  ASSERT_TRUE(pump_until([] { return g_main_frame->IsShown(); }));
  EXPECT_EQ(g_frame_state & FRAME_SHOWN, u32(FRAME_SHOWN));
}

TEST_F(LayoutTest, KeysReachTheGridInTheCompactLayout) {
  // The compact layout hides the controls that could hold the focus.
  set_layout_bits(OPT_COMPACT);
  gui_relayout_frame(1);
  g_main_frame->Raise();
  ASSERT_TRUE(pump_until([] { return g_main_frame->IsShownOnScreen(); }));
  wxUIActionSimulator sim;
  sim.MouseMove(g_grid_panel->ClientToScreen(wxPoint(300, 300)));
  pump_for(100);
  g_key_mailbox.store(0);
  sim.Char('s');
  EXPECT_TRUE(pump_until([] { return g_key_mailbox.load() == 'S'; }));
  // And after the switch back and forth.
  toggle_compact_layout();
  toggle_compact_layout();
  pump_for(100);
  g_key_mailbox.store(0);
  sim.Char('7');
  EXPECT_TRUE(pump_until([] { return g_key_mailbox.load() == '7'; }));
}
