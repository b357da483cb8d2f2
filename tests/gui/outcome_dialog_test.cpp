// The outcome dialog run modally as its openers run it: its texts by kind,
// its buttons' results, and every way of closing it answering the third
// button.
#include "gui/main/globals.h"
#include "gui/main/main_frame.h"
#include "gui/main/tool_windows.h"
#include "gui/tools/outcome_dialog.h"
#include "model/grid.h"
#include "tests/gui/gui_support.h"

#include <wx/button.h>
#include <wx/modalhook.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// What the dialog showed when it came up.
struct seen_dialog {
  std::string title, message;
  std::vector<std::string> labels;
  std::vector<bool> enabled;
  std::vector<wxPoint> positions;
};

// Lets the dialog run its own modal loop, looks at it, then does to it what
// a user would; a dialog still up a second later is ended with 99 and the
// test fails.
class outcome_driver : public wxModalDialogHook {
 public:
  explicit outcome_driver(std::function<void(wxDialog*)> act) : m_act(std::move(act)) { Register(); }
  ~outcome_driver() override { Unregister(); }
  seen_dialog seen;
  bool timed_out = false;

 protected:
  int Enter(wxDialog* dialog) override {
    if (!dynamic_cast<D_POP8*>(dialog)) return wxID_CANCEL;
    seen.title = dialog->GetTitle().utf8_string();
    for (const int id : {OUTCOME_ID_1, OUTCOME_ID_2, OUTCOME_ID_3}) {
      auto* b = dynamic_cast<wxButton*>(dialog->FindWindow(id));
      if (!b) continue;
      seen.labels.push_back(b->GetLabel().utf8_string());
      seen.enabled.push_back(b->IsEnabled());
      seen.positions.push_back(b->GetPosition());
    }
    for (wxWindow* c : dialog->GetChildren()) {
      if (auto* t = dynamic_cast<wxStaticText*>(c)) seen.message = t->GetLabel().utf8_string();
    }
    dialog->CallAfter([this, dialog] { m_act(dialog); });
    m_timer.Bind(wxEVT_TIMER, [this, dialog](wxTimerEvent&) {
      if (dialog->IsModal()) {
        timed_out = true;
        dialog->EndModal(99);
      }
    });
    m_timer.StartOnce(1000);
    return wxID_NONE;
  }
  void Exit(wxDialog*) override { m_timer.Stop(); }

 private:
  std::function<void(wxDialog*)> m_act;
  wxTimer m_timer;
};

std::function<void(wxDialog*)> press(int id) {
  return [id](wxDialog* d) {
    wxWindow* b = d->FindWindow(id);
    if (!b || !b->IsEnabled()) return;  // a user cannot press it either
    wxCommandEvent e(wxEVT_BUTTON, id);
    e.SetEventObject(b);
    b->ProcessWindowEvent(e);
  };
}

class OutcomeDialogTest : public MainWindowTest {
 protected:
  void TearDown() override {
    g_solution_known = kept_known_;
    MainWindowTest::TearDown();
  }
  u32 kept_known_ = g_solution_known;
};

}  // namespace

TEST_F(OutcomeDialogTest, EachKindShowsItsTextsAndEachButtonItsResult) {
  const struct {
    int kind;
    const char* title;
    const char* message;
    const char* labels[3];
  } kinds[] = {
      {1, "KEMRA Game .... ", "You have won the game! .. ", {"New Game", "Replay Game", "Do Nothing"}},
      {2, "KEMRA Game .... ", "The game has failed .. ", {"New Game", "Replay Game", "Undo Move"}},
      {3, "Monte Carlo", "End Monte Carlo  .. ", {"Return", "Solve Again", "Save Solution"}},
      {4, "", "Return to Edit Buffer .. ", {"Return Logic", "Return Only", "Don't Return"}},
      {0, "", "The end of time .. ", {"No where", "No way", "No Time"}},
      {7, "", "The end of time .. ", {"No where", "No way", "No Time"}},
  };
  g_solution_known = 1;
  for (const auto& k : kinds) {
    for (int button = 1; button <= 3; ++button) {
      outcome_driver driver(press(OUTCOME_ID_1 + button - 1));
      EXPECT_EQ(run_outcome_dialog(k.kind), button) << k.kind;
      EXPECT_FALSE(driver.timed_out);
      EXPECT_EQ(driver.seen.title, k.title) << k.kind;
      EXPECT_EQ(driver.seen.message, k.message) << k.kind;
      ASSERT_EQ(driver.seen.labels.size(), 3u) << k.kind;
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(driver.seen.labels[i], k.labels[i]) << k.kind;
        EXPECT_TRUE(driver.seen.enabled[i]) << k.kind;
        EXPECT_EQ(driver.seen.positions[i], wxPoint(25 + 100 * i, 35)) << k.kind;
      }
    }
  }
}

// Without a known solution the first button is off; the others still end
// the dialog.
TEST_F(OutcomeDialogTest, NoKnownSolutionDisablesTheFirstButton) {
  g_solution_known = 0;
  for (int button = 2; button <= 3; ++button) {
    outcome_driver driver(press(OUTCOME_ID_1 + button - 1));
    EXPECT_EQ(run_outcome_dialog(3), button);
    ASSERT_EQ(driver.seen.enabled.size(), 3u);
    EXPECT_FALSE(driver.seen.enabled[0]);
    EXPECT_TRUE(driver.seen.enabled[1]);
  }
}

// The library's own ways out answer wxID_CANCEL, outside 1..3: each is the
// third button instead.
TEST_F(OutcomeDialogTest, CloseBoxEscapeAndCancelAnswerTheThirdButton) {
  const std::function<void(wxDialog*)> ways[] = {
      [](wxDialog* d) { d->Close(); },
      [](wxDialog* d) {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = WXK_ESCAPE;
        key.SetEventObject(d);
        d->ProcessWindowEvent(key);
      },
      [](wxDialog* d) { d->EndModal(wxID_CANCEL); },
  };
  g_solution_known = 1;
  for (const auto& way : ways) {
    for (const int kind : {1, 4}) {
      outcome_driver driver(way);
      EXPECT_EQ(run_outcome_dialog(kind), OUTCOME_LEAVE) << kind;
      EXPECT_FALSE(driver.timed_out) << kind;
    }
  }
  for (const int r : {int(wxID_CANCEL), int(wxID_OK), 0, -1, 4}) EXPECT_EQ(outcome_result(r), OUTCOME_LEAVE) << r;
}

TEST_F(OutcomeDialogTest, TheParentedOpenerStoresItsAnswer) {
  g_solution_known = 1;
  g_outcome_kind = 2;
  g_msg_answer.store(0);
  outcome_driver driver(press(OUTCOME_ID_2));
  run_outcome_dialog_on(g_main_frame);
  EXPECT_EQ(g_msg_answer.load(), 2u);
  EXPECT_EQ(driver.seen.message, "The game has failed .. ");
}
