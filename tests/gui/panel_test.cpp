// The frame's fixed children and the grid panel's own handlers.
#include "gui/main/globals.h"
#include "gui/main/grid_panel.h"
#include "gui/main/main_frame.h"
#include "platform/words.h"
#include "tests/gui/gui_support.h"

#include <wx/combobox.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

namespace {
using PanelTest = MainWindowTest;

// Checks the frame's children by reading their positions, labels and colours, and the grid panel's
// handlers by calling them or sending them mouse events, then reading the shared words they write.
// The words are global and outlive a test, so a test clears a redraw or engine request before the
// step it watches. Signed and float values are kept in such words and are read through word_i32
// and word_float.
void send_mouse(wxEventType type, int x, int y) {
  wxMouseEvent e(type);
  e.SetEventObject(g_grid_panel);
  e.m_x = x;
  e.m_y = y;
  g_grid_panel->GetEventHandler()->ProcessEvent(e);
}
}  // namespace

TEST_F(PanelTest, FrameHasItsStatusBarPanelAndPuzzleList) {
  ASSERT_NE(g_status_bar, nullptr);
  EXPECT_EQ(g_status_bar->GetFieldsCount(), 3);
  EXPECT_EQ(g_status_bar->GetStatusWidth(0), 90);
  EXPECT_EQ(g_status_bar->GetStatusWidth(1), 120);
  // A negative width makes the field variable in wxWidgets: it takes the space the two fixed ones
  // leave.
  EXPECT_EQ(g_status_bar->GetStatusWidth(2), -1);
  EXPECT_EQ(g_status_fields, 3u);
  EXPECT_EQ(g_grid_panel->GetPosition(), wxPoint(0, 28));
  EXPECT_EQ(g_grid_panel->GetSize(), wxSize(919, 668));
  ASSERT_NE(g_puzzle_list, nullptr);
  EXPECT_EQ(g_puzzle_list->GetId(), PUZZLE_LIST_ID);
  EXPECT_FALSE(g_main_frame->IsShown()) << "the engine shows the frame, not the start-up";
  // Masked, so that other style bits may be set as long as none of MAIN_FRAME_STYLE is missing.
  EXPECT_EQ(g_main_frame->GetWindowStyleFlag() & MAIN_FRAME_STYLE, MAIN_FRAME_STYLE);
}

TEST_F(PanelTest, StatusTableRows) {
  // The first row stands apart, and from the third one on, the rows are 17 pixels apart: 149, 166,
  // 183 and so on to 285.
  const int rows_y[STATUS_TABLE_ROWS] = {45, 122, 149, 166, 183, 200, 217, 234, 251, 268, 285};
  for (int i = 0; i < STATUS_TABLE_ROWS; ++i) {
    EXPECT_EQ(g_status_name_labels[i]->GetPosition(), wxPoint(10, rows_y[i])) << i;
    EXPECT_EQ(g_status_value_labels[i]->GetPosition(), wxPoint(95, rows_y[i])) << i;
    EXPECT_EQ(g_status_value_labels[i]->GetLabel(), "0");
  }
  EXPECT_EQ(g_status_value_labels[0]->GetForegroundColour(), wxColour(0x00, 0x55, 0xBB));
  EXPECT_EQ(g_status_value_labels[5]->GetForegroundColour(), wxColour(0xC0, 0x40, 0x00));
  EXPECT_EQ(g_status_value_labels[2]->GetForegroundColour(), *wxBLACK);
  EXPECT_FALSE(g_logic_slider->IsShown());
}

TEST_F(PanelTest, SliderSetsVisibilityOrHighlightIntensity) {
  // The event carries no position; the handler takes 37 from the slider itself, which makes 0.37.
  wxScrollEvent e(wxEVT_SCROLL_CHANGED, SLIDER_ID);
  g_logic_slider->SetValue(37);
  g_key_modifiers.store(0);
  g_nav_mode.store(0);
  g_redraw.store(0);
  g_grid_panel->OnSlider(e);
  EXPECT_FLOAT_EQ(word_float(g_logic_visibility), 0.37f);
  EXPECT_EQ(g_redraw.load(), 1u);
  g_nav_mode.store(1);
  g_grid_panel->OnSlider(e);
  EXPECT_FLOAT_EQ(word_float(g_nav_visibility), 0.37f);
  g_nav_mode.store(0);
  // With a modifier held, the same position goes to the highlight intensity, as the whole number
  // 167 and not as a fraction.
  g_key_modifiers.store(1);
  g_grid_panel->OnSlider(e);
  EXPECT_EQ(g_highlight_intensity.load(), 167u);
  g_key_modifiers.store(0);
}

TEST_F(PanelTest, EnteringAsksForAFrameLeavingChangesNothing) {
  // Differs from the 300, 300 of the events, so that a handler storing the position on leaving
  // would show.
  set_word_i32(g_mouse_x, 5);
  set_word_i32(g_mouse_y, 6);
  g_redraw.store(0);
  send_mouse(wxEVT_LEAVE_WINDOW, 300, 300);
  EXPECT_EQ(g_redraw.load(), 0u);
  EXPECT_EQ(word_i32(g_mouse_x), 5);
  EXPECT_EQ(word_i32(g_mouse_y), 6);
  send_mouse(wxEVT_ENTER_WINDOW, 300, 300);
  EXPECT_EQ(g_redraw.load(), 1u);
}

TEST_F(PanelTest, MotionStoresThePositionOnly) {
  g_engine_cmd.store(0);
  send_mouse(wxEVT_MOTION, 321, 123);
  EXPECT_EQ(word_i32(g_mouse_x), 321);
  EXPECT_EQ(word_i32(g_mouse_y), 123);
  // Moving with no button down must not look like a press, nor give the engine a command.
  EXPECT_EQ(g_mouse_buttons.load(), 0u);
  EXPECT_EQ(g_engine_cmd.load(), 0u);
}
