#pragma once
// The running program in a test: the real engine thread, the main window
// and a copy of the home's puzzle file in a folder of the test's own, so
// that saves land there. Commands, keys and clicks reach it as a user's do,
// each given once the engine is idle, as a user gives it.
#include "gui/main/engine_access.h"
#include "model/puzzle_file.h"
#include "tests/gui/gui_support.h"

#include <wx/event.h>
#include <wx/uiaction.h>

#include <memory>
#include <string>
#include <vector>

constexpr int ENGINE_MS = 60000;  // start-up, a paste, an analysis (only a hang waits that long)

// As GTK sends an item (a check item flips first) or a bar button.
void send_command(int id, wxEventType type = wxEVT_MENU);
std::string frame_title();
bool has(const std::string& text, const std::string& what);
std::vector<char> file_bytes(const std::string& path);
// The grid's digits as 81 characters, '.' for an open cell; empty while the
// engine is busy.
std::string grid_digits();
// The grid on show, once the engine is idle to be read; empty when it
// never is.
std::string idle_grid_digits();
// Holds the engine once it is idle; the hold is not ok when it never is.
std::unique_ptr<engine_access> idle_engine();

class RunningProgramTest : public MainWindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The loaded entry's number, -2 when the engine stays busy.
  i32 loaded_case();
  std::string log_has_wait(const char* line, int ms = ENGINE_MS);
  bool resave_items_enabled();
  bool resave_items_disabled();
  // Pastes text as a puzzle (Ctrl+V's command), answering its box with OK.
  void paste(const char* text);
  static void wait_engine_idle();
  // A command given while the engine waits for input. The engine stays in
  // its wait until the command's window side is done: on a loaded machine a
  // frame drawn in between could otherwise hold the engine past the
  // command's short wait for it, and the command would be refused as "The
  // engine is busy".
  static void send_to_idle_engine(int id);
  void ctrl_key(int key, int modifiers = 0);
  // Chooses the entry's line in the puzzle list and loads it.
  static void load_entry(i32 entry);

  std::string folder_, path_;  // the test's puzzle folder and file
  wxUIActionSimulator sim_;

 private:
  struct kept_list_words {
    i32 npuzzles = g_npuzzles, case_num = g_case_num, case_restore = g_case_restore, sel = g_list_sel;
    void restore() const {
      g_npuzzles = npuzzles, g_case_num = case_num, g_case_restore = case_restore, g_list_sel = sel;
    }
  };
  kept_list_words npuzzles_;
  kept_option_words words_;
  u32 maker_ = 0, clock_ = 0, frame_state_ = 0;
  u64 id_ = g_puzzle_id;
  u8 colours_[81] = {};  // the cell colours, which a load without its settings keeps
  char name_[NAME_SIZE] = {};
  char dir_[DIR_TEXT_SIZE] = {}, file_[DIR_TEXT_SIZE] = {};
  std::unique_ptr<x_input_lock> lock_;
  std::unique_ptr<in_home_dir> home_;
};
