// A new puzzle in the running program (the real engine thread, the main
// window, a copy of the home's puzzle file): a pasted, made or newly typed
// puzzle is "in buffer". Its title and list say so, Ctrl+S leaves the file
// as it was and says why, "Save as New Puzzle" appends it, it starts
// without the old puzzle's logic, and Undo after a make (finished, or
// ended by the second press) brings the old grid back. Everything is driven
// by the program's commands and keys.
#include "engine/engine_main.h"
#include "gui/main/engine_access.h"
#include "gui/main/globals.h"
#include "gui/main/grid_panel.h"
#include "gui/main/layout.h"
#include "gui/main/main_frame.h"
#include "gui/main/menu_state.h"
#include "gui/main/menu_bar.h"
#include "gui/main/puzzle_list.h"
#include "model/grid.h"
#include "model/path_words.h"
#include "model/puzzle_file.h"
#include "model/settings.h"
#include "model/undo.h"
#include "platform/words.h"
#include "tests/gui/gui_support.h"
#include "tests/gui/menu_dialog_hook.h"
#include "tests/gui/running_program.h"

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

constexpr int MAKER_MS = 120000;   // a level 0 puzzle under the sanitizers
constexpr long ENTRY_BYTES = 2000;

// Not an entry of the home's puzzle file.
const char pasted[] = "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......";
// A solved grid: a puzzle file may hold one, and loading it leaves no logic to draw.
const char solved[] = "527316489896542731314987562172453896689271354453698217941825673765134928238769145";

class NewPuzzleTest : public RunningProgramTest {
 protected:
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
    ctrl_key('z', wxMOD_SHIFT);  // redo
    EXPECT_TRUE(pump_until([&] { return grid_digits() == new_grid; }, ENGINE_MS)) << grid_digits();
  }
  // Saves the puzzle on show as a new entry, then chooses that entry's line
  // and loads it from the file.
  void save_as_new_and_load_it() {
    {
      dialog_answers boxes;
      boxes.type("saved grid");
      wait_engine_idle();
      send_command(PF_SAVE_NEW);
      ASSERT_EQ(boxes.shown.size(), 1u);
    }
    const i32 entry = g_npuzzles - 1;
    char tail[32];
    std::snprintf(tail, sizeof tail, " - puzzle %d", entry + 1);
    ASSERT_TRUE(pump_until([&] { return has(frame_title(), tail); })) << frame_title();
    load_entry(entry);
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
  ASSERT_TRUE(pump_until([] { return has(frame_title(), "<in buffer>"); })) << frame_title();
  EXPECT_FALSE(has(frame_title(), " - puzzle "));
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
  EXPECT_TRUE(pump_until([&] { return has(frame_title(), tail); })) << frame_title();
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
  send_to_idle_engine(107);  // "Level 0 - Very Easy"
  send_command(240, wxEVT_BUTTON);  // "Make a New Puzzle"
  const auto made = [&] { return made_over(old_grid); };
  if (!pump_until(made, MAKER_MS)) {
    send_command(240, wxEVT_BUTTON);  // the second press takes the best puzzle so far
    ASSERT_TRUE(pump_until(made, ENGINE_MS));
  }
  const std::string new_grid = idle_grid_digits();
  ASSERT_TRUE(pump_until([] { return has(frame_title(), "<in buffer>"); })) << frame_title();
  expect_starred_list();
  expect_resave_refused(before);
  expect_undo_and_redo(old_grid, new_grid);
}

TEST_F(NewPuzzleTest, AMakeEndedByTheSecondPressIsInBufferAndUndoBringsBackTheOldGrid) {
  const std::string old_grid = idle_grid_digits();
  ASSERT_EQ(old_grid.size(), 81u);
  // "Harder and Harder", minimal and not symmetrical: a make that does not
  // reach its rating of 20 within seconds (see maker_stop_test).
  send_to_idle_engine(115);
  ASSERT_TRUE(pump_until([] { return menu_is_checked(115); }));
  if (menu_is_checked(116)) send_to_idle_engine(116);  // "Make Symetrical Puzzles"
  if (!menu_is_checked(117)) send_to_idle_engine(117);  // "Make Minimal Puzzles"
  wait_engine_idle();
  send_command(240, wxEVT_BUTTON);  // "Make a New Puzzle"
  ASSERT_TRUE(pump_until([] { return g_maker_active.load() == 1; }, ENGINE_MS));
  send_command(240, wxEVT_BUTTON);  // "Accept Current Puzzle": the best puzzle so far
  ASSERT_TRUE(pump_until([&] { return made_over(old_grid); }, MAKER_MS)) << grid_digits();
  const std::string new_grid = idle_grid_digits();
  ASSERT_TRUE(pump_until([] { return has(frame_title(), "<in buffer>"); })) << frame_title();
  expect_undo_and_redo(old_grid, new_grid);
}

// A solved grid loaded from the file draws no logic; the make after it is
// still reported as a new puzzle, not as the load.
TEST_F(NewPuzzleTest, AMakeAfterLoadingASolvedGridIsReportedAsANewPuzzle) {
  paste(solved);
  ASSERT_TRUE(pump_until([] { return grid_digits() == solved; }, ENGINE_MS)) << grid_digits();
  save_as_new_and_load_it();
  ASSERT_TRUE(pump_until([] { return has(frame_title(), " - puzzle ") && grid_digits() == solved; }, ENGINE_MS))
      << frame_title() << " " << grid_digits();
  const std::string::size_type logged = log_text().size();

  send_to_idle_engine(107);  // "Level 0 - Very Easy"
  wait_engine_idle();
  send_command(240, wxEVT_BUTTON);  // "Make a New Puzzle"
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
  send_command(53);  // "Clear and Edit New Puzzle"
  ASSERT_TRUE(pump_until([] { return g_edit_puzzle.load() == 1; }, ENGINE_MS));
  send_command(54);  // "Save and Exit (Enter)"
  ASSERT_TRUE(pump_until([] { return g_edit_puzzle.load() == 0 && has(frame_title(), "<in buffer>"); }, ENGINE_MS))
      << frame_title();
  expect_starred_list();
  expect_resave_refused(before);
}

// One Ctrl+Z after a paste gives back the puzzle as it was: its grid, its
// truth and link, its entry (title, resave) and the file untouched by a
// resave of it; Shift+Ctrl+Z the pasted puzzle, in buffer again.
TEST_F(NewPuzzleTest, OneUndoAfterAPasteBringsBackThePuzzleWithItsLogicAndEntry) {
  const i32 loaded = loaded_case();
  ASSERT_GE(loaded, 0);
  const std::string old_grid = idle_grid_digits();
  ASSERT_EQ(old_grid.size(), 81u);
  const std::string old_title = frame_title();
  // A truth (a row of a digit with two candidates or more) and a link (the
  // column of one of them), pasted as a truth/link list.
  std::string sets;
  int truth = -1, link = -1;
  {
    const auto hold = idle_engine();
    ASSERT_TRUE(hold->ok);
    for (int d = 0; d < 9 && sets.empty(); ++d)
      for (int r = 0; r < 9 && sets.empty(); ++r) {
        int n = 0, col = -1;
        for (int c = 0; c < 9; ++c)
          if (g_grid[(r * 9 + c) * 9 + d] == GB_PRESENT) ++n, col = c;
        if (n < 2) continue;
        sets = "{" + std::to_string(d + 1) + "R" + std::to_string(r + 1) + " " + std::to_string(d + 1) + "c" +
               std::to_string(col + 1) + "}";
        truth = row_set(r, d);
        link = col_set(col, d);
      }
  }
  ASSERT_FALSE(sets.empty());
  {
    ASSERT_TRUE(put_clipboard_text(sets));
    dialog_answers boxes;
    boxes.answer(wxID_OK);
    send_to_idle_engine(149);  // Paste > "Truth/Link Solution"
    ASSERT_EQ(boxes.shown.size(), 1u);
  }
  const auto drawn = [&] {
    engine_access access;
    if (!access.ok || !engine_idle() || g_npaths < 1) return false;
    return bm_test(path_truth_bitmap(g_cur_path), static_cast<u32>(truth)) &&
           bm_test(path_link_bitmap(g_cur_path), static_cast<u32>(link));
  };
  ASSERT_TRUE(pump_until(drawn, ENGINE_MS)) << sets << "\n" << log_text();

  paste(pasted);
  ASSERT_TRUE(pump_until([] { return grid_digits() == pasted && has(frame_title(), "<in buffer>"); }, ENGINE_MS))
      << grid_digits() << " " << frame_title();
  EXPECT_TRUE(resave_items_disabled());

  ctrl_key('z');
  EXPECT_TRUE(pump_until([&] { return grid_digits() == old_grid && drawn(); }, ENGINE_MS))
      << grid_digits() << "\n" << log_text();
  EXPECT_TRUE(pump_until([&] { return frame_title() == old_title; })) << frame_title();
  EXPECT_TRUE(pump_until([&] { return resave_items_enabled(); }));
  {
    const auto hold = idle_engine();
    ASSERT_TRUE(hold->ok);
    EXPECT_EQ(g_case_restore, loaded);
    EXPECT_EQ(g_paths[g_cur_path].ntruths + g_paths[g_cur_path].nlinks, 2);
  }

  ctrl_key('z', wxMOD_SHIFT);  // redo
  EXPECT_TRUE(pump_until([] { return grid_digits() == pasted && has(frame_title(), "<in buffer>"); }, ENGINE_MS))
      << grid_digits() << " " << frame_title();
  EXPECT_TRUE(pump_until([&] { return resave_items_disabled(); }));

  // Back on the loaded puzzle, Ctrl+S resaves it into its own entry.
  ctrl_key('z');
  ASSERT_TRUE(pump_until([&] { return grid_digits() == old_grid && frame_title() == old_title; }, ENGINE_MS));
  const std::string::size_type logged = log_text().size();
  const std::vector<char> before = file_bytes(path_);
  ctrl_key('s');
  EXPECT_TRUE(pump_until([&] { return file_bytes(path_) != before; }, ENGINE_MS)) << log_text().substr(logged);
  EXPECT_FALSE(has(log_text().substr(logged), "Puzzle in buffer")) << log_text().substr(logged);
  EXPECT_EQ(file_bytes(path_).size(), before.size()) << "the resave appended an entry";
}
