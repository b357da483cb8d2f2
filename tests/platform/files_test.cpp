#include "platform/files.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/kemra-files-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
  std::string path(const char* name) const { return dir_ + "/" + name; }
  std::string read(const std::string& p) const {
    char buf[4096];
    i64 n = file_read_whole(p.c_str(), buf, sizeof(buf));
    return n < 0 ? "<missing>" : std::string(buf, static_cast<size_t>(n));
  }
  // Names in the directory, to see that no scratch file is left behind.
  std::vector<std::string> entries() const {
    std::vector<std::string> out;
    DIR* d = opendir(dir_.c_str());
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') out.push_back(e->d_name);
    closedir(d);
    return out;
  }
  std::string dir_;
};

TEST_F(Files, ReadOnlyOpenNeverCreates) {
  EXPECT_EQ(file_open_read(path("missing").c_str()), -1);
  EXPECT_EQ(file_exists(path("missing").c_str()), 0);
  EXPECT_TRUE(entries().empty());
}

TEST_F(Files, ShortReadIsAnError) {
  ASSERT_EQ(file_write_whole(path("a").c_str(), "12345", 5), 0);
  int fd = file_open_read(path("a").c_str());
  ASSERT_GE(fd, 0);
  char buf[16];
  EXPECT_EQ(file_read(fd, buf, 3), 0);
  EXPECT_EQ(file_read(fd, buf, 3), -1);  // only two bytes left
  EXPECT_EQ(file_read_at(fd, 1, buf, 4), 0);
  EXPECT_EQ(std::string(buf, 4), "2345");
  EXPECT_EQ(file_read_at(fd, 4, buf, 2), -1);
  EXPECT_EQ(file_size(fd), 5);
  // A read-only descriptor refuses writes.
  EXPECT_EQ(file_write(fd, "x", 1), -1);
  file_close(fd);
}

TEST_F(Files, ReplaceCommitsWholeOrNothing) {
  const std::string target = path("puzzles.sud");
  ASSERT_EQ(file_write_whole(target.c_str(), "old contents", 12), 0);

  file_replace rep;
  ASSERT_EQ(file_replace_begin(&rep, target.c_str()), 0);
  ASSERT_EQ(file_write(rep.fd, "new", 3), 0);
  EXPECT_EQ(read(target), "old contents");  // untouched until commit
  file_replace_abort(&rep);
  EXPECT_EQ(read(target), "old contents");
  EXPECT_EQ(entries(), std::vector<std::string>{"puzzles.sud"});

  ASSERT_EQ(file_replace_begin(&rep, target.c_str()), 0);
  ASSERT_EQ(file_write(rep.fd, "new", 3), 0);
  ASSERT_EQ(file_replace_commit(&rep), 0);
  EXPECT_EQ(read(target), "new");
  EXPECT_EQ(entries(), std::vector<std::string>{"puzzles.sud"});
}

TEST_F(Files, FailedCommitLeavesTargetAndRemovesScratch) {
  // A directory in the target's place makes the final rename fail.
  const std::string target = path("busy");
  ASSERT_EQ(mkdir(target.c_str(), 0755), 0);
  ASSERT_EQ(file_write_whole(path("busy/inner").c_str(), "keep", 4), 0);
  file_replace rep;
  ASSERT_EQ(file_replace_begin(&rep, target.c_str()), 0);
  ASSERT_EQ(file_write(rep.fd, "data", 4), 0);
  EXPECT_EQ(file_replace_commit(&rep), -1);
  EXPECT_EQ(read(path("busy/inner")), "keep");
  EXPECT_EQ(entries(), std::vector<std::string>{"busy"});
  // A target in a missing directory cannot even begin.
  EXPECT_EQ(file_write_whole(path("nodir/x").c_str(), "d", 1), -1);
}

TEST_F(Files, CopyAndRemove) {
  ASSERT_EQ(file_write_whole(path("src").c_str(), "abc", 3), 0);
  ASSERT_EQ(file_copy(path("src").c_str(), path("dst").c_str()), 0);
  EXPECT_EQ(read(path("dst")), "abc");
  EXPECT_EQ(file_copy(path("none").c_str(), path("dst").c_str()), -1);
  EXPECT_EQ(read(path("dst")), "abc");
  EXPECT_EQ(file_remove(path("dst").c_str()), 0);
  EXPECT_EQ(file_remove(path("dst").c_str()), 0);  // a missing file is no error
  EXPECT_EQ(file_exists(path("dst").c_str()), 0);
  EXPECT_EQ(dir_exists(dir_.c_str()), 1);
  EXPECT_EQ(dir_exists(path("src").c_str()), 0);
}

TEST_F(Files, ReadWholeRefusesOversizedFiles) {
  ASSERT_EQ(file_write_whole(path("big").c_str(), "0123456789", 10), 0);
  char buf[4];
  EXPECT_EQ(file_read_whole(path("big").c_str(), buf, sizeof(buf)), -1);
}

}  // namespace
