// The engine thread's loop, run for real on its thread: start-up, the
// states it passes through for each request, the entry rule of the wait
// state, drawing only on change, and quitting.
#include "engine/engine_main.h"
#include "engine/frame_loop.h"
#include "engine/wait_codes.h"
#include "logic/colour_ramps.h"
#include "logic/paths.h"
#include "model/random_grid.h"
#include "model/settings.h"
#include "platform/engine_commands.h"
#include "platform/engine_thread.h"
#include "platform/words.h"
#include "solvers/backtrack.h"
#include "tests/support/clue_text.h"
#include "tests/engine/loop_harness.h"
#include "tests/support/recording_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace {

// Index of the first recorded call that starts with prefix, -1 when none.
int call_index(const std::vector<std::string>& calls, const std::string& prefix) {
  for (size_t i = 0; i < calls.size(); ++i)
    if (calls[i].compare(0, prefix.size(), prefix) == 0) return static_cast<int>(i);
  return -1;
}

int frames() { return count_calls("blit_panel_image"); }

struct engine_run : ::testing::Test {
  void SetUp() override { ASSERT_TRUE(start_engine()); }
  void TearDown() override { EXPECT_TRUE(stop_engine()); }
};

}  // namespace

TEST(EngineStart, PrimesAndClockArithmetic) {
  EXPECT_EQ(fill_prime_table(), NPRIMES);
  EXPECT_EQ(g_primes[0], 2u);
  EXPECT_EQ(g_primes[4], 11u);
  EXPECT_EQ(g_primes[NPRIMES - 1], 1223u);

  struct case_row {
    u64 ticks;
    u32 window_ms;
    u32 per_ms;
  };
  const case_row rows[] = {
      {400000000ull, 400, 1000000},     // a nanosecond counter
      {1200000000ull, 400, 3000000},    // a 3 GHz counter
      {40000000ull, 400, 200000},       // slower than the floor
      {8000000000ull, 400, 9000000},    // faster than the ceiling
      {4000000ull, 4, 1000000},         // a shortened window
  };
  for (const case_row& r : rows) EXPECT_EQ(cycles_per_ms_from(r.ticks, r.window_ms), r.per_ms) << r.ticks;
}

TEST(EngineStart, StartUpOrderAndClockMeasurement) {
  std::snprintf(g_command_line, sizeof g_command_line, "%s", "puzzles.sud");
  // 10 ms of the test clock a read: the 400 ms window ends at the 42nd read
  // after the start reading (start, window start, 40 polls, end).
  ASSERT_TRUE(start_engine(400, 10000000));
  EXPECT_EQ(g_cycles_per_ms, (420000000ull - 13) / 400);
  EXPECT_EQ(g_cycles_per_us, g_cycles_per_ms / 1000);
  EXPECT_TRUE(logged("1.050 GHz. CPU"));
  g_command_line[0] = 0;

  const std::vector<std::string> calls = recorded_calls();
  const char* order[] = {
      "enable_edit_menu 0",            // beside the renderer's start
      "log 0 1.050 GHz. CPU",         // the clock
      "log 0 cmd=puzzles.sud",         // the command line
      "relayout_frame 1",              // the main window shows
      "enable_menus_by_mask 4095 4095",
      "log 3 Restore puzzle no.",      // then the load state
  };
  int last = -1;
  for (const char* step : order) {
    const int at = call_index(calls, step);
    EXPECT_GT(at, last) << step;
    last = std::max(last, at);
  }
  EXPECT_EQ(summary(trace()), "A B W");
  // The colour ramps are filled at the start: mode 3 runs from red to blue.
  EXPECT_EQ(g_colour_ramp[0], 0xFF0000u);
  EXPECT_EQ(g_colour_ramp[COLOUR_RAMP_SIZE - 1] & 0xFFu, 0xFFu);
  // The seed comes from the clock, never the generator's initial 1.
  EXPECT_NE(g_rand_seed, 1u);
  EXPECT_TRUE(stop_engine());
}

TEST_F(engine_run, EachRequestIsServedThroughItsStates) {
  struct row {
    shared_word* word;
    u32 bit;
    const char* states;  // code, then the states entered
  };
  const row rows[] = {
      {&g_engine_cmd2, CMD2_SINGLES, "1010 B W"},     // singles
      {&g_engine_cmd, CMD_PASTE_SETS, "1014 B W"},    // paste a set list
      {&g_engine_cmd, CMD_ANALYSE, "27 B W"},         // re-analyse, the bit stays for the analysis
      {&g_engine_cmd2, CMD2_REFRESH, "1000 B W"},     // refresh
      {&g_reload_request, 1, "1007 A B W"},           // reload
      {&g_engine_cmd, CMD_PASTE_PUZZLE, "1009 B W"},  // paste a puzzle
  };
  for (const row& r : rows) {
    r.word->store(r.bit);
    EXPECT_EQ(summary(serve()), r.states) << r.bit;
  }
  EXPECT_TRUE(logged("No sets to paste"));
  EXPECT_TRUE(logged("Puzzle not recognized"));
}

TEST_F(engine_run, ModifierChosenWithTheLoadAsksForTheCaseFirst) {
  // Only the modifiers that came with the request count: a key still held
  // when the engine gets there (the Ctrl of Ctrl+O) does not.
  struct {
    u32 chosen, held;
    bool asks;
  } cases[] = {{4, 0, true}, {1, 4, true}, {0, 4, false}, {0, 0, false}};
  for (const auto& c : cases) {
    clear_recorded_calls();
    g_load_modifiers.store(c.chosen);
    g_key_modifiers.store(c.held);
    g_reload_request.store(1);
    EXPECT_EQ(summary(serve()), "1007 A B W");
    g_key_modifiers.store(0);
    EXPECT_EQ(g_load_modifiers.load(), 0u) << "a request's modifiers serve that request only";
    const std::vector<std::string> calls = recorded_calls();
    const int dialog = call_index(calls, "load_case_number_dialog " + std::to_string(c.chosen));
    if (!c.asks) {
      EXPECT_EQ(count_calls("load_case_number_dialog"), 0) << c.held;
      continue;
    }
    ASSERT_GE(dialog, 0) << c.chosen;
    EXPECT_LT(dialog, call_index(calls, "log 3 Restore puzzle no."));
  }
}

TEST_F(engine_run, QuitCodeAsksTheWindowToClose) {
  // The close request goes to the main window, which saves the settings
  // and then asks the thread to quit; the loop goes on waiting meanwhile.
  clear_recorded_calls();
  with_engine_locked([] { EXPECT_EQ(dispatch_wait_code(ENG_QUIT), STATE_WAIT); });
  EXPECT_EQ(count_calls("gui_callback2 108 0"), 1);
  EXPECT_TRUE(engine_thread_running());
}

// The maker command's request runs the maker on the engine thread: a new
// puzzle of the chosen level, announced, shown and evaluated.
TEST_F(engine_run, MakeRequestLeavesANewPuzzleOfTheLevel) {
  with_engine_locked([] { g_maker_opts = 2; });
  clear_recorded_calls();
  g_engine_cmd2.store(CMD2_MAKE_PUZZLE);
  EXPECT_EQ(summary(serve(120000)), "1001 B W");
  EXPECT_TRUE(logged("New puzzle 2.00"));
  EXPECT_EQ(count_calls("set_button_state 11 2 2"), 1);
  EXPECT_GE(count_calls("gui_callback2 102"), 1) << "the best puzzle is shown as the square picture";
  with_engine_locked([] {
    EXPECT_EQ(solve_digit_string(clue_text().c_str()), 1) << clue_text();
    EXPECT_EQ(g_maker_active.load(), 0u);
    g_maker_opts = 0;
  });
}

namespace {
std::atomic<int> g_busy_stores{0};
void store_while_analysing(i32 state) {
  if (state == STATE_ANALYSE && g_busy_stores.load() > 0) {
    g_busy_stores.fetch_sub(1);
    g_engine_cmd2.store(CMD2_SINGLES);  // the GUI asks for singles while the engine is busy
  }
}
}  // namespace

TEST_F(engine_run, RequestStoredWhileBusyIsDropped) {
  g_busy_stores.store(1);
  set_state_hook(store_while_analysing);
  g_engine_cmd2.store(CMD2_REFRESH);
  EXPECT_EQ(summary(serve()), "1000 B W");
  // The request stored during the analysis was cleared on entry to the wait.
  EXPECT_EQ(g_engine_cmd2.load(), 0u);
  EXPECT_EQ(summary(serve(300)), "");
  set_state_hook(nullptr);
}

TEST_F(engine_run, DrawsOnlyWhenSomethingChanged) {
  ASSERT_TRUE(eventually([] { return g_redraw.load() == 0; }));
  const int settled = frames();
  // A second of idle on the clock in the flat view: the blink alone draws nothing.
  g_view_3d.store(0);
  for (int i = 0; i < 4; ++i) {
    advance_clock_ms(300);
    pause_ms(60);  // a pass or two
  }
  EXPECT_EQ(frames(), settled);

  // A mouse move draws one frame.
  g_mouse_x.store(g_mouse_x.load() + 5);
  ASSERT_TRUE(eventually([settled] { return frames() == settled + 1; }));
  pause_ms(120);
  EXPECT_EQ(frames(), settled + 1);

  // In the turned view the blink redraws at each phase change (524,288 us).
  with_engine_locked([] { g_view_3d.store(1); });
  int before = frames();
  pause_ms(120);
  EXPECT_EQ(frames(), before);
  for (int phase = 1; phase <= 3; ++phase) {
    advance_clock_ms(525);
    ASSERT_TRUE(eventually([before, phase] { return frames() == before + phase; })) << phase;
  }
  pause_ms(120);
  EXPECT_EQ(frames(), before + 3);
  with_engine_locked([] { g_view_3d.store(0); });
}

TEST_F(engine_run, WheelStepsWrapAndABadCurrentPathIsReset) {
  with_engine_locked([] {
    while (g_npaths < 3) new_path(1);
    g_cur_path = 0;
    g_redraw.store(1);
  });
  ASSERT_TRUE(eventually([] { return g_redraw.load() == 0; }));
  set_word_i32(g_path_step, -1);  // before path 0 comes the last path
  ASSERT_TRUE(eventually([] { return g_path_step.load() == 0; }));
  with_engine_locked([] { EXPECT_EQ(g_cur_path, 2u); });
  set_word_i32(g_path_step, 1);   // after the last comes path 0
  ASSERT_TRUE(eventually([] { return g_path_step.load() == 0; }));
  with_engine_locked([] { EXPECT_EQ(g_cur_path, 0u); });

  // A path index stepped below 0 is put back to 0 when the wait starts anew.
  with_engine_locked([] { g_cur_path = static_cast<u32>(-1); });
  g_engine_cmd2.store(CMD2_REFRESH);
  EXPECT_EQ(summary(serve()), "1000 B W");
  with_engine_locked([] { EXPECT_EQ(g_cur_path, 0u); });
}

TEST(EngineQuit, IdlesQuietlyAndQuitsWithinASecond) {
  ASSERT_TRUE(start_engine());
  const std::clock_t cpu0 = std::clock();
  pause_ms(400);
  const double cpu_ms = 1000.0 * static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
  EXPECT_LT(cpu_ms, 150.0) << "the idle loop should sleep, not spin";
  // The idle loop sees the quit request at its next pass (50 ms); the wait
  // for the thread's end has a ceiling that only a hang reaches.
  EXPECT_TRUE(stop_engine());
  EXPECT_FALSE(engine_thread_running());
  EXPECT_EQ(g_engine_started.load(), 0u);
}

TEST(EngineWaits, WaitKeyTakesTheKeyAndLeavesOnQuit) {
  clear_quit_request();
  g_key_mailbox.store(0);
  std::thread gui_side([] {
    pause_ms(20);
    g_key_mailbox.store('5');
  });
  EXPECT_EQ(wait_key(), '5');
  EXPECT_EQ(g_key_mailbox.load(), 0u);
  gui_side.join();

  engine_thread_request_quit();
  EXPECT_EQ(wait_key(), ENG_BREAK);  // as ESC: the editor cancels and the loop ends
  clear_quit_request();
}
