// The edge cases of the puzzle file operations: current cases, clip-file
// order, names, the remembered original and last puzzles, the backup and
// the template rebuild.
#include "model/puzzle_clip.h"
#include "model/puzzle_format.h"
#include "model/puzzle_memory.h"
#include "model/puzzle_ops.h"
#include "tests/files/file_fixture.h"

#include "model/grid.h"
#include "model/le_bytes.h"

#include <cstring>

namespace {

// Listing changes the current case in memory only, while a successful load writes the loaded index
// to memory and header alike. Refused loads in between show which reason is given for which index.
TEST_F(FileTest, ListingRepairsTheCurrentCaseAndLoadingRecordsIt) {
  make_file(1);  // the append left case -1
  EXPECT_EQ(read_puzzle_names(), 1);
  EXPECT_EQ(g_case_num, 1);
  EXPECT_EQ(logged_with_style(LOG_PLAIN), std::vector<std::string>{"fix case_num\n"});

  // Index -1 is refused, yet the name buffer is still filled, with a fixed text in place of an
  // entry's name.
  char name[NAME_SIZE] = {};
  EXPECT_EQ(load_puzzle(-1, name, LOAD_GRID), 0);
  EXPECT_STREQ(name, "test case<0.");
  clear_recorded_calls();
  // With one entry only index 0 exists, so 1 is the first index past the end.
  EXPECT_EQ(load_puzzle(1, name, LOAD_GRID), 0);
  EXPECT_EQ(logged_with_style(LOG_FAULT), std::vector<std::string>{"Too many puzzles\n"});
  ASSERT_EQ(load_puzzle(0, name, LOAD_GRID), 1);
  EXPECT_STREQ(name, "puzzle 0");
  EXPECT_EQ(g_case_num, 0);
  EXPECT_EQ(get_i32(read_bytes(puzzle_path()).data() + FH_CASE), 0);

  make_file(0);
  // A nonzero mask shows that the load clears it even when it fails, here because the file has no
  // entries.
  g_feature_mask = 63;
  EXPECT_EQ(load_puzzle(0, name, LOAD_GRID), 0);
  EXPECT_EQ(g_feature_mask, 0);
}

TEST_F(FileTest, DeleteKeepsTheCurrentCaseOnItsPuzzle) {
  struct step {
    i32 current, deleted, want;
  };
  // Deleting the current entry falls back to case 0, deleting one in front moves the case down
  // with its puzzle (4 becomes 3), and deleting one behind leaves it alone.
  const step cases[] = {{3, 3, 0}, {4, 1, 3}, {1, 4, 1}, {0, 0, 0}};
  for (const step& c : cases) {
    make_file(6);
    bytes file = read_bytes(puzzle_path());
    // The appends leave -1 in the header, so the current case is set there by hand. g_case_num is
    // not set to match, so the deletion has to take the case from the file.
    put_i32(file.data() + FH_CASE, c.current);
    write_bytes(puzzle_path(), file);
    ASSERT_EQ(delete_puzzle(c.deleted), 1);
    EXPECT_EQ(get_i32(read_bytes(puzzle_path()).data() + FH_CASE), c.want) << c.current << " " << c.deleted;
    EXPECT_EQ(g_case_num, c.want);
    EXPECT_EQ(g_npuzzles, 5);
  }
}

TEST_F(FileTest, CopyTakesListedEntriesOnceInFileOrder) {
  make_file(8);
  // Entry 5 is listed twice and ahead of 2, but the clip file gets two records, 2 and then 5: 128
  // + 2 * 2000 = 4128 bytes.
  const u16 list[] = {5, 2, 5};
  ASSERT_EQ(copy_puzzles_to_clip(list, 3), 1);
  bytes clip = read_bytes(path("__temp__.cbf"));
  ASSERT_EQ(clip.size(), 128u + 2 * 2000u);
  EXPECT_EQ(get_i32(clip.data()), 2);
  EXPECT_EQ(get_i32(clip.data() + FH_CASE), 0);
  EXPECT_EQ(record_tag(clip, 0), 2);
  EXPECT_EQ(record_tag(clip, 1), 5);
  // The pasted copies are new puzzles: they get identities of their own.
  ASSERT_EQ(paste_puzzles(8), 2);
  bytes file = read_bytes(puzzle_path());
  EXPECT_EQ(record_tag(file, 8), 2);
  EXPECT_NE(get_u32(file.data() + 128 + 8 * 2000 + EH_ID_LOW), get_u32(file.data() + 128 + 2 * 2000 + EH_ID_LOW));

  // The paste made ten entries, 0 to 9, so 10 is the first index past the end. One bad index
  // refuses the whole list, and the clip file keeps its earlier contents although entry 1 exists.
  const u16 beyond[] = {1, 8 + 2};
  clear_recorded_calls();
  EXPECT_EQ(copy_puzzles_to_clip(beyond, 2), 0);
  EXPECT_TRUE(logged("Cut beyond end of file4\n"));
  EXPECT_EQ(copy_puzzles_to_clip(beyond, 0), 0);
  EXPECT_EQ(read_bytes(path("__temp__.cbf")), clip);
  remove_clip_file();
  EXPECT_FALSE(exists(path("__temp__.cbf")));
}

TEST_F(FileTest, CuttingTheLastTwoWithTheFollowedEntry) {
  make_file(10);
  const u16 list[] = {8, 9};
  // The last argument is an entry to follow, and the result is its new index. Entry 9 is itself
  // cut, which gives -1 although the cut succeeded.
  EXPECT_EQ(delete_puzzle_list(list, 2, 9), -1);
  EXPECT_EQ(g_case_num, 7);
  bytes file = read_bytes(puzzle_path());
  EXPECT_EQ(get_i32(file.data()), 8);
  EXPECT_EQ(get_i32(file.data() + FH_CASE), 7);

  // Eight entries are left. Both cuts lie in front of 6, so it lands on 6 - 2 = 4. The current
  // case becomes 2, the first index cut; in the cut above that index, 8, no longer existed and the
  // last entry, 7, took its place.
  const u16 middle[] = {2, 4};
  EXPECT_EQ(delete_puzzle_list(middle, 2, 6), 4) << "entry 6 moves up by two";
  EXPECT_EQ(g_case_num, 2);
  // Six entries remain, so 6 is past the end. That error is -2, distinct from the -1 for a
  // followed entry that was cut.
  const u16 beyond[] = {6};
  clear_recorded_calls();
  EXPECT_EQ(delete_puzzle_list(beyond, 1, 0), -2);
  EXPECT_TRUE(logged("Cut beyond end of file\n"));
  const u16 all[] = {0, 1, 2, 3, 4, 5};
  EXPECT_EQ(delete_puzzle_list(all, 6, 0), -1);
  EXPECT_EQ(g_case_num, 0);
  EXPECT_EQ(read_bytes(puzzle_path()).size(), 128u);
}

TEST_F(FileTest, NamesAreCutTo91Characters) {
  make_file(1);
  std::string long_name(120, 'q');
  // Index 90 is the 91st character, the last one kept, so a cut one character too early would lose
  // the E.
  long_name[90] = 'E';
  ASSERT_EQ(rename_puzzle(long_name.c_str(), puzzle_path().c_str(), 0), 1);
  EXPECT_EQ(long_name.size(), 120u) << "the caller's text is not cut";
  ASSERT_EQ(read_puzzle_names(), 1);
  EXPECT_EQ(std::string(g_puzzle_names[0]), long_name.substr(0, 91));
  set_test_puzzle(2, 2);
  ASSERT_EQ(save_puzzle(-1, long_name.c_str()), 1);
  EXPECT_EQ(std::string(g_puzzle_name), long_name.substr(0, 91));

  // A name field without its terminator is read as 91 characters.
  bytes file = read_bytes(puzzle_path());
  // Overwrites the whole name field of entry 0, terminator included, so a reader must bound the
  // name by the field and not by a zero byte.
  std::memset(file.data() + 128 + EH_NAME, 'z', NAME_SIZE);
  write_bytes(puzzle_path(), file);
  ASSERT_EQ(read_puzzle_names(), 2);
  EXPECT_EQ(std::string(g_puzzle_names[0]), std::string(91, 'z'));
  char name[NAME_SIZE];
  ASSERT_EQ(load_puzzle(0, name, LOAD_GRID), 1);
  EXPECT_EQ(std::string(name), std::string(91, 'z'));
}

TEST_F(FileTest, BackupRestoresGridAndSettings) {
  make_file(2);
  ASSERT_EQ(load_puzzle(1, nullptr, LOAD_WITH_SETTINGS), 1);
  u8 grid[NCANDS];
  std::memcpy(grid, g_grid, sizeof(grid));
  g_view_angle = 1234;
  g_picture_scale = 7.0f;
  backup_puzzle();
  EXPECT_EQ(read_bytes(path("puzzle.bak")).size(), 1762u);

  // Grid and view angle are wiped so that their old values can only come back from puzzle.bak.
  std::memset(g_grid, 0, sizeof(g_grid));
  g_view_angle = 0;
  g_case_num = 5;
  bytes file = read_bytes(puzzle_path());
  // The index does not choose an entry here: the grid that returns is that of entry 1, which was
  // loaded before the backup.
  ASSERT_EQ(load_puzzle(0, nullptr, LOAD_BACKUP), 1);
  EXPECT_EQ(std::memcmp(grid, g_grid, sizeof(grid)), 0);
  EXPECT_EQ(g_view_angle, 1234u);
  // Unlike the view angle, the scale does not come back as it was set: it is 1 after the restore,
  // not 7.
  EXPECT_EQ(g_picture_scale, 1.0f);
  EXPECT_EQ(g_case_num, 5);
  EXPECT_EQ(read_bytes(puzzle_path()), file);
  file_remove(path("puzzle.bak").c_str());
  EXPECT_EQ(load_puzzle(0, nullptr, LOAD_BACKUP), 0);
  EXPECT_TRUE(logged("Can't open restore file\n"));
}

TEST_F(FileTest, OriginalPuzzleIsFoundAgainAfterEntriesMoved) {
  make_file(5);
  haveorgiload();  // forgets what an earlier test left remembered
  EXPECT_EQ(haveorgiload(), RELOAD_NOTHING);
  EXPECT_TRUE(logged("haveorgiload(0)\n"));

  // Still where it was.
  ASSERT_EQ(load_puzzle(3, nullptr, LOAD_WITH_SETTINGS), 1);
  g_case_restore = 3;
  // The backup also remembers which puzzle the grid came from; haveorgiload looks for that one.
  backup_puzzle();
  EXPECT_EQ(haveorgiload(), RELOAD_FOUND);
  EXPECT_EQ(g_case_restore, 3);
  EXPECT_EQ(haveorgiload(), RELOAD_NOTHING) << "forgotten after one use";

  // Moved by an insert in front of it.
  backup_puzzle();
  set_test_puzzle(9, 99);
  ASSERT_EQ(insert_puzzle(0, "in front"), 1);
  // Reset so that the 4 below must come from the search: the insert at 0 pushed entry 3 to 4. The
  // backup had to come before the grid was replaced.
  g_case_restore = 0;
  clear_recorded_calls();
  EXPECT_EQ(haveorgiload(), RELOAD_FOUND);
  EXPECT_EQ(g_case_restore, 4);
  EXPECT_EQ(g_list_sel, 4);
  EXPECT_TRUE(logged("Puzzle number reassigned\n"));

  // Its file is gone.
  ASSERT_EQ(load_puzzle(4, nullptr, LOAD_WITH_SETTINGS), 1);
  // The original is now remembered under other.sud, which is removed before the search. The search
  // then falls back to kemran.sud and sets -1, no case to restore.
  std::strcpy(g_puzzle_file_name, "other.sud");
  ASSERT_EQ(create_puzzle_file(g_puzzle_dir, "other.sud"), 1);
  backup_puzzle();
  file_remove((home() + "/puzzle/other.sud").c_str());
  EXPECT_EQ(haveorgiload(), RELOAD_NOT_FOUND);
  EXPECT_TRUE(logged("Puzzle file is kemran.sud\n"));
  EXPECT_STREQ(g_puzzle_file_name, "kemran.sud");
  EXPECT_EQ(std::string(g_puzzle_dir), home() + "/puzzle");
  EXPECT_EQ(g_case_restore, -1);
}

TEST_F(FileTest, LastPuzzleStaysRememberedUntilItIsLost) {
  make_file(4);
  save_last(0);
  EXPECT_TRUE(logged("Save last:can't do that\n"));
  EXPECT_EQ(havelastload(), RELOAD_NOTHING);
  EXPECT_TRUE(logged("havelastload(0)\n"));
  EXPECT_EQ(is_last_file(), 0);

  ASSERT_EQ(load_puzzle(2, nullptr, LOAD_WITH_SETTINGS), 1);
  g_case_restore = 2;
  clear_recorded_calls();
  save_last(1);
  EXPECT_EQ(count_calls("set_frame_title " + home() + "/puzzle kemran.sud 2"), 1);
  EXPECT_EQ(is_last_file(), 1);
  // is_last_file compares the current file name, while havelastload goes by the remembered one. It
  // also has to make that file current again, since the deletion below works on the current file.
  std::strcpy(g_puzzle_file_name, "else.sud");
  EXPECT_EQ(is_last_file(), 0);
  EXPECT_EQ(havelastload(), RELOAD_FOUND);
  EXPECT_EQ(havelastload(), RELOAD_FOUND) << "stays remembered";

  ASSERT_EQ(delete_puzzle(2), 1);
  EXPECT_EQ(havelastload(), RELOAD_NOT_FOUND);
  EXPECT_EQ(g_case_restore, -1);
  EXPECT_EQ(havelastload(), RELOAD_NOTHING) << "forgotten once lost";
}

TEST_F(FileTest, TemplateOfAtMost9500BytesRebuildsTheDefaultFile) {
  std::string tmpl = home() + "/puzzle/__knew__.su_";
  for (size_t size : {9500u, 9501u}) {
    bytes data(size);
    // The pattern is no puzzle file, so the rebuild has to copy bytes without checking them. With
    // the target removed first, a refusal shows as an empty read.
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<u8>(i * 31);
    write_bytes(tmpl, data);
    file_remove(puzzle_path().c_str());
    EXPECT_EQ(restore_new_puzzle_file(g_puzzle_dir), size == 9500 ? 1 : 0);
    EXPECT_EQ(read_bytes(puzzle_path()), size == 9500 ? data : bytes{}) << size;
  }
  file_remove(tmpl.c_str());
  EXPECT_EQ(restore_new_puzzle_file(g_puzzle_dir), 0);
}

TEST_F(FileTest, AddressTestNeedsAWebScheme) {
  struct address {
    const char* text;
    i32 valid;
  };
  const address cases[] = {{"http://a.b", 1},         {"https://sudoku.example/p", 1}, {"http://", 0},
                           {"www.example.org", 0},    {"", 0},                         {"ftp://x.y", 0},
                           {"see http://x.org now", 1}};
  for (const address& c : cases) EXPECT_EQ(url_is_valid(c.text), c.valid) << c.text;
  EXPECT_EQ(url_is_valid(nullptr), 0);
}

}  // namespace
