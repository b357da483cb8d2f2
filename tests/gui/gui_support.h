#pragma once
// Support for the window tests: the library runs in the test process (one
// application object, no event loop of its own); tests pump its events
// until a condition holds.
#include "platform/engine_thread.h"
#include "platform/types.h"
#include "tests/support/kept_words.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

class wxPoint;
class wxWindow;

// The ceiling of a wait for something that must happen: generous, since a
// loaded machine (sanitizers, other builds, other tests on the display) can
// be slow; a passing test never waits that long.
constexpr int PUMP_CEILING_MS = 30000;

// Processes the library's pending and native events until pred holds or
// timeout_ms passed; returns pred().
bool pump_until(const std::function<bool()>& pred, int timeout_ms = PUMP_CEILING_MS);
// Processes events for about ms milliseconds.
void pump_for(int ms);
// Waits until pred holds (another thread makes it so) without processing
// any event, at most timeout_ms; returns pred().
bool wait_without_events(const std::function<bool()>& pred, int timeout_ms = PUMP_CEILING_MS);

// Moves the pointer onto the client point at of w as a hand moves it, and
// waits until w has seen it arrive there (the display server then sends a
// click there to w); false when it never did.
bool move_pointer_onto(wxWindow* w, const wxPoint& at);

// The clipboard's text (empty when it holds none), and text put there:
// false when the clipboard refused it.
std::string clipboard_text();
bool put_clipboard_text(const std::string& text);

// A fresh empty directory under the test temporary directory. It is
// removed, with all it holds, when the test that made it ends.
std::string make_temp_dir(const char* tag);
// Removes the directories made since the last call (the test runner calls
// it at the end of each test).
void remove_temp_dirs();
void write_file(const std::string& path, const void* data, size_t size);
long file_size(const std::string& path);

// Lays out a home directory: the four folders (the built font files in
// "gfonts"), a settings file (the fallback "kemrabak.dfs"),
// "puzzle/kemran.sud" and its template. Each flag
// leaves an item out.
enum : u32 {
  HOME_NO_SETTINGS = 1, HOME_NO_PUZZLE = 2, HOME_NO_LIBRARY = 4, HOME_NO_BITMAPS = 8,
  HOME_NO_GFONTS = 16, HOME_NO_DEFAULT_FILE = 32, HOME_NO_TEMPLATE = 64,
};
std::string make_home(u32 leave_out);

// An empty grid, analysed, with one empty logic path drawn as truths and no
// undo history: where the option and menu tests start.
void start_empty_truth_path();

// The option words that the menus change, taken at construction and put
// back by restore().
struct kept_option_words {
  u16 options;
  u32 view, logic;
  u8 show, perm;
  kept_option_words();
  void restore() const;
};

// What a start-up check of a home directory (check_home) changes: the
// working directory, the home and puzzle paths, the settings record and
// the words loaded with it, the method-order tables. Taken at
// construction, put back at destruction. The method trees' length is not
// among them: the first solver window counts it once for the process, and
// putting back the count from before would leave every later tree empty.
class kept_home_state {
 public:
  kept_home_state();
  ~kept_home_state();
  kept_home_state(const kept_home_state&) = delete;
  kept_home_state& operator=(const kept_home_state&) = delete;

 private:
  struct words;
  words* kept_;
};

// Tests that use the X server's keyboard focus or look windows up by name
// hold this lock: tests run in parallel on one X server (one lock per
// display).
class x_input_lock {
 public:
  x_input_lock();
  ~x_input_lock();
  x_input_lock(const x_input_lock&) = delete;
  x_input_lock& operator=(const x_input_lock&) = delete;

 private:
  int fd_ = -1;
};

// Builds the main window as start-up does (no engine thread), and tears it
// down again: the bridge closed, the engine stopped, the frame destroyed.
// Runs a test from the built home directory, so the real pictures and data
// load; the old working directory comes back when it goes.
class in_home_dir {
 public:
  in_home_dir();
  ~in_home_dir();
 private:
  std::string old_;
};

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Starts the engine thread on a test body (no start-up wait).
  void start_engine(engine_body_fn body);
  // The log window's whole text.
  std::string log_text();

 private:
  // The load request a test's commands leave behind (a line loaded from the
  // list, the explorer's restore of the original puzzle, the browsing that
  // follows): the next test's engine would start with that load instead of
  // the file's case.
  std::unique_ptr<kept_words> load_request_;
};
