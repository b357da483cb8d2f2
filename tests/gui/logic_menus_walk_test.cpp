// A walk through the menus "LogicView", "LogicTools", "KEMRA" and
// "Execute" at both interface levels: every item is on the bar, and a click
// on it (as the library delivers it) has its effect: a request word, an
// option bit, a drawing mode, a window or a box. The runner's listener
// fails the test on any library assertion.
#include "gui/main/globals.h"
#include "gui/main/main_frame.h"
#include "gui/main/menu_checks.h"
#include "gui/main/menu_state.h"
#include "logic/paths.h"
#include "model/grid.h"
#include "model/path_words.h"
#include "model/puzzle_file.h"
#include "model/settings.h"
#include "model/undo.h"
#include "platform/engine_commands.h"
#include "platform/words.h"
#include "tests/gui/menu_dialog_hook.h"
#include "tests/gui/solver_fixture.h"
#include "tests/support/grid_fixture.h"

#include <string>

namespace {

enum effect : u8 {
  NONE,         // a submenu: opens, does nothing itself
  REQ_CMD,      // g_engine_cmd := bit
  REQ_CMD2,     // g_engine_cmd2 := bit
  VIEW_BIT,     // the bit of g_view_flags flips
  LOGIC_BIT,    // the bit of g_logic_opts flips
  SHOW_BIT,     // the bit of g_show_flags flips
  PERM_BIT,     // the bit of g_perm_flags flips
  OPTIONS_BIT,  // the bit of g_options flips
  MODE,         // g_logic_opts holds the bit, the other mode bits clear
  COVER_EDIT,   // in the cover-group view: g_engine_cmd2 := bit, view left
  STOP,         // g_stop_search := 1
  TRANSPOSE,    // the grid is transposed
  DEFAULT_VIEW, // the view words at their nice values
  SOLVER,       // the step solver window opens
  EXPLORER,     // a grid not from a file: the explorer asks for a save
};

struct walk_row {
  int id;
  effect e;
  u32 bit;
};

// clang-format off
const walk_row rows[] = {
    // LogicView
    {136, VIEW_BIT,     VF_HIDE_CANDS},
    {98,  VIEW_BIT,     VF_HIDE_LOGIC},
    {84,  VIEW_BIT,     VF_ELIM_ZONES},
    {100, VIEW_BIT,     VF_FIRST_LIST},
    {99,  VIEW_BIT,     VF_SET_LIST},
    {206, VIEW_BIT,     VF_CELL_COLOURS},
    {139, VIEW_BIT,     VF_HIDE_ELIMS},
    {82,  LOGIC_BIT,    LOPT_SHOW_FINS},
    {39,  SHOW_BIT,     0x08},
    {40,  SHOW_BIT,     0x04},
    {32,  LOGIC_BIT,    LOPT_BOTH_SELECTIONS},
    {45,  PERM_BIT,     PERM_SHOW_ALS},
    {127, DEFAULT_VIEW, 0},
    // LogicTools and its "Internal Settings"
    {12,  NONE,         0},
    {210, LOGIC_BIT,    LOPT_LOG_EDITS},
    {214, OPTIONS_BIT,  OPT_CLASS_TRACE},
    {211, LOGIC_BIT,    LOPT_VERBOSE},
    {25,  REQ_CMD2,     CMD2_ALL_ELIMS},
    {62,  MODE,         LOPT_COVER_GROUPS},
    {28,  COVER_EDIT,   CMD2_FILL_GROUP},
    {29,  COVER_EDIT,   CMD2_FILL_ALL},
    {30,  COVER_EDIT,   CMD2_TRUTH_MODE},
    {33,  REQ_CMD,      CMD_CONVERT_TRUTHS},
    {24,  REQ_CMD2,     CMD2_REMOVE_LINKS},
    {34,  REQ_CMD2,     CMD2_FIND_BASE_COVER},
    {96,  LOGIC_BIT,    LOPT_REV},
    {17,  STOP,         0},
    // KEMRA
    {68,  SOLVER,       0},
    {71,  EXPLORER,     0},
    {165, EXPLORER,     0},
    {59,  MODE,         LOPT_CANDIDATES},
    {61,  MODE,         LOPT_TRUTHS | LOPT_AUTO_LINKS},
    {60,  MODE,         LOPT_TRUTHS},
    // Execute
    {85,  REQ_CMD2,     CMD2_SINGLES},
    {23,  REQ_CMD2,     CMD2_ORIGINAL},
    {234, REQ_CMD2,     CMD2_CLEAR_CELL_COLOURS},
    {238, REQ_CMD2,     CMD2_CLEAR_CAND_MARKS},
    {235, REQ_CMD2,     CMD2_CLEAR_USER_MARKS},
    {237, REQ_CMD2,     CMD2_CLEAR_USER_MARKS},
    {236, REQ_CMD2,     CMD2_CLEAR_USER_MARKS},
    {241, REQ_CMD2,     CMD2_UNDO},
    {242, REQ_CMD2,     CMD2_REDO},
    {101, TRANSPOSE,    0},
};
// clang-format on

constexpr u32 MODE_BITS = LOPT_TRUTHS | LOPT_CANDIDATES | LOPT_COVER_GROUPS | LOPT_AUTO_LINKS;

u32 flag_word(effect e) {
  switch (e) {
    case VIEW_BIT: return g_view_flags;
    case LOGIC_BIT: return g_logic_opts;
    case SHOW_BIT: return g_show_flags;
    case PERM_BIT: return g_perm_flags;
    case OPTIONS_BIT: return g_options;
    default: return 0;
  }
}

class LogicMenusWalkTest : public SolverWindowTest {
 protected:
  void SetUp() override {
    SolverWindowTest::SetUp();
    start_empty_truth_path();
    g_engine_started.store(1);
    g_stop_search.store(1);
    g_case_restore = -1;
  }
  void TearDown() override {
    g_engine_started.store(0);
    g_engine_cmd.store(0);
    g_engine_cmd2.store(0);
    kept_.restore();
    g_case_restore = case_;
    reset_paths();
    SolverWindowTest::TearDown();
  }

  // Clicks the item as the library does: a check item toggles first. A
  // greyed item is made clickable: the walk is about what the click does.
  void click(int id) {
    menu_enable(id, true);
    g_main_frame->ProcessCommand(id);
    pump_for(5);
  }

  // One row from a known state; the message names the row and the level.
  void walk(const walk_row& r, const std::string& at) {
    SCOPED_TRACE("id " + std::to_string(r.id) + " " + at);
    ASSERT_TRUE(menu_item_exists(r.id));
    g_engine_cmd.store(0);
    g_engine_cmd2.store(0);
    g_stop_search.store(1);
    if (r.e == COVER_EDIT) {
      click(62);
      ASSERT_TRUE(g_logic_opts & LOPT_COVER_GROUPS);
      EXPECT_TRUE(menu_is_enabled(r.id)) << "the cover-group view offers its edit items";
      g_engine_cmd2.store(0);
    }
    if (r.e == MODE && (g_logic_opts & r.bit) == r.bit && !(g_logic_opts & ~r.bit & MODE_BITS)) {
      g_logic_opts = r.bit == LOPT_CANDIDATES ? LOPT_TRUTHS : LOPT_CANDIDATES;
      gui_sync_menu_checks(1);
    }
    const u32 before = flag_word(r.e);
    const bool checked = menu_is_checked(r.id);
    const u8 given = g_grid[0 * 81 + 1 * 9 + 4];  // r1c2=5 is placed below
    dialog_answers boxes;
    click(r.id);
    switch (r.e) {
      case NONE:
        EXPECT_EQ(g_engine_cmd.load() | g_engine_cmd2.load(), 0u);
        break;
      case REQ_CMD: EXPECT_EQ(g_engine_cmd.load(), r.bit); break;
      case REQ_CMD2: EXPECT_EQ(g_engine_cmd2.load(), r.bit); break;
      case VIEW_BIT:
      case LOGIC_BIT:
      case SHOW_BIT:
      case PERM_BIT:
      case OPTIONS_BIT:
        EXPECT_EQ(flag_word(r.e) ^ before, r.bit) << "one bit flips";
        EXPECT_NE(menu_is_checked(r.id), checked) << "the mark follows";
        EXPECT_EQ(menu_is_checked(r.id), (flag_word(r.e) & r.bit) != 0);
        break;
      case MODE:
        EXPECT_EQ(g_logic_opts & MODE_BITS, r.bit);
        EXPECT_TRUE(menu_is_checked(r.id) || r.id == 62);
        break;
      case COVER_EDIT:
        EXPECT_EQ(g_engine_cmd2.load(), r.bit);
        EXPECT_FALSE(menu_is_enabled(28)) << "the edit items go with the view";
        g_logic_opts = LOPT_TRUTHS;
        gui_sync_menu_checks(1);
        break;
      case STOP: EXPECT_EQ(g_stop_search.load(), 1u); break;
      case TRANSPOSE:
        EXPECT_EQ(g_engine_cmd.load(), (CMD_ANALYSE | CMD_NO_SINGLES));
        EXPECT_EQ(g_grid[1 * 81 + 0 * 9 + 4], given) << "r1c2 went to r2c1";
        break;
      case DEFAULT_VIEW:
        EXPECT_TRUE(g_logic_opts & 0x1000) << "\"Show Links to Eliminatees\" on";
        EXPECT_EQ(g_view_flags & 0x8000808u, 0u) << "candidates, logic and zones shown";
        EXPECT_FALSE(menu_is_checked(136));
        break;
      case SOLVER:
        EXPECT_EQ(g_solver_win_open.load(), 1u);
        ASSERT_NE(solver_frame(), nullptr);
        close();
        break;
      case EXPLORER:
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].message, "Please save the current puzzle first");
        EXPECT_EQ(boxes.shown[0].caption, "Explorer");
        break;
    }
  }

  void walk_all(const std::string& at) {
    for (const walk_row& r : rows) {
      walk(r, at);
      if (HasFatalFailure()) return;
    }
  }

  kept_option_words kept_;
  i32 case_ = g_case_restore;
};

}  // namespace

TEST_F(LogicMenusWalkTest, EveryItemActsAtTheFullLevel) {
  g_grid[0 * 81 + 1 * 9 + 4] = 1;  // the transpose moves something
  walk_all("full");
}

TEST_F(LogicMenusWalkTest, EveryItemActsAtTheSimpleLevel) {
  wxCommandEvent e(wxEVT_MENU, 215);
  e.SetInt(1);
  g_main_frame->ProcessWindowEvent(e);
  ASSERT_EQ(g_interface_level.load(), 0u);
  g_grid[0 * 81 + 1 * 9 + 4] = 1;
  walk_all("simple");
  e.SetInt(0);
  g_main_frame->ProcessWindowEvent(e);
  EXPECT_EQ(g_interface_level.load(), 2u);
}
