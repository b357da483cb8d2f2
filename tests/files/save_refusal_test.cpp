// Rewrites that cannot write their new file: a puzzle folder that takes no
// new file, a full disk (the scratch file is made, its first write fails),
// a disk without free inodes (no scratch file can be made). Every rewriting
// operation says so in a notice that names the file and why, logs its line,
// and leaves the file and its folder as they were. The settings files say
// the same before the run and when their save fails. An entry that another
// writer cut off the end of the file is refused as a changed file.
#include "model/puzzle_clip.h"
#include "model/puzzle_ops.h"
#include "tests/files/file_fixture.h"
#include "model/le_bytes.h"
#include "tests/support/small_disk.h"

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool notice_says(const char* caption, const char* why) {
  for (const std::string& call : recorded_calls())
    if (call.rfind(std::string("show_notice ") + caption, 0) == 0 && call.find(why) != std::string::npos) return true;
  return false;
}

class SaveRefusalTest : public FileTest {
 protected:
  void TearDown() override {
    disk_.reset();
    ::chmod((home() + "/puzzle").c_str(), 0755);
    ::chmod(home().c_str(), 0755);
    FileTest::TearDown();
  }
  // A file of five entries with a clip file of one and its list read.
  void prepare() {
    make_file(5);
    static const u16 first[] = {0};
    ASSERT_EQ(copy_puzzles_to_clip(first, 1), 1);
    ASSERT_EQ(read_puzzle_names(), 5);
  }
  // Moves the puzzle folder's file onto a small disk of its own.
  void puzzle_folder_on_small_disk(unsigned kib, unsigned inodes) {
    const bytes file = read_bytes(puzzle_path());
    std::filesystem::remove(puzzle_path());
    disk_ = std::make_unique<small_disk>(home() + "/puzzle", kib, inodes);
    if (!disk_->mounted()) GTEST_SKIP() << disk_->why();
    write_bytes(puzzle_path(), file);
  }
  std::unique_ptr<small_disk> disk_;
};

}  // namespace

TEST_F(SaveRefusalTest, EveryRewriteThatCannotMakeItsNewFileTellsWhyAndSavesNothing) {
  struct fault {
    const char* name;
    std::function<void()> make;
    const char* why;
  };
  const std::vector<fault> faults = {
      {"read-only folder", [&] { ASSERT_EQ(::chmod((home() + "/puzzle").c_str(), 0555), 0); },
       "its folder (or disk) is read-only"},
      {"full disk",
       [&] {
         puzzle_folder_on_small_disk(64, 100);
         if (disk_->mounted()) ASSERT_TRUE(disk_->fill_bytes());
       },
       "its disk is full"},
      {"no free inodes",
       [&] {
         puzzle_folder_on_small_disk(1024, 40);
         if (disk_->mounted()) ASSERT_TRUE(disk_->fill_inodes());
       },
       "no free inodes"},
  };
  for (const fault& f : faults) {
    SCOPED_TRACE(f.name);
    prepare();
    f.make();
    if (IsSkipped()) return;
    const bytes before = read_bytes(puzzle_path());
    const std::vector<std::string> names = entries("puzzle");
    for (const operation& op : rewriting_operations()) {
      SCOPED_TRACE(op.name);
      clear_recorded_calls();
      const i32 count = g_npuzzles;
      EXPECT_TRUE(op.fails());
      EXPECT_TRUE(notice_says("Puzzle File Not Saved", f.why)) << ::testing::PrintToString(recorded_calls());
      EXPECT_TRUE(notice_says("Puzzle File Not Saved", "Nothing was saved"));
      EXPECT_TRUE(notice_says("Puzzle File Not Saved", puzzle_path().c_str()));
      EXPECT_EQ(g_npuzzles, count);
      EXPECT_EQ(read_bytes(puzzle_path()), before);
      EXPECT_EQ(entries("puzzle"), names);
    }
    disk_.reset();
    ::chmod((home() + "/puzzle").c_str(), 0755);
    std::filesystem::remove_all(home() + "/puzzle");
    ASSERT_TRUE(std::filesystem::create_directory(home() + "/puzzle"));
  }
}

// Another program shortened the file after its list was read: renaming or
// giving an address to an entry that is gone is refused as a changed file,
// and the list is read again.
TEST_F(SaveRefusalTest, AnEntryCutOffByAnotherWriterIsRefusedAsAChangedFile) {
  prepare();
  const std::function<int()> commands[] = {
      [] { return rename_puzzle("renamed", nullptr, 4), 0; },
      [] {
        char url[URL_SIZE] = "http://example.org/";
        return puzzle_url_io(url, nullptr, 4, 1), 0;
      },
  };
  for (const auto& command : commands) {
    ASSERT_EQ(read_puzzle_names(), 5);
    bytes file = read_bytes(puzzle_path());
    file.resize(128 + 3 * 2000);
    put_i32(file.data(), 3);
    write_bytes(puzzle_path(), file);
    clear_recorded_calls();
    command();
    EXPECT_TRUE(logged("Beyond end of pfile\n"));
    EXPECT_EQ(count_calls("show_notice Puzzle File Changed"), 1);
    EXPECT_EQ(g_npuzzles, 3);  // the list was read again
    EXPECT_EQ(read_bytes(puzzle_path()), file);
    make_file(5);
  }
}

TEST_F(SaveRefusalTest, SettingsThatCannotBeWrittenAreToldBeforeAndWhenTheSaveFails) {
  struct fault {
    const char* name;
    std::function<void()> make;
    const char* why;
  };
  const std::string dfs = home() + "/kemra.dfs";
  const std::vector<fault> faults = {
      {"read-only file", [&] { save_settings(), ::chmod(dfs.c_str(), 0444); }, "is read-only"},
      {"folder", [&] { std::filesystem::create_directory(dfs); }, "is a folder, not a file"},
      {"dangling link", [&] { ::symlink((home() + "/gone/kemra.dfs").c_str(), dfs.c_str()); }, "to a file that does not exist"},
      {"read-only home", [&] { ::chmod(home().c_str(), 0555); }, "its folder (or disk) is read-only"},
  };
  for (const fault& f : faults) {
    SCOPED_TRACE(f.name);
    f.make();
    const std::string told = settings_save_problem();
    EXPECT_NE(told.find(f.why), std::string::npos) << told;
    EXPECT_NE(told.find("will be lost"), std::string::npos) << told;
    clear_recorded_calls();
    EXPECT_NE(save_settings(), 0);
    EXPECT_TRUE(logged("Can't save defs file\n"));
    const std::string fault_text = settings_save_fault();
    EXPECT_NE(fault_text.find(f.why), std::string::npos) << fault_text;
    EXPECT_NE(fault_text.find("kemra.dfs"), std::string::npos) << fault_text;
    ::chmod(home().c_str(), 0755);
    std::filesystem::remove_all(dfs);
    EXPECT_EQ(settings_save_problem(), std::string());
    EXPECT_EQ(save_settings(), 0);
    EXPECT_EQ(settings_save_fault(), std::string());
    std::filesystem::remove(dfs);
  }
}

// A FIFO in place of either settings file is replaced by the save, alike.
TEST_F(SaveRefusalTest, AFifoInPlaceOfEitherSettingsFileIsReplaced) {
  for (const char* name : {"kemra.dfs", "klogic.set"}) {
    SCOPED_TRACE(name);
    const std::string p = path(name);
    std::filesystem::remove(p);
    ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
    EXPECT_EQ(settings_save_problem(), std::string());
    EXPECT_EQ(save_settings(), 0);
    struct stat st;
    ASSERT_EQ(::lstat(p.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
  }
  EXPECT_EQ(read_bytes(path("kemra.dfs")).size(), SETTINGS_SIZE);
  EXPECT_EQ(read_bytes(path("klogic.set")).size(), METHOD_FILE_SIZE);
}
