// Pasted puzzles, grids, templates and layers: recognition, loading, and the
// grid left alone by every refusal.
#include "model/paste_puzzle.h"

#include "logic/paths.h"
#include "model/paste_text.h"
#include "model/pm_grid.h"
#include "model/row_numbers.h"
#include "model/undo.h"
#include "platform/words.h"
#include "tests/support/grid_fixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

class PastePuzzleTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    reset_paths();
    history_reset(1);
    g_solution_known = 0;
  }
  static void paste(const std::string& text) {
    ASSERT_LE(text.size(), PASTE_TEXT_MAX);
    std::memcpy(g_paste_text, text.c_str(), text.size() + 1);
  }
  static std::string placed_digits() {
    std::string out(81, '.');
    for (int cand = 0; cand < NCANDS; ++cand)
      if (g_grid[cand] == GB_PLACED) out[static_cast<size_t>(cand_cell(cand))] = static_cast<char>('1' + cand_digit(cand));
    return out;
  }
  static std::vector<u8> grid_copy() { return std::vector<u8>(g_grid, g_grid + NCANDS); }
};

const corpus_puzzle& puzzle17() {
  static const std::vector<corpus_puzzle> list = read_corpus("sudoku17-sample.txt");
  return list.at(0);
}

std::string with_dots_as(const std::string& p, char empty) {
  std::string out = p;
  for (char& ch : out)
    if (ch == '.') ch = empty;
  return out;
}

// Writes a pencil-mark grid: placed digits alone, other cells their
// candidates, cells padded to one width, '|' between boxes.
std::string pencil_grid() {
  std::string out;
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      std::string cell;
      for (int d = 0; d < 9; ++d) {
        const u8 b = g_grid[cand_index(r, c, d)];
        if (b == GB_PLACED) cell = std::string(1, static_cast<char>('1' + d));
        if (b & GB_PRESENT) cell += static_cast<char>('1' + d);
      }
      if (cell.empty()) cell = ".";
      cell.resize(10, ' ');
      out += cell;
      if (c == 2 || c == 5) out += "| ";
    }
    out += "\n";
  }
  return out;
}

TEST_F(PastePuzzleTest, RecognitionTable) {
  const std::string p = puzzle17().givens;
  std::string sixteen = p;  // one given fewer
  for (char& ch : sixteen)
    if (ch != '.') {
      ch = '.';
      break;
    }
  std::string drawn;  // '0' empty, dotted border lines, ':' separators
  for (int r = 0; r < 9; ++r) {
    if (r % 3 == 0) drawn += ".......................\n";
    for (int c = 0; c < 9; ++c) drawn += std::string(c % 3 == 0 ? ": " : "") + with_dots_as(p, '0')[r * 9 + c] + " ";
    drawn += ":\n";
  }
  std::string layer = "1.2.3" + std::string(76, '.');
  struct row {
    std::string text;
    i32 kind;
  };
  const row rows[] = {
      {p, PASTE_BLOCK_PUZZLE},
      {with_dots_as(p, '0'), PASTE_BLOCK_PUZZLE},
      {"Puzzle 1: " + with_dots_as(p, '0'), PASTE_BLOCK_PUZZLE},
      {"#42 " + p + " 17 clues", PASTE_BLOCK_GRID},
      {drawn, PASTE_BLOCK_PUZZLE},
      {sixteen, PASTE_BLOCK_GRID},
      {layer, PASTE_BLOCK_LAYER},
      {p.substr(0, 80), PASTE_BLOCK_NONE},
  };
  for (const row& r : rows) {
    char puzzle[82] = {};
    i32 grid_len = -1, givens = -1;
    EXPECT_EQ(classify_paste_block(r.text.c_str(), static_cast<i32>(r.text.size()), puzzle, &grid_len, &givens), r.kind)
        << r.text;
    if (r.kind == PASTE_BLOCK_PUZZLE) {
      EXPECT_EQ(with_dots_as(puzzle, '0'), with_dots_as(p, '0')) << r.text;
      EXPECT_EQ(givens, 17);
    }
  }
}

TEST_F(PastePuzzleTest, ZerosDotsAndALabelLoadAlike) {
  const std::string p = puzzle17().givens;
  for (const std::string& text : {p, with_dots_as(p, '0'), "Puzzle 1: " + with_dots_as(p, '0') + "\r\n"}) {
    reset_empty_grid();
    paste(text);
    ASSERT_EQ(paste_puzzle_text(), 1) << text;
    EXPECT_EQ(placed_digits(), p);
    EXPECT_EQ(g_solution_known, 1u);
    char orig[82];
    row_numbers_to_text(orig);
    EXPECT_EQ(with_dots_as(orig, '0'), with_dots_as(p, '0'));
    EXPECT_EQ(g_npaths, 1);
    EXPECT_TRUE(g_logic_opts & LOPT_TRUTHS);
    EXPECT_TRUE(logged("Input 1 puzzle "));
  }
}

TEST_F(PastePuzzleTest, TwoPuzzlesLoadFewerGivensFirst) {
  const std::vector<corpus_puzzle> top = read_corpus("qqwing-simple.txt");
  const std::string few = puzzle17().givens, many = top.at(0).givens;  // 17 and more givens
  for (const std::string& text : {few + "\n\n" + many, many + "\r\n\r\n" + few}) {
    reset_empty_grid();
    history_reset(1);
    clear_recorded_calls();
    paste(text);
    ASSERT_EQ(paste_puzzle_text(), 1);
    EXPECT_TRUE(logged("Input 2 puzzles "));
    EXPECT_EQ(placed_digits(), many) << "the puzzle with more givens is loaded last";
    char orig[82];
    row_numbers_to_text(orig);
    EXPECT_EQ(with_dots_as(orig, '0'), with_dots_as(few, '0')) << "only the first load keeps its givens";
  }
}

TEST_F(PastePuzzleTest, PencilGridReadsBackTheSameCandidates) {
  int grids = 0;
  for (const char* file : {"top95.txt", "qqwing-expert.txt", "sudoku17-sample.txt"}) {
    const std::vector<corpus_puzzle> list = read_corpus(file);
    for (size_t i = 0; i < list.size() && i < 12; ++i) {
      load_corpus_grid(list[i]);
      eliminate_peers_of_givens();
      // Thin the candidates a little more so the grid is not just the givens'.
      for (int cand = static_cast<int>(i); cand < NCANDS; cand += 37)
        if (g_grid[cand] == GB_PRESENT) g_grid[cand] = 0;
      for (int cell = 0; cell < NCELLS; ++cell) {  // every cell keeps something
        bool any = false;
        for (int d = 0; d < 9; ++d) any |= g_grid[cell * 9 + d] != 0;
        if (!any) g_grid[cell * 9 + list[i].solution[static_cast<size_t>(cell)] - '1'] = GB_PRESENT;
      }
      const std::vector<u8> before = grid_copy();
      paste(pencil_grid());
      ASSERT_EQ(paste_puzzle_text(), 1) << file << " " << i;
      for (int cand = 0; cand < NCANDS; ++cand) {
        int left = 0;
        for (int d = 0; d < 9; ++d) left += before[static_cast<size_t>(cand_cell(cand) * 9 + d)] != 0;
        // A cell with one candidate is written as a single digit: placed.
        const u8 want = before[static_cast<size_t>(cand)] == 0 ? 0 : (left == 1 ? GB_PLACED : GB_PRESENT);
        ASSERT_EQ(g_grid[cand], want) << file << " " << i << " cand " << cand;
      }
      ++grids;
    }
  }
  EXPECT_GE(grids, 30);
}

TEST_F(PastePuzzleTest, TemplatesOfNineLettersAndNotTen) {
  std::string nine, ten;
  for (int i = 0; i < 81; ++i) {
    nine += static_cast<char>('a' + (i % 9));
    nine += ' ';
    ten += static_cast<char>('A' + (i % 10));
    ten += ' ';
  }
  std::string text = nine;
  ASSERT_EQ(template_to_digits(text.data()), 1);
  EXPECT_EQ(text.substr(0, 6), "1 2 3 ");
  text = ten;
  EXPECT_EQ(template_to_digits(text.data()), 0);
  EXPECT_EQ(text, ten) << "a refused template is left as it was";
  paste(nine);
  ASSERT_EQ(paste_puzzle_text(), 1);
  EXPECT_TRUE(logged("Temlate Read"));
  EXPECT_TRUE(logged("Template Loaded"));
  EXPECT_EQ(placed_digits().substr(0, 9), "123456789");
}

TEST_F(PastePuzzleTest, LayerLoadsCandidatesOnly) {
  std::string layer = "1 . 2";
  layer += std::string(78, '.');
  paste(layer);
  ASSERT_EQ(paste_puzzle_text(), 1);
  EXPECT_TRUE(logged("Layer Loaded"));
  EXPECT_EQ(g_grid[0], GB_PRESENT);
  EXPECT_EQ(g_grid[1], 0);
  EXPECT_EQ(g_grid[9 + 0], 0) << "a '.' is a cell without candidates";
  EXPECT_EQ(g_grid[9 * 2 + 1], GB_PRESENT) << "the third cell holds a 2";
  EXPECT_EQ(g_grid[9 * 2 + 2], 0);
  EXPECT_EQ(g_grid[9 * 3 + 1], 0);
  EXPECT_EQ(g_solution_known, 0u);
}

TEST_F(PastePuzzleTest, RefusalsLeaveTheGridAlone) {
  const std::string p = puzzle17().givens;
  std::string no_solution = p;
  no_solution[0] = no_solution[1] = '9';
  no_solution[2] = no_solution[3] = '8';
  struct row {
    std::string text;
    const char* message;
    i32 direct;  // 1: through load_puzzle_string
  };
  const row rows[] = {
      {p + "1", "Bad Puzzle", 1},
      {"short", "Puzzle not recognized", 0},
      {std::string(90, '#') + "123", "Improper Grid", 0},
      {no_solution, "No solution.", 0},
  };
  for (const row& r : rows) {
    reset_empty_grid();
    g_grid[5] = 0;
    const std::vector<u8> before = grid_copy();
    clear_recorded_calls();
    paste(r.text);
    EXPECT_EQ(r.direct ? load_puzzle_string(0, 1) : paste_puzzle_text(), r.direct ? 0 : r.message[0] == 'P' ? 0 : 1);
    EXPECT_TRUE(logged(r.message)) << r.text;
    EXPECT_EQ(grid_copy(), before) << r.text;
  }
}

TEST_F(PastePuzzleTest, AFailedGridKeepsThePuzzleOfTheSamePaste) {
  const std::string p = puzzle17().givens;
  paste(p + "\n\n" + std::string(90, '#') + "123");
  ASSERT_EQ(paste_puzzle_text(), 1);
  EXPECT_TRUE(logged("Input 1 puzzle , 1 grid"));
  EXPECT_TRUE(logged("Improper Grid"));
  EXPECT_EQ(placed_digits(), p);
  EXPECT_EQ(g_solution_known, 1u);
}

TEST_F(PastePuzzleTest, AGridAfterAPuzzleKeepsOnlyItsGivensPlaced) {
  const corpus_puzzle& c = puzzle17();
  load_corpus_grid(c);
  eliminate_peers_of_givens();
  // Place one more digit from the solution: the grid's, not a given.
  int extra = 0;
  while (c.givens[static_cast<size_t>(extra)] != '.') ++extra;
  const int d = c.solution[static_cast<size_t>(extra)] - '1';
  for (int k = 0; k < 9; ++k) g_grid[extra * 9 + k] = k == d ? GB_PLACED : 0;
  const std::string grid = pencil_grid();
  reset_empty_grid();
  paste(c.givens + "\n\n" + grid);
  ASSERT_EQ(paste_puzzle_text(), 1);
  EXPECT_EQ(g_grid[extra * 9 + d], GB_PRESENT) << "a placed digit that is no given is a candidate again";
  EXPECT_EQ(placed_digits(), c.givens);
}

// Ctrl+C writes the puzzle line straight above the pencil-mark grid, with no
// blank line between: pasted back, both are read, not one garbled grid.
TEST_F(PastePuzzleTest, TheProgramsOwnPuzzleAndGridCopyPastesBack) {
  for (const char* file : {"top95.txt", "sudoku17-sample.txt"}) {
    const std::vector<corpus_puzzle> list = read_corpus(file);
    for (size_t i = 0; i < list.size() && i < 6; ++i) {
      load_corpus_grid(list[i]);
      eliminate_peers_of_givens();
      for (int cand = static_cast<int>(i); cand < NCANDS; cand += 41)  // a grid that is not just the givens'
        if (g_grid[cand] == GB_PRESENT && list[i].solution[static_cast<size_t>(cand_cell(cand))] != '1' + cand_digit(cand))
          g_grid[cand] = 0;
      const std::vector<u8> before = grid_copy();
      static char text[PASTE_TEXT_SIZE];
      ASSERT_GT(format_pm_grid(text, sizeof text, 3), 0);
      reset_empty_grid();
      paste(text);
      ASSERT_EQ(paste_puzzle_text(), 1) << file << " " << i;
      EXPECT_TRUE(logged("Input 1 puzzle , 1 grid")) << file << " " << i;
      EXPECT_EQ(placed_digits(), list[i].givens) << file << " " << i;
      for (int cand = 0; cand < NCANDS; ++cand)
        ASSERT_EQ(g_grid[cand] != 0, before[static_cast<size_t>(cand)] != 0) << file << " " << i << " cand " << cand;
    }
  }
}

TEST_F(PastePuzzleTest, LongTextsStopAtTheLimit) {
  std::string text(PASTE_TEXT_SIZE - 1, '7');
  std::memcpy(g_paste_text, text.data(), PASTE_TEXT_SIZE);  // no terminator inside the limit
  EXPECT_EQ(paste_text_length(), static_cast<i32>(PASTE_TEXT_MAX));
  EXPECT_EQ(g_paste_text[PASTE_TEXT_MAX], 0);
}

}  // namespace
