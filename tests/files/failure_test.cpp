// Failures: a rewrite whose last steps fail, a write that runs out of room,
// and corrupt, truncated or missing files. In every case the file on disk
// stays byte-identical, no scratch file is left and the failure is logged.
#include "model/puzzle_clip.h"
#include "model/puzzle_memory.h"
#include "model/puzzle_ops.h"
#include "tests/files/file_fixture.h"

#include "model/le_bytes.h"

#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace {

// Files of the home directory that a failed operation must leave alone.
struct snapshot {
  // A missing file is held as empty bytes; the folder listings in expect_unchanged tell missing
  // from empty.
  bytes puzzle, clip, settings, backup;
};

// A test calls prepare once, then takes a snapshot before each operation and compares it
// afterwards.
class FailureTest : public FileTest {
 protected:
  // Creates every file the operations read or replace, so that a later failure comes from the
  // injected fault and not from a missing file. Five entries cover the highest index the shared
  // operations use, 3.
  void prepare() {
    make_file(5);
    static const u16 first[] = {0};
    ASSERT_EQ(copy_puzzles_to_clip(first, 1), 1);
    save_settings();
    backup_puzzle();
    bytes file = read_bytes(puzzle_path());
    // The template is 128 + 2 * 2000 = 4128 bytes, below the 9500 that a rebuild accepts, so its
    // size is no reason for a refusal.
    write_bytes(home() + "/puzzle/__knew__.su_", bytes(file.begin(), file.begin() + 128 + 2 * 2000));
    clear_recorded_calls();
  }
  snapshot take() {
    return {read_bytes(puzzle_path()), read_bytes(path("__temp__.cbf")), read_bytes(path("kemra.dfs")),
            read_bytes(path("puzzle.bak"))};
  }
  // Comparing the folder listings as well catches a scratch file left behind. klogic.set is
  // checked for its presence alone; its bytes are not compared.
  void expect_unchanged(const snapshot& s) {
    EXPECT_EQ(read_bytes(puzzle_path()), s.puzzle);
    EXPECT_EQ(read_bytes(path("__temp__.cbf")), s.clip);
    EXPECT_EQ(read_bytes(path("kemra.dfs")), s.settings);
    EXPECT_EQ(read_bytes(path("puzzle.bak")), s.backup);
    EXPECT_EQ(entries("puzzle"), (std::vector<std::string>{"__knew__.su_", "kemran.sud"}));
    EXPECT_EQ(entries(""), (std::vector<std::string>{"__temp__.cbf", "kemra.dfs", "klogic.set", "puzzle", "puzzle.bak"}));
  }
};

TEST_F(FailureTest, FailedRenameOrFlushLeavesEveryFileAsItWas) {
  prepare();
  // Pointers to the two switches let one loop body run under either fault.
  for (bool* fault : {&g_fail_rename, &g_fail_fsync}) {
    for (const operation& op : rewriting_operations()) {
      SCOPED_TRACE(std::string(op.name) + (fault == &g_fail_rename ? " / rename fails" : " / flush fails"));
      snapshot before = take();
      // A failed rewrite must not run ahead in memory either: count, current case and identity
      // have to keep describing the file that is still on disk.
      i32 count = g_npuzzles, current = g_case_num;
      u64 id = g_puzzle_id;
      clear_recorded_calls();
      *fault = true;
      // The fault is on for the operation alone and goes off before the checks.
      bool failed = op.fails();
      *fault = false;
      EXPECT_TRUE(failed);
      EXPECT_TRUE(logged("Can't write puzzle file\n"));
      EXPECT_EQ(g_npuzzles, count);
      EXPECT_EQ(g_case_num, current);
      EXPECT_EQ(g_puzzle_id, id);
      expect_unchanged(before);
    }
    snapshot before = take();
    // The clip file holds entry 0, so copying entry 2 would visibly change it if the failed write
    // got through.
    static const u16 two[] = {2};
    *fault = true;
    EXPECT_EQ(copy_puzzles_to_clip(two, 1), 0);
    // The test gets no result from these two calls, so their log lines below stand as proof that
    // they failed.
    save_settings();
    backup_puzzle();
    EXPECT_EQ(restore_new_puzzle_file(g_puzzle_dir), 0);
    *fault = false;
    EXPECT_TRUE(logged("Can't save defs file\n"));
    EXPECT_TRUE(logged("Can't open backup file\n"));
    expect_unchanged(before);
  }
}

TEST_F(FailureTest, WriteThatRunsOutOfRoomLeavesTheFileAsItWas) {
  prepare();
  // By default SIGXFSZ ends the process when a write passes the size limit. Ignored, it lets the
  // write fail with an error that the operation can report.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old;
  getrlimit(RLIMIT_FSIZE, &old);
  for (const operation& op : rewriting_operations()) {
    if (std::string(op.name) == "delete" || std::string(op.name) == "cut") continue;  // these shrink the file
    SCOPED_TRACE(op.name);
    snapshot before = take();
    rlimit small = old;
    // Five entries take 128 + 5 * 2000 = 10128 bytes, so a full rewrite hits the limit of 4096
    // within entry 1. Only the soft limit is lowered, because a lowered hard limit could not be
    // raised again without privileges.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    bool failed = op.fails();
    // The limit holds for the whole process, so it is lifted before the checks, whose output may
    // go to a file too.
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_TRUE(failed);
    expect_unchanged(before);
  }
}

// One way to damage a good three-entry file, applied to its bytes in memory before they are
// written back.
struct corruption {
  const char* name;
  std::function<void(bytes&)> apply;
  const char* line;  // the refusal logged
};

TEST_F(FileTest, CorruptAndTruncatedFilesAreRefusedAndNothingIsWritten) {
  // The values sit near the accepted range: 100 of 128 header bytes, a count of 2001 where 2000 is
  // the maximum, and a body 1000 bytes short, far more than the 110 a last entry may lack.
  const corruption corruptions[] = {
      {"empty", [](bytes& f) { f.clear(); }, "Puzzle file header is short\n"},
      {"short header", [](bytes& f) { f.resize(100); }, "Puzzle file header is short\n"},
      {"negative count", [](bytes& f) { put_i32(f.data(), -1); }, "Bad puzzle count\n"},
      {"count above 2000", [](bytes& f) { put_i32(f.data(), 2001); }, "Too many puzzles in file\n"},
      {"truncated body", [](bytes& f) { f.resize(128 + 2 * 2000 + 1000); }, "Puzzle file is truncated\n"},
  };
  // Static, so that the lambdas below can use it without a capture.
  static const u16 first[] = {0};
  // Each entry returns true when the file was refused. The two identity searches answer -2 for an
  // unreadable file, as -1 already means not found.
  const operation operations[] = {
      {"list", [] { return read_puzzle_names() == 0 && g_npuzzles == 0; }},
      {"load", [] { return load_puzzle(0, nullptr, LOAD_WITH_SETTINGS) == 0; }},
      {"rename", [] { return rename_puzzle("x", nullptr, 0) == 0; }},
      {"web address read", [] {
         char url[URL_SIZE];
         return puzzle_url_io(url, nullptr, 0, 0) == 0;
       }},
      {"copy", [] { return copy_puzzles_to_clip(first, 1) == 0; }},
      {"find by identity", [] { return find_puzzle_by_id(nullptr, 1, 0) == -2; }},
      {"check identity", [] { return check_puzzle_id(nullptr, 0) == -2; }},
  };
  for (const corruption& c : corruptions) {
    make_file(3);
    bytes file = read_bytes(puzzle_path());
    c.apply(file);
    write_bytes(puzzle_path(), file);
    // Paste is left out because this test makes no clip file: it would stop at that and not log
    // the refusal expected here.
    std::vector<operation> all(std::begin(operations), std::end(operations));
    for (const operation& op : rewriting_operations())
      if (std::string(op.name) != "paste") all.push_back(op);
    // The operations share one damaged file, which works because each must leave it byte-identical
    // for the next.
    for (const operation& op : all) {
      SCOPED_TRACE(std::string(c.name) + " / " + op.name);
      clear_recorded_calls();
      EXPECT_TRUE(op.fails());
      EXPECT_TRUE(logged(c.line));
      EXPECT_EQ(read_bytes(puzzle_path()), file);
      EXPECT_EQ(entries("puzzle"), std::vector<std::string>{"kemran.sud"});
      EXPECT_EQ(entries(""), std::vector<std::string>{"puzzle"}) << "no clip file";
    }
  }
}

TEST_F(FileTest, CorruptClipFileIsRefusedByPaste) {
  make_file(3);
  static const u16 first[] = {0, 1};
  ASSERT_EQ(copy_puzzles_to_clip(first, 2), 1);
  bytes clip = read_bytes(path("__temp__.cbf"));
  // Cuts 500 bytes off the second entry, more than the tolerated 110. The paste has to notice this
  // before it changes the puzzle file.
  clip.resize(clip.size() - 500);
  write_bytes(path("__temp__.cbf"), clip);
  bytes before = read_bytes(puzzle_path());
  EXPECT_EQ(paste_puzzles(0), 0);
  EXPECT_TRUE(logged("Puzzle file is truncated\n"));
  EXPECT_EQ(read_bytes(puzzle_path()), before);
  remove_clip_file();
  EXPECT_EQ(paste_puzzles(0), 0);
  EXPECT_TRUE(logged("Can't open copy file5\n"));
  EXPECT_EQ(read_bytes(puzzle_path()), before);
}

// SetUp makes the folder but no puzzle file. Even an append with index -1 must not create one, and
// a rebuild without a template fails as well.
TEST_F(FileTest, MissingFileIsReportedAndNotCreated) {
  EXPECT_EQ(read_puzzle_names(), 0);
  EXPECT_TRUE(logged("No puzzle file\n"));
  EXPECT_EQ(load_puzzle(0, nullptr, LOAD_WITH_SETTINGS), 0);
  EXPECT_EQ(logged_with_style(LOG_PROGRESS), std::vector<std::string>{"Can't load puzzle-1\n"});
  EXPECT_EQ(save_puzzle(-1, "x"), 0);
  EXPECT_TRUE(logged("Can't open outfile-2\n"));
  EXPECT_EQ(find_puzzle_by_id(nullptr, 1, 0), -2);
  EXPECT_EQ(check_puzzle_id(nullptr, 0), -2);
  EXPECT_TRUE(entries("puzzle").empty());
  EXPECT_EQ(restore_new_puzzle_file(g_puzzle_dir), 0);
  EXPECT_TRUE(entries("puzzle").empty());
}

// Files written by the earlier program end 110 bytes short after an append.
TEST_F(FileTest, ShortLastEntryIsAcceptedAndCompletedOnRewrite) {
  make_file(2);
  bytes file = read_bytes(puzzle_path());
  file.resize(file.size() - 110);
  write_bytes(puzzle_path(), file);
  EXPECT_EQ(read_puzzle_names(), 2);
  EXPECT_EQ(load_puzzle(1, nullptr, LOAD_WITH_SETTINGS), 1);
  // The tag is still readable, so the cell colours lie in front of the missing 110 bytes.
  EXPECT_EQ(g_cell_colours[0], 1);
  ASSERT_EQ(delete_puzzle(0), 1);
  bytes after = read_bytes(puzzle_path());
  // The remaining entry was the short one. It is written at its full 2000 bytes, which makes 2128
  // with the header.
  EXPECT_EQ(after.size(), 128u + 2000u);
  EXPECT_EQ(record_tag(after, 0), 1);
}

TEST_F(FileTest, InvalidEntriesAreListedRefusedAndNeverFoundByIdentity) {
  make_file(3);
  bytes file = read_bytes(puzzle_path());
  u8* second = file.data() + 128 + 2000;
  // Three kinds of damage: entry 1 loses its marker, entry 0 keeps its identity words but loses
  // the flag, and entry 2 keeps the flag with an identity of zero.
  put_i32(second + EH_MARKER, 12345);
  u32 id_low = get_u32(second + EH_ID_LOW), id_high = get_u32(second + EH_ID_HIGH);
  u8* first = file.data() + 128;
  put_u32(first + EH_FLAGS, get_u32(first + EH_FLAGS) & ~ENTRY_HAS_ID);
  u32 first_low = get_u32(first + EH_ID_LOW), first_high = get_u32(first + EH_ID_HIGH);
  u8* third = file.data() + 128 + 4000;
  put_u32(third + EH_ID_LOW, 0);
  put_u32(third + EH_ID_HIGH, 0);
  write_bytes(puzzle_path(), file);

  ASSERT_EQ(read_puzzle_names(), 3);
  // An invalid entry still counts and keeps its index, under a placeholder name, so the entries
  // behind it do not shift in the list.
  EXPECT_STREQ(g_puzzle_names[1], " <no puzzle> ");
  clear_recorded_calls();
  EXPECT_EQ(load_puzzle(1, nullptr, LOAD_WITH_SETTINGS), 0);
  EXPECT_EQ(logged_with_style(LOG_FAULT), std::vector<std::string>{"Invalid file entry\n"});
  clear_recorded_calls();
  EXPECT_EQ(rename_puzzle("x", nullptr, 1), 0);
  char url[URL_SIZE];
  EXPECT_EQ(puzzle_url_io(url, nullptr, 1, 0), 0);
  EXPECT_EQ(logged_with_style(LOG_RESULT), (std::vector<std::string>{"Invalid file entry\n", "Invalid file entry\n"}));
  EXPECT_EQ(read_bytes(puzzle_path()), file);
  EXPECT_EQ(find_puzzle_by_id(nullptr, id_low, id_high), -1);
  // Entry 2 does hold 0 and 0, but zero means no identity and must not match. The check with
  // g_puzzle_id at 0 below follows the same rule.
  EXPECT_EQ(find_puzzle_by_id(nullptr, 0, 0), -1);
  EXPECT_EQ(find_puzzle_by_id(nullptr, first_low, first_high), -1) << "no identity flag";
  g_puzzle_id = 0;
  EXPECT_EQ(check_puzzle_id(nullptr, 2), -1);

  // Loading the entry without an identity gives it one, written back in place.
  ASSERT_EQ(load_puzzle(2, nullptr, LOAD_WITH_SETTINGS), 1);
  EXPECT_NE(g_puzzle_id, 0u);
  EXPECT_EQ(check_puzzle_id(nullptr, 2), 2);
  // The 64-bit identity is stored as two 32-bit words and passed low word first.
  EXPECT_EQ(find_puzzle_by_id(nullptr, static_cast<u32>(g_puzzle_id), static_cast<u32>(g_puzzle_id >> 32)), 2);
  EXPECT_EQ(get_i32(read_bytes(puzzle_path()).data() + FH_CASE), 2);
}

TEST_F(FileTest, RenameAndAddressRefusalsName) {
  make_file(0);
  clear_recorded_calls();
  char url[URL_SIZE] = "";
  // Each refusal has its own line: a negative index, an empty file, a file that is missing and,
  // further down, index 1 in a file of one entry.
  EXPECT_EQ(rename_puzzle("x", nullptr, -1), 0);
  EXPECT_EQ(rename_puzzle("x", nullptr, 0), 0);
  EXPECT_EQ(puzzle_url_io(url, (home() + "/nothing.sud").c_str(), 0, 0), 0);
  EXPECT_EQ(logged_with_style(LOG_RESULT), (std::vector<std::string>{"Bad index entry\n", "Empty puzzle file\n"}));
  EXPECT_EQ(logged_with_style(LOG_PROGRESS), std::vector<std::string>{"Can't open puzzle file\n"});
  make_file(1);
  clear_recorded_calls();
  EXPECT_EQ(puzzle_url_io(url, puzzle_path().c_str(), 1, 1), 0);
  EXPECT_EQ(logged_with_style(LOG_RESULT), std::vector<std::string>{"Beyond end of pfile\n"});
}

}  // namespace
