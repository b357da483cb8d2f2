// The puzzle list and the Puzzle menu's file commands on a real puzzle
// file in a home directory of the test's own; the boxes are answered by a
// modal-dialog hook.
#include "gui/main/engine_access.h"
#include "gui/main/globals.h"
#include "gui/main/keys.h"
#include "gui/main/main_frame.h"
#include "gui/main/menu_state.h"
#include "gui/main/puzzle_list.h"
#include "model/puzzle_file.h"
#include "model/puzzle_format.h"
#include "model/puzzle_ops.h"
#include "model/undo.h"
#include "platform/engine_lock.h"
#include "platform/engine_thread.h"
#include "platform/window_services.h"
#include "platform/words.h"
#include "tests/gui/gui_support.h"
#include "tests/gui/menu_dialog_hook.h"

#include <wx/combobox.h>
#include <wx/frame.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

void send(int id, wxEventType type = wxEVT_MENU) {
  wxCommandEvent e(type, id);
  e.SetEventObject(g_main_frame);
  g_main_frame->ProcessWindowEvent(e);
}

std::vector<std::string> list_lines() {
  std::vector<std::string> out;
  for (unsigned i = 0; i < g_puzzle_list->GetCount(); ++i) out.push_back(g_puzzle_list->GetString(i).utf8_string());
  return out;
}

// Names of the file's entries, read afresh.
std::vector<std::string> file_names() {
  const i32 n = read_puzzle_names();
  std::vector<std::string> out;
  for (i32 i = 0; i < n; ++i) out.emplace_back(g_puzzle_names[i]);
  return out;
}

wxColour list_colour() { return g_puzzle_list->GetBackgroundColour(); }
const wxColour same_colour(238, 238, 238), other_colour(238, 204, 170);

class PuzzleListTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    home_ = make_home(0);
    puzzle_paths_init(home_.c_str());
    g_undo_depth = 0;
    g_saved_undo_depth = 0;
  }
  // A file of the named entries, listed with the loaded case and the
  // selection on `loaded`.
  void make_file(const std::vector<std::string>& names, i32 loaded) {
    for (const std::string& n : names) ASSERT_EQ(save_puzzle(-1, n.c_str()), 1);
    gui_fill_puzzle_list(0);
    g_case_restore = loaded;
    g_list_sel = loaded;
    gui_fill_puzzle_list(1);
  }
  void select_line(int line) {
    g_puzzle_list->SetSelection(line);
    send(PF_LIST, wxEVT_COMBOBOX);
  }
  std::string path() const { return home_ + "/puzzle/kemran.sud"; }
  std::string home_;
};

}  // namespace

TEST(PuzzleListLines, NumberedArrowedStarredAndMarked) {
  EXPECT_EQ(puzzle_list_line(0, "A", false, 1), "1   A");
  EXPECT_EQ(puzzle_list_line(1, "B", false, 1), "2  --> B");
  EXPECT_EQ(puzzle_list_line(2, "C", false, 1), "3   C");
  EXPECT_EQ(puzzle_list_line(0, "A", false, -1), "1  *A");
  EXPECT_EQ(puzzle_list_line(1233, "A", false, -1), "1234*A");
  EXPECT_EQ(puzzle_list_line(0, "A", true, 0), "1  --> A &&");
  EXPECT_EQ(new_case_line(3), "<new case 4>");
}

TEST(PuzzleListLines, ControlCharactersOfANameShowAsBlanks) {
  EXPECT_EQ(puzzle_list_line(0, "A\nB\r\tC\x1b\x7f", false, 1), "1   A B  C  ");
  EXPECT_EQ(puzzle_list_line(0, "caf\xc3\xa9", false, 1), "1   caf\xc3\xa9");  // UTF-8 stays
}

TEST(PuzzleListLines, FrameTitle) {
  EXPECT_EQ(frame_title("/home/k/puzzle", "kemran.sud", 0), "KEMRA-V2  v2.03 /home/k/puzzle/kemran.sud - puzzle 1");
  EXPECT_EQ(frame_title("/home/k/puzzle", "kemran.sud", -1), "KEMRA-V2  v2.03 /home/k/puzzle/kemran.sud <in buffer>");
  EXPECT_EQ(frame_title("Welcome", "", 0), "KEMRA-V2  v2.03 Welcome - puzzle 1");
  // Paths longer than any folder word are cut, not overrun.
  const std::string huge(5000, 'd');
  EXPECT_LT(frame_title(huge.c_str(), huge.c_str(), 4).size(), 2 * DIR_TEXT_SIZE + 64);
}

TEST(PuzzleListLines, CaseNumberText) {
  const struct {
    const char* text;
    i32 count, index;
  } cases[] = {{"0", 10, 0}, {"-5", 10, 0}, {"11", 10, 0}, {"7", 10, 6}, {"10", 10, 9}, {"x", 10, 0},
               {"99999999999999999999", 10, 0}, {"-99999999999999999999", 10, 0}, {"3", 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(case_index_from_text(c.text, c.count), c.index) << c.text;
}

TEST_F(PuzzleListTest, ListShowsEveryEntryAndTheNewCaseLine) {
  make_file({"A", "B", "C"}, 1);
  EXPECT_EQ(list_lines(), (std::vector<std::string>{"1   A", "2  --> B", "3   C", "<new case 4>"}));
  EXPECT_EQ(g_puzzle_list->GetSelection(), 1);
  EXPECT_EQ(list_colour(), same_colour);
  // The file's own current case is taken at start.
  EXPECT_EQ(gui_fill_puzzle_list(2), 3);
  EXPECT_GE(g_case_restore, 0);
  EXPECT_LT(g_case_restore, 3);
}

TEST_F(PuzzleListTest, FileWithoutACurrentEntryStartsOnItsFirst) {
  make_file({"A", "B"}, 0);  // the last save appended: the file's case is -1
  g_case_restore = 7;
  gui_fill_puzzle_list(2);
  EXPECT_EQ(g_case_restore, 0);
  EXPECT_EQ(list_lines()[0], "1  --> A");
}

TEST_F(PuzzleListTest, ALoadCarriesTheModifiersOfItsOwnCommand) {
  make_file({"A", "B"}, 0);
  select_line(1);
  // Ctrl+O held: the Ctrl is the accelerator's and still down.
  g_key_modifiers.store(MOD_CTRL);
  g_load_modifiers.store(MOD_SHIFT);  // stale, from an earlier request
  send(PF_LOAD);
  EXPECT_EQ(g_reload_request.load(), 1u);
  EXPECT_EQ(g_load_modifiers.load(), 0u);
  // The load button pressed with Shift asks for the case number.
  g_button_modifiers = MOD_SHIFT;
  send(PF_LOAD_BUTTON, wxEVT_BUTTON);
  EXPECT_EQ(g_load_modifiers.load(), u32(MOD_SHIFT));
  g_button_modifiers = 0;
  g_key_modifiers.store(0);
  g_load_modifiers.store(0);
}

TEST_F(PuzzleListTest, ANameWithALineBreakShowsOnOneLineAndIsKept) {
  make_file({"A", "two\nlines"}, 0);
  ASSERT_EQ(g_puzzle_list->GetCount(), 3u);
  EXPECT_EQ(list_lines()[1], "2   two lines");
  {
    engine_access access;
    ASSERT_EQ(read_puzzle_names(), 2);
    EXPECT_STREQ(g_puzzle_names[1], "two\nlines");
  }
}

TEST_F(PuzzleListTest, ChoosingALineOnlySelectsLoadingLoadsIt) {
  make_file({"A", "B", "C"}, 0);
  g_reload_request.store(0);
  select_line(2);
  EXPECT_EQ(g_list_sel, 2);
  EXPECT_EQ(g_case_restore, 0);
  EXPECT_EQ(list_colour(), other_colour);
  EXPECT_EQ(g_reload_request.load(), 0u);

  g_stop_search.store(0);
  send(PF_LOAD);
  EXPECT_EQ(g_case_restore, 2);
  EXPECT_EQ(g_load_mode.load(), u32(LOAD_WITH_SETTINGS));
  EXPECT_EQ(g_reload_request.load(), 1u);
  EXPECT_EQ(g_stop_search.load(), 1u);
  EXPECT_EQ(list_colour(), same_colour);
  EXPECT_EQ(list_lines()[2], "3  --> C");
  EXPECT_TRUE(menu_is_enabled(PF_RESAVE));

  // The new-case line loads nothing.
  g_reload_request.store(0);
  select_line(3);
  send(PF_LOAD_BUTTON, wxEVT_BUTTON);
  EXPECT_EQ(g_reload_request.load(), 0u);
  EXPECT_EQ(g_case_restore, 2);
  g_stop_search.store(1);
}

// A puzzle taken from the list is browsed: its load reports no solution
// count; the next command of the main window ends the browsing.
TEST_F(PuzzleListTest, ALoadFromTheListBrowsesUntilTheNextCommand) {
  make_file({"A", "B"}, 0);
  const u32 browsing = g_browsing.load();
  const auto stop = [] {
    const u32 started = g_engine_started.load();
    g_engine_started.store(1);  // the main window's commands wait for the engine
    send(17);                   // Stop
    g_engine_started.store(started);
  };
  stop();  // ends any browsing left from before
  ASSERT_EQ(g_browsing.load(), 0u);
  select_line(1);
  send(PF_LOAD);
  EXPECT_EQ(g_reload_request.load(), 1u);
  EXPECT_EQ(g_browsing.load(), 1u);
  stop();
  EXPECT_EQ(g_browsing.load(), 0u);
  g_reload_request.store(0);
  g_stop_search.store(1);
  g_browsing.store(browsing);
}

TEST_F(PuzzleListTest, SaveAsNewAppendsAndMakesItTheLoadedCase) {
  make_file({"A", "B"}, 0);
  std::snprintf(g_puzzle_name, NAME_SIZE, "%s", "current");
  g_undo_depth = 5;
  dialog_answers boxes;
  boxes.type("D");
  send(PF_SAVE_NEW);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].value, "current");
  EXPECT_EQ(file_names(), (std::vector<std::string>{"A", "B", "D"}));
  EXPECT_EQ(g_case_restore, 2);
  EXPECT_EQ(g_list_sel, 2);
  EXPECT_EQ(g_saved_undo_depth, 5u);
  EXPECT_EQ(list_lines().size(), 4u);
  EXPECT_EQ(list_lines()[2], "3  --> D");
  EXPECT_EQ(g_puzzle_list->GetSelection(), 2);

  boxes.answer(wxID_CANCEL);
  send(PF_SAVE_NEW);
  EXPECT_EQ(file_names().size(), 3u) << "Cancel saves nothing";
}

TEST_F(PuzzleListTest, SaveAfterTheLastEntryAppendsWithTheNameCut) {
  make_file({"A", "B"}, 1);
  dialog_answers boxes;
  const std::string long_name(120, 'n');
  boxes.type(long_name);
  send(PF_SAVE_AFTER);
  const std::vector<std::string> names = file_names();
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[2], std::string(91, 'n'));
  EXPECT_EQ(g_case_restore, 2);
}

TEST_F(PuzzleListTest, InsertBeforeAndAfterTheSelection) {
  make_file({"A", "B", "C"}, 2);
  g_undo_depth = 3;
  dialog_answers boxes;
  select_line(1);
  boxes.type("X");
  send(PF_SAVE_BEFORE);
  EXPECT_EQ(file_names(), (std::vector<std::string>{"A", "X", "B", "C"}));
  EXPECT_EQ(g_case_restore, 1);
  EXPECT_EQ(g_list_sel, 1);
  EXPECT_EQ(g_saved_undo_depth, 3u) << "an insert saves the edits too";
  boxes.type("Y");
  send(PF_SAVE_AFTER);
  EXPECT_EQ(file_names(), (std::vector<std::string>{"A", "X", "Y", "B", "C"}));
  EXPECT_EQ(g_case_restore, 2);
}

TEST_F(PuzzleListTest, DeleteAboveTheLoadedCaseKeepsThePuzzleLoaded) {
  make_file({"A", "B", "C"}, 2);
  select_line(0);
  dialog_answers boxes;
  boxes.answer(wxID_OK);
  send(PF_DELETE);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, "Delete Puzzle");
  EXPECT_EQ(boxes.shown[0].message, "Delete ?");
  EXPECT_EQ(boxes.shown[0].extended, "1   A") << "the question names the puzzle as the list shows it";
  EXPECT_EQ(file_names(), (std::vector<std::string>{"B", "C"}));
  EXPECT_EQ(g_case_restore, 1);
  EXPECT_EQ(list_lines(), (std::vector<std::string>{"1   B", "2  --> C", "<new case 3>"}));
}

TEST_F(PuzzleListTest, DeletingTheLoadedCaseUnties) {
  make_file({"A", "B", "C"}, 1);
  dialog_answers boxes;
  boxes.answer(wxID_CANCEL);
  boxes.answer(wxID_OK);
  send(PF_DELETE);
  EXPECT_EQ(file_names().size(), 3u) << "Cancel deletes nothing";
  send(PF_DELETE);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[1].message, "Deleting the current puzzle from file!\nPuzzle can be resaved elsewhere.\nDelete?");
  EXPECT_EQ(file_names(), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(g_case_restore, -1);
  EXPECT_EQ(list_lines(), (std::vector<std::string>{"1  *A", "2  *C", "<new case 3>"}));
  EXPECT_FALSE(menu_is_enabled(PF_RESAVE));
  EXPECT_EQ(g_puzzle_list->GetSelection(), 1) << "the entry that followed the deleted one";
}

TEST_F(PuzzleListTest, FailedDeleteLeavesTheLoadedCase) {
  make_file({"A", "B", "C"}, 2);
  select_line(0);
  std::remove(path().c_str());
  dialog_answers boxes;
  boxes.answer(wxID_OK);
  send(PF_DELETE);
  EXPECT_EQ(g_case_restore, 2);
}

TEST_F(PuzzleListTest, ResaveChecksThatTheEntryStillHoldsThePuzzle) {
  make_file({"A", "B", "C"}, 2);  // the current puzzle is the last one saved
  g_undo_depth = 4;
  dialog_answers boxes;
  send(PF_RESAVE);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(g_saved_undo_depth, 4u) << "a resave saves the edits";
  EXPECT_EQ(file_names(), (std::vector<std::string>{"A", "B", "C"}));

  g_case_restore = 0;  // another puzzle stands at the loaded index
  enable_resave_items(true);
  boxes.answer(wxID_OK);
  send(PF_RESAVE);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, "Default Puzzle");
  EXPECT_EQ(boxes.shown[0].message, "The puzzle's file has changed, please save as a new puzzle.");
  for (int id : {223, 224, 225}) EXPECT_FALSE(menu_is_enabled(id)) << id;

  std::remove(path().c_str());
  boxes.answer(wxID_OK);
  send(PF_RESAVE_NOTES);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[1].message, "Can't resave this puzzle, please save as a new puzzle.");
}

TEST_F(PuzzleListTest, FullFileRefusesANewPuzzleAndKeepsTheList) {
  make_file({"A"}, 0);
  // 2000 copies of the one entry, written directly.
  std::ifstream in(path(), std::ios::binary);
  std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  ASSERT_EQ(data.size(), size_t(FILE_HEADER_SIZE + RECSIZE));
  std::vector<char> big(data.begin(), data.begin() + FILE_HEADER_SIZE);
  const i32 count = MAX_PUZZLES;
  std::memcpy(big.data(), &count, 4);
  for (int i = 0; i < MAX_PUZZLES; ++i) big.insert(big.end(), data.begin() + FILE_HEADER_SIZE, data.end());
  std::ofstream(path(), std::ios::binary).write(big.data(), static_cast<std::streamsize>(big.size()));
  gui_fill_puzzle_list(0);
  g_case_restore = 5;
  g_list_sel = 7;
  dialog_answers boxes;
  boxes.type("more");
  send(PF_SAVE_NEW);
  EXPECT_EQ(g_case_restore, 5);
  EXPECT_EQ(g_list_sel, 7);
  EXPECT_EQ(read_puzzle_names(), MAX_PUZZLES);
  EXPECT_NE(log_text().find("File limit: 2000 puzzles\n"), std::string::npos);
}

TEST_F(PuzzleListTest, CaseNumberBoxChoosesTheCaseToLoad) {
  make_file({"1", "2", "3", "4", "5", "6", "7", "8"}, 0);
  dialog_answers boxes;
  boxes.type("7");
  gui_load_case_number_dialog(1);
  EXPECT_EQ(g_case_restore, 6);
  EXPECT_EQ(g_list_sel, 6);
  // The log names the case by the number the list and the title show.
  EXPECT_NE(log_text().find("loading case 7\n"), std::string::npos);
  EXPECT_EQ(g_puzzle_list->GetSelection(), 6);
  EXPECT_EQ(list_lines()[6].rfind("7  -->", 0), 0u) << list_lines()[6];
  boxes.type("-5");
  gui_load_case_number_dialog(1);
  EXPECT_EQ(g_case_restore, 0);
  boxes.answer(wxID_CANCEL);
  g_case_restore = 3;
  gui_load_case_number_dialog(1);
  EXPECT_EQ(g_case_restore, 3) << "Cancel changes nothing";
}

TEST_F(PuzzleListTest, TitleFollowsTheLoadedCase) {
  gui_set_frame_title(g_puzzle_dir, g_puzzle_file_name, 0);
  EXPECT_EQ(g_main_frame->GetTitle().utf8_string(), "KEMRA-V2  v2.03 " + home_ + "/puzzle/kemran.sud - puzzle 1");
}

namespace {
std::atomic<int> g_engine_step{0};

void idle_until_quit() {
  while (!engine_quit_requested()) engine_sleep_unlocked(5);
}

void body_fills_the_list() {
  fill_puzzle_list(0);
  g_engine_step.store(1);
  idle_until_quit();
}

void body_asks_for_a_case() {
  load_case_number_dialog(1);
  g_engine_step.store(1);
  idle_until_quit();
}
}  // namespace

TEST_F(PuzzleListTest, EngineThreadReadsTheFileAndTheGuiShowsTheLines) {
  for (const char* n : {"A", "B", "C"}) ASSERT_EQ(save_puzzle(-1, n), 1);
  g_npuzzles = 0;
  g_case_restore = 0;
  g_puzzle_list->Clear();
  g_engine_step.store(0);
  start_engine(body_fills_the_list);
  ASSERT_TRUE(wait_without_events([] { return g_engine_step.load() != 0; }));
  {
    engine_lock_scope lock(2000);
    ASSERT_TRUE(lock.locked);
    EXPECT_EQ(g_npuzzles, 3) << "the names were read on the engine thread";
  }
  EXPECT_EQ(g_puzzle_list->GetCount(), 0u) << "the widgets wait for the GUI thread";
  ASSERT_TRUE(pump_until([] { return g_puzzle_list->GetCount() == 4u; }));
  EXPECT_EQ(list_lines()[0], "1  --> A");
}

TEST_F(PuzzleListTest, CaseNumberAskedForTheEngineThread) {
  make_file({"A", "B", "C"}, 0);
  dialog_answers boxes;
  boxes.type("2");
  g_engine_step.store(0);
  start_engine(body_asks_for_a_case);
  ASSERT_TRUE(pump_until([] { return g_engine_step.load() == 1; }));
  EXPECT_EQ(boxes.shown.size(), 1u);
  engine_lock_scope lock(2000);
  ASSERT_TRUE(lock.locked);
  EXPECT_EQ(g_case_restore, 1);
  EXPECT_EQ(g_list_sel, 1);
}
