// Real key presses and clicks (through the X server's test extension) reach
// the engine's input words.
#include "gui/main/globals.h"
#include "gui/main/grid_menu.h"
#include "gui/main/grid_panel.h"
#include "gui/main/keys.h"
#include "gui/main/layout.h"
#include "gui/main/main_frame.h"
#include "platform/words.h"
#include "tests/gui/gui_support.h"

#include <wx/timer.h>
#include <wx/uiaction.h>

#include <memory>

namespace {

class InputTest : public MainWindowTest {
 protected:
  void SetUp() override {
    lock_ = std::make_unique<x_input_lock>();
    MainWindowTest::SetUp();
    g_main_frame->Show(true);
    g_main_frame->Raise();
    ASSERT_TRUE(pump_until([] { return g_main_frame->IsShownOnScreen(); }));
    pump_for(100);
    // Raising takes the keyboard focus (there is no window manager).
    sim.MouseMove(g_grid_panel->ClientToScreen(wxPoint(400, 300)));
    pump_for(50);
    g_grid_panel->SetFocusIgnoringChildren();
    pump_for(50);
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    lock_.reset();
  }
  std::unique_ptr<x_input_lock> lock_;
  wxUIActionSimulator sim;
};

}  // namespace

TEST_F(InputTest, LeftArrowReachesTheEngineAs316) {
  g_key_mailbox.store(0);
  sim.Char(WXK_LEFT);
  EXPECT_TRUE(pump_until([] { return g_key_mailbox.load() == ENGINE_KEY_LEFT; }));
  g_key_mailbox.store(0);
  sim.Char(WXK_DOWN);
  EXPECT_TRUE(pump_until([] { return g_key_mailbox.load() == ENGINE_KEY_DOWN; }));
}

TEST_F(InputTest, ArrowsGoToAnOpenMenuNotTheGrid) {
  for (const u32 menu_open : {1u, 0u}) {
    g_menu_open.store(menu_open);  // as the frame's menu-open event leaves it
    g_key_mailbox.store(0);
    sim.Char(WXK_DOWN);
    if (menu_open) {
      pump_for(300);
      EXPECT_EQ(g_key_mailbox.load(), 0u);
    } else {
      EXPECT_TRUE(pump_until([] { return g_key_mailbox.load() == ENGINE_KEY_DOWN; }));
    }
  }
  g_menu_open.store(0);
}

TEST_F(InputTest, LettersDigitsAndFunctionKeys) {
  g_key_mailbox.store(0);
  sim.Char('s');
  EXPECT_TRUE(pump_until([] { return g_key_mailbox.load() == 'S'; }));
  sim.Char('7');
  EXPECT_TRUE(pump_until([] { return g_key_mailbox.load() == '7'; }));
  sim.Char(WXK_ESCAPE);
  EXPECT_TRUE(pump_until([] { return g_key_mailbox.load() == 27; }));
  sim.Char(WXK_F1);
  EXPECT_TRUE(pump_until([] { return g_key_mailbox.load() == 0; }));
}

TEST_F(InputTest, ALoneShiftTapLeavesNoModifier) {
  sim.KeyDown(WXK_SHIFT);
  EXPECT_TRUE(pump_until([] { return g_key_modifiers.load() == MOD_SHIFT; }));
  sim.KeyUp(WXK_SHIFT);
  EXPECT_TRUE(pump_until([] { return g_key_modifiers.load() == 0u; })) << g_key_modifiers.load();
}

TEST_F(InputTest, MouseWordsFollowThePointer) {
  const wxPoint at(420, 310);
  sim.MouseMove(g_grid_panel->ClientToScreen(at));
  EXPECT_TRUE(pump_until([&] { return word_i32(g_mouse_x) == at.x && word_i32(g_mouse_y) == at.y; }));
  // The right click opens the grid's menu, which waits for the user:
  // Escape closes it.
  wxTimer closer;
  closer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    if (grid_menu_showing()) sim.Char(WXK_ESCAPE);
  });
  closer.Start(100);
  sim.MouseDown(wxMOUSE_BTN_RIGHT);
  EXPECT_TRUE(pump_until([] { return g_mouse_buttons.load() == 2u; }));
  sim.MouseUp(wxMOUSE_BTN_RIGHT);
  EXPECT_TRUE(pump_until([] { return g_mouse_buttons.load() == 0u; }));
}
