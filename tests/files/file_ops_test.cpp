// The explorer's file operations on real folders: names that would leave
// the folder are refused, nothing is ever overwritten, links are never
// followed, and a move across file systems keeps every byte.
#include "platform/file_ops.h"
#include "tests/files/file_fixture.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class FileOpsTest : public FileTest {
 protected:
  std::string p(const std::string& rel) const { return home() + "/ops/" + rel; }
  void SetUp() override {
    FileTest::SetUp();
    ASSERT_EQ(fop_make_dir(p("").c_str()), FOP_OK);
  }
  void put(const std::string& rel, const std::string& text) {
    write_bytes(p(rel), bytes(text.begin(), text.end()));
  }
  std::string text(const std::string& path) const {
    const bytes b = read_bytes(path);
    return std::string(b.begin(), b.end());
  }
  // A small tree: a/x.sud, a/b/y.sud, and a link a/out pointing outside it.
  void make_tree() {
    ASSERT_EQ(fop_make_dir(p("a").c_str()), FOP_OK);
    ASSERT_EQ(fop_make_dir(p("a/b").c_str()), FOP_OK);
    put("a/x.sud", "xx");
    put("a/b/y.sud", "yyy");
    put("secret", "keep me");
    ASSERT_EQ(::symlink(p("secret").c_str(), p("a/out").c_str()), 0);
  }
};

TEST_F(FileOpsTest, NamesAreOneSafeComponent) {
  struct name_case {
    std::string name;
    int valid;
  };
  const name_case cases[] = {
      {"Hard.sud", 1}, {"new dir", 1}, {"a&b", 1}, {std::string(FOP_NAME_MAX, 'n'), 1},
      {"", 0}, {".", 0}, {"..", 0}, {".hidden", 0}, {"../up", 0}, {"a/b", 0}, {"a\\b", 0},
      {"tab\there", 0}, {std::string(FOP_NAME_MAX + 1, 'n'), 0},
  };
  for (const name_case& c : cases) EXPECT_EQ(fop_name_is_valid(c.name.c_str()), c.valid) << c.name;
  EXPECT_EQ(fop_name_is_valid(nullptr), 0);
  put("f", "f");
  for (const char* bad : {"..", "../escaped", "x/y", ".x"})
    EXPECT_EQ(fop_rename_last(p("f").c_str(), bad, nullptr), FOP_BAD_NAME) << bad;
  EXPECT_EQ(text(p("f")), "f");
  EXPECT_FALSE(exists(home() + "/escaped"));
}

TEST_F(FileOpsTest, NothingIsOverwritten) {
  put("src", "new");
  put("dst", "old");
  ASSERT_EQ(fop_make_dir(p("dir").c_str()), FOP_OK);
  put("dir/inner", "inner");
  EXPECT_EQ(fop_copy(p("src").c_str(), p("dst").c_str()), FOP_EXISTS);
  EXPECT_EQ(fop_move(p("src").c_str(), p("dst").c_str()), FOP_EXISTS);
  EXPECT_EQ(fop_move_by_copy(p("src").c_str(), p("dst").c_str()), FOP_EXISTS);
  EXPECT_EQ(fop_rename_last(p("src").c_str(), "dst", nullptr), FOP_EXISTS);
  EXPECT_EQ(fop_move(p("src").c_str(), p("dir").c_str()), FOP_EXISTS);
  EXPECT_EQ(fop_make_dir(p("dst").c_str()), FOP_EXISTS);
  EXPECT_EQ(text(p("dst")), "old");
  EXPECT_EQ(text(p("src")), "new");
  EXPECT_EQ(text(p("dir/inner")), "inner");
}

TEST_F(FileOpsTest, RenameChangesOnlyTheLastComponent) {
  // A folder and a file inside it of the same name: only the file moves.
  ASSERT_EQ(fop_make_dir(p("Hard").c_str()), FOP_OK);
  put("Hard/Hard", "puzzles");
  std::string moved;
  ASSERT_EQ(fop_rename_last(p("Hard/Hard").c_str(), "Easy", &moved), FOP_OK);
  EXPECT_EQ(moved, p("Hard/Easy"));
  EXPECT_EQ(text(p("Hard/Easy")), "puzzles");
  EXPECT_EQ(fop_kind(p("Hard").c_str()), FOP_KIND_DIR);
  EXPECT_EQ(fop_kind(p("Hard/Hard").c_str()), FOP_KIND_NONE);
}

TEST_F(FileOpsTest, LinksAreNeverFollowed) {
  make_tree();
  // A copy leaves the link out; a delete removes the link, not its target.
  ASSERT_EQ(fop_copy(p("a").c_str(), p("c").c_str()), FOP_OK);
  EXPECT_EQ(text(p("c/x.sud")), "xx");
  EXPECT_EQ(text(p("c/b/y.sud")), "yyy");
  EXPECT_EQ(fop_kind(p("c/out").c_str()), FOP_KIND_NONE);
  EXPECT_EQ(fop_copy(p("a/out").c_str(), p("d").c_str()), FOP_SYMLINK);
  EXPECT_EQ(fop_move(p("a/out").c_str(), p("d").c_str()), FOP_SYMLINK);
  EXPECT_EQ(fop_kind(p("d").c_str()), FOP_KIND_NONE);
  ASSERT_EQ(fop_remove(p("a").c_str()), FOP_OK);
  EXPECT_EQ(fop_kind(p("a").c_str()), FOP_KIND_NONE);
  EXPECT_EQ(text(p("secret")), "keep me");
  // A link to a folder is not walked into by a delete either.
  ASSERT_EQ(::symlink(p("c").c_str(), p("link_dir").c_str()), 0);
  ASSERT_EQ(fop_remove(p("link_dir").c_str()), FOP_OK);
  EXPECT_EQ(text(p("c/b/y.sud")), "yyy");
}

TEST_F(FileOpsTest, AFolderIsNotCopiedOrMovedIntoItself) {
  make_tree();
  EXPECT_EQ(fop_copy(p("a").c_str(), p("a/b/a").c_str()), FOP_INSIDE);
  EXPECT_EQ(fop_move(p("a").c_str(), p("a/b/a").c_str()), FOP_INSIDE);
  EXPECT_EQ(fop_kind(p("a/b/a").c_str()), FOP_KIND_NONE);
  // A sibling whose name merely begins the same is no part of it.
  EXPECT_EQ(fop_copy(p("a").c_str(), p("ab").c_str()), FOP_OK);
  EXPECT_EQ(fop_copy(p("missing").c_str(), p("z").c_str()), FOP_MISSING);
}

TEST_F(FileOpsTest, MovesAcrossFileSystemsKeepEveryByte) {
  make_tree();
  // By the copy path on any file system, then for real where /dev/shm is
  // another one.
  ASSERT_EQ(fop_move_by_copy(p("a").c_str(), p("moved").c_str()), FOP_OK);
  EXPECT_EQ(fop_kind(p("a").c_str()), FOP_KIND_NONE);
  EXPECT_EQ(text(p("moved/b/y.sud")), "yyy");
  EXPECT_EQ(text(p("secret")), "keep me");
  struct stat here {}, shm {};
  if (::stat(p("").c_str(), &here) != 0 || ::stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev)
    GTEST_SKIP() << "no second file system to move across";
  char other[] = "/dev/shm/kemra_fop_XXXXXX";
  ASSERT_NE(::mkdtemp(other), nullptr);
  const std::string away = std::string(other) + "/moved";
  ASSERT_EQ(fop_move(p("moved").c_str(), away.c_str()), FOP_OK);
  EXPECT_EQ(text(away + "/x.sud"), "xx");
  EXPECT_EQ(text(away + "/b/y.sud"), "yyy");
  EXPECT_EQ(fop_kind(p("moved").c_str()), FOP_KIND_NONE);
  ASSERT_EQ(fop_move(away.c_str(), p("back").c_str()), FOP_OK);
  EXPECT_EQ(text(p("back/b/y.sud")), "yyy");
  EXPECT_EQ(fop_remove(other), FOP_OK);
}

TEST_F(FileOpsTest, ListingsAreSortedAndBounded) {
  for (const char* n : {"c.sud", "a.sud", "b", "B.sud"}) put(n, n);
  std::vector<fop_entry> list;
  ASSERT_EQ(fop_list_dir(p("").c_str(), &list, 10), FOP_OK);
  std::vector<std::string> names;
  for (const fop_entry& e : list) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"B.sud", "a.sud", "b", "c.sud"}));
  EXPECT_EQ(fop_list_dir(p("").c_str(), &list, 3), FOP_LIMIT);
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(fop_list_dir(p("b").c_str(), &list, 10), FOP_FAILED);
}

// A move by copy (across file systems) takes links and FIFOs along as what
// they are; a socket stops it before the source is touched.
TEST_F(FileOpsTest, MoveByCopyCarriesLinksAndFifos) {
  make_tree();
  ASSERT_EQ(::mkfifo(p("a/pipe").c_str(), 0640), 0);
  ASSERT_EQ(fop_move_by_copy(p("a").c_str(), p("moved").c_str()), FOP_OK);
  EXPECT_EQ(fop_kind(p("a").c_str()), FOP_KIND_NONE);
  EXPECT_EQ(fop_kind(p("moved/out").c_str()), FOP_KIND_LINK);
  char target[4096] = {};
  ASSERT_GT(::readlink(p("moved/out").c_str(), target, sizeof(target) - 1), 0);
  EXPECT_EQ(std::string(target), p("secret"));
  struct stat st {};
  ASSERT_EQ(::lstat(p("moved/pipe").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(text(p("secret")), "keep me");

  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un addr {};
  addr.sun_family = AF_UNIX;
  const std::string sock_path = p("moved/sock");
  ASSERT_LT(sock_path.size(), sizeof(addr.sun_path));
  std::snprintf(addr.sun_path, sizeof(addr.sun_path), "%s", sock_path.c_str());
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
  EXPECT_EQ(fop_move_by_copy(p("moved").c_str(), p("again").c_str()), FOP_SYMLINK);
  ::close(sock);
  EXPECT_EQ(fop_kind(p("again").c_str()), FOP_KIND_NONE);
  EXPECT_EQ(text(p("moved/b/y.sud")), "yyy");
  EXPECT_EQ(fop_kind(p("moved/pipe").c_str()), FOP_KIND_OTHER);
}

// A delete of a tree deeper than the limit is refused before any file of
// it is gone.
TEST_F(FileOpsTest, DeleteOfATooDeepTreeRemovesNothing) {
  std::string dir = p("deep");
  ASSERT_EQ(fop_make_dir(dir.c_str()), FOP_OK);
  put("deep/top.sud", "top");
  for (int level = 0; level < 41; ++level) {
    dir += "/d";
    ASSERT_EQ(fop_make_dir(dir.c_str()), FOP_OK);
  }
  write_bytes(dir + "/bottom.sud", bytes{'b'});
  EXPECT_EQ(fop_remove(p("deep").c_str()), FOP_TOO_DEEP);
  EXPECT_EQ(text(p("deep/top.sud")), "top");
  EXPECT_EQ(text(dir + "/bottom.sud"), "b");
}

// A folder of 5,000 entries, made in an order unlike the names': the cap
// keeps the first names of the whole folder, with no gaps.
TEST_F(FileOpsTest, ListingOfALargeFolderIsSortedWhole) {
  constexpr int N = 5000, CAP = 4096;
  ASSERT_EQ(::mkdir(p("big").c_str(), 0755), 0);
  for (int i = 0; i < N; ++i) {
    char name[32];
    std::snprintf(name, sizeof(name), "big/%05d.sud", (i * 3037) % N);
    put(name, "");
  }
  std::vector<fop_entry> list;
  ASSERT_EQ(fop_list_dir(p("big").c_str(), &list, CAP), FOP_LIMIT);
  ASSERT_EQ(list.size(), static_cast<size_t>(CAP));
  for (int i = 0; i < CAP; ++i) {
    char name[32];
    std::snprintf(name, sizeof(name), "%05d.sud", i);
    ASSERT_EQ(list[static_cast<size_t>(i)].name, name);
    ASSERT_EQ(list[static_cast<size_t>(i)].kind, FOP_KIND_FILE);
  }
  ASSERT_EQ(fop_list_dir(p("big").c_str(), &list, N), FOP_OK);
  EXPECT_EQ(list.back().name, "04999.sud");
}

}  // namespace
