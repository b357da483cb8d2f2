#pragma once
// The Puzzle File Explorer's tests on a fixture tree of their own: a home
// directory whose puzzle folder holds A/x.sud, B.sud (three puzzles), the
// default file and files that are no puzzle files; helpers that open the
// window, reach its commands and read the files back.
#include "gui/main/globals.h"
#include "gui/main/main_frame.h"
#include "gui/main/tool_windows.h"
#include "gui/tools/explorer_window.h"
#include "model/puzzle_file.h"
#include "model/puzzle_format.h"
#include "model/puzzle_ops.h"
#include "platform/file_ops.h"
#include "tests/gui/gui_support.h"
#include "tests/gui/menu_dialog_hook.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ExplorerTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    home_ = make_home(0);
    puzzle_paths_init(home_.c_str());
    std::snprintf(g_explorer_dir, EXPLORER_DIR_SIZE, "%s", g_puzzle_dir);
    dir_ = std::string(g_puzzle_dir);
    // puzzle/: A/x.sud, B.sud (three puzzles), kemran.sud, and files that
    // are no puzzle files: a damaged header, other endings, a link.
    ASSERT_EQ(fop_make_dir((dir_ + "/A").c_str()), FOP_OK);
    ASSERT_EQ(create_puzzle_file((dir_ + "/A").c_str(), "x.sud"), 1);
    make_file("B.sud", {"one", "two", "three"});
    std::ofstream(dir_ + "/bad.sud") << "short";
    std::ofstream(dir_ + "/notes.sud.bak") << "n";
    std::ofstream(dir_ + "/upper.SUD") << "u";
    ASSERT_EQ(::symlink((dir_ + "/B.sud").c_str(), (dir_ + "/link.sud").c_str()), 0);
    std::snprintf(g_puzzle_file_name, DIR_TEXT_SIZE, "B.sud");
    read_puzzle_names();
  }
  void TearDown() override {
    if (g_explorer_window) g_explorer_window->Destroy();
    pump_for(50);
    g_explorer_open = 0;
    MainWindowTest::TearDown();
  }
  void make_file(const char* name, const std::vector<std::string>& puzzles) {
    ASSERT_EQ(create_puzzle_file(dir_.c_str(), name), 1);
    std::snprintf(g_puzzle_file_name, DIR_TEXT_SIZE, "%s", name);
    for (const std::string& p : puzzles) ASSERT_EQ(save_puzzle(-1, p.c_str()), 1);
  }
  void open() {
    open_explorer(g_main_frame, 1);
    ASSERT_NE(g_explorer, nullptr);
  }
  void command(int id) {
    wxCommandEvent e(wxEVT_MENU, id);
    e.SetEventObject(g_explorer);
    g_explorer->ProcessWindowEvent(e);
  }
  // A command of the main window's menus, as the menu item gives it. The
  // main window takes commands only once the engine has started, which
  // these tests leave out, so it is marked started for the one command.
  void frame_command(int id) {
    const u32 started = g_engine_started.load();
    g_engine_started.store(1);
    wxCommandEvent e(wxEVT_MENU, id);
    e.SetEventObject(g_main_frame);
    g_main_frame->ProcessWindowEvent(e);
    g_engine_started.store(started);
  }
  int index_of(const std::string& rel) {
    const std::vector<std::string>& names = ex_page().names;
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == rel) return static_cast<int>(i);
    return -1;
  }
  // Opens a file of page 0 as a click on its tree item does.
  void open_file(const std::string& rel) {
    const int i = index_of(rel);
    ASSERT_GE(i, 0) << rel;
    ex_page().tree->SelectItem(ex_page().items[static_cast<size_t>(i)]);
    pump_until([&] { return ex_page().file_open == 1 && ex_page().file == rel.substr(rel.rfind('/') + 1); });
    ASSERT_EQ(ex_page().file_open, 1);
  }
  void select_lines(const std::vector<int>& lines) {
    YList* list = ex_page().list;
    list->DeselectAll();
    for (int l : lines) list->SetSelection(l);
  }
  // The tree's context-menu command on an entry.
  void entry_command(const std::string& rel, int id) {
    const int i = index_of(rel);
    ASSERT_GE(i, 0) << rel;
    explorer_choose_entry(ex_page().items[static_cast<size_t>(i)]);
    command(id);
  }
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (unsigned i = 0; i < ex_page().list->GetCount(); ++i) out.push_back(ex_page().list->GetString(i).utf8_string());
    return out;
  }
  // The puzzle names of a file, read from the disk.
  std::vector<std::string> names_in(const std::string& file) {
    std::snprintf(g_puzzle_file_name, DIR_TEXT_SIZE, "%s", file.c_str());
    const i32 n = read_puzzle_names();
    std::vector<std::string> out;
    for (i32 i = 0; i < n; ++i) out.emplace_back(g_puzzle_names[i]);
    return out;
  }
  std::string home_, dir_;
  dialog_answers boxes_;  // a box nobody answers is cancelled, never left open
};
