// The home directory that the build writes: a fresh start reads its default
// settings and puzzle files, rebuilds the default puzzle file from its
// template, and every stored puzzle agrees with its corpus solution.
#include "model/puzzle_format.h"
#include "model/puzzle_ops.h"
#include "tests/files/file_fixture.h"

#include "model/grid.h"

#include <cstring>
#include <map>
#include <sys/stat.h>

namespace {

class HomeTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    std::string built = KEMRA_HOME_DIR;
    for (const char* name : {"kemrabak.dfs", "puzzle/__knew__.su_", "puzzle/kemran.sud", "library/top95.sud"}) {
      bytes data = read_bytes(built + "/" + name);
      ASSERT_FALSE(data.empty()) << built << "/" << name << " was not built";
      ::mkdir((home() + "/library").c_str(), 0755);
      write_bytes(home() + "/" + name, data);
    }
  }

  // Loads every entry of the current file and checks each given against the
  // solution of the same puzzle in the corpus.
  void check_against_corpus(i32 expected_count) {
    static std::map<std::string, std::string> solutions = [] {
      std::map<std::string, std::string> m;
      for (const char* corpus : {"top95.txt", "qqwing-simple.txt", "qqwing-easy.txt", "qqwing-intermediate.txt",
                                 "qqwing-expert.txt"})
        for (const corpus_puzzle& p : read_corpus(corpus)) m[p.givens] = p.solution;
      return m;
    }();
    ASSERT_EQ(read_puzzle_names(), expected_count);
    for (i32 i = 0; i < expected_count; ++i) {
      SCOPED_TRACE(g_puzzle_names[i]);
      ASSERT_EQ(load_puzzle(i, nullptr, LOAD_WITH_SETTINGS), 1);
      std::string givens(81, '.');
      for (int cell = 0; cell < NCELLS; ++cell)
        if (g_cell_digits[cell]) givens[static_cast<size_t>(cell)] = static_cast<char>('0' + g_cell_digits[cell]);
      auto it = solutions.find(givens);
      ASSERT_NE(it, solutions.end()) << givens;
      for (int cell = 0; cell < NCELLS; ++cell) {
        int solved = it->second[static_cast<size_t>(cell)] - '1';
        // The solution's digit is placed or still a candidate in every cell.
        EXPECT_NE(g_grid[cell * 9 + solved], 0) << "cell " << cell;
      }
      u32 row0 = 0;
      for (int c = 8; c >= 0; --c) row0 = row0 * 10 + g_cell_digits[c];
      EXPECT_EQ(g_orig_rows[0], row0);
      EXPECT_EQ(g_picture_scale, 0.9f);
    }
  }
};

TEST_F(HomeTest, FreshStartReadsTheBuiltHome) {
  ASSERT_EQ(load_settings(), 1) << "kemrabak.dfs stands in for the missing kemra.dfs";
  EXPECT_EQ(g_options, 0x0110);
  EXPECT_EQ(g_base_colour, 0xECEAE0u);
  EXPECT_STREQ(g_image_dir, "./images/");
  EXPECT_EQ(g_method_order[3], 193);
  check_against_corpus(14);
  EXPECT_STREQ(g_puzzle_names[0], "Simple 1 (qqwing)");
  EXPECT_STREQ(g_puzzle_names[4], "top95 #1");

  std::strcpy(g_puzzle_dir, (home() + "/library").c_str());
  std::strcpy(g_puzzle_file_name, "top95.sud");
  check_against_corpus(95);

  // Without kemran.sud the start-up rebuilds it from the template.
  file_remove(puzzle_path().c_str());
  ASSERT_EQ(restore_new_puzzle_file((home() + "/puzzle").c_str()), 1);
  EXPECT_EQ(read_bytes(puzzle_path()), read_bytes(home() + "/puzzle/__knew__.su_"));
  puzzle_paths_init(home().c_str());
  check_against_corpus(4);
}

}  // namespace
