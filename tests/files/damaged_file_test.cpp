// A damaged puzzle file is refused untouched, and the user is told which
// file and why, once, not once per operation that tried it.
#include "model/puzzle_ops.h"
#include "tests/files/file_fixture.h"

#include "model/le_bytes.h"

#include <functional>

namespace {

class DamagedFileTest : public FileTest {
 protected:
  int notices() const { return count_calls("show_notice "); }
  std::string last_notice() const {
    std::string last;
    for (const std::string& c : recorded_calls())
      if (c.rfind("show_notice ", 0) == 0) last = c;
    return last;
  }
};

TEST_F(DamagedFileTest, TheRefusalNamesTheFileAndTheReason) {
  make_file(3);
  const bytes good = read_bytes(puzzle_path());
  struct damage_case {
    const char* what;
    std::function<bytes(bytes)> damage;
    const char* reason;
  } cases[] = {
      {"short header", [](bytes b) { b.resize(50); return b; }, "less than its 128-byte header"},
      {"count too large", [](bytes b) { put_i32(b.data(), 5000); return b; }, "counts 5000 puzzles"},
      {"negative count", [](bytes b) { put_i32(b.data(), -3); return b; }, "counts -3 puzzles"},
      {"cut short", [](bytes b) { b.resize(b.size() - 3000); return b; }, "too few for the 3 puzzles"},
  };
  for (const damage_case& dc : cases) {
    const bytes damaged = dc.damage(good);
    write_bytes(puzzle_path(), damaged);
    clear_recorded_calls();
    EXPECT_EQ(read_puzzle_names(), 0) << dc.what;
    char name[NAME_SIZE];
    EXPECT_EQ(load_puzzle(1, name, 1), 0) << dc.what;
    EXPECT_EQ(save_puzzle(-1, "more"), 0) << dc.what;
    EXPECT_EQ(read_bytes(puzzle_path()), damaged) << dc.what << ": the file is left as it was";
    EXPECT_EQ(notices(), 1) << dc.what << ": one notice for the listing, the load and the save";
    const std::string notice = last_notice();
    EXPECT_NE(notice.find("Damaged Puzzle File"), std::string::npos) << notice;
    EXPECT_NE(notice.find(puzzle_path()), std::string::npos) << notice;
    EXPECT_NE(notice.find(dc.reason), std::string::npos) << notice;
    // The log keeps its line.
    EXPECT_FALSE(logged_with_style(LOG_FAULT).empty()) << dc.what;
    // Once a good file was used, the same damage is told again.
    write_bytes(puzzle_path(), good);
    EXPECT_EQ(read_puzzle_names(), 3);
  }
}

// The puzzle list is first read while the main window is being built,
// before it can show anything: the notice waits for the windows.
TEST_F(DamagedFileTest, ANoticeBeforeTheWindowsExistWaitsForThem) {
  make_file(2);
  bytes cut = read_bytes(puzzle_path());
  cut.resize(cut.size() - 2100);
  write_bytes(puzzle_path(), cut);
  uninstall_recording_services();
  clear_recorded_calls();
  EXPECT_EQ(read_puzzle_names(), 0);
  EXPECT_EQ(notices(), 0);
  install_recording_services();
  EXPECT_EQ(notices(), 1);
  EXPECT_NE(last_notice().find(puzzle_path()), std::string::npos);
  char name[NAME_SIZE];
  EXPECT_EQ(load_puzzle(0, name, 1), 0);
  EXPECT_EQ(notices(), 1) << "the engine's load of the same file adds none";
}

TEST_F(DamagedFileTest, AMissingFileIsNoDamage) {
  EXPECT_EQ(read_puzzle_names(), 0);
  EXPECT_EQ(notices(), 0);
  EXPECT_TRUE(logged("No puzzle file\n"));
}

}  // namespace
