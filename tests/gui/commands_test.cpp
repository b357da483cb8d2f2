// The main window's commands: which request each id stores into which
// engine word, under the started, searching and solver-open conditions.
#include "gui/main/commands.h"
#include "gui/main/globals.h"
#include "gui/main/main_frame.h"
#include "gui/main/menu_state.h"
#include "model/grid.h"
#include "model/settings.h"
#include "platform/engine_commands.h"
#include "platform/words.h"
#include "tests/gui/gui_support.h"
#include "tests/gui/menu_dialog_hook.h"

#include <string>

namespace {

// What a command does to its engine word and to the stop flag. PLAIN stores its bit and leaves the
// flag alone; AND_STOP stores the bit and sets the flag; STOP_OR only sets the flag while a search
// runs and stores the bit when none does; STOP_ONLY just sets the flag; NOTHING touches neither.
enum kind { PLAIN, AND_STOP, STOP_OR, STOP_ONLY, NOTHING };
// The engine has two request words, so a row names the one expected to change; with NO_WORD both
// must stay zero.
enum word { CMD, CMD2, NO_WORD };

// One command with its expected effect. The tests compare the whole word with bit, so a command
// that set a further bit would fail too.
struct row {
  int id;
  word w;
  u32 bit;
  kind k;
  bool button = false;  // sent as a bar button
};

// The request of every command that stores one.
const row rows[] = {
    {17,  NO_WORD, 0,                       STOP_ONLY},
    {67,  NO_WORD, 0,                       STOP_ONLY},
    {67,  NO_WORD, 0,                       STOP_ONLY, true},
    {241, CMD2,    CMD2_UNDO,               AND_STOP},
    {242, CMD2,    CMD2_REDO,               AND_STOP},
    {241, CMD2,    CMD2_UNDO,               AND_STOP,  true},
    {242, CMD2,    CMD2_REDO,               AND_STOP,  true},
    {85,  CMD2,    CMD2_SINGLES,            PLAIN},
    {23,  CMD2,    CMD2_ORIGINAL,           PLAIN},
    {234, CMD2,    CMD2_CLEAR_CELL_COLOURS, PLAIN},
    {238, CMD2,    CMD2_CLEAR_CAND_MARKS,   PLAIN},
    {235, CMD2,    CMD2_CLEAR_USER_MARKS,   PLAIN},
    {236, CMD2,    CMD2_CLEAR_USER_MARKS,   PLAIN},
    {237, CMD2,    CMD2_CLEAR_USER_MARKS,   PLAIN},
    {25,  CMD2,    CMD2_ALL_ELIMS,          PLAIN},
    {24,  CMD2,    CMD2_REMOVE_LINKS,       PLAIN},
    {34,  CMD2,    CMD2_FIND_BASE_COVER,    PLAIN},
    {33,  CMD,     CMD_CONVERT_TRUTHS,      PLAIN},
    {181, CMD,     CMD_PICK_ASSUMPTIONS,    PLAIN},
    {52,  CMD,     CMD_EDIT_PUZZLE,         PLAIN},
    {53,  CMD,     CMD_EDIT_NEW_PUZZLE,     PLAIN},
    {54,  CMD,     CMD_EDIT_ACCEPT,         PLAIN},
    {56,  CMD,     CMD_EDIT_FINISH,         PLAIN},
    {55,  CMD,     CMD_EDIT_CANCEL,         PLAIN},
    {48,  CMD,     CMD_BACKTRACK_COUNT,     PLAIN},
    {49,  CMD,     CMD_BACKTRACK_SAVE,      PLAIN},
    {190, CMD2,    CMD2_CLEANUP,            PLAIN},
    {129, CMD,     CMD_ANALYSE,             STOP_OR},
    {86,  CMD2,    CMD2_UNANSWERED,         STOP_OR},
    {240, CMD2,    CMD2_MAKE_PUZZLE,        STOP_OR,   true},
    {66,  CMD2,    CMD2_REFRESH,            STOP_OR,   true},
    // Pastes stop at the confirmation, which these tests cancel: nothing stored.
    {148, NO_WORD, 0,                       NOTHING},
    {149, NO_WORD, 0,                       NOTHING},
    {153, NO_WORD, 0,                       NOTHING},
    {156, NO_WORD, 0,                       NOTHING},
};

// The handler runs inside this call, so the engine words can be read as soon as it returns. The
// same id can arrive as a menu or a button event, and the two are bound separately by type.
void send(int id, bool button = false) {
  wxCommandEvent e(button ? wxEVT_BUTTON : wxEVT_MENU, id);
  e.SetEventObject(g_main_frame);
  g_main_frame->ProcessWindowEvent(e);
}

class CommandTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    g_solver_win_open.store(0);
    g_maker_active.store(0);
  }
  // These words are globals shared with other tests, so they go back to an idle, unstarted engine
  // before the base class takes the window down.
  void TearDown() override {
    g_engine_started.store(0);
    g_stop_search.store(1);
    g_solver_win_open.store(0);
    g_engine_cmd.store(0);
    g_engine_cmd2.store(0);
    MainWindowTest::TearDown();
  }
  // Runs one command from a known state; stop is the stop flag before.
  void run(const row& r, u32 started, u32 stop) {
    // Of the row only id and button are used here; word, bit and kind are for the caller's checks.
    // Both words are zeroed first, so whatever they hold afterwards came from this command.
    g_engine_started.store(started);
    g_engine_cmd.store(0);
    g_engine_cmd2.store(0);
    g_stop_search.store(stop);
    send(r.id, r.button);
  }
};

}  // namespace

TEST_F(CommandTest, NothingHappensBeforeTheEngineStarted) {
  for (const row& r : rows) {
    // Set again for each row, so a command that cleared the mark is caught under its own id.
    g_cell_marks[3] = 1;
    run(r, 0, 0);
    EXPECT_EQ(g_engine_cmd.load(), 0u) << r.id;
    EXPECT_EQ(g_engine_cmd2.load(), 0u) << r.id;
    EXPECT_EQ(g_stop_search.load(), 0u) << r.id;
    EXPECT_EQ(g_cell_marks[3], 1) << "no epilogue either";
  }
  // No command ran its closing step here, so the mark is still set and has to be removed by hand.
  g_cell_marks[3] = 0;
}

TEST_F(CommandTest, IdleEngineGetsEachRequest) {
  dialog_answers boxes;  // cancels a paste should the clipboard hold text
  for (const row& r : rows) {
    run(r, 1, 1);
    // A stop flag of 1 means no search runs, so STOP_OR rows store their bit here: 129 gives
    // CMD_ANALYSE in the first word and 0 in the second.
    const u32 want_cmd = r.w == CMD && r.k != NOTHING ? r.bit : 0;
    const u32 want_cmd2 = r.w == CMD2 && r.k != NOTHING ? r.bit : 0;
    EXPECT_EQ(g_engine_cmd.load(), want_cmd) << r.id;
    EXPECT_EQ(g_engine_cmd2.load(), want_cmd2) << r.id;
    EXPECT_EQ(g_stop_search.load(), 1u) << r.id;
  }
}

TEST_F(CommandTest, RunningSearchIsStoppedWhereTheCommandSaysSo) {
  dialog_answers boxes;  // cancels a paste should the clipboard hold text
  for (const row& r : rows) {
    run(r, 1, 0);
    // With a search running the same 129 leaves both words at 0 and only raises the flag from 0 to
    // 1, while 241 stores CMD2_UNDO and raises it as well.
    const bool stores = r.k == PLAIN || r.k == AND_STOP;
    const bool stops = r.k == AND_STOP || r.k == STOP_OR || r.k == STOP_ONLY;
    EXPECT_EQ(g_engine_cmd.load(), stores && r.w == CMD ? r.bit : 0u) << r.id;
    EXPECT_EQ(g_engine_cmd2.load(), stores && r.w == CMD2 ? r.bit : 0u) << r.id;
    EXPECT_EQ(g_stop_search.load(), stops ? 1u : 0u) << r.id;
  }
}

TEST_F(CommandTest, ApplyDoesNothingWhileTheSolverWindowIsOpen) {
  g_solver_win_open.store(1);
  // Both flag values are tried because the command would otherwise stop a running search or store
  // a request on an idle engine; with the solver window open it does neither.
  for (u32 stop : {0u, 1u}) {
    run({66, CMD2, 0x1, STOP_OR, true}, 1, stop);
    EXPECT_EQ(g_engine_cmd2.load(), 0u);
    EXPECT_EQ(g_stop_search.load(), stop);
  }
}

TEST_F(CommandTest, UserMarkMasksAndNewPuzzle) {
  // The three commands store the same request bit, so only the mask tells them apart: 235 gives
  // 12, which is the 4 of 236 and the 8 of 237 together.
  const struct {
    int id;
    u32 mask;
  } marks[] = {{235, 12}, {236, 4}, {237, 8}};
  for (const auto& m : marks) {
    run({m.id, CMD2, 0x200000, PLAIN}, 1, 1);
    EXPECT_EQ(g_user_mark_clear_mask.load(), m.mask) << m.id;
  }
  // While the maker evolves a puzzle the button only ends that.
  g_maker_active.store(1);
  // A nonzero grid state shows which press starts a new puzzle: the first, with the maker active,
  // must leave it, and the second must reset it to 0 and store the request.
  g_grid_state.store(0x40000000);
  run({240, CMD2, 0x2, STOP_OR, true}, 1, 1);
  EXPECT_EQ(g_maker_active.load(), 0u);
  EXPECT_EQ(g_engine_cmd2.load(), 0u);
  EXPECT_EQ(g_grid_state.load(), 0x40000000u);
  run({240, CMD2, 0x2, STOP_OR, true}, 1, 1);
  EXPECT_EQ(g_grid_state.load(), 0u);
  EXPECT_EQ(g_engine_cmd2.load(), CMD2_MAKE_PUZZLE);
}

TEST_F(CommandTest, EveryCommandEndsWithTheMarksCleared) {
  g_engine_started.store(1);
  // 85 stores a request and 17 only stops, while 157 and 9999 have no row in the table; the marks
  // are cleared after each of them.
  for (int id : {85, 17, 157, 9999}) {
    g_cell_marks[10] = 1;
    g_cand_marks[100] = 1;
    run_main_command(g_main_frame, id);
    EXPECT_EQ(g_cell_marks[10], 0) << id;
    EXPECT_EQ(g_cand_marks[100], 0) << id;
  }
}

TEST_F(CommandTest, AssumptionsSwitchRemoveAllButNotUnderASearch) {
  // Item 180 starts disabled so that finding it enabled proves 182 did it. Choosing 180 then
  // disables it again, which is the state the refused 183 must leave.
  menu_enable(180, false);
  run({182, NO_WORD, 0, NOTHING}, 1, 1);
  EXPECT_TRUE(menu_is_enabled(180));
  run({180, NO_WORD, 0, NOTHING}, 1, 1);
  EXPECT_FALSE(menu_is_enabled(180));
  run({183, NO_WORD, 0, NOTHING}, 1, 0);
  EXPECT_FALSE(menu_is_enabled(180)) << "refused while a search runs";
  EXPECT_NE(log_text().find("The engine is busy: assumptions not changed\n"), std::string::npos);
  run({101, NO_WORD, 0, NOTHING}, 1, 0);
  EXPECT_NE(log_text().find("The engine is busy: grid not transposed\n"), std::string::npos);
}

TEST_F(CommandTest, BrowserPathOfAtMost199Characters) {
  const u16 options = g_options;
  // The bit is cleared first, so finding it set afterwards shows that storing a path sets it.
  g_options &= static_cast<u16>(~0x1000);
  const std::string longest(199, 'b');
  EXPECT_EQ(store_browser_path(longest.c_str()), 1);
  EXPECT_EQ(std::string(g_settings.browser), longest);
  EXPECT_TRUE(g_options & 0x1000);
  const std::string too_long(200, 'c');
  // A path one character over the limit is refused whole, not cut to fit, and the one stored
  // before stays.
  EXPECT_EQ(store_browser_path(too_long.c_str()), 0);
  EXPECT_EQ(std::string(g_settings.browser), longest);
  EXPECT_NE(log_text().find("Browser name too long\n"), std::string::npos);

  // The box offers the stored path; Cancel keeps it, OK takes the text.
  g_engine_started.store(1);
  dialog_answers boxes;
  // Answers are used up in order: the first box is cancelled, the second gets the typed path.
  boxes.answer(wxID_CANCEL);
  boxes.type("/usr/bin/firefox");
  send(227);
  send(227);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].value, longest);
  EXPECT_STREQ(g_settings.browser, "/usr/bin/firefox");
  g_options = options;
}

TEST_F(CommandTest, DefaultBrowserOfferedWhenNoneIsStored) {
  const u16 options = g_options;
  // With this bit clear no path counts as stored, so the box offers the default. No answer is
  // queued, so the box is cancelled and the bit must still be clear.
  g_options &= static_cast<u16>(~0x1000);
  g_engine_started.store(1);
  dialog_answers boxes;
  send(227);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].value, default_browser_path);
  EXPECT_FALSE(g_options & 0x1000) << "Cancel stores nothing";
  g_options = options;
}
