// The case a puzzle file opens at after "Save as New": the append leaves the
// header's case at -1, and set_default_case names the saved entry there
// while it still holds the grid's puzzle.
#include "tests/files/file_fixture.h"

#include "model/le_bytes.h"

namespace {

i32 header_case(const bytes& file) { return get_i32(file.data() + FH_CASE); }

TEST_F(FileTest, TheDefaultCaseIsTheEntryJustSaved) {
  make_file(3);  // the last save appended entry 2, the grid's puzzle
  ASSERT_EQ(header_case(read_bytes(puzzle_path())), -1);
  g_case_restore = 2;
  ASSERT_EQ(set_default_case(), 1);
  EXPECT_EQ(header_case(read_bytes(puzzle_path())), 2);
  EXPECT_EQ(g_case_num, 2);
  clear_recorded_calls();
  EXPECT_EQ(read_puzzle_names(), 3);
  EXPECT_EQ(g_case_num, 2);
  EXPECT_TRUE(logged_with_style(LOG_PLAIN).empty());
}

// An entry that no longer holds the grid's puzzle, or none, is not named.
TEST_F(FileTest, TheDefaultCaseNamesOnlyTheGridsOwnEntry) {
  struct step {
    i32 case_restore;
    const char* why;
  };
  const step cases[] = {{0, "another puzzle"}, {3, "beyond the entries"}, {-1, "the grid is no entry"}};
  for (const step& c : cases) {
    make_file(3);
    const bytes before = read_bytes(puzzle_path());
    g_case_restore = c.case_restore;
    EXPECT_EQ(set_default_case(), 0) << c.why;
    EXPECT_EQ(read_bytes(puzzle_path()), before) << c.why;
  }
  make_file(3);
  file_remove(puzzle_path().c_str());
  g_case_restore = 2;
  clear_recorded_calls();
  EXPECT_EQ(set_default_case(), 0);
  EXPECT_EQ(logged_with_style(LOG_FAULT), std::vector<std::string>{"Can't set default case\n"});
}

}  // namespace
