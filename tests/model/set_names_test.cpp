#include "model/set_names.h"

#include "model/compact.h"
#include "model/grid.h"

#include <gtest/gtest.h>

#include <string>

TEST(SetNames, NamesOfEachKind) {
  struct {
    i32 set;
    const char* name;
  } cases[] = {{0, "R11"},   {80, "R99"},  {81, "C11"},  {162, "N11"},
               {243, "B11"}, {324, "V11"}, {325, "V12"}, {326, "***"},
               {4, "R15"},   {166, "N15"}, {static_cast<i32>(5 | SET_LINK_FLAG), "r16"},
               {static_cast<i32>(400 | SET_LINK_FLAG), "***"}};
  for (const auto& c : cases) EXPECT_STREQ(set_name(c.set), c.name) << c.set;
  EXPECT_STREQ(set_name_lower(5), "r16");
}

TEST(SetNames, DigitFirstForms) {
  EXPECT_STREQ(set_name_digit_first(4), "5R1");
  EXPECT_STREQ(set_name_digit_first(166), "1N5");
  EXPECT_STREQ(set_name_digit_first(324), "1V1");
  EXPECT_STREQ(set_name_digit_first(325), "2V1");
  EXPECT_STREQ(set_name_digit_first(static_cast<i32>(4 | SET_LINK_FLAG)), "5r1");
  EXPECT_STREQ(set_name_digit_first_lower(166), "1n5");
  EXPECT_STREQ(set_name_digit_first(999), "***");
}

// The letter-first name of a digit-first name: cells read row, N, column;
// the other kinds read second coordinate, letter, first coordinate.
static std::string letter_first(const std::string& df) {
  bool cell = df[1] == 'N' || df[1] == 'n';
  return cell ? std::string{df[1], df[0], df[2]} : std::string{df[1], df[2], df[0]};
}

TEST(SetNames, EverySetRoundTripsInAllForms) {
  for (i32 s = 0; s < NSETS; ++s) {
    EXPECT_EQ(parse_set_name(set_name(s), nullptr, '1'), s);
    EXPECT_EQ(parse_set_name(set_name_lower(s), nullptr, '1'), s);
    EXPECT_EQ(parse_set_name(set_name(static_cast<i32>(s | SET_LINK_FLAG)), nullptr, '1'), s);
    EXPECT_EQ(parse_set_name(letter_first(set_name_digit_first(s)).c_str(), nullptr, '1'), s);
    EXPECT_EQ(parse_set_name(letter_first(set_name_digit_first_lower(s)).c_str(), nullptr, '1'), s);
  }
}

TEST(SetNames, ParseRejectsWhatIsNoSetName) {
  struct {
    const char* text;
    i32 set;
  } cases[] = {{"r16", 5},   {"R 1 6", 5}, {"R1", 511},  {"R167", 511}, {"X16", 511},
               {"", 511},    {"V12", 325}, {"V13", 511}, {"V99", 511},  {"  c21 ", 90},
               {"5R1", 511}, {"RR1", 511}, {"B99", 323}};
  for (const auto& c : cases) EXPECT_EQ(parse_set_name(c.text, nullptr, '1'), c.set) << c.text;
}

TEST(SetNames, ParseReportsWhereItStopped) {
  const char* text = "N15";
  const char* end = nullptr;
  EXPECT_EQ(parse_set_name(text, &end, '1'), 166);
  EXPECT_EQ(end, text + 3);
  // At most 20 characters are read.
  std::string long_text(30, ' ');
  long_text += "R15";
  EXPECT_EQ(parse_set_name(long_text.c_str(), &end, '1'), 511);
  EXPECT_EQ(end, long_text.c_str() + 20);
}

TEST(CandNames, FormsOfCandName) {
  char buf[16] = {};
  EXPECT_EQ(cand_name(buf, 4, ' ', CAND_NAME_LONG), 6);
  EXPECT_EQ(std::string(buf, 6), "5r1c1 ");
  EXPECT_EQ(cand_name(buf, 4, ' ', CAND_NAME_SHORT), 4);
  EXPECT_EQ(std::string(buf, 4), "511 ");
  EXPECT_EQ(cand_name(buf, 4, 'x', CAND_NAME_TAG), 2);
  EXPECT_EQ(std::string(buf, 2), "x.");
  EXPECT_EQ(cand_name(buf, 4, '=', CAND_NAME_TAG), 2);
  EXPECT_EQ(std::string(buf, 2), "&.");
  EXPECT_EQ(cand_name(buf, 728, ',', 0), 6);
  EXPECT_EQ(std::string(buf, 6), "9r9c9,");
  EXPECT_EQ(cand_name(buf, 729, ' ', 0), 0);
}

TEST(CandNames, CompactNumbersAreMappedFirst) {
  g_ncands = 2;
  g_compact_to_cand[0] = 4;
  g_compact_to_cand[1] = 100;
  char buf[16] = {};
  EXPECT_EQ(cand_name(buf, 1, ' ', CAND_NAME_COMPACT | CAND_NAME_SHORT), 4);
  EXPECT_EQ(std::string(buf, 4), "223 ");
  EXPECT_EQ(cand_name(buf, 2, ' ', CAND_NAME_COMPACT), 0);
  EXPECT_STREQ(candidate_name(0, CANDNAME_COMPACT), "p115");
  EXPECT_STREQ(candidate_name(5, CANDNAME_COMPACT), "pxxx");
  g_ncands = 0;
}

TEST(CandNames, CandidateNameForms) {
  // Candidate 4 is digit 5 in row 1, column 1; 22 is digit 5 in r1c3.
  EXPECT_STREQ(candidate_name(22, 0), "p135");
  EXPECT_STREQ(candidate_name(22, CANDNAME_ASSUMED), "a135");
  EXPECT_STREQ(candidate_name(22, CANDNAME_DIGITS), "135");
  EXPECT_STREQ(candidate_name(729, 0), "pxxx");
}

TEST(Grid, PresentAndOpenAreDistinct) {
  g_grid[10] = GB_PRESENT | GB_VSET;
  EXPECT_TRUE(cand_present(10));
  EXPECT_NE(g_grid[10], GB_PRESENT);
  EXPECT_FALSE(cand_placed(10));
}

TEST(Grid, CellErrorsAreColumnMajor) {
  for (auto& b : g_cell_errors) b = 0;
  set_cell_error(1, 7, CELL_ERR_LOST);
  EXPECT_EQ(g_cell_errors[7 * 9 + 1], CELL_ERR_LOST);
  EXPECT_EQ(cell_error(1, 7), CELL_ERR_LOST);
  EXPECT_EQ(cell_error(7, 1), 0);
}

TEST(Grid, DigitsAndGridConvertBothWays) {
  for (int c = 0; c < NCELLS; ++c) g_cell_digits[c] = 0;
  g_cell_digits[0] = 5;
  g_cell_digits[80] = 9;
  digits_to_grid();
  EXPECT_EQ(g_grid[4], GB_PLACED);
  EXPECT_EQ(g_grid[3], 0);
  EXPECT_EQ(g_grid[9], GB_PRESENT);
  EXPECT_EQ(g_grid[728], GB_PLACED);
  for (int c = 0; c < NCELLS; ++c) g_cell_digits[c] = 7;
  grid_to_cell_digits();
  EXPECT_EQ(g_cell_digits[0], 5);
  EXPECT_EQ(g_cell_digits[1], 0);
  EXPECT_EQ(g_cell_digits[80], 9);
}
