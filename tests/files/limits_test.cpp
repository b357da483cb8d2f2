// The entry limits: a file holds at most 2000 entries; save may make the
// 2000th, insert and paste stop one short of it.
#include "model/puzzle_clip.h"
#include "model/puzzle_ops.h"
#include "tests/files/file_fixture.h"

#include "model/le_bytes.h"

namespace {

// Fills files to just below a limit and checks both sides of it: the operation that still fits,
// and the one that has to be refused with the limit message and an unchanged file. Entries from
// make_big_file carry their index as tag, so record_tag shows which entry ended up where.
// clear_recorded_calls drops earlier log lines, so that a message found afterwards comes from the
// calls under test.
TEST_F(FileTest, SaveMakesThe2000thEntryAndNoMore) {
  make_big_file(1999);
  set_test_puzzle(3, 4242);
  ASSERT_EQ(save_puzzle(-1, "last"), 1);
  bytes file = read_bytes(puzzle_path());
  EXPECT_EQ(get_i32(file.data()), 2000);
  EXPECT_EQ(record_tag(file, 1999), 4242);

  // A file of exactly 2000 entries is listed whole.
  clear_recorded_calls();
  EXPECT_EQ(read_puzzle_names(), 2000);
  EXPECT_FALSE(logged("Too many puzzles in file"));
  EXPECT_STREQ(g_puzzle_names[1999], "last");
  EXPECT_EQ(load_puzzle(1999, nullptr, LOAD_WITH_SETTINGS), 1);
  // The tag spans two colours, low byte first: 4242 is 146 + 16 * 256.
  EXPECT_EQ(g_cell_colours[0] | g_cell_colours[1] << 8, 4242);

  bytes before = read_bytes(puzzle_path());
  clear_recorded_calls();
  EXPECT_EQ(save_puzzle(-1, "one too many"), 0);
  // An index past the end counts as a new entry, so it is refused too.
  EXPECT_EQ(save_puzzle(2500, "one too many"), 0);
  EXPECT_TRUE(logged("File limit: 2000 puzzles\n"));
  EXPECT_EQ(read_bytes(puzzle_path()), before);
  EXPECT_EQ(save_puzzle(5, "over entry 5"), 1) << "a full file may still be saved into";
}

TEST_F(FileTest, InsertStopsAt1999Entries) {
  make_big_file(1998);
  set_test_puzzle(1, 777);
  EXPECT_EQ(insert_puzzle(0, "first"), 1);
  bytes before = read_bytes(puzzle_path());
  EXPECT_EQ(get_i32(before.data()), 1999);
  EXPECT_EQ(record_tag(before, 0), 777);
  EXPECT_EQ(record_tag(before, 1), 0);
  clear_recorded_calls();
  EXPECT_EQ(insert_puzzle(0, "refused"), 0);
  EXPECT_TRUE(logged("File limit: 2000 puzzles\n"));
  EXPECT_EQ(read_bytes(puzzle_path()), before);
}

TEST_F(FileTest, PasteStopsWhenTheCountsReach2000) {
  make_big_file(1990);
  // 1990 + 10 would reach 2000 and is refused; nine more make 1999.
  const u16 ten[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  ASSERT_EQ(copy_puzzles_to_clip(ten, 10), 1);
  bytes before = read_bytes(puzzle_path());
  clear_recorded_calls();
  EXPECT_EQ(paste_puzzles(0), 0);
  EXPECT_TRUE(logged("File limit: 2000 puzzles\n"));
  EXPECT_EQ(read_bytes(puzzle_path()), before);

  ASSERT_EQ(copy_puzzles_to_clip(ten, 9), 1);
  EXPECT_EQ(paste_puzzles(5000), 9) << "a position past the end appends";
  bytes file = read_bytes(puzzle_path());
  EXPECT_EQ(get_i32(file.data()), 1999);
  EXPECT_EQ(get_i32(file.data() + FH_CASE), 1990);
  EXPECT_EQ(record_tag(file, 1990), 0);
  EXPECT_EQ(record_tag(file, 1998), 8);
}

}  // namespace
