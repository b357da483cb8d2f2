// The puzzle a start opens, driven through the program itself: a pasted
// puzzle saved with "Save as New Puzzle" is the one on show when the
// program closes, and the next start opens that entry.
#include "model/le_bytes.h"
#include "model/puzzle_file.h"
#include "tests/gui/gui_support.h"
#include "tests/gui/program_driver.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <string>

namespace {

const char PUZZLE[] = "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......";
const char MAIN_WINDOW[] = "^KEMRA-V2";

bool has_text(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

std::string title_of(program& p) { return run_xdotool("getwindowname " + find_window(p.pid, MAIN_WINDOW)); }

// Ctrl+V with the puzzle on the clipboard and its "Data" box answered with
// Return, as a user pastes.
bool paste_puzzle(program& p) {
  if (!put_clipboard_text(PUZZLE)) return false;
  const std::string main = find_window(p.pid, MAIN_WINDOW);
  press_key_in(main, "ctrl+v");
  if (!wait_handling_events([&] { return !find_window(p.pid, "^Data$").empty(); })) return false;
  return wait_handling_events([&] {
    const std::string box = find_window(p.pid, "^Data$");
    if (!box.empty()) press_return_in(box);
    return find_window(p.pid, "^Data$").empty() && has_text(title_of(p), "<in buffer>");
  });
}

i32 header_word(const std::string& file, u32 at) {
  const std::string bytes = read_text(file);
  return bytes.size() < FILE_HEADER_SIZE ? -99 : get_i32(reinterpret_cast<const u8*>(bytes.data()) + at);
}

}  // namespace

TEST(RestartCase, TheNextStartOpensThePuzzleSavedAsNew) {
  x_input_lock lock;
  const std::string home = make_home(0), file = home + "/puzzle/kemran.sud";
  // The shipped file, so that the saved entry is not its first.
  std::filesystem::copy_file(KEMRA_HOME_DIR "/puzzle/kemran.sud", file,
                             std::filesystem::copy_options::overwrite_existing);
  const i32 had = header_word(file, FH_COUNT);
  ASSERT_GT(had, 1);

  program p;
  ASSERT_TRUE(p.start(home));
  ASSERT_TRUE(wait_handling_events([&] { return has_text(title_of(p), " - puzzle "); })) << p.stderr_text();
  ASSERT_TRUE(paste_puzzle(p)) << title_of(p) << p.stderr_text();

  const std::string box = p.open_box("ctrl+a", "^Save as New Puzzle$");
  ASSERT_FALSE(box.empty());
  press_key_in(box, "ctrl+a");
  type_in(box, "saved last");
  press_return_in(box);
  ASSERT_TRUE(p.wait_window("^Save as New Puzzle$", true));
  const std::string saved = " - puzzle " + std::to_string(had + 1);
  ASSERT_TRUE(wait_handling_events([&] { return has_text(title_of(p), saved); })) << title_of(p);
  // Right after the save the file already names the new entry.
  EXPECT_EQ(header_word(file, FH_COUNT), had + 1);
  EXPECT_EQ(header_word(file, FH_CASE), had);

  kill(p.pid, SIGTERM);
  ASSERT_EQ(p.wait_exit(PROGRAM_CEILING_MS, "^Exit Kemra"), 0) << p.stderr_text();

  program again;
  ASSERT_TRUE(again.start(home, "2"));
  // The title ends with the saved entry's number once the start-up load is done.
  EXPECT_TRUE(wait_handling_events([&] {
    const std::string t = title_of(again);
    return t.size() >= saved.size() + 1 && t.compare(t.size() - saved.size() - 1, saved.size(), saved) == 0;
  })) << title_of(again);
  EXPECT_EQ(count_of(again.stderr_text(), "fix case_num"), 0) << again.stderr_text();
  EXPECT_EQ(count_of(p.stderr_text(), "fix case_num"), 0) << p.stderr_text();
  kill(again.pid, SIGTERM);
  EXPECT_EQ(again.wait_exit(PROGRAM_CEILING_MS, "^Exit Kemra"), 0) << again.stderr_text();
}
