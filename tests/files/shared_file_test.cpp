// Puzzle files that other writers touch too: a command on an entry that
// another process moved, two processes saving into one file, a read-only
// file, a FIFO or a folder in a file's place, and a symbolic link. The other
// writers are real processes (fork), and every child runs under a ceiling,
// so that a call that blocks fails the test instead of hanging it.
#include "model/puzzle_clip.h"
#include "model/puzzle_ops.h"
#include "tests/files/file_fixture.h"

#include "model/le_bytes.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A child that blocks (a refused open that waits instead) is ended at this
// ceiling; only such a hang reaches it, even on a loaded machine.
constexpr int CHILD_CEILING_MS = 60000;

pid_t spawn(const std::function<int()>& fn) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(fn());
  return pid;
}

// The child's exit code; -1 when it did not end within the ceiling (it was
// killed then), -2 when it died of a signal.
int wait_child(pid_t pid, int ceiling_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ceiling_ms);
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -1;
    }
    ::usleep(1000);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

int in_child(const std::function<int()>& fn, int ceiling_ms = CHILD_CEILING_MS) {
  return wait_child(spawn(fn), ceiling_ms);
}

struct stat stat_of(const std::string& path) {
  struct stat st {};
  ::lstat(path.c_str(), &st);
  return st;
}

class SharedFileTest : public FileTest {
 protected:
  void TearDown() override {
    g_file_lock_wait_ms = 3000;
    FileTest::TearDown();
  }
  // A file of four entries, a clip file of one, and the list read.
  void prepare() {
    make_file(4);
    static const u16 first[] = {0};
    ASSERT_EQ(copy_puzzles_to_clip(first, 1), 1);
    ASSERT_EQ(read_puzzle_names(), 4);
    clear_recorded_calls();
  }
};

// Another Kemra inserts a puzzle at the top after this one read its list:
// every command that replaces or removes an entry by its list position is
// refused, the file stays as the other writer left it, and the list is
// read again; the same command on the fresh list then goes through.
TEST_F(SharedFileTest, CommandOnAnEntryAnotherWriterMovedIsRefused) {
  for (const operation& op : rewriting_operations()) {
    if (!std::strcmp(op.name, "save new") || !std::strcmp(op.name, "insert") || !std::strcmp(op.name, "paste"))
      continue;  // these add entries and replace none
    SCOPED_TRACE(op.name);
    prepare();
    ASSERT_EQ(in_child([] {
                set_test_puzzle(50, 99);
                return insert_puzzle(0, "intruder") == 1 ? 0 : 1;
              }),
              0);
    const bytes after_other = read_bytes(puzzle_path());
    EXPECT_TRUE(op.fails());
    EXPECT_EQ(read_bytes(puzzle_path()), after_other);
    EXPECT_EQ(count_calls("show_notice Puzzle File Changed"), 1);
    EXPECT_EQ(count_calls("fill_puzzle_list 1"), 1);
    EXPECT_EQ(g_npuzzles, 5);
    EXPECT_STREQ(g_puzzle_names[0], "intruder");
    EXPECT_FALSE(op.fails()) << "on the list read again";
    EXPECT_EQ(entries("puzzle"), std::vector<std::string>{"kemran.sud"});
  }
}

// "Delete" after the other writer's insert removes the puzzle the user
// picked from the fresh list, never its neighbour.
TEST_F(SharedFileTest, DeleteOnTheFreshListRemovesThePuzzleShown) {
  prepare();
  ASSERT_EQ(in_child([] {
              set_test_puzzle(50, 99);
              return insert_puzzle(0, "intruder") == 1 ? 0 : 1;
            }),
            0);
  EXPECT_EQ(delete_puzzle(3), 0) << "the list still shows puzzle 3 there";
  ASSERT_STREQ(g_puzzle_names[3], "puzzle 2");
  ASSERT_EQ(delete_puzzle(3), 1);
  ASSERT_EQ(read_puzzle_names(), 4);
  const std::vector<std::string> names(g_puzzle_names, g_puzzle_names + 4);
  EXPECT_EQ(names, (std::vector<std::string>{"intruder", "puzzle 0", "puzzle 1", "puzzle 3"}));
}

// Two processes append 200 puzzles each to one file at the same time: every
// save that reports success is in the file.
TEST_F(SharedFileTest, TwoProcessesAppendingLoseNothing) {
  constexpr int EACH = 200;
  make_file(0);
  auto writer = [](int who) {
    return [who] {
      int failed = 0;
      for (int k = 0; k < EACH; ++k) {
        set_test_puzzle(k, who * 1000 + k);
        const std::string name = std::to_string(who) + "/" + std::to_string(k);
        if (save_puzzle(-1, name.c_str()) != 1) ++failed;
      }
      return failed > 100 ? 100 : failed;
    };
  };
  const pid_t a = spawn(writer(1)), b = spawn(writer(2));
  EXPECT_EQ(wait_child(a, 120000), 0) << "saves of writer 1 failed";
  EXPECT_EQ(wait_child(b, 120000), 0) << "saves of writer 2 failed";
  ASSERT_EQ(read_puzzle_names(), 2 * EACH);
  std::set<std::string> names(g_puzzle_names, g_puzzle_names + 2 * EACH);
  EXPECT_EQ(names.size(), static_cast<size_t>(2 * EACH));
  const bytes file = read_bytes(puzzle_path());
  std::set<int> tags;
  for (int i = 0; i < 2 * EACH; ++i) tags.insert(record_tag(file, i));
  EXPECT_EQ(tags.size(), static_cast<size_t>(2 * EACH));
  EXPECT_EQ(entries("puzzle"), std::vector<std::string>{"kemran.sud"});
}

// "Save as New" names the list's count as its target. Another program that
// appended since the list was read moved the end: the save still appends,
// after the other program's entry, and replaces nothing.
TEST_F(SharedFileTest, SaveAsNewOnAListReadBeforeAnotherAppendReplacesNothing) {
  prepare();
  ASSERT_EQ(in_child([] {
              set_test_puzzle(20, 77);
              return save_puzzle(-1, "other program") == 1 ? 0 : 1;
            }),
            0);
  set_test_puzzle(21, 88);
  ASSERT_EQ(save_puzzle(4, "this program"), 1);
  EXPECT_EQ(g_npuzzles, 6);
  ASSERT_EQ(read_puzzle_names(), 6);
  EXPECT_STREQ(g_puzzle_names[4], "other program");
  EXPECT_STREQ(g_puzzle_names[5], "this program");
  const bytes file = read_bytes(puzzle_path());
  EXPECT_EQ(record_tag(file, 4), 77);
  EXPECT_EQ(record_tag(file, 5), 88);
}

// A second writer that cannot get the lock within its wait refuses with a
// notice; the file stays as it was.
TEST_F(SharedFileTest, WriterThatCannotGetTheLockRefuses) {
  prepare();
  file_replace other;
  ASSERT_EQ(file_replace_begin(&other, puzzle_path().c_str()), 0);
  g_file_lock_wait_ms = 50;
  const bytes before = read_bytes(puzzle_path());
  EXPECT_EQ(save_puzzle(-1, "waits"), 0);
  EXPECT_EQ(read_bytes(puzzle_path()), before);
  EXPECT_EQ(count_calls("show_notice Puzzle File Not Changed"), 1);
  file_replace_abort(&other);
  EXPECT_EQ(save_puzzle(-1, "after the other"), 1);
}

// A puzzle file without write permission is never replaced: every rewrite
// is refused with the explorer's text and a notice, and the file keeps its
// bytes, its inode, its mode and its group. Loading from it writes nothing.
TEST_F(SharedFileTest, ReadOnlyFileIsUntouchedAndRefused) {
  prepare();
  ASSERT_EQ(::chmod(puzzle_path().c_str(), 0444), 0);
  const bytes before = read_bytes(puzzle_path());
  const struct stat st = stat_of(puzzle_path());
  for (const operation& op : rewriting_operations()) {
    SCOPED_TRACE(op.name);
    clear_recorded_calls();
    EXPECT_TRUE(op.fails());
    EXPECT_TRUE(logged("File is readonly/system\n"));
    EXPECT_EQ(count_calls("show_notice Read-only Puzzle File"), 1);
  }
  EXPECT_EQ(load_puzzle(2, nullptr, LOAD_WITH_SETTINGS), 1);
  EXPECT_EQ(read_bytes(puzzle_path()), before);
  const struct stat now = stat_of(puzzle_path());
  EXPECT_EQ(now.st_ino, st.st_ino);
  EXPECT_EQ(now.st_mode, st.st_mode);
  EXPECT_EQ(now.st_gid, st.st_gid);
  EXPECT_EQ(entries("puzzle"), std::vector<std::string>{"kemran.sud"});
}

// A FIFO (or a folder) in place of each file the program reads: the read
// returns at once and takes the damaged-file path.
TEST_F(SharedFileTest, FifoInPlaceOfEachFileIsRefusedWithoutBlocking) {
  struct fifo_case {
    const char* file;  // relative to the home directory
    bool folder;       // a folder in its place, not a FIFO
    std::function<void()> before;
    std::function<bool()> refused;  // runs in a child: true when the damaged-file path was taken
  };
  const auto damaged_notice = [](const char* why) {
    for (const std::string& call : recorded_calls())
      if (call.rfind("show_notice Damaged Puzzle File", 0) == 0 && call.find(why) != std::string::npos) return true;
    return false;
  };
  const std::vector<fifo_case> cases = {
      {"puzzle/kemran.sud", false, [this] { prepare(); },
       [&] {
         return read_puzzle_names() == 0 && load_puzzle(0, nullptr, LOAD_WITH_SETTINGS) == 0 &&
                save_puzzle(-1, "x") == 0 && damaged_notice("not a regular file");
       }},
      {"puzzle/kemran.sud", true, [this] { prepare(); },
       [&] { return read_puzzle_names() == 0 && damaged_notice("is a folder, not a file"); }},
      {"kemra.dfs", false, nullptr,
       [] { return load_settings() == 1 && std::strstr(settings_fault(), "not a regular file") && g_options == 0x0110; }},
      {"kemrabak.dfs", false, nullptr,
       [] { return load_settings() == 1 && std::strstr(settings_fault(), "kemrabak.dfs") && g_options == 0x0110; }},
      {"klogic.set", false, [] { save_settings(); },
       [] { return load_settings() == 1 && g_method_order[3] == 193; }},
      {"puzzle.bak", false, nullptr, [] { return load_puzzle(0, nullptr, LOAD_BACKUP) == 0; }},
      {"__temp__.cbf", false, [this] { make_file(2); }, [] { return paste_puzzles(0) == 0; }},
      {"puzzle/__knew__.su_", false, nullptr, [] { return restore_new_puzzle_file(g_puzzle_dir) == 0; }},
  };
  for (const fifo_case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.folder ? " (folder)" : ""));
    for (const char* name : {"kemra.dfs", "kemrabak.dfs", "klogic.set", "puzzle.bak", "__temp__.cbf"})
      file_remove(path(name).c_str());
    if (c.before) c.before();
    const std::string p = path(c.file);
    file_remove(p.c_str());
    ASSERT_EQ(c.folder ? ::mkdir(p.c_str(), 0755) : ::mkfifo(p.c_str(), 0644), 0);
    clear_recorded_calls();
    EXPECT_EQ(in_child([&] { return c.refused() ? 0 : 1; }), 0) << "-1: blocked";
    ::rmdir(p.c_str());
    file_remove(p.c_str());
  }
}

// A symbolic link in place of the puzzle file: saves, deletes and the
// load's write-back go into the file it points to, and the link stays a
// link. A dangling link is refused and nothing is created.
TEST_F(SharedFileTest, SymlinkedPuzzleFileSavesIntoItsTarget) {
  make_file(2);
  const std::string real = home() + "/elsewhere/real.sud";
  ASSERT_EQ(::mkdir((home() + "/elsewhere").c_str(), 0755), 0);
  ASSERT_EQ(::rename(puzzle_path().c_str(), real.c_str()), 0);
  ASSERT_EQ(::symlink("../elsewhere/real.sud", puzzle_path().c_str()), 0);
  ASSERT_EQ(read_puzzle_names(), 2);
  set_test_puzzle(7, 7);
  ASSERT_EQ(save_puzzle(-1, "through the link"), 1);
  ASSERT_EQ(delete_puzzle(0), 1);
  ASSERT_EQ(load_puzzle(1, nullptr, LOAD_WITH_SETTINGS), 1);
  EXPECT_TRUE(S_ISLNK(stat_of(puzzle_path()).st_mode));
  const bytes file = read_bytes(real);
  ASSERT_GE(file.size(), 128u);
  EXPECT_EQ(get_i32(file.data() + FH_COUNT), 2);
  EXPECT_EQ(get_i32(file.data() + FH_CASE), 1) << "the load's case written back into the target";
  EXPECT_EQ(record_tag(file, 1), 7);
  EXPECT_EQ(entries("puzzle"), std::vector<std::string>{"kemran.sud"});
  EXPECT_EQ(entries("elsewhere"), std::vector<std::string>{"real.sud"});

  ASSERT_EQ(::unlink(real.c_str()), 0);
  clear_recorded_calls();
  EXPECT_EQ(save_puzzle(-1, "nowhere"), 0);
  EXPECT_TRUE(S_ISLNK(stat_of(puzzle_path()).st_mode));
  EXPECT_FALSE(exists(real));
  EXPECT_EQ(count_calls("show_notice Damaged Puzzle File"), 1);
}

}  // namespace
