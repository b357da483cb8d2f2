// The program's files as a user meets them, driven through the running
// program's own keys and boxes: a save into a folder that takes no new
// file or onto a full disk is told in a box and saves nothing; settings
// that cannot be written are told at start-up and again when the save at
// exit fails; two programs on one home lose none of each other's saves and
// leave one whole settings file.
#include "model/le_bytes.h"
#include "model/puzzle_file.h"
#include "model/settings.h"
#include "tests/gui/gui_support.h"
#include "tests/gui/program_driver.h"
#include "tests/support/small_disk.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#ifndef KEMRA_CLOSE_BOX
#define KEMRA_CLOSE_BOX ""
#endif

namespace {

using clock_type = std::chrono::steady_clock;

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The entry names of a puzzle file, read from its bytes.
std::vector<std::string> names_in(const std::string& path) {
  const std::string f = file_bytes(path);
  std::vector<std::string> names;
  if (f.size() < FILE_HEADER_SIZE) return names;
  const i32 count = get_i32(reinterpret_cast<const u8*>(f.data()) + FH_COUNT);
  for (i32 i = 0; i < count; ++i) {
    const size_t at = FILE_HEADER_SIZE + static_cast<size_t>(i) * RECSIZE + EH_NAME;
    if (at >= f.size()) break;
    names.emplace_back(f.c_str() + at);
  }
  return names;
}

// Puts name in place of the text the box offers (the loaded puzzle's name).
void type_name(const std::string& box, const std::string& name) {
  press_key_in(box, "ctrl+a");
  type_in(box, name);
}

// Saves the puzzle on show as a new entry named name, as the user does:
// Ctrl+A, the name typed into the box, Return.
bool save_as_new(program& p, const std::string& name) {
  const std::string box = p.open_box("ctrl+a", "^Save as New Puzzle$");
  if (box.empty()) return false;
  type_name(box, name);
  press_return_in(box);
  return p.wait_window("^Save as New Puzzle$", true);
}

// The close box of the main window, as a user clicks it; boxes that come up
// on the way out are answered with Return. The exit status, or -1.
int close_by_its_box(program& p, const std::vector<const char*>& boxes) {
  const std::string window = find_window(p.pid, "^KEMRA-V2");
  if (window.empty()) return -1;
  if (std::system((std::string(KEMRA_CLOSE_BOX) + " " + window).c_str()) != 0) return -1;
  return p.wait_exit(PROGRAM_CEILING_MS, boxes);
}

// The names of the file once it holds n entries (or at the ceiling).
std::vector<std::string> names_once(const std::string& path, size_t n) {
  std::vector<std::string> names;
  const auto end = clock_type::now() + std::chrono::milliseconds(PROGRAM_CEILING_MS);
  while ((names = names_in(path)).size() < n && clock_type::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return names;
}

bool has_scratch_files(const std::string& dir) {
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().find(".tmp") != std::string::npos) return true;
  return false;
}

}  // namespace

TEST(ProgramFiles, ASaveThatCannotBeWrittenIsToldAndSavesNothing) {
  struct fault {
    const char* name;
    unsigned kib, inodes;  // a small disk for the puzzle folder, or none
    std::function<bool(small_disk&)> fill;
  };
  const std::vector<fault> faults = {
      {"read-only folder", 0, 0, nullptr},
      {"full disk", 64, 100, [](small_disk& d) { return d.fill_bytes(); }},
      {"no free inodes", 1024, 40, [](small_disk& d) { return d.fill_inodes(); }},
  };
  for (const fault& f : faults) {
    SCOPED_TRACE(f.name);
    x_input_lock lock;
    const std::string home = make_home(0);
    const std::string folder = home + "/puzzle", file = folder + "/kemran.sud";
    std::unique_ptr<small_disk> disk;
    if (f.fill) {
      const std::string kept = file_bytes(file), knew = file_bytes(folder + "/__knew__.su_");
      disk = std::make_unique<small_disk>(folder, f.kib, f.inodes);
      if (!disk->mounted()) GTEST_SKIP() << disk->why();
      std::ofstream(file, std::ios::binary) << kept;
      std::ofstream(folder + "/__knew__.su_", std::ios::binary) << knew;
      ASSERT_TRUE(f.fill(*disk));
    } else {
      ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    }
    const std::string before = file_bytes(file);
    program p;
    ASSERT_TRUE(p.start(home));
    ASSERT_TRUE(p.wait_window("^KEMRA-V2")) << p.stderr_text();
    ASSERT_TRUE(save_as_new(p, "not saved")) << p.stderr_text();
    EXPECT_TRUE(p.wait_window("^Puzzle File Not Saved$")) << p.stderr_text();
    EXPECT_TRUE(p.answer_box("^Puzzle File Not Saved$"));
    EXPECT_EQ(file_bytes(file), before);
    EXPECT_FALSE(has_scratch_files(folder));
    kill(p.pid, SIGTERM);
    EXPECT_EQ(p.wait_exit(PROGRAM_CEILING_MS, "^Exit Kemra...$"), 0) << p.stderr_text();
    disk.reset();
    ::chmod(folder.c_str(), 0755);
  }
}

TEST(ProgramFiles, SettingsThatCannotBeWrittenAreToldAtStartAndWhenTheSaveFails) {
  if (!*KEMRA_CLOSE_BOX) GTEST_SKIP() << "no close-box helper in this build";
  x_input_lock lock;
  const std::string home = make_home(0), dfs = home + "/kemra.dfs";
  std::filesystem::copy_file(home + "/kemrabak.dfs", dfs);
  ASSERT_EQ(::chmod(dfs.c_str(), 0444), 0);
  const std::string before = file_bytes(dfs);
  program p;
  ASSERT_TRUE(p.start(home));
  ASSERT_TRUE(p.wait_window("^Kemra Settings$")) << p.stderr_text();
  EXPECT_EQ(count_of(p.stderr_text(), "Kemra cannot save its settings"), 1) << p.stderr_text();
  ASSERT_TRUE(p.answer_box("^Kemra Settings$"));
  ASSERT_TRUE(p.wait_window("^KEMRA-V2")) << p.stderr_text();
  // Closed by its close box, the program tells that the save failed.
  EXPECT_EQ(close_by_its_box(p, {"^Exit Kemra...$", "^Kemra Settings Not Saved$"}), 0) << p.stderr_text();
  const std::string err = p.stderr_text();
  EXPECT_EQ(count_of(err, "Settings not saved: The settings file"), 1) << err;
  EXPECT_EQ(count_of(err, "is read-only"), 2) << err;
  EXPECT_EQ(file_bytes(dfs), before);
}

// Two programs on one home: Save as New in each, in turn and then at once.
// Every save lands, and the settings both write at exit leave one whole file.
TEST(ProgramFiles, TwoProgramsOnOneHomeLoseNoSave) {
  x_input_lock lock;
  const std::string home = make_home(0), file = home + "/puzzle/kemran.sud";
  program a, b;
  ASSERT_TRUE(a.start(home, "a"));
  ASSERT_TRUE(b.start(home, "b"));
  ASSERT_TRUE(a.wait_window("^KEMRA-V2")) << a.stderr_text();
  ASSERT_TRUE(b.wait_window("^KEMRA-V2")) << b.stderr_text();

  ASSERT_TRUE(save_as_new(a, "first"));
  EXPECT_EQ(names_once(file, 1), (std::vector<std::string>{"first"}));
  ASSERT_TRUE(save_as_new(b, "second"));
  EXPECT_EQ(names_once(file, 2), (std::vector<std::string>{"first", "second"}));
  // The second program's list was read before the first one saved: its new
  // entry is the file's second, and its title says so.
  const auto title_has = [](program& p, const std::string& what) {
    const auto end = clock_type::now() + std::chrono::milliseconds(PROGRAM_CEILING_MS);
    std::string title;
    while (clock_type::now() < end) {
      title = run_xdotool("getwindowname " + find_window(p.pid, "^KEMRA-V2"));
      if (title.find(what) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ADD_FAILURE() << title;
    return false;
  };
  EXPECT_TRUE(title_has(b, "- puzzle 2"));

  // Both boxes up, then both answered as quickly as keys go.
  const std::string box_a = a.open_box("ctrl+a", "^Save as New Puzzle$");
  const std::string box_b = b.open_box("ctrl+a", "^Save as New Puzzle$");
  ASSERT_FALSE(box_a.empty());
  ASSERT_FALSE(box_b.empty());
  type_name(box_a, "third");
  type_name(box_b, "fourth");
  run_xdotool("windowfocus --sync " + box_a + " key Return windowfocus --sync " + box_b + " key Return");
  EXPECT_TRUE(a.wait_window("^Save as New Puzzle$", true));
  EXPECT_TRUE(b.wait_window("^Save as New Puzzle$", true));
  std::vector<std::string> names = names_once(file, 4);
  ASSERT_EQ(names.size(), 4u);
  std::sort(names.begin() + 2, names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"first", "second", "fourth", "third"}));
  EXPECT_TRUE(find_window(a.pid, "^Puzzle File").empty());
  EXPECT_TRUE(find_window(b.pid, "^Puzzle File").empty());

  // Both closed at once: each writes the settings whole.
  kill(a.pid, SIGTERM);
  kill(b.pid, SIGTERM);
  EXPECT_EQ(a.wait_exit(PROGRAM_CEILING_MS, "^Exit Kemra...$"), 0) << a.stderr_text();
  EXPECT_EQ(b.wait_exit(PROGRAM_CEILING_MS, "^Exit Kemra...$"), 0) << b.stderr_text();
  const std::string settings = file_bytes(home + "/kemra.dfs");
  ASSERT_EQ(settings.size(), 808u);
  EXPECT_EQ(get_u32(reinterpret_cast<const u8*>(settings.data()) + SR_CONSTANT), SETTINGS_CONSTANT);
  EXPECT_EQ(names_in(file).size(), 4u);
  EXPECT_FALSE(has_scratch_files(home));
  EXPECT_FALSE(has_scratch_files(home + "/puzzle"));
}
