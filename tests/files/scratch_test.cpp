// Scratch files that a rewrite killed half-way leaves behind: removed at
// start and before the next rewrite of their target, and nothing else.
#include "model/puzzle_format.h"
#include "model/puzzle_ops.h"
#include "tests/files/file_fixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace {

class ScratchTest : public FileTest {
 protected:
  // A rewrite of target that dies after writing and before its rename: the
  // process ends, so its descriptors and their locks go, the file stays.
  std::string killed_rewrite(const std::string& target) {
    file_replace rep;
    EXPECT_EQ(file_replace_begin(&rep, target.c_str()), 0);
    EXPECT_EQ(file_write(rep.fd, "half", 4), 0);
    ::close(rep.fd);
    if (rep.target_fd >= 0) ::close(rep.target_fd);
    return rep.temp;
  }
  bool has(const std::string& sub, const std::string& name) const {
    const auto names = entries(sub);
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  static std::string base(const std::string& path) { return path.substr(path.rfind('/') + 1); }
  // Names near the scratch form of kemran.sud that this program never makes.
  void make_foreign(const std::string& sub) {
    const std::string dir = home() + "/" + sub + "/";
    for (const char* name : {"kemran.sud.tmp", "kemran.sud.tmpAB12C", "kemran.sud.tmpAB12CDE", "kemran.sud.tmpAB-2CD",
                             "kemran.sud.tmpABCDEF.txt", "kemran.sud.TMPABCDEF", "kemran.sud.tmp_ABCDE",
                             "photo.jpg.tmpABCDEF"})
      write_bytes(dir + name, bytes{'x'});
    ASSERT_EQ(::mkdir((dir + "kemran.sud.tmpDIR123").c_str(), 0755), 0);
    ASSERT_EQ(::symlink((dir + "kemran.sud").c_str(), (dir + "kemran.sud.tmpLINK12").c_str()), 0);
  }
  static constexpr int FOREIGN = 10;
};

TEST_F(ScratchTest, StartRemovesKilledRewritesAndKeepsSimilarNames) {
  make_file(2);
  const bytes before = read_bytes(puzzle_path());
  ASSERT_EQ(::mkdir((home() + "/library").c_str(), 0755), 0);
  write_bytes(path("library/top95.sud"), before);
  // Two killed saves of the same file: the second rewrite already removed
  // the first one's leftover, so that one is written by hand.
  const std::string stale[] = {killed_rewrite(puzzle_path()), path("puzzle/kemran.sud.tmp9zZ8yY"),
                               killed_rewrite(path("library/top95.sud")), killed_rewrite(path("kemra.dfs"))};
  write_bytes(stale[1], bytes{'h'});
  make_foreign("puzzle");
  const size_t puzzle_names = entries("puzzle").size();

  remove_stale_scratch_files();

  for (const std::string& s : stale) EXPECT_FALSE(exists(s)) << s;
  EXPECT_EQ(entries("puzzle").size(), puzzle_names - 2);
  EXPECT_EQ(entries("puzzle").size(), 1u + FOREIGN) << "kemran.sud and the foreign names";
  EXPECT_EQ(read_bytes(puzzle_path()), before);
  EXPECT_EQ(read_bytes(path("puzzle/kemran.sud.tmpAB12C")), bytes{'x'});
  EXPECT_TRUE(has("puzzle", "kemran.sud.tmpDIR123"));
  EXPECT_TRUE(has("puzzle", "kemran.sud.tmpLINK12"));
  EXPECT_TRUE(has("puzzle", "photo.jpg.tmpABCDEF"));
}

TEST_F(ScratchTest, EachRewriteFirstRemovesTheStaleScratchFilesOfItsTarget) {
  make_file(1);
  const std::string stale = killed_rewrite(puzzle_path());
  const std::string other = killed_rewrite(path("puzzle/other.sud"));
  make_foreign("puzzle");
  ASSERT_TRUE(exists(stale));
  set_test_puzzle(3, 3);
  ASSERT_EQ(save_puzzle(-1, "after a crash"), 1);
  EXPECT_FALSE(exists(stale));
  EXPECT_TRUE(exists(other)) << "a rewrite of one file leaves another file's scratch alone";
  EXPECT_EQ(read_puzzle_names(), 2);
  EXPECT_EQ(entries("puzzle").size(), 1u + 1u + FOREIGN);
}

TEST_F(ScratchTest, ALiveRewriteKeepsItsScratchFileAndFinishes) {
  make_file(1);
  file_replace live;
  ASSERT_EQ(file_replace_begin(&live, puzzle_path().c_str()), 0);
  ASSERT_EQ(file_write(live.fd, "new", 3), 0);
  EXPECT_EQ(file_remove_stale_scratch(puzzle_path().c_str()), 0);
  remove_stale_scratch_files();
  EXPECT_TRUE(exists(live.temp)) << "locked by a rewrite that is still running";
  // A second rewrite of the same file meanwhile waits for the live one's
  // lock, gives up, and leaves its scratch file alone too.
  const u32 wait = g_file_lock_wait_ms;
  g_file_lock_wait_ms = 50;
  EXPECT_EQ(file_write_whole(puzzle_path().c_str(), "other", 5), -1);
  EXPECT_EQ(file_last_error(), FILE_ERR_BUSY);
  g_file_lock_wait_ms = wait;
  EXPECT_TRUE(exists(live.temp));
  EXPECT_EQ(file_replace_commit(&live), 0);
  EXPECT_EQ(read_bytes(puzzle_path()), (bytes{'n', 'e', 'w'}));
  EXPECT_EQ(entries("puzzle"), std::vector<std::string>{"kemran.sud"});
}

}  // namespace
