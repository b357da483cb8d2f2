// Help -> Context Help in the running program: a Help menu item chosen
// while the program waits for the click on a control ends the wait and does
// its work.
#include "gui/main/globals.h"
#include "gui/main/help.h"
#include "gui/main/main_frame.h"
#include "gui/main/menu_bar.h"
#include "model/puzzle_file.h"
#include "tests/gui/running_program.h"

#include <wx/evtloop.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/timer.h>

#include <cstdio>
#include <cstring>

namespace {

class ContextHelpTest : public RunningProgramTest {
 protected:
  void SetUp() override {
    RunningProgramTest::SetUp();
    std::memcpy(home_dir_, g_home_dir, sizeof home_dir_);
    std::snprintf(g_home_dir, sizeof g_home_dir, "%s", KEMRA_HOME_DIR);  // where the build writes the book
  }
  void TearDown() override {
    release_help();
    std::memcpy(g_home_dir, home_dir_, sizeof home_dir_);
    RunningProgramTest::TearDown();
  }
  char home_dir_[sizeof g_home_dir] = {};
};

}  // namespace

TEST_F(ContextHelpTest, GettingStartedChosenDuringContextHelpOpensTheBook) {
  wxMenu* help_menu = nullptr;
  ASSERT_NE(g_menu_bar->FindItem(5, &help_menu), nullptr);
  ASSERT_EQ(help_controller(), nullptr);
  int ticks = 0;
  wxTimer chooser;
  chooser.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (++ticks == 1) {
      help_menu->SendEvent(5);  // "Getting Started", as GTK sends a chosen item
    } else if (ticks == 5) {
      // Still waiting for a click: a key ends the wait, as a user's would.
      wxKeyEvent key(wxEVT_KEY_DOWN);
      key.m_keyCode = WXK_ESCAPE;
      key.SetEventObject(g_main_frame);
      g_main_frame->ProcessWindowEvent(key);
    }
  });
  wait_engine_idle();
  // The wait for the click runs its own loop, which takes events only while
  // a main loop is running, as it is in the program.
  wxEventLoop loop;
  wxEventLoopActivator active(&loop);
  chooser.Start(100);
  send_command(3);  // "Context Help": returns when the wait is over
  chooser.Stop();
  EXPECT_EQ(ticks, 1) << "the command did not end the wait";
  wxHtmlHelpController* help = help_controller();
  ASSERT_NE(help, nullptr) << "Getting Started opened nothing";
  ASSERT_NE(help->GetHelpWindow(), nullptr) << log_text();
  EXPECT_TRUE(help->GetHelpWindow()->GetHtmlWindow()->GetOpenedPage().EndsWith("contents.htm#gettingstart"));
}
