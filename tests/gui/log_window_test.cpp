// The log window's colours and replace rule, on the grid panel's control.
#include "gui/main/grid_panel.h"
#include "gui/main/globals.h"
#include "gui/main/log_window.h"
#include "platform/window_services.h"
#include "tests/gui/gui_support.h"

#include <wx/textctrl.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using LogWindowTest = MainWindowTest;

wxTextCtrl* fresh_log() {
  wxTextCtrl* log = g_grid_panel->log_control();
  log->Clear();
  log_window_attach(log);
  return log;
}

wxColour colour_at(wxTextCtrl* log, long pos) {
  wxTextAttr attr;
  EXPECT_TRUE(log->GetStyle(pos, attr));
  return attr.GetTextColour();
}

}  // namespace

TEST_F(LogWindowTest, ReplaceRules) {
  struct step {
    const char* text;
    u32 style;
  };
  struct {
    std::vector<step> steps;
    const char* want;
  } cases[] = {
      {{{"A\n", 0}, {"B\n", 0}}, "A\nB\n"},
      {{{"part ", 0}, {"line\n", 0}}, "part line\n"},
      // A replaceable run writes over the plain message that began it.
      {{{"A\n", 0}, {"r1\n", 0x1001}}, "r1\n"},
      {{{"A\n", 0}, {"B\n", 0}, {"r1\n", 0x1001}, {"r2\n", 0x1001}}, "A\nr2\n"},
      {{{"A\n", 0}, {"r1\n", 0x1001}, {"r2\n", 0x1001}, {"B\n", 0}}, "B\n"},
      // A counter written plain first, then replaceable: its first line goes too.
      {{{"count 1\n", 1}, {"count 2\n", 0x1001}, {"count 3\n", 0x1001}, {"done\n", 4}, {"next\n", 0}},
       "done\nnext\n"},
      {{{"head\n", 0}, {"count 1\n", 1}, {"count 2\n", 0x1001}, {"done\n", 4}}, "head\ndone\n"},
      {{{"r1\n", 0x1000}, {"r2\n", 0x1000}, {"B\n", 0}, {"C\n", 0}}, "B\nC\n"},
      {{{"A\n", 0}, {"r1\n", 0x1000}, {"B\n", 0}, {"r2\n", 0x1000}, {"C\n", 0}}, "C\n"},
  };
  for (const auto& c : cases) {
    wxTextCtrl* log = fresh_log();
    for (const step& s : c.steps) log_msg(s.text, s.style);
    EXPECT_EQ(std::string(log->GetValue().utf8_str().data()), c.want);
  }
}

TEST_F(LogWindowTest, LowFourBitsChooseTheColour) {
  wxTextCtrl* log = fresh_log();
  log_msg("red\n", 19);
  log_msg("blue\n", 1);
  log_msg("white\n", 15);
  log_msg("brown\n", 4);
  EXPECT_EQ(colour_at(log, 1), wxColour(255, 0, 0));
  EXPECT_EQ(colour_at(log, 5), wxColour(0, 0, 255));
  EXPECT_EQ(colour_at(log, 10), wxColour(255, 255, 255));
  EXPECT_EQ(colour_at(log, 17), wxColour(100, 50, 30));
  EXPECT_EQ(std::string(log->GetValue().utf8_str().data()), "red\nblue\nwhite\nbrown\n");
}

TEST_F(LogWindowTest, TextThatIsNotUtf8IsKept) {
  wxTextCtrl* log = fresh_log();
  log_msg("caf\xe9\n", 0);
  EXPECT_EQ(log->GetValue(), wxString::FromUTF8("caf\xc3\xa9\n"));
}

TEST_F(LogWindowTest, WithoutTheWindowLinesGoToStderr) {
  log_window_detach();
  testing::internal::CaptureStderr();
  log_msg("to stderr\n", 0);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("to stderr\n"), std::string::npos);
  log_window_attach(g_grid_panel->log_control());
}
