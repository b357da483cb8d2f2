#include "tests/gui/running_program.h"

#include "engine/engine_main.h"
#include "gui/main/globals.h"
#include "gui/main/grid_panel.h"
#include "gui/main/layout.h"
#include "gui/main/main_frame.h"
#include "gui/main/menu_bar.h"
#include "gui/main/menu_state.h"
#include "gui/main/puzzle_list.h"
#include "model/grid.h"
#include "model/settings.h"
#include "model/undo.h"
#include "platform/words.h"
#include "tests/gui/menu_dialog_hook.h"

#include <wx/combobox.h>
#include <wx/menu.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

void send_command(int id, wxEventType type) {
  wxCommandEvent e(type, id);
  if (type == wxEVT_MENU)
    if (wxMenuItem* it = g_menu_bar->FindItem(id); it && it->IsCheckable()) {
      it->Check(it->IsRadio() || !it->IsChecked());
      e.SetInt(it->IsChecked() ? 1 : 0);
    }
  e.SetEventObject(g_main_frame);
  g_main_frame->ProcessWindowEvent(e);
}

std::string frame_title() { return g_main_frame->GetTitle().utf8_string(); }

bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

std::vector<char> file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string grid_digits() {
  engine_access access;
  if (!access.ok || !engine_idle()) return {};
  std::string s(81, '.');
  for (int c = 0; c < NCELLS; ++c)
    for (int d = 0; d < 9; ++d)
      if (g_grid[c * 9 + d] == GB_PLACED) s[static_cast<size_t>(c)] = static_cast<char>('1' + d);
  return s;
}

std::string idle_grid_digits() {
  std::string g;
  pump_until([&] { return !(g = grid_digits()).empty(); }, ENGINE_MS);
  return g;
}

std::unique_ptr<engine_access> idle_engine() {
  std::unique_ptr<engine_access> hold;
  pump_until(
      [&] {
        hold.reset();
        hold = std::make_unique<engine_access>();
        return hold->ok && engine_idle();
      },
      ENGINE_MS);
  return hold;
}

void RunningProgramTest::SetUp() {
  maker_ = g_maker_opts;
  clock_ = g_clock_window_ms;
  frame_state_ = g_frame_state;
  std::memcpy(colours_, g_cell_colours, sizeof colours_);
  lock_ = std::make_unique<x_input_lock>();
  home_ = std::make_unique<in_home_dir>();
  std::snprintf(dir_, sizeof dir_, "%s", g_puzzle_dir);
  std::snprintf(file_, sizeof file_, "%s", g_puzzle_file_name);
  std::snprintf(name_, sizeof name_, "%s", g_puzzle_name);
  folder_ = make_temp_dir("program");
  path_ = folder_ + "/kemran.sud";
  std::filesystem::copy_file(std::string(KEMRA_HOME_DIR) + "/puzzle/kemran.sud", path_);
  std::snprintf(g_puzzle_dir, sizeof g_puzzle_dir, "%s", folder_.c_str());
  std::snprintf(g_puzzle_file_name, sizeof g_puzzle_file_name, "%s", "kemran.sud");
  g_clock_window_ms = 4;
  MainWindowTest::SetUp();
  start_engine(engine_main);
  ASSERT_TRUE(pump_until([] { return has(frame_title(), " - puzzle ") && !grid_digits().empty(); }, ENGINE_MS))
      << frame_title();
  g_main_frame->Raise();
  ASSERT_TRUE(pump_until([] { return g_main_frame->IsShownOnScreen(); }));
  sim_.MouseMove(g_grid_panel->ClientToScreen(wxPoint(700, 300)));
  pump_for(50);
  g_grid_panel->SetFocusIgnoringChildren();
  pump_for(50);
}

void RunningProgramTest::TearDown() {
  MainWindowTest::TearDown();
  std::snprintf(g_puzzle_dir, sizeof g_puzzle_dir, "%s", dir_);
  std::snprintf(g_puzzle_file_name, sizeof g_puzzle_file_name, "%s", file_);
  npuzzles_.restore();
  words_.restore();
  g_maker_opts = maker_;
  g_clock_window_ms = clock_;
  g_frame_state = frame_state_;
  std::snprintf(g_puzzle_name, NAME_SIZE, "%s", name_);
  g_puzzle_id = id_;
  std::memcpy(g_cell_colours, colours_, sizeof colours_);
  g_engine_cmd.store(0);
  g_engine_cmd2.store(0);
  g_reload_request.store(0);
  history_reset(0);
  home_.reset();
  lock_.reset();
}

i32 RunningProgramTest::loaded_case() {
  const auto hold = idle_engine();
  return hold->ok ? g_case_restore : -2;
}

std::string RunningProgramTest::log_has_wait(const char* line, int ms) {
  pump_until([&] { return has(log_text(), line); }, ms);
  return log_text();
}

bool RunningProgramTest::resave_items_enabled() {
  return menu_is_enabled(PF_RESAVE) && menu_is_enabled(PF_RESAVE_NOTES) && menu_is_enabled(PF_RESAVE_URL);
}

bool RunningProgramTest::resave_items_disabled() {
  return !menu_is_enabled(PF_RESAVE) && !menu_is_enabled(PF_RESAVE_NOTES) && !menu_is_enabled(PF_RESAVE_URL);
}

void RunningProgramTest::paste(const char* text) {
  ASSERT_TRUE(put_clipboard_text(text));
  dialog_answers boxes;
  boxes.answer(wxID_OK);
  send_to_idle_engine(148);  // "Paste Grid + Puzzle \tCtrl-V"
  ASSERT_EQ(boxes.shown.size(), 1u);
}

void RunningProgramTest::wait_engine_idle() { ASSERT_TRUE(idle_engine()->ok) << "the engine stayed busy"; }

void RunningProgramTest::send_to_idle_engine(int id) {
  const auto hold = idle_engine();
  ASSERT_TRUE(hold->ok) << "the engine stayed busy";
  send_command(id);
}

void RunningProgramTest::ctrl_key(int key, int modifiers) {
  wait_engine_idle();
  g_grid_panel->SetFocusIgnoringChildren();
  pump_for(30);
  sim_.Char(key, wxMOD_CONTROL | modifiers);
}

void RunningProgramTest::load_entry(i32 entry) {
  wait_engine_idle();
  g_puzzle_list->SetSelection(static_cast<int>(entry));
  send_command(PF_LIST, wxEVT_COMBOBOX);
  send_command(PF_LOAD);
  // The engine takes the request first, then loads holding the engine.
  ASSERT_TRUE(pump_until([] { return g_reload_request.load() == 0; }, ENGINE_MS));
  wait_engine_idle();
}
