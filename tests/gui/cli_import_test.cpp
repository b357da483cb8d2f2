// kemra-cli import into the puzzle file that the running program has open:
// the program's next "Save as New Puzzle" reads the list again and shows
// the imported puzzles, appends after them without losing any, saves a
// pasted puzzle as the import wrote it, and an imported puzzle loads.
#include "gui/main/globals.h"
#include "gui/main/puzzle_list.h"
#include "model/le_bytes.h"
#include "model/puzzle_file.h"
#include "model/puzzle_format.h"
#include "tests/corpus_reader/corpus.h"
#include "tests/gui/cli_child.h"
#include "tests/gui/menu_dialog_hook.h"
#include "tests/gui/running_program.h"

#include <wx/combobox.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> list_lines() {
  std::vector<std::string> out;
  for (unsigned i = 0; i < g_puzzle_list->GetCount(); ++i) out.push_back(g_puzzle_list->GetString(i).utf8_string());
  return out;
}

const char* record(const std::vector<char>& file, i32 i) {
  return file.data() + FILE_HEADER_SIZE + static_cast<size_t>(i) * RECSIZE;
}

std::string entry_name(const std::vector<char>& file, i32 i) {
  puzzle_entry_header h;
  entry_header_decode(reinterpret_cast<const u8*>(record(file, i)), &h);
  return h.name;
}

using CliImportTest = RunningProgramTest;

}  // namespace

TEST_F(CliImportTest, ImportedPuzzlesShowAfterTheNextSaveAndStayInTheFile) {
  ASSERT_EQ(::access(kemra_cli_path().c_str(), X_OK), 0) << kemra_cli_path() << " is not built";
  const i32 had = [] {
    const auto hold = idle_engine();
    return hold->ok ? g_npuzzles : -1;
  }();
  ASSERT_GT(had, 0);
  // The first is the puzzle the program pastes below; none is in the file.
  const std::vector<std::string> puzzles = {
      "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......",
      read_corpus("qqwing-expert.txt").at(5).givens, read_corpus("sudoku17-sample.txt").at(9).givens};
  std::string list;
  for (size_t k = 0; k < puzzles.size(); ++k) list += puzzles[k] + " imported " + std::to_string(k + 1) + "\n";
  std::ofstream(folder_ + "/imports.txt") << list;
  const std::vector<char> before = file_bytes(path_);

  const cli_child_run r = run_kemra_cli(folder_, {"import", folder_ + "/imports.txt", "--into", path_});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "kemra-cli: 3 puzzles imported into " + path_ + " (now " + std::to_string(had + 3) + " entries)\n");

  // The user pastes a puzzle and saves it as new: the save lands after the
  // imported entries, and the list, read again, shows them all.
  paste(puzzles[0].c_str());
  ASSERT_TRUE(pump_until([&] { return grid_digits() == puzzles[0]; }, ENGINE_MS)) << grid_digits();
  {
    dialog_answers boxes;
    boxes.type("saved after the import");
    send_to_idle_engine(PF_SAVE_NEW);
    ASSERT_EQ(boxes.shown.size(), 1u);
  }
  const i32 saved = had + 3;
  ASSERT_TRUE(pump_until([&] { return g_puzzle_list->GetCount() == static_cast<unsigned>(saved + 2); }, ENGINE_MS))
      << g_puzzle_list->GetCount();
  const std::vector<std::string> lines = list_lines();
  for (i32 k = 0; k < 3; ++k)
    EXPECT_EQ(lines[static_cast<size_t>(had + k)],
              puzzle_list_line(had + k, ("imported " + std::to_string(k + 1)).c_str(), false, saved));
  EXPECT_EQ(lines[static_cast<size_t>(saved)], puzzle_list_line(saved, "saved after the import", false, saved));

  // The file: the entries it had, unchanged, the imported ones, the save.
  const std::vector<char> after = file_bytes(path_);
  ASSERT_EQ(get_i32(reinterpret_cast<const u8*>(after.data()) + FH_COUNT), saved + 1);
  EXPECT_TRUE(std::equal(before.begin() + FILE_HEADER_SIZE, before.begin() + FILE_HEADER_SIZE + had * RECSIZE,
                         after.begin() + FILE_HEADER_SIZE))
      << "an entry the file had changed";
  for (i32 k = 0; k < 3; ++k) EXPECT_EQ(entry_name(after, had + k), "imported " + std::to_string(k + 1));
  EXPECT_EQ(entry_name(after, saved), "saved after the import");
  // The program's save of the pasted puzzle and the import of the same
  // puzzle hold the same grid, the same givens and the same entry header
  // fields (the rest of the block is the session's view settings).
  const char* imported = record(after, had);
  const char* program = record(after, saved);
  EXPECT_TRUE(std::equal(imported, imported + 16, program)) << "marker, flags, feature mask";
  EXPECT_TRUE(std::equal(imported + ENTRY_GRID, imported + ENTRY_GRID + 729, program + ENTRY_GRID)) << "grid";
  EXPECT_TRUE(std::equal(imported + ENTRY_BLOCK + BLK_ORIG_ROWS, imported + ENTRY_BLOCK + BLK_ORIG_ROWS + 32,
                         program + ENTRY_BLOCK + BLK_ORIG_ROWS) &&
              std::equal(imported + ENTRY_BLOCK + BLK_ORIG_ROW9, imported + ENTRY_BLOCK + BLK_ORIG_ROW9 + 4,
                         program + ENTRY_BLOCK + BLK_ORIG_ROW9))
      << "givens";

  // An imported puzzle loads from the list.
  load_entry(had + 1);
  EXPECT_EQ(idle_grid_digits(), puzzles[1]);
  EXPECT_TRUE(pump_until([&] { return has(frame_title(), " - puzzle " + std::to_string(had + 2)); })) << frame_title();
}
