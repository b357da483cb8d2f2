// A long make in the running program shows that it runs (the busy maker
// button, the maker's status table with its loops counting up), and the
// "*Stop" item, or Undo, ends it leaving the puzzle as it was: the grid, the
// loaded entry in the title, the undo and redo state, nothing to ask at
// closing. The second press of the maker button, which keeps the best
// puzzle so far, is new_puzzle_test's. Everything is driven by the
// program's commands.
#include "gui/main/button_bar.h"
#include "gui/main/globals.h"
#include "gui/main/grid_panel.h"
#include "gui/main/main_frame.h"
#include "gui/main/menu_state.h"
#include "gui/main/option_table.h"
#include "logic/view_words.h"
#include "model/grid.h"
#include "model/path_words.h"
#include "model/settings.h"
#include "model/status_table.h"
#include "model/undo.h"
#include "platform/words.h"
#include "tests/gui/running_program.h"

#include <wx/stattext.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

constexpr int MAKER_MS = 120000;  // a stopped make under the sanitizers
constexpr int LOOPS_ROW = 2, DIFFICULTY_ROW = 6;  // rows of the maker's status table

enum menu_id {
  STOP = 17,          // "*Stop"
  TRUTHS_BUTTON = 64,  // the bar's "T"
  HARDER = 115,       // "Make Harder and Harder": level 20
  SYMMETRIC = 116,    // "Make Symetrical Puzzles", which minimal puzzles cannot be
  MINIMAL = 117,      // "Make Minimal Puzzles"
  LEVEL_0 = MAKER_FIRST,  // "Level 0 - Very Easy"
  MAKE = 240,         // the maker button
  UNDO = 241,         // the bar's undo button, and the item's
  REDO = 242,
};

// What a user sees of the puzzle and of what a make would change.
struct puzzle_view {
  std::string grid, title;
  bool undo = false, redo = false, asks_at_close = false;
  bool operator==(const puzzle_view&) const = default;
};

puzzle_view view_now() {
  puzzle_view v;
  v.grid = idle_grid_digits();
  v.title = frame_title();
  v.undo = menu_is_enabled(UNDO);
  v.redo = menu_is_enabled(REDO);
  v.asks_at_close = edits_unsaved_for_close();
  return v;
}

bool maker_button_busy() {
  return g_buttons[BAR_FIRST + MAKER_BUTTON]->GetToolTipText() == "Accept Current Puzzle";
}

bool logic_mode_is(u32 mode) {
  const auto hold = idle_engine();
  return hold->ok && (g_logic_opts & (LOPT_TRUTHS | LOPT_CANDIDATES | LOPT_AUTO_LINKS | LOPT_COVER_GROUPS)) == mode;
}

std::string status_value(int row) { return g_status_value_labels[row]->GetLabel().utf8_string(); }

// The busy button, and the maker's table with the maker's own values (the
// difficulty as a rating, which no other table shows in that row) and its
// loops counting: the window shows the make running.
bool make_shown_running() {
  if (g_maker_active.load() == 0 || !maker_button_busy()) return false;
  if (g_status_name_labels[LOOPS_ROW]->GetLabel() != "Loops") return false;
  if (g_status_name_labels[DIFFICULTY_ROW]->GetLabel() != "Difficulty") return false;
  return has(status_value(DIFFICULTY_ROW), ".") && std::atol(status_value(LOOPS_ROW).c_str()) > 0;
}

class MakerStopTest : public RunningProgramTest {
 protected:
  void TearDown() override {
    // The check marks as the test found them (the fixture puts the word back).
    for (const auto& [id, on] : checked_)
      if (menu_is_checked(id) != on) send_to_idle_engine(id);
    g_log_quiet.store(quiet_);
    RunningProgramTest::TearDown();
    g_image_background = background_;
    g_join_as_link = 0;  // as each start of the engine leaves it
  }
  // Chooses a check item of the maker's menu, so that it ends checked (on)
  // or not. The engine is idle when it is chosen (a busy engine refuses
  // it), and the marks show the maker's words first, as the engine's
  // synchronisation after its start-up analysis leaves them.
  void choose(int id, bool on = true) {
    ASSERT_TRUE(pump_until(maker_marks_show_the_words, ENGINE_MS)) << "the maker's marks were not synchronised";
    if (!checked_.count(id)) checked_[id] = menu_is_checked(id);
    if (menu_is_checked(id) != on) send_to_idle_engine(id);
    ASSERT_TRUE(pump_until([id, on] { return menu_is_checked(id) == on; })) << id;
    wait_engine_idle();
  }
  // A make that runs until it is stopped. Level 20 ends at a rating of 20,
  // which a plain make reached within a second for 3 seeds in 100 of a
  // release build (10 within 3 s), a symmetric one within 5 s for 2 in 36;
  // a minimal make, whose every cycle tests each clue, reached it for none
  // of 35 within 10 s.
  void choose_long_make() {
    choose(HARDER);
    choose(SYMMETRIC, false);  // a symmetric puzzle is never made minimal
    choose(MINIMAL);
  }
  static bool maker_marks_show_the_words() {
    const auto hold = idle_engine();
    if (!hold->ok) return false;
    const u32 level = g_maker_opts & MAKER_LEVEL_MASK;
    for (int id = MAKER_FIRST; id <= MAKER_LAST; ++id)
      if (menu_is_checked(id) != (maker_item_of_level(level) == id)) return false;
    return menu_is_checked(SYMMETRIC) == ((g_maker_opts & MAKER_SYMMETRIC) != 0) &&
           menu_is_checked(MINIMAL) == ((g_maker_opts & MAKER_MINIMAL) != 0);
  }
  // Starts a make with the button, waits until the window shows it
  // running, and stops it with "*Stop"; the view before and the log since.
  std::string make_and_stop(puzzle_view* before) {
    *before = view_now();
    const std::string::size_type logged = log_text().size();
    send_command(MAKE, wxEVT_BUTTON);
    EXPECT_TRUE(pump_until(make_shown_running, MAKER_MS)) << log_text().substr(logged);
    EXPECT_TRUE(menu_is_enabled(STOP));
    send_command(STOP);
    EXPECT_TRUE(pump_until([] { return g_maker_active.load() == 0; }, MAKER_MS));
    wait_engine_idle();
    return log_has_wait("Puzzle maker stopped").substr(logged);
  }

  u32 quiet_ = g_log_quiet.load();
  i8 background_ = g_image_background;
  std::map<int, bool> checked_;
};

}  // namespace

TEST_F(MakerStopTest, StopEndsALongMakeAndLeavesThePuzzleAsItWas) {
  choose_long_make();
  ASSERT_TRUE(has(frame_title(), " - puzzle ")) << frame_title();
  puzzle_view before;
  const std::string log = make_and_stop(&before);
  EXPECT_TRUE(has(log, "Puzzle maker stopped, the puzzle is unchanged\n")) << log;
  EXPECT_FALSE(has(log, "New puzzle")) << log;
  EXPECT_TRUE(pump_until([&] { return view_now() == before; }, ENGINE_MS))
      << view_now().grid << " " << view_now().title << " undo " << view_now().undo << " redo " << view_now().redo
      << " asks " << view_now().asks_at_close;
}

// Undo stops a running search as "*Stop" does: during a make it gives back
// the puzzle as it was before the make, and nothing more (a request given
// while the engine was busy is dropped, as every such request is).
TEST_F(MakerStopTest, UndoDuringAMakeGivesBackThePuzzleAsItWas) {
  choose_long_make();
  const puzzle_view before = view_now();
  const std::string::size_type logged = log_text().size();
  send_command(MAKE, wxEVT_BUTTON);
  ASSERT_TRUE(pump_until(make_shown_running, MAKER_MS)) << log_text().substr(logged);
  send_command(UNDO, wxEVT_BUTTON);
  ASSERT_TRUE(pump_until([] { return g_maker_active.load() == 0; }, MAKER_MS));
  const std::string log = log_has_wait("Puzzle maker stopped").substr(logged);
  EXPECT_TRUE(has(log, "Puzzle maker stopped, the puzzle is unchanged\n")) << log;
  EXPECT_FALSE(has(log, "New puzzle")) << log;
  EXPECT_TRUE(pump_until([&] { return view_now() == before; }, ENGINE_MS)) << view_now().grid << " " << view_now().title;
}

// Without the log-quiet toggle's announcements the make still shows that it
// runs once it has run for a moment; the stop then leaves the puzzle too.
// The toggle has no item of its own: the word is set as the command line
// program sets it.
TEST_F(MakerStopTest, AQuietMakeShowsThatItRuns) {
  g_log_quiet.store(1);
  choose_long_make();
  puzzle_view before;
  const std::string log = make_and_stop(&before);
  EXPECT_FALSE(has(log, "New puzzle")) << log;
  EXPECT_TRUE(pump_until([&] { return view_now() == before; }, ENGINE_MS)) << view_now().grid;
}

// The maker draws its own picture, clearing the grid's marks and the way a
// clicked pair joins; a stopped make gives them back. A double click beside
// the grid, in Truths mode, is how the user turns joining as a link on.
TEST_F(MakerStopTest, StopKeepsTheWayPairsJoin) {
  if (!logic_mode_is(LOPT_TRUTHS)) send_to_idle_engine(TRUTHS_BUTTON);
  ASSERT_TRUE(pump_until([] { return logic_mode_is(LOPT_TRUTHS); }));
  sim_.MouseMove(g_grid_panel->ClientToScreen(wxPoint(700, 300)));
  pump_for(50);
  sim_.MouseDblClick();
  ASSERT_TRUE(pump_until([] {
    const auto hold = idle_engine();
    return hold->ok && g_join_as_link == 1;
  })) << "the double click did not turn joining as a link on";
  u8 marks[NCANDS];
  {
    const auto hold = idle_engine();
    ASSERT_TRUE(hold->ok);
    std::memcpy(marks, g_picture_marks, sizeof marks);
  }
  choose_long_make();
  puzzle_view before;
  make_and_stop(&before);
  EXPECT_TRUE(pump_until([&] { return view_now() == before; }, ENGINE_MS)) << view_now().grid;
  const auto hold = idle_engine();
  ASSERT_TRUE(hold->ok);
  EXPECT_EQ(g_join_as_link, 1u);
  EXPECT_EQ(std::memcmp(marks, g_picture_marks, sizeof marks), 0);
}

// A choice the running make keeps the engine from taking is refused, and
// the menu goes on showing what the words hold: the background radio item
// the group showed, the maker's level unchanged. Once the engine is idle
// the marks are still those, and the same choice is taken.
TEST_F(MakerStopTest, AChoiceRefusedDuringAMakeLeavesTheMarksAsTheyWere) {
  choose_long_make();
  int shown = 0;
  for (int id = BACKGROUND_FIRST; id <= BACKGROUND_LAST; ++id)
    if (menu_is_checked(id)) shown = id;
  ASSERT_NE(shown, 0);
  const int other = shown == BACKGROUND_LAST ? BACKGROUND_FIRST : shown + 1;
  const auto marks_as_before = [&] {
    return menu_is_checked(shown) && !menu_is_checked(other) && menu_is_checked(HARDER) && !menu_is_checked(LEVEL_0);
  };
  const std::string::size_type logged = log_text().size();
  send_command(MAKE, wxEVT_BUTTON);
  ASSERT_TRUE(pump_until(make_shown_running, MAKER_MS)) << log_text().substr(logged);
  send_command(other);
  send_command(LEVEL_0);
  EXPECT_TRUE(marks_as_before());
  EXPECT_TRUE(has(log_text().substr(logged), "The engine is busy: option not changed")) << log_text().substr(logged);
  send_command(STOP);
  ASSERT_TRUE(pump_until([] { return g_maker_active.load() == 0; }, MAKER_MS));
  log_has_wait("Puzzle maker stopped");
  {
    const auto hold = idle_engine();
    ASSERT_TRUE(hold->ok);
    EXPECT_EQ(g_image_background, shown - BACKGROUND_FIRST);
    EXPECT_EQ(g_maker_opts & MAKER_LEVEL_MASK, 20u);
  }
  EXPECT_TRUE(marks_as_before());
  send_to_idle_engine(other);
  const auto hold = idle_engine();
  ASSERT_TRUE(hold->ok);
  EXPECT_EQ(g_image_background, other - BACKGROUND_FIRST);
  EXPECT_TRUE(menu_is_checked(other) && !menu_is_checked(shown));
}
