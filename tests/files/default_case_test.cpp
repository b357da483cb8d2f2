// The case a puzzle file opens at after "Save as New": the append leaves the
// header's case at -1, and set_default_case names the saved entry there
// while it still holds the grid's puzzle.
#include "model/puzzle_ops.h"
#include "tests/files/file_fixture.h"

#include "model/le_bytes.h"
#include "model/puzzle_buffer.h"

#include <algorithm>
#include <functional>

namespace {

i32 header_case(const bytes& file) { return get_i32(file.data() + FH_CASE); }

TEST_F(FileTest, TheDefaultCaseIsTheEntryJustSaved) {
  make_file(3);  // the last save appended entry 2, the grid's puzzle
  ASSERT_EQ(header_case(read_bytes(puzzle_path())), -1);
  ASSERT_EQ(set_default_case(), 1);
  EXPECT_EQ(header_case(read_bytes(puzzle_path())), 2);
  EXPECT_EQ(g_case_num, 2);
  clear_recorded_calls();
  EXPECT_EQ(read_puzzle_names(), 3);
  EXPECT_EQ(g_case_num, 2);
  EXPECT_TRUE(logged_with_style(LOG_PLAIN).empty());
}

// An entry that no longer holds the grid's puzzle, or none, is not named:
// another program rewrote the file after the save, or the grid left it.
TEST_F(FileTest, TheDefaultCaseNamesOnlyTheGridsOwnEntry) {
  const auto entry_at = [](bytes& file, int i) { return file.begin() + FILE_HEADER_SIZE + i * RECSIZE; };
  struct step {
    const char* why;
    std::function<void(bytes&)> change;  // what happens to the file or the grid after the save
  };
  const step cases[] = {
      {"another writer put another puzzle in the entry",
       [&](bytes& f) { std::copy(entry_at(f, 0), entry_at(f, 1), entry_at(f, 2)); }},
      {"another writer cut the entry off",
       [&](bytes& f) {
         f.resize(FILE_HEADER_SIZE + 2 * RECSIZE);
         put_i32(f.data() + FH_COUNT, 2);
       }},
      {"the grid is no entry", [](bytes&) { untie_grid_from_file(); }},
  };
  for (const step& c : cases) {
    make_file(3);
    bytes file = read_bytes(puzzle_path());
    c.change(file);
    write_bytes(puzzle_path(), file);
    EXPECT_EQ(set_default_case(), 0) << c.why;
    EXPECT_EQ(read_bytes(puzzle_path()), file) << c.why;
  }
  make_file(3);
  file_remove(puzzle_path().c_str());
  clear_recorded_calls();
  EXPECT_EQ(set_default_case(), 0);
  EXPECT_EQ(logged_with_style(LOG_FAULT), std::vector<std::string>{"Can't set default case\n"});
}

}  // namespace
