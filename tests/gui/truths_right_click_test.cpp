// A right click on a candidate in Truths mode, its menu left with Escape,
// changes nothing: closing and Exit do not ask to abandon changes, and
// Undo stays greyed.
#include "gui/main/globals.h"
#include "gui/main/grid_menu.h"
#include "gui/main/grid_panel.h"
#include "gui/main/main_frame.h"
#include "gui/main/menu_state.h"
#include "model/cursor.h"
#include "model/grid.h"
#include "model/path_words.h"
#include "model/undo.h"
#include "platform/words.h"
#include "tests/gui/running_program.h"

#include <wx/timer.h>

namespace {

constexpr int TRUTHS_BUTTON = 64;  // the bar's "T"
constexpr int UNDO_ITEM = 241;     // "Undo Last Change"

// A present candidate of an open cell, as (cell, digit).
bool first_open_candidate(int* cell, int* digit) {
  for (int c = 0; c < NCELLS; ++c) {
    bool placed = false;
    for (int d = 0; d < 9; ++d) placed = placed || g_grid[c * 9 + d] == GB_PLACED;
    if (placed) continue;
    for (int d = 0; d < 9; ++d)
      if (g_grid[c * 9 + d] & GB_PRESENT) {
        *cell = c;
        *digit = d;
        return true;
      }
  }
  return false;
}

// The middle of the candidate's place in its cell, on the grid panel.
wxPoint candidate_point(int cell, int digit) {
  const int unit = word_i32(g_grid_unit), n = 36 * unit, side = 4 * unit;
  const int left = n / 2 - word_i32(g_view_x) + word_i32(g_blit_x) - 60;
  const int top = n / 2 - word_i32(g_view_y) + word_i32(g_blit_y) - 60;
  return wxPoint(left + (cell % 9) * side + (2 * (digit % 3) + 1) * side / 6,
                 top + (cell / 9) * side + (2 * (digit / 3) + 1) * side / 6);
}

class TruthsRightClickTest : public RunningProgramTest {
 protected:
  // What the close box and Exit decide by, and the Undo item they go with.
  void expect_nothing_to_abandon(const char* when) {
    SCOPED_TRACE(when);
    wait_engine_idle();
    pump_for(50);  // the Undo item follows the engine's word asynchronously
    EXPECT_FALSE(edits_unsaved_for_close());
    EXPECT_FALSE(edits_unsaved_for_exit());
    EXPECT_FALSE(menu_is_enabled(UNDO_ITEM));
    EXPECT_EQ(g_undo_enabled, 0u);
  }
};

}  // namespace

TEST_F(TruthsRightClickTest, RightClickOnACandidateThenEscapeIsNoEdit) {
  expect_nothing_to_abandon("after the start-up load");

  send_to_idle_engine(TRUTHS_BUTTON);
  ASSERT_TRUE(pump_until([] {
    engine_access access;
    return access.ok && (g_logic_opts & LOPT_TRUTHS) && !(g_logic_opts & LOPT_AUTO_LINKS);
  }));
  expect_nothing_to_abandon("in Truths mode");

  int cell = -1, digit = -1;
  wxPoint at;
  {
    const auto hold = idle_engine();
    ASSERT_TRUE(hold->ok);
    ASSERT_TRUE(first_open_candidate(&cell, &digit));
    at = candidate_point(cell, digit);
  }
  sim_.MouseMove(g_grid_panel->ClientToScreen(at));
  pump_for(50);
  bool shown = false;
  wxTimer dismisser;
  dismisser.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (shown || !grid_menu_showing()) return;
    shown = true;
    sim_.Char(WXK_ESCAPE);
  });
  dismisser.Start(100);
  sim_.MouseClick(wxMOUSE_BTN_RIGHT);
  ASSERT_TRUE(pump_until([&] { return shown && !grid_menu_showing(); })) << "the grid menu did not open and close";
  dismisser.Stop();
  {
    const auto hold = idle_engine();
    ASSERT_TRUE(hold->ok);
    EXPECT_EQ(g_cur_cand, static_cast<u32>(cell * 9 + digit)) << "the click did not reach the candidate";
  }
  expect_nothing_to_abandon("after the right click and Escape");
}
