// The two tables that turn command bits into wait codes, and the dispatch
// of every wait code in the engine loop. Run on the test thread with the
// engine thread stopped.
#include "engine/engine_main.h"
#include "engine/frame_loop.h"
#include "engine/loop_words.h"
#include "engine/wait_codes.h"
#include "logic/drawing.h"
#include "platform/engine_commands.h"
#include "platform/engine_thread.h"
#include "platform/window_services.h"
#include "platform/words.h"
#include "tests/engine/wait_helpers.h"
#include "tests/support/grid_fixture.h"
#include "tests/support/recording_services.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct tables : ::testing::Test {
  void SetUp() override {
    install_recording_services();
    clear_recorded_calls();
    g_engine_cmd.store(0);
    g_engine_cmd2.store(0);
    g_clear_frame = 0;
    g_pick_keep_marks = 1;
    clear_cand_selection();  // as a load leaves it: the pick waits for a candidate
  }
  void TearDown() override {
    g_engine_cmd.store(0);
    g_engine_cmd2.store(0);
    g_clear_frame = 0;
    g_pick_mode.store(0);
    clear_cand_selection();
    uninstall_recording_services();
  }
  fresh_grid_words grid_words_;  // no original puzzle to load back
};

struct bit_row {
  u32 bit;
  i32 code;
  u32 word_after;    // the command word after the table ran
  u32 clear_frame;
};

// Every bit of the first table alone, in table order.
const bit_row k_cmd_bits[] = {
    {CMD_PASTE_PUZZLE,       ENG_PASTE_PUZZLE,    0,                0},
    {CMD_PASTE_SETS,         ENG_PASTE_SETS,      0,                0},
    {CMD_PASTE_NRCZT,        ENG_PASTE_NRCZT,     0,                0},
    {CMD_PASTE_RIBBON,       ENG_PASTE_RIBBON,    0,                0},
    {CMD_PASTE_EUREKA,       1017,                0,                0},
    {CMD_PASTE_EUREKA_AS_IS, 1018,                0,                0},
    {CMD_ADD_EUREKA,         1019,                0,                0},
    {CMD_ADD_EUREKA_AS_IS,   1020,                0,                0},
    {CMD_PASTE_NICE_LOOP,    ENG_PASTE_NICE_LOOP, 0,                0},
    {CMD_BACKTRACK_COUNT,    0,                   0,                0},
    {CMD_BACKTRACK_SAVE,     0,                   0,                0},
    {CMD_EDIT_PUZZLE,        ENG_EDIT_PUZZLE,     0,                1},
    {CMD_EDIT_NEW_PUZZLE,    ENG_EDIT_NEW_PUZZLE, 0,                1},
    {CMD_ANALYSE,            ENG_BREAK,           CMD_ANALYSE,      0},
    {CMD_FIND,               ENG_BREAK,           CMD_FIND,         0},
    {CMD_SOLVE_SHOWN,        ENG_BREAK,           CMD_SOLVE_SHOWN,  0},
    {CMD_CHAOS_SEARCH,       ENG_BREAK,           CMD_CHAOS_SEARCH, 0},
    {CMD_CONVERT_TRUTHS,     ENG_ANALYSE,         0,                0},
    {CMD_COVER_GROUPS,       0,                   0,                0},
    {CMD_PICK_ASSUMPTIONS,   0,                   0,                0},  // a pick with no candidate selection
    {CMD_NO_SINGLES,         0,                   0,                0},  // asks nothing of the wait
};

const bit_row k_cmd2_bits[] = {
    {CMD2_SINGLES,            ENG_SINGLES,     0, 0},
    {CMD2_CLEAR_CELL_COLOURS, 0,               0, 0},
    {CMD2_CLEAR_CAND_MARKS,   0,               0, 0},
    {CMD2_CLEAR_USER_MARKS,   0,               0, 0},
    {CMD2_ORIGINAL,           ENG_REFRESH,     0, 0},  // the givens could not be put back
    {CMD2_REFRESH,            ENG_REFRESH,     0, 0},
    {CMD2_UNDO,               ENG_REFRESH,     0, 0},
    {CMD2_REDO,               ENG_REFRESH,     0, 0},
    {CMD2_FIND_BASE_COVER,    ENG_ANALYSE,     0, 0},
    {CMD2_MAKE_PUZZLE,        ENG_MAKE_PUZZLE, 0, 1},
    {CMD2_FILL_GROUP,         ENG_ANALYSE,     0, 0},
    {CMD2_FILL_ALL,           ENG_ANALYSE,     0, 0},
    {CMD2_TRUTH_MODE,         ENG_ANALYSE,     0, 0},
    {CMD2_REMOVE_LINKS,       0,               0, 0},
    {CMD2_ALL_ELIMS,          0,               0, 0},
    {CMD2_CLEANUP,            0,               0, 0},
    {CMD2_UNANSWERED,         0,               0, 0},
    // no job
};

}  // namespace

TEST_F(tables, EachCommandBitAloneGivesItsCode) {
  for (const bit_row& r : k_cmd_bits) {
    g_clear_frame = 0;
    g_engine_cmd.store(r.bit);
    EXPECT_EQ(cmd_bits_to_code(), r.code) << std::hex << r.bit;
    EXPECT_EQ(g_engine_cmd.load(), r.word_after) << std::hex << r.bit;
    EXPECT_EQ(g_clear_frame, r.clear_frame) << std::hex << r.bit;
    g_engine_cmd.store(0);
  }
  for (const bit_row& r : k_cmd2_bits) {
    g_clear_frame = 0;
    g_redraw.store(0);
    g_engine_cmd2.store(r.bit);
    EXPECT_EQ(cmd2_bits_to_code(), r.code) << std::hex << r.bit;
    EXPECT_EQ(g_engine_cmd2.load(), 0u) << std::hex << r.bit;
    EXPECT_EQ(g_redraw.load(), 1u) << std::hex << r.bit;
    EXPECT_EQ(g_clear_frame, r.clear_frame) << std::hex << r.bit;
  }
}

TEST_F(tables, TheEarlierRowWinsWhenTwoBitsAreSet) {
  for (const auto& rows : {std::begin(k_cmd_bits), std::begin(k_cmd2_bits)}) {
    const bool first = rows == std::begin(k_cmd_bits);
    const size_t n = first ? std::size(k_cmd_bits) : std::size(k_cmd2_bits);
    for (size_t i = 0; i + 1 < n; ++i)
      for (size_t j = i + 1; j < n; ++j) {
        const u32 word = rows[i].bit | rows[j].bit;
        g_pick_mode.store(0);
        if (first) {
          g_engine_cmd.store(word);
          EXPECT_EQ(cmd_bits_to_code(), rows[i].code) << std::hex << word;
          // A run bit that wins keeps the whole word for the analysis.
          EXPECT_EQ(g_engine_cmd.load(), rows[i].word_after ? word : 0u) << std::hex << word;
          g_engine_cmd.store(0);
        } else {
          g_engine_cmd2.store(word);
          EXPECT_EQ(cmd2_bits_to_code(), rows[i].code) << std::hex << word;
        }
      }
  }
}

TEST_F(tables, PickRequestIsKeptAndTheModeSet) {
  g_engine_cmd.store(CMD_PICK_ASSUMPTIONS);
  EXPECT_EQ(cmd_bits_to_code(), 0);
  EXPECT_EQ(g_pick_request, CMD_PICK_ASSUMPTIONS);
  EXPECT_EQ(g_pick_mode.load(), 1u);
  EXPECT_EQ(count_calls("update_mode_cursor 0"), 1);
}

TEST_F(tables, EveryWaitCodeLeadsToItsStateAndJob) {
  struct code_row {
    i32 code;
    i32 state;
    const char* call;   // a call or log line the job makes, "" none
    u32 cmd_after;      // g_engine_cmd afterwards
  };
  const code_row rows[] = {
      {ENG_PICKED, STATE_ANALYSE, "update_mode_cursor 0", CMD_ANALYSE},
      {ENG_BREAK, STATE_ANALYSE, "", 0},
      // The editor runs until the ESC waiting in the mailbox cancels it.
      {ENG_EDIT_NEW_PUZZLE, STATE_ANALYSE, "enable_edit_menu 0", CMD_ANALYSE},
      {ENG_EDIT_PUZZLE, STATE_ANALYSE, "enable_edit_menu 0", CMD_ANALYSE},
      {ENG_QUIT_KEY, STATE_WAIT, "gui_callback2 108 0", 0},
      {ENG_REFRESH, STATE_ANALYSE, "", CMD_NO_SINGLES},
      // The maker runs (at the level of g_maker_opts) and ends its run.
      {ENG_MAKE_PUZZLE, STATE_ANALYSE, "update_maker_button", CMD_ANALYSE},
      {1002, STATE_ANALYSE, "", 0},
      {1003, STATE_ANALYSE, "", 0},
      {1004, STATE_ANALYSE, "", 0},
      {ENG_REDRAW, STATE_WAIT, "", 0},
      {ENG_QUIT, STATE_WAIT, "gui_callback2 108 0", 0},
      {ENG_RELOAD, STATE_LOAD, "", 0},
      {ENG_ANALYSE, STATE_ANALYSE, "", 0},
      {ENG_PASTE_PUZZLE, STATE_ANALYSE, "log 4 Puzzle not recognized", CMD_NO_SINGLES},
      {ENG_SINGLES, STATE_ANALYSE, "", 0},
      {1011, STATE_ANALYSE, "", 0},
      {1012, STATE_ANALYSE, "", 0},
      {ENG_PASTE_NRCZT, STATE_ANALYSE, "log 3 No truths to paste", CMD_NO_SINGLES},
      {ENG_PASTE_SETS, STATE_ANALYSE, "log 3 No sets to paste", CMD_NO_SINGLES},
      {1015, STATE_ANALYSE, "", 0},
      {ENG_PASTE_NICE_LOOP, STATE_ANALYSE, "log 1 nice loop paste", CMD_NO_SINGLES},
      {1017, STATE_ANALYSE, "log 3 No chain to paste", CMD_NO_SINGLES},
      {1018, STATE_ANALYSE, "log 3 No chain to paste", CMD_NO_SINGLES},
      {1019, STATE_ANALYSE, "log 3 No chain to paste", CMD_NO_SINGLES},
      {1020, STATE_ANALYSE, "log 3 No chain to paste", CMD_NO_SINGLES},
      {ENG_PASTE_RIBBON, STATE_ANALYSE, "log 3 No truths to paste", CMD_NO_SINGLES},
      {0, STATE_ANALYSE, "", 0},
      {4242, STATE_ANALYSE, "", 0},
  };
  for (const code_row& r : rows) {
    clear_recorded_calls();
    g_engine_cmd.store(0);
    if (r.code == ENG_EDIT_PUZZLE || r.code == ENG_EDIT_NEW_PUZZLE) g_key_mailbox.store(27);
    EXPECT_EQ(dispatch_wait_code(r.code), r.state) << r.code;
    EXPECT_EQ(g_engine_cmd.load(), r.cmd_after) << r.code;
    if (r.call[0]) {
      EXPECT_EQ(count_calls(r.call), 1) << r.code;
    }
    // The process never ends from the engine thread.
    if (r.code != ENG_QUIT && r.code != ENG_QUIT_KEY) {
      EXPECT_EQ(count_calls("gui_callback2 108"), 0) << r.code;
    }
  }
  // Once the thread is asked to quit, the quit codes end the loop.
  engine_thread_request_quit();
  EXPECT_EQ(dispatch_wait_code(ENG_QUIT), STATE_QUIT);
  EXPECT_EQ(dispatch_wait_code(ENG_QUIT_KEY), STATE_QUIT);
  clear_quit_request();
}
