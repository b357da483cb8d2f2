// A list of puzzles pasted with Ctrl+V in the running program: the box says
// how many were found; OK appends them all to the puzzle file as new
// entries (the list shows them, the grid the first), Cancel changes
// nothing; a full file says how many were left out; a text longer than a
// paste takes is told in a box that points to kemra-cli import.
#include "gui/main/globals.h"
#include "model/le_bytes.h"
#include "model/puzzle_entry_text.h"
#include "model/puzzle_file.h"
#include "platform/words.h"
#include "tests/corpus_reader/corpus.h"
#include "tests/gui/menu_dialog_hook.h"
#include "tests/gui/running_program.h"

#include <wx/combobox.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int PASTE = 148;  // "Paste Grid + Puzzle \tCtrl-V"

std::vector<std::string> list_puzzles(size_t n) {
  std::vector<std::string> out;
  for (const corpus_puzzle& p : read_corpus("qqwing-expert.txt"))
    if (out.size() < n) out.push_back(p.givens);
  return out;
}

std::string as_text(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

i32 count_of_file(const std::vector<char>& f) { return get_i32(reinterpret_cast<const u8*>(f.data()) + FH_COUNT); }

// Entry i of a file's bytes as a list line shows it (givens, '.' open).
puzzle_entry_text entry_of(const std::vector<char>& f, i32 i) {
  std::vector<u8> rec(RECSIZE, 0);
  const size_t at = FILE_HEADER_SIZE + static_cast<size_t>(i) * RECSIZE;
  for (size_t k = 0; k < RECSIZE && at + k < f.size(); ++k) rec[k] = static_cast<u8>(f[at + k]);
  puzzle_entry_text e;
  entry_text(rec.data(), &e);
  return e;
}

// The bytes that an append must leave as they were: the header but its
// count and case, and the written part of every entry it had.
bool kept_part_same(const std::vector<char>& before, const std::vector<char>& after) {
  const i32 n = count_of_file(before);
  if (after.size() < before.size()) return false;
  if (!std::equal(before.begin() + FH_VERSION, before.begin() + FILE_HEADER_SIZE, after.begin() + FH_VERSION))
    return false;
  for (i32 i = 0; i < n; ++i) {
    const size_t at = FILE_HEADER_SIZE + static_cast<size_t>(i) * RECSIZE;
    const size_t len = std::min<size_t>(RECSIZE - 110, before.size() - at);
    if (!std::equal(before.begin() + at, before.begin() + at + len, after.begin() + at)) return false;
  }
  return true;
}

class PasteListTest : public RunningProgramTest {
 protected:
  // Ctrl+V's command with text on the clipboard, the boxes answered in turn.
  std::vector<dialog_answers::shown_box> paste_list(const std::string& text, std::vector<int> answers) {
    EXPECT_TRUE(put_clipboard_text(text));
    dialog_answers boxes;
    for (int a : answers) boxes.answer(a);
    send_to_idle_engine(PASTE);
    wait_engine_idle();
    return boxes.shown;
  }
  std::string list_line(i32 i) { return g_puzzle_list->GetString(static_cast<unsigned>(i)).utf8_string(); }
};

}  // namespace

TEST_F(PasteListTest, OkAddsEveryPuzzleAsANewEntryAndShowsTheFirst) {
  const std::vector<std::string> puzzles = list_puzzles(20);
  ASSERT_EQ(puzzles.size(), 20u);
  const std::vector<char> before = file_bytes(path_);
  const i32 had = count_of_file(before);
  // The second line carries a comment, which names its entry.
  std::vector<std::string> lines = puzzles;
  lines[1] += "  second of the list";
  const auto boxes = paste_list(as_text(lines), {wxID_OK});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Data");
  EXPECT_TRUE(has(boxes[0].message, "20 puzzles found")) << boxes[0].message;
  EXPECT_TRUE(has(boxes[0].message, "kemran.sud")) << boxes[0].message;

  const std::vector<char> after = file_bytes(path_);
  ASSERT_EQ(count_of_file(after), had + 20);
  EXPECT_TRUE(kept_part_same(before, after));
  for (i32 i = 0; i < 20; ++i) {
    const puzzle_entry_text e = entry_of(after, had + i);
    EXPECT_TRUE(e.valid);
    EXPECT_EQ(std::string(e.givens), puzzles[static_cast<size_t>(i)]) << "entry " << had + i + 1;
    EXPECT_EQ(std::string(e.name), i == 1 ? "second of the list" : "");
  }
  // The list shows them, the grid the first of them, loaded from the file.
  // The engine takes the load request first, then loads holding the engine.
  ASSERT_TRUE(pump_until([] { return g_reload_request.load() == 0; }, ENGINE_MS));
  EXPECT_EQ(loaded_case(), had);
  EXPECT_EQ(idle_grid_digits(), puzzles[0]);
  pump_until([&] { return has(frame_title(), " - puzzle " + std::to_string(had + 1)); }, ENGINE_MS);
  EXPECT_EQ(g_puzzle_list->GetCount(), static_cast<unsigned>(had + 21));
  EXPECT_TRUE(has(list_line(had + 1), "second of the list")) << list_line(had + 1);
  EXPECT_TRUE(has(frame_title(), " - puzzle " + std::to_string(had + 1))) << frame_title();
  EXPECT_TRUE(has(log_text(), "Added 20 puzzles to kemran.sud")) << log_text();
  EXPECT_FALSE(has(log_text(), "Input 2 puzzles")) << log_text();
}

TEST_F(PasteListTest, CancelLeavesTheFileAndTheGridAsTheyWere) {
  const std::vector<char> before = file_bytes(path_);
  const std::string grid = idle_grid_digits();
  const auto boxes = paste_list(as_text(list_puzzles(20)), {wxID_CANCEL});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(has(boxes[0].message, "20 puzzles found")) << boxes[0].message;
  EXPECT_EQ(file_bytes(path_), before);
  EXPECT_EQ(idle_grid_digits(), grid);
  EXPECT_TRUE(has(log_text(), "Cancel\n"));
}

// A file that another program filled up to ten entries short of the limit
// takes ten; the box and the log say that the other ten were left out.
TEST_F(PasteListTest, AFullFileTakesWhatFitsAndSaysHowManyWereLeftOut) {
  std::vector<char> file = file_bytes(path_);
  const i32 had = count_of_file(file);
  ASSERT_GT(had, 0);
  file.resize(FILE_HEADER_SIZE + static_cast<size_t>(had) * RECSIZE, 0);
  const std::vector<char> first(file.begin() + FILE_HEADER_SIZE, file.begin() + FILE_HEADER_SIZE + RECSIZE);
  while (count_of_file(file) < MAX_PUZZLES - 10) {
    file.insert(file.end(), first.begin(), first.end());
    put_i32(reinterpret_cast<u8*>(file.data()) + FH_COUNT, count_of_file(file) + 1);
  }
  std::ofstream(path_, std::ios::binary).write(file.data(), static_cast<std::streamsize>(file.size()));

  const auto boxes = paste_list(as_text(list_puzzles(20)), {wxID_OK, wxID_OK});
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_TRUE(has(boxes[1].message, "full at 2000 puzzles: 10 puzzles were left out"))
      << boxes[1].message;
  EXPECT_EQ(count_of_file(file_bytes(path_)), MAX_PUZZLES);
  EXPECT_TRUE(has(log_text(), "10 puzzles left out")) << log_text();

  // Full now: a second paste adds nothing and leaves the grid alone.
  const std::string grid = idle_grid_digits();
  const std::vector<char> full = file_bytes(path_);
  const auto again = paste_list(as_text(list_puzzles(5)), {wxID_OK, wxID_OK});
  ASSERT_EQ(again.size(), 2u);
  EXPECT_TRUE(has(again[1].message, "5 puzzles were left out")) << again[1].message;
  EXPECT_EQ(file_bytes(path_), full);
  EXPECT_EQ(idle_grid_digits(), grid);
}

// 1,000 puzzle lines are far more than a paste takes: a box says so, names
// the limit and the import command; the log keeps its line.
TEST_F(PasteListTest, AListOverThePasteLimitIsToldInABox) {
  std::vector<std::string> lines;
  const std::vector<std::string> puzzles = list_puzzles(50);
  while (lines.size() < 1000) lines.push_back(puzzles[lines.size() % puzzles.size()]);
  const std::vector<char> before = file_bytes(path_);
  const std::string grid = idle_grid_digits();
  const auto boxes = paste_list(as_text(lines), {wxID_OK});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Data");
  const std::string& m = boxes[0].message;
  EXPECT_TRUE(has(m, "too long") && has(m, "82000 characters") && has(m, "at most 2998")) << m;
  EXPECT_TRUE(has(m, "kemra-cli import LIST --into FILE.sud")) << m;
  EXPECT_TRUE(has(log_text(), "Clipobard: Too long\n"));
  EXPECT_EQ(file_bytes(path_), before);
  EXPECT_EQ(idle_grid_digits(), grid);
}

// One or two puzzle lines stay a paste into the grid (two: a puzzle and a
// later state of it), with no question about the file.
TEST_F(PasteListTest, TwoPuzzleLinesAreStillPastedIntoTheGrid) {
  const std::vector<std::string> puzzles = list_puzzles(2);
  const std::vector<char> before = file_bytes(path_);
  const auto boxes = paste_list(as_text(puzzles), {wxID_OK});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].message, as_text(puzzles));  // the "Data" box shows the text
  EXPECT_TRUE(has(log_has_wait("Input 2 puzzles"), "Input 2 puzzles"));
  EXPECT_EQ(file_bytes(path_), before);
}
