// A new puzzle in the running program (the real engine thread, the main
// window, a copy of the home's puzzle file): a pasted, made or newly typed
// puzzle is "in buffer". Its title and list say so, Ctrl+S leaves the file
// as it was and says why, "Save as New Puzzle" appends it, it starts
// without the old puzzle's logic, and Undo after a make (finished, or
// ended by the second press) brings the old grid back. Everything is driven
// by the program's commands and keys.
#include "engine/engine_main.h"
#include "gui/main/globals.h"
#include "gui/main/grid_panel.h"
#include "gui/main/layout.h"
#include "gui/main/main_frame.h"
#include "gui/main/menu_bar.h"
#include "gui/main/menu_state.h"
#include "gui/main/puzzle_list.h"
#include "model/grid.h"
#include "model/path_words.h"
#include "model/puzzle_file.h"
#include "model/settings.h"
#include "model/undo.h"
#include "platform/words.h"
#include "tests/gui/gui_support.h"
#include "tests/gui/menu_dialog_hook.h"

#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int ENGINE_MS = 60000;   // start-up, a paste, an analysis (only a hang waits that long)
constexpr int MAKER_MS = 120000;   // a level 0 puzzle under the sanitizers
constexpr long ENTRY_BYTES = 2000;

// Not an entry of the home's puzzle file.
const char pasted[] = "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......";
// A solved grid: a puzzle file may hold one, and loading it leaves no logic to draw.
const char solved[] = "527316489896542731314987562172453896689271354453698217941825673765134928238769145";

std::vector<char> file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// As GTK sends an item or a bar button.
void send(int id, wxEventType type = wxEVT_MENU) {
  wxCommandEvent e(type, id);
  if (type == wxEVT_MENU)
    if (wxMenuItem* it = g_menu_bar->FindItem(id); it && it->IsCheckable()) {
      it->Check(it->IsRadio() || !it->IsChecked());
      e.SetInt(it->IsChecked() ? 1 : 0);
    }
  e.SetEventObject(g_main_frame);
  g_main_frame->ProcessWindowEvent(e);
}

std::string title() { return g_main_frame->GetTitle().utf8_string(); }
bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// The grid's digits as 81 characters, '.' for an open cell; empty while the
// engine is busy.
std::string grid_digits() {
  engine_access access;
  if (!access.ok || !engine_idle()) return {};
  std::string s(81, '.');
  for (int c = 0; c < NCELLS; ++c)
    for (int d = 0; d < 9; ++d)
      if (g_grid[c * 9 + d] == GB_PLACED) s[static_cast<size_t>(c)] = static_cast<char>('1' + d);
  return s;
}

// The grid on show, once the engine is idle to be read; empty when it
// never is.
std::string idle_grid_digits() {
  std::string g;
  pump_until([&] { return !(g = grid_digits()).empty(); }, ENGINE_MS);
  return g;
}

// Holds the engine once it is idle; the hold is not ok when it never is.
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

class NewPuzzleTest : public MainWindowTest {
 protected:
  void SetUp() override {
    lock_ = std::make_unique<x_input_lock>();
    home_ = std::make_unique<in_home_dir>();
    std::snprintf(dir_, sizeof dir_, "%s", g_puzzle_dir);
    std::snprintf(file_, sizeof file_, "%s", g_puzzle_file_name);
    std::snprintf(name_, sizeof name_, "%s", g_puzzle_name);
    folder_ = make_temp_dir("new_puzzle");
    path_ = folder_ + "/kemran.sud";
    std::filesystem::copy_file(std::string(KEMRA_HOME_DIR) + "/puzzle/kemran.sud", path_);
    std::snprintf(g_puzzle_dir, sizeof g_puzzle_dir, "%s", folder_.c_str());
    std::snprintf(g_puzzle_file_name, sizeof g_puzzle_file_name, "%s", "kemran.sud");
    g_clock_window_ms = 4;
    MainWindowTest::SetUp();
    start_engine(engine_main);
    ASSERT_TRUE(pump_until([] { return has(title(), " - puzzle ") && !grid_digits().empty(); }, ENGINE_MS))
        << title();
    g_main_frame->Raise();
    ASSERT_TRUE(pump_until([] { return g_main_frame->IsShownOnScreen(); }));
    sim_.MouseMove(g_grid_panel->ClientToScreen(wxPoint(700, 300)));
    pump_for(50);
    g_grid_panel->SetFocusIgnoringChildren();
    pump_for(50);
  }
  void TearDown() override {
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
    g_engine_cmd.store(0);
    g_engine_cmd2.store(0);
    g_reload_request.store(0);
    history_reset(0);
    home_.reset();
    lock_.reset();
  }

  // The loaded entry's number and name, read when the test starts.
  i32 loaded_case() {
    const auto hold = idle_engine();
    return hold->ok ? g_case_restore : -2;
  }
  std::string log_has_wait(const char* line, int ms = ENGINE_MS) {
    pump_until([&] { return has(log_text(), line); }, ms);
    return log_text();
  }
  bool resave_items_enabled() {
    return menu_is_enabled(PF_RESAVE) && menu_is_enabled(PF_RESAVE_NOTES) && menu_is_enabled(PF_RESAVE_URL);
  }
  bool resave_items_disabled() {
    return !menu_is_enabled(PF_RESAVE) && !menu_is_enabled(PF_RESAVE_NOTES) && !menu_is_enabled(PF_RESAVE_URL);
  }
  void paste(const char* text) {
    ASSERT_TRUE(put_clipboard_text(text));
    dialog_answers boxes;
    boxes.answer(wxID_OK);
    send_to_idle_engine(148);  // "Paste Grid + Puzzle \tCtrl-V"
    ASSERT_EQ(boxes.shown.size(), 1u);
  }
  // A key or a command that needs the engine is given once the engine has
  // finished the last one, as a user sees it: given while it still works,
  // the program rightly answers "The engine is busy".
  static void wait_engine_idle() { ASSERT_TRUE(idle_engine()->ok) << "the engine stayed busy"; }
  // A command given while the engine waits for input, as a user gives it to
  // the idle program. The engine stays in its wait until the command's
  // window side is done: on a loaded machine a frame drawn in between could
  // otherwise hold the engine past the command's short wait for it, and
  // the command would be refused as "The engine is busy".
  static void send_to_idle_engine(int id) {
    const auto hold = idle_engine();
    ASSERT_TRUE(hold->ok) << "the engine stayed busy";
    send(id);
  }
  void ctrl_key(int key) {
    wait_engine_idle();
    g_grid_panel->SetFocusIgnoringChildren();
    pump_for(30);
    sim_.Char(key, wxMOD_CONTROL);
  }
  // The file as it was, and Ctrl+S refused with the reason in the log.
  void expect_resave_refused(const std::vector<char>& before) {
    EXPECT_TRUE(resave_items_disabled());
    ctrl_key('s');
    EXPECT_TRUE(has(log_has_wait("Puzzle in buffer, not resaved"), "Puzzle in buffer, not resaved"));
    EXPECT_TRUE(file_bytes(path_) == before) << "the file was written";
  }
  // A make has ended: the maker stopped, a grid other than the old one is on
  // show and the log reports the new puzzle.
  bool made_over(const std::string& old_grid) {
    const std::string g = grid_digits();
    return g_maker_active.load() == 0 && !g.empty() && g != old_grid && has(log_text(), "New puzzle");
  }
  // Ctrl+Z brings back the grid from before the make, Ctrl+Shift+Z the made one.
  void expect_undo_and_redo(const std::string& old_grid, const std::string& new_grid) {
    ctrl_key('z');
    EXPECT_TRUE(pump_until([&] { return grid_digits() == old_grid; }, ENGINE_MS)) << grid_digits();
    g_grid_panel->SetFocusIgnoringChildren();
    pump_for(30);
    sim_.Char('z', wxMOD_CONTROL | wxMOD_SHIFT);  // redo
    EXPECT_TRUE(pump_until([&] { return grid_digits() == new_grid; }, ENGINE_MS)) << grid_digits();
  }
  // Saves the puzzle on show as a new entry, then chooses that entry's line
  // and loads it from the file.
  void save_as_new_and_load_it() {
    {
      dialog_answers boxes;
      boxes.type("saved grid");
      wait_engine_idle();
      send(PF_SAVE_NEW);
      ASSERT_EQ(boxes.shown.size(), 1u);
    }
    const i32 entry = g_npuzzles - 1;
    char tail[32];
    std::snprintf(tail, sizeof tail, " - puzzle %d", entry + 1);
    ASSERT_TRUE(pump_until([&] { return has(title(), tail); })) << title();
    wait_engine_idle();
    g_puzzle_list->SetSelection(static_cast<int>(entry));
    send(PF_LIST, wxEVT_COMBOBOX);
    send(PF_LOAD);
    // The engine takes the request first, then loads holding the engine.
    ASSERT_TRUE(pump_until([] { return g_reload_request.load() == 0; }, ENGINE_MS));
    wait_engine_idle();
  }
  // The list's lines all in the starred form of a puzzle in buffer.
  void expect_starred_list() {
    ASSERT_TRUE(pump_until([] { return g_puzzle_list->GetCount() > 1; }));
    for (unsigned i = 0; i + 1 < g_puzzle_list->GetCount(); ++i) {
      const std::string line = g_puzzle_list->GetString(i).utf8_string();
      char head[16];
      std::snprintf(head, sizeof head, "%-3u*", i + 1);
      EXPECT_EQ(line.rfind(head, 0), 0u) << line;
    }
  }

  struct kept_list_words {
    i32 npuzzles = g_npuzzles, case_num = g_case_num, case_restore = g_case_restore, sel = g_list_sel;
    void restore() const {
      g_npuzzles = npuzzles, g_case_num = case_num, g_case_restore = case_restore, g_list_sel = sel;
    }
  };
  kept_list_words npuzzles_;
  kept_option_words words_;
  u32 maker_ = g_maker_opts;
  u32 clock_ = g_clock_window_ms;
  u32 frame_state_ = g_frame_state;
  u64 id_ = g_puzzle_id;
  char name_[NAME_SIZE] = {};
  char dir_[DIR_TEXT_SIZE] = {}, file_[DIR_TEXT_SIZE] = {};
  std::string folder_, path_;
  std::unique_ptr<x_input_lock> lock_;
  std::unique_ptr<in_home_dir> home_;
  wxUIActionSimulator sim_;
};

}  // namespace

TEST_F(NewPuzzleTest, APastedPuzzleIsNeverSavedOverTheLoadedEntryAndSavesAsNew) {
  const i32 loaded = loaded_case();
  ASSERT_GE(loaded, 0);
  const i32 count = g_npuzzles;
  const std::vector<char> before = file_bytes(path_);
  EXPECT_TRUE(resave_items_enabled());

  paste(pasted);
  ASSERT_TRUE(pump_until([] { return grid_digits() == pasted; }, ENGINE_MS)) << grid_digits();
  ASSERT_TRUE(pump_until([] { return has(title(), "<in buffer>"); })) << title();
  EXPECT_FALSE(has(title(), " - puzzle "));
  expect_starred_list();
  expect_resave_refused(before);

  // "Save as New Puzzle" offers no old entry's name and appends.
  dialog_answers boxes;
  boxes.type("pasted puzzle");
  send_to_idle_engine(PF_SAVE_NEW);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].value, "");
  const std::vector<char> after = file_bytes(path_);
  ASSERT_EQ(static_cast<long>(after.size()), static_cast<long>(before.size()) + ENTRY_BYTES);
  const size_t entry = 128 + static_cast<size_t>(loaded) * ENTRY_BYTES;
  EXPECT_TRUE(std::equal(before.begin() + static_cast<long>(entry), before.begin() + static_cast<long>(entry) + ENTRY_BYTES,
                         after.begin() + static_cast<long>(entry)))
      << "the loaded entry changed";
  EXPECT_EQ(g_npuzzles, count + 1);
  char tail[32];
  std::snprintf(tail, sizeof tail, " - puzzle %d", count + 1);
  EXPECT_TRUE(pump_until([&] { return has(title(), tail); })) << title();
  EXPECT_TRUE(resave_items_enabled());
}

TEST_F(NewPuzzleTest, APastedPuzzleStartsWithoutTheOldLogic) {
  // A truth and a link on the loaded puzzle, pasted as a truth/link list.
  std::string sets;
  {
    const auto hold = idle_engine();
    ASSERT_TRUE(hold->ok);
    for (int d = 0; d < 9 && sets.empty(); ++d)
      for (int r = 0; r < 9 && sets.empty(); ++r) {
        int n = 0;
        for (int c = 0; c < 9; ++c) n += g_grid[(r * 9 + c) * 9 + d] == GB_PRESENT;
        if (n >= 2) sets = "{" + std::to_string(d + 1) + "R" + std::to_string(r + 1) + "}";
      }
  }
  ASSERT_FALSE(sets.empty());
  {
    ASSERT_TRUE(put_clipboard_text(sets));
    dialog_answers boxes;
    boxes.answer(wxID_OK);
    send_to_idle_engine(149);  // Paste > "Truth/Link Solution"
    ASSERT_EQ(boxes.shown.size(), 1u) << "the clipboard's text was not offered";
  }
  const auto path_has_sets = [] {
    engine_access access;
    if (!access.ok || !engine_idle() || g_npaths < 1) return false;
    for (u32 i = 0; i < SET_BITMAP_BYTES; ++i)
      if (path_truth_bitmap(g_cur_path)[i]) return true;
    return false;
  };
  ASSERT_TRUE(pump_until(path_has_sets, ENGINE_MS)) << log_text();

  paste(pasted);
  ASSERT_TRUE(pump_until([] { return grid_digits() == pasted; }, ENGINE_MS)) << grid_digits();
  // The grid can show the pasted puzzle while the engine, between two
  // frames, has still to analyse it: the old logic is looked for once a
  // single path without sets stands, or when none ever does.
  const auto one_empty_path = [] {
    engine_access access;
    if (!access.ok || !engine_idle() || g_npaths != 1) return false;
    for (u32 i = 0; i < SET_BITMAP_BYTES; ++i)
      if (path_truth_bitmap(g_cur_path)[i] || path_link_bitmap(g_cur_path)[i]) return false;
    return g_paths[g_cur_path].ntruths == 0 && g_paths[g_cur_path].nlinks == 0;
  };
  pump_until(one_empty_path, ENGINE_MS);
  const auto hold = idle_engine();
  ASSERT_TRUE(hold->ok);
  EXPECT_EQ(g_npaths, 1);
  for (u32 i = 0; i < SET_BITMAP_BYTES; ++i) {
    EXPECT_EQ(path_truth_bitmap(g_cur_path)[i], 0) << "truth byte " << i;
    EXPECT_EQ(path_link_bitmap(g_cur_path)[i], 0) << "link byte " << i;
  }
  EXPECT_EQ(g_paths[g_cur_path].ntruths, 0);
  EXPECT_EQ(g_paths[g_cur_path].nlinks, 0);
}

TEST_F(NewPuzzleTest, AMadePuzzleIsInBufferAndUndoBringsBackTheOldGrid) {
  const std::string old_grid = idle_grid_digits();
  ASSERT_EQ(old_grid.size(), 81u);
  const std::vector<char> before = file_bytes(path_);
  send(107);  // "Level 0 - Very Easy"
  send(240, wxEVT_BUTTON);  // "Make a New Puzzle"
  const auto made = [&] { return made_over(old_grid); };
  if (!pump_until(made, MAKER_MS)) {
    send(240, wxEVT_BUTTON);  // the second press takes the best puzzle so far
    ASSERT_TRUE(pump_until(made, ENGINE_MS));
  }
  const std::string new_grid = idle_grid_digits();
  ASSERT_TRUE(pump_until([] { return has(title(), "<in buffer>"); })) << title();
  expect_starred_list();
  expect_resave_refused(before);
  expect_undo_and_redo(old_grid, new_grid);
}

TEST_F(NewPuzzleTest, AMakeEndedByTheSecondPressIsInBufferAndUndoBringsBackTheOldGrid) {
  const std::string old_grid = idle_grid_digits();
  ASSERT_EQ(old_grid.size(), 81u);
  send(115);  // "Harder and Harder": a level that no make reaches soon
  wait_engine_idle();
  send(240, wxEVT_BUTTON);  // "Make a New Puzzle"
  ASSERT_TRUE(pump_until([] { return g_maker_active.load() == 1; }, ENGINE_MS));
  send(240, wxEVT_BUTTON);  // "Accept Current Puzzle": the best puzzle so far
  ASSERT_TRUE(pump_until([&] { return made_over(old_grid); }, MAKER_MS)) << grid_digits();
  const std::string new_grid = idle_grid_digits();
  ASSERT_TRUE(pump_until([] { return has(title(), "<in buffer>"); })) << title();
  expect_undo_and_redo(old_grid, new_grid);
}

// A solved grid loaded from the file draws no logic; the make after it is
// still reported as a new puzzle, not as the load.
TEST_F(NewPuzzleTest, AMakeAfterLoadingASolvedGridIsReportedAsANewPuzzle) {
  paste(solved);
  ASSERT_TRUE(pump_until([] { return grid_digits() == solved; }, ENGINE_MS)) << grid_digits();
  save_as_new_and_load_it();
  ASSERT_TRUE(pump_until([] { return has(title(), " - puzzle ") && grid_digits() == solved; }, ENGINE_MS))
      << title() << " " << grid_digits();
  const std::string::size_type logged = log_text().size();

  send(107);  // "Level 0 - Very Easy"
  wait_engine_idle();
  send(240, wxEVT_BUTTON);  // "Make a New Puzzle"
  ASSERT_TRUE(pump_until([] { return g_maker_active.load() == 0 && grid_digits().size() == 81 && grid_digits() != solved; },
                         MAKER_MS))
      << grid_digits();
  const std::string all = log_has_wait("New puzzle");
  const std::string made = all.substr(std::min(logged, all.size()));
  EXPECT_TRUE(has(made, "New puzzle")) << made;
  EXPECT_FALSE(has(made, "Load Grid")) << made;
}

TEST_F(NewPuzzleTest, APuzzleTypedIntoTheClearedEditorIsInBuffer) {
  const std::vector<char> before = file_bytes(path_);
  send(53);  // "Clear and Edit New Puzzle"
  ASSERT_TRUE(pump_until([] { return g_edit_puzzle.load() == 1; }, ENGINE_MS));
  send(54);  // "Save and Exit (Enter)"
  ASSERT_TRUE(pump_until([] { return g_edit_puzzle.load() == 0 && has(title(), "<in buffer>"); }, ENGINE_MS))
      << title();
  expect_starred_list();
  expect_resave_refused(before);
}
