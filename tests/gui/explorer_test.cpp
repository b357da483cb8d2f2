// The Puzzle File Explorer on a fixture tree of its own: what the trees
// list and in which order, loading a puzzle, the puzzle operations read
// back from the files, and the file operations that must never lose or
// overwrite a user's file.
#include "gui/main/globals.h"
#include "gui/main/main_frame.h"
#include "gui/main/tool_windows.h"
#include "gui/tools/explorer_window.h"
#include "model/puzzle_file.h"
#include "model/puzzle_format.h"
#include "model/puzzle_memory.h"
#include "model/puzzle_ops.h"
#include "model/puzzle_settings.h"
#include "model/settings.h"
#include "platform/file_ops.h"
#include "platform/words.h"
#include "tests/gui/explorer_fixture.h"
#include "tests/gui/gui_support.h"
#include "tests/gui/menu_dialog_hook.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/notebook.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

TEST_F(ExplorerTest, TreeListsFoldersThenPuzzleFilesSorted) {
  // A folder whose name ends in ".sud" is still a folder.
  ASSERT_EQ(fop_make_dir((dir_ + "/C.sud").c_str()), FOP_OK);
  open();
  EXPECT_EQ(ex_page().names, (std::vector<std::string>{"", "A", "A/x.sud", "C.sud", "B.sud", "kemran.sud"}));
  EXPECT_EQ(ex_page().is_file, (std::vector<u8>{0, 0, 1, 0, 1, 1}));
  EXPECT_EQ(g_ex.pages[1].names, ex_page().names);
  // The current file is open and bold; the last item is "end".
  EXPECT_EQ(ex_page().file, "B.sud");
  EXPECT_TRUE(ex_page().tree->IsBold(ex_page().items[4]));
  const wxTreeItemId last = ex_page().tree->GetLastChild(ex_page().items[0]);
  EXPECT_EQ(ex_page().tree->GetItemText(last), "end");
  EXPECT_EQ(lines(), (std::vector<std::string>{"1   one", "2   two", "3   three", "<new case 4>"}));
}

TEST_F(ExplorerTest, TreeStopsAtTwoHundredItems) {
  for (int i = 0; i < 230; ++i) {
    char name[32];
    std::snprintf(name, sizeof(name), "f%03d.sud", i);
    ASSERT_EQ(create_puzzle_file(dir_.c_str(), name), 1);
  }
  std::snprintf(g_puzzle_file_name, DIR_TEXT_SIZE, "B.sud");
  open();
  EXPECT_EQ(ex_page().items.size(), static_cast<size_t>(EX_MAX_ITEMS));
  EXPECT_EQ(ex_page().names.size(), static_cast<size_t>(EX_MAX_ITEMS));
  EXPECT_EQ(ex_page().names[3], "B.sud");
  EXPECT_EQ(ex_page().names.back(), "f195.sud");
}

TEST_F(ExplorerTest, OpeningTheExplorerBeginsBrowsing) {
  const u32 browsing = g_browsing.load();
  frame_command(17);  // "Stop": any command of the main window ends the browsing
  ASSERT_EQ(g_browsing.load(), 0u);
  open();
  EXPECT_EQ(g_browsing.load(), 1u);
  g_browsing.store(browsing);
}

TEST_F(ExplorerTest, ChoosingALineLoadsItsPuzzle) {
  open();
  open_file("B.sud");
  wxCommandEvent e(wxEVT_LISTBOX_DCLICK, EX_LIST);
  e.SetEventObject(ex_page().list);
  // Two lines in turn, so that each choice is seen to move the case.
  select_lines({1});
  g_explorer->ProcessWindowEvent(e);
  EXPECT_EQ(g_case_restore, 1);
  select_lines({2});
  g_key_modifiers.store(1);
  g_explorer->ProcessWindowEvent(e);
  EXPECT_EQ(g_case_restore, 2);
  EXPECT_EQ(g_list_sel, 2);
  EXPECT_EQ(g_load_mode.load(), static_cast<u32>(LOAD_WITH_SETTINGS));
  EXPECT_EQ(g_reload_request.load(), 1u);
  EXPECT_EQ(g_key_modifiers.load(), 0u);
  EXPECT_TRUE(g_explorer->keep_button->IsEnabled());
  EXPECT_EQ(lines()[2], "3  ==>three");
  g_reload_request.store(0);
}

TEST_F(ExplorerTest, PuzzlesAreCopiedCutPastedAndDeleted) {
  open();
  open_file("B.sud");
  struct step {
    std::vector<int> select;
    int command;
    std::vector<std::string> after;
  };
  const step steps[] = {
      {{0}, EX_COPY, {"one", "two", "three"}},
      {{2}, EX_PASTE_AFTER, {"one", "two", "three", "one"}},
      {{4}, EX_PASTE_AFTER, {"one", "two", "three", "one", "one"}},  // the new-case line appends
      {{1, 2}, EX_CUT, {"one", "one", "one"}},
      {{0}, EX_PASTE_BEFORE, {"two", "three", "one", "one", "one"}},
      {{3, 4}, EX_DELETE, {"two", "three", "one"}},
  };
  for (const step& s : steps) {
    select_lines(s.select);
    command(s.command);
    const std::vector<std::string> now = names_in("B.sud");
    EXPECT_EQ(now, s.after) << s.command;
    EXPECT_EQ(ex_page().puzzle_count, static_cast<i32>(s.after.size()));
    EXPECT_EQ(ex_page().list->GetCount(), s.after.size() + 1);
  }
}

TEST_F(ExplorerTest, CopiedFilesArePastedAndNeverOverwrite) {
  open();
  const std::string b = slurp(dir_ + "/B.sud");
  entry_command("B.sud", EX_COPY_ENTRY);
  entry_command("A", EX_PASTE_ENTRY);
  EXPECT_EQ(slurp(dir_ + "/A/B.sud"), b);
  EXPECT_GE(index_of("A/B.sud"), 0);
  // A second paste finds the name taken and leaves both files alone.
  std::ofstream(dir_ + "/A/B.sud", std::ios::app) << "mine";
  entry_command("A", EX_PASTE_ENTRY);
  EXPECT_EQ(slurp(dir_ + "/A/B.sud"), b + "mine");
  EXPECT_EQ(slurp(dir_ + "/B.sud"), b);
}

TEST_F(ExplorerTest, ACutMovesOnlyWhenPastedAndCloseKeepsTheSource) {
  open();
  const std::string x = slurp(dir_ + "/A/x.sud");
  entry_command("A/x.sud", EX_CUT_ENTRY);
  EXPECT_EQ(slurp(dir_ + "/A/x.sud"), x);
  // A second copy does not drop the pending cut's file.
  entry_command("B.sud", EX_COPY_ENTRY);
  EXPECT_EQ(slurp(dir_ + "/A/x.sud"), x);
  entry_command("A/x.sud", EX_CUT_ENTRY);
  entry_command("", EX_PASTE_ENTRY);
  EXPECT_EQ(fop_kind((dir_ + "/A/x.sud").c_str()), FOP_KIND_NONE);
  EXPECT_EQ(slurp(dir_ + "/x.sud"), x);
  // Cut again and close without pasting: the file stays.
  entry_command("x.sud", EX_CUT_ENTRY);
  g_explorer->Close(true);
  pump_until([] { return g_explorer == nullptr; });
  EXPECT_EQ(slurp(dir_ + "/x.sud"), x);
  EXPECT_EQ(fop_kind((home_ + "/_temp/B.sud").c_str()), FOP_KIND_NONE);
}

TEST_F(ExplorerTest, TypedNamesStayInTheirFolder) {
  open();
  dialog_answers& boxes = boxes_;
  for (const char* bad : {"../../escape", "a/b", ".hidden"}) boxes.type(bad);
  for (int i = 0; i < 3; ++i) entry_command("A/x.sud", EX_RENAME_ENTRY);
  boxes.type("..");
  entry_command("A", EX_NEW_DIR);
  EXPECT_EQ(fop_kind((dir_ + "/A/x.sud").c_str()), FOP_KIND_FILE);
  EXPECT_EQ(fop_kind((home_ + "/escape.sud").c_str()), FOP_KIND_NONE);
  // A good name renames the file itself, not a folder of the same name.
  ASSERT_EQ(fop_make_dir((dir_ + "/A/x").c_str()), FOP_OK);
  boxes.type("y");
  entry_command("A/x.sud", EX_RENAME_ENTRY);
  EXPECT_EQ(fop_kind((dir_ + "/A/y.sud").c_str()), FOP_KIND_FILE);
  EXPECT_EQ(fop_kind((dir_ + "/A/x").c_str()), FOP_KIND_DIR);
  // The renamed file is now shown on the page: it is closed from the page,
  // renamed again and shown under its new name.
  ASSERT_EQ(ex_page().file, "y.sud");
  boxes.type("gone");
  entry_command("A/y.sud", EX_RENAME_ENTRY);
  EXPECT_EQ(fop_kind((dir_ + "/A/y.sud").c_str()), FOP_KIND_NONE);
  EXPECT_EQ(fop_kind((dir_ + "/A/gone.sud").c_str()), FOP_KIND_FILE);
  EXPECT_EQ(ex_page().file, "gone.sud");
}

TEST_F(ExplorerTest, NamesAndAddressesAreEditedInTheFile) {
  open();
  open_file("B.sud");
  // Load the second puzzle, so that its edits must also reach the grid's copy.
  select_lines({1});
  wxCommandEvent e(wxEVT_LISTBOX_DCLICK, EX_LIST);
  g_explorer->ProcessWindowEvent(e);
  g_reload_request.store(0);
  boxes_.type("R&D  ");
  command(EX_EDIT_INFO);
  ASSERT_FALSE(boxes_.shown.empty());
  EXPECT_EQ(boxes_.shown.back().value, "two");  // from the file, not the line's text
  EXPECT_EQ(names_in("B.sud"), (std::vector<std::string>{"one", "R&D", "three"}));
  EXPECT_STREQ(g_puzzle_name, "R&D");
  const struct {
    std::string typed;
    std::string stored;  // what the file holds afterwards
  } urls[] = {
      {"http://example.org/ a b", "http://example.org/ab"},
      {"http://" + std::string(100, 'x') + ".org", "http://example.org/ab"},  // too long: kept as it was
      {"", ""},
  };
  for (const auto& u : urls) {
    boxes_.type(u.typed);
    command(EX_EDIT_URL);
    char url[URL_SIZE] = {0};
    std::snprintf(g_puzzle_file_name, DIR_TEXT_SIZE, "B.sud");
    puzzle_url_io(url, current_puzzle_path(), 1, 0);
    EXPECT_EQ(std::string(url), u.stored) << u.typed;
    EXPECT_EQ(std::string(g_puzzle_url), u.stored) << u.typed;
  }
}

TEST_F(ExplorerTest, DeletingTheCurrentPuzzlesFileAsksAndForgetsTheCase) {
  open();
  open_file("B.sud");
  // The grid's puzzle comes from B.sud: its third line, double-clicked.
  select_lines({2});
  wxCommandEvent pick(wxEVT_LISTBOX_DCLICK, EX_LIST);
  g_explorer->ProcessWindowEvent(pick);
  g_reload_request.store(0);
  ASSERT_EQ(g_case_restore, 2);
  // Renaming or moving it would part the grid's puzzle from its file: both
  // are refused before any name is asked for.
  const size_t before = boxes_.shown.size();
  entry_command("B.sud", EX_RENAME_ENTRY);
  entry_command("B.sud", EX_CUT_ENTRY);
  EXPECT_EQ(boxes_.shown.size(), before);
  EXPECT_EQ(fop_kind((dir_ + "/B.sud").c_str()), FOP_KIND_FILE);
  EXPECT_EQ(g_ex.buf_state, 0);
  // Deleting it asks first; the puzzle stays in the edit buffer.
  boxes_.answer(wxID_OK);
  entry_command("B.sud", EX_DELETE_ENTRY);
  ASSERT_EQ(boxes_.shown.size(), before + 1);
  EXPECT_EQ(boxes_.shown.back().caption, "Delete File");
  EXPECT_EQ(boxes_.shown.back().message.rfind("This file contains the current puzzle ...", 0), 0u);
  EXPECT_EQ(fop_kind((dir_ + "/B.sud").c_str()), FOP_KIND_NONE);
  EXPECT_EQ(index_of("B.sud"), -1);
  // The grid's puzzle belongs to no file any more.
  i32 c = 0;
  EXPECT_STREQ(last_puzzle_path(&c), "");
  EXPECT_EQ(c, -1);
}

TEST_F(ExplorerTest, SampleLibraryNamesDropTheirNumbering) {
  const struct {
    const char* rel;
    const char* shown;
  } cases[] = {{"12_Easy.sud", "Easy.sud"}, {"2011_x.sud", " x.sud"}, {"d/03_Hard_Ones.sud", "Hard Ones.sud"},
               {"Plain.sud", "Plain.sud"}};
  const u32 kept = g_explorer_mode;
  g_explorer_mode = 1;
  for (const auto& c : cases) EXPECT_EQ(display_name_of_path(c.rel), c.shown) << c.rel;
  g_explorer_mode = 0;
  EXPECT_EQ(display_name_of_path("d/12_Easy.sud"), "12_Easy.sud");
  g_explorer_mode = kept;
}

TEST_F(ExplorerTest, ExitButtonsKeepTheChosenPuzzleOrBringBackTheFirst) {
  for (const bool keep : {true, false}) {
    open();
    ASSERT_NO_FATAL_FAILURE(open_file("B.sud"));
    select_lines({1});
    wxCommandEvent pick(wxEVT_LISTBOX_DCLICK, EX_LIST);
    g_explorer->ProcessWindowEvent(pick);
    g_reload_request.store(0);
    wxButton* button = keep ? g_explorer->keep_button : g_explorer->restore_button;
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(press);
    ASSERT_TRUE(pump_until([] { return g_explorer == nullptr; })) << keep;
    EXPECT_EQ(g_explorer_open, 0u);
    EXPECT_TRUE(g_puzzle_list->IsEnabled());
    EXPECT_STREQ(g_puzzle_file_name, "B.sud");
    // Keeping needs no reload (the grid holds the chosen puzzle); restoring
    // reloads the backup taken at opening.
    EXPECT_EQ(g_reload_request.load(), keep ? 0u : 1u) << keep;
    if (!keep) {
      EXPECT_EQ(g_load_mode.load(), static_cast<u32>(LOAD_BACKUP));
    }
    g_reload_request.store(0);
  }
}

TEST_F(ExplorerTest, EachModeHasItsPagesAndRoots) {
  const std::string library = g_library_dir;
  const struct {
    int mode;
    std::vector<std::string> labels;
    std::string roots[2];
    int single_selection;
  } cases[] = {
      {1, {"Puzzles", "Puzzles"}, {dir_, dir_}, 0},
      {2, {"Library"}, {library, ""}, 1},
      {3, {"Puzzles", "Library"}, {dir_, library}, 0},
  };
  for (const auto& c : cases) {
    open_explorer(g_main_frame, c.mode);
    ASSERT_NE(g_explorer, nullptr) << c.mode;
    std::vector<std::string> labels;
    for (size_t i = 0; i < g_explorer->notebook->GetPageCount(); ++i)
      labels.push_back(g_explorer->notebook->GetPageText(i).utf8_string());
    EXPECT_EQ(labels, c.labels) << c.mode;
    for (int k = 0; k < static_cast<int>(c.labels.size()); ++k) EXPECT_EQ(g_ex.pages[k].root, c.roots[k]) << c.mode;
    EXPECT_EQ(g_ex.single_selection, c.single_selection) << c.mode;
    EXPECT_EQ(g_explorer->FindWindow(EX_NO_CONFIRM)->IsEnabled(), c.single_selection == 0) << c.mode;
    g_explorer->Close(true);
    ASSERT_TRUE(pump_until([] { return g_explorer == nullptr; }));
    EXPECT_EQ(g_explorer_mode, 0u);
  }
}

TEST_F(ExplorerTest, OnlyWebAddressesGoToTheBrowser) {
  const struct {
    const char* url;
    int ok;
  } cases[] = {
      {"http://example.org/p", 1}, {"https://example.org", 1}, {"see http://x.org", 0},
      {"www.example.org", 0},      {"http://a b.org", 0},      {"http://x.org\";rm", 0},
      {"file:///etc/passwd", 0},   {"https://", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(url_is_launchable(c.url), c.ok) << c.url;
}

}  // namespace

// The window's own controls at both interface levels: the two view boxes
// exclude each other, the confirmation box keeps its state, "Set Browser"
// is offered only in the full interface and stores the typed program.
TEST_F(ExplorerTest, CheckBoxesAndSetBrowserAtBothLevels) {
  const u32 level = g_interface_level.load();
  const u16 options = g_options;
  char browser[SETTINGS_TEXT_SIZE];
  std::memcpy(browser, g_settings.browser, sizeof browser);
  for (const u32 l : {2u, 0u}) {
    SCOPED_TRACE(l);
    g_interface_level.store(l);
    open();
    EXPECT_EQ(g_explorer->browser_button->IsShown(), l != 0);
    auto box = [](int id) { return dynamic_cast<wxCheckBox*>(g_explorer->FindWindow(id)); };
    auto tick = [&box](int id, bool on) {
      box(id)->SetValue(on);
      wxCommandEvent e(wxEVT_CHECKBOX, id);
      e.SetEventObject(box(id));
      e.SetInt(on);
      g_explorer->ProcessWindowEvent(e);
    };
    tick(EX_OPEN_3D, true);
    EXPECT_EQ(g_explorer_open_view.load(), 1u);
    tick(EX_OPEN_2D, true);
    EXPECT_EQ(g_explorer_open_view.load(), 2u);
    EXPECT_FALSE(box(EX_OPEN_3D)->GetValue());
    tick(EX_OPEN_2D, false);
    EXPECT_EQ(g_explorer_open_view.load(), 0u);
    tick(EX_NO_CONFIRM, true);
    EXPECT_EQ(g_ex.no_confirm, 1);
    tick(EX_NO_CONFIRM, false);
    EXPECT_EQ(g_ex.no_confirm, 0);
    boxes_.type("firefox-esr");
    wxCommandEvent press(wxEVT_BUTTON, EX_SET_BROWSER);
    press.SetEventObject(g_explorer->browser_button);
    g_explorer->ProcessWindowEvent(press);
    EXPECT_STREQ(g_settings.browser, "firefox-esr");
    EXPECT_NE(g_options & 0x1000, 0);
    g_explorer->Close(true);
    ASSERT_TRUE(pump_until([] { return g_explorer == nullptr; }));
  }
  g_interface_level.store(level);
  g_options = options;
  std::memcpy(g_settings.browser, browser, sizeof browser);
}

// Every context-menu command reached with nothing chosen (no line, no
// entry) refuses quietly; only the save commands, which act on the main
// window's list line, ask for a name, and cancelling leaves the file as it was.
TEST_F(ExplorerTest, EveryMenuCommandWithNothingChosenChangesNothing) {
  open();
  const std::vector<std::string> before = names_in("B.sud");
  std::snprintf(g_puzzle_file_name, DIR_TEXT_SIZE, "B.sud");
  ex_page().list->DeselectAll();
  g_ex.clicked = wxTreeItemId();
  g_ex.clicked_index = -1;
  for (const int id : {EX_CUT, EX_COPY, EX_DELETE, EX_PASTE_BEFORE, EX_PASTE_AFTER, EX_EDIT_INFO, EX_EDIT_URL,
                       EX_GOTO_URL, EX_SAVE_AFTER, EX_SAVE_BEFORE, EX_SAVE_TO, EX_SAVE_NEW, EX_CUT_ENTRY,
                       EX_COPY_ENTRY, EX_DELETE_ENTRY, EX_PASTE_ENTRY, EX_PASTE_ENTRY_AS, EX_RENAME_ENTRY})
    command(id);
  EXPECT_EQ(names_in("B.sud"), before);
  EXPECT_EQ(boxes_.shown.size(), 4u);
}

// Another program cut the last entry off a file shown on the page: a new
// name for that entry is refused as a changed file, in a box, and the file
// is read again; the file keeps what the other program wrote.
TEST_F(ExplorerTest, AnEntryAnotherProgramCutOffIsRefusedAsAChangedFile) {
  open();
  open_file("B.sud");
  const std::string file = dir_ + "/B.sud";
  const std::string shorten = "truncate -s " + std::to_string(128 + 2 * 2000) + " '" + file +
                              "' && printf '\\002' | dd of='" + file + "' bs=1 count=1 conv=notrunc status=none";
  ASSERT_EQ(std::system(shorten.c_str()), 0);
  const std::string after = slurp(file);
  select_lines({2});
  boxes_.type("new words");
  command(EX_EDIT_INFO);
  ASSERT_TRUE(pump_until([&] {
    for (const auto& box : boxes_.shown)
      if (box.caption == "Puzzle File Changed") return true;
    return false;
  })) << log_text();
  EXPECT_NE(log_text().find("Beyond end of pfile"), std::string::npos);
  EXPECT_EQ(g_npuzzles, 2);
  EXPECT_EQ(slurp(file), after);
  EXPECT_EQ(names_in("B.sud"), (std::vector<std::string>{"one", "two"}));
}
