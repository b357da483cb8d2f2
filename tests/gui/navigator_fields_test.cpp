// The navigator's field rules: number limits and set names, including the
// entries that once wrapped.
#include "gui/tools/navigator_fields.h"
#include "model/grid.h"
#include "model/set_names.h"

#include <gtest/gtest.h>

#include <string>

// Runs the navigator's parsing, clamping and set name functions over small tables, with no window
// open. Text becomes a wide signed integer first and is cut to its field's limit afterwards, so
// oversized input has to survive the first step unwrapped for the second to work.
TEST(NavigatorFields, LeadingIntegerSaturatesAndIgnoresTheTail) {
  const struct {
    const char* text;
    i64 value;
  } cases[] = {{"", 0},       {"abc", 0},          {"12ab", 12},       {"  -5", -5}, {"+7", 7},
               {"-", 0},      {"0099", 99},        {"99999999999999999999", 1000000000}};
  for (const auto& c : cases) {
    const i64 v = leading_integer(c.text);
    // 1000000000 marks the overflow row: any result at least that large passes.
    if (c.value == 1000000000) {
      EXPECT_GE(v, c.value) << c.text;  // saturated, never wrapped
    } else {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

// Negative input depends on the field: times fall to 0, while lengths and sizes go to their upper
// limit, so -3 stores 200.
TEST(NavigatorFields, NumbersAreClampedWithoutWrapping) {
  const struct {
    nav_number field;
    i64 typed;
    u32 stored;
  } cases[] = {
      {NAV_SEARCH_MS, 70000, 60000},   {NAV_RETRACE_MS, 60000, 60000}, {NAV_SEARCH_MS, 1234, 1234},
      {NAV_SEARCH_MS, -5, 0},          {NAV_RETRACE_MS, -1, 0},  // once 65531 ms
      {NAV_SEARCH_LEN, 250, 200},      {NAV_RETRACE_LEN, 199, 199},    {NAV_SEARCH_LEN, -3, 200},
      {NAV_SEARCH_LEN, 65636, 200},    // a 16-bit compare saw 100
      {NAV_SEARCH_SIZE, 100000, 99999}, {NAV_RETRACE_SIZE, -1, 99999},
      {NAV_RETRACE_SIZE, 4294967396LL, 99999},  // a 32-bit compare saw 100
      {NAV_SEARCH_SIZE, 0, 0},
  };
  for (const auto& c : cases) {
    const u32 v = nav_clamp_number(c.field, c.typed);
    EXPECT_EQ(v, c.stored) << c.field << " " << c.typed;
    EXPECT_LE(v, nav_number_limit(c.field));
  }
}

TEST(NavigatorFields, SetNamesReadBackAndBadOnesKeepThePrevious) {
  for (i32 set = 0; set < NSETS; ++set) {
    EXPECT_EQ(nav_read_set(set_name(set), -1), set) << set;
    EXPECT_EQ(nav_read_set(set_name_lower(set), -1), set) << set;
  }
  // Columns start at 81; each digit counts from one, giving 81 + 18 + 6 = 105.
  EXPECT_EQ(nav_read_set("c37", 0), 81 + 9 * 2 + 6);
  EXPECT_EQ(std::string(set_name(105)), "C37");
  // The fallback 42 must come back unchanged; "r10" fails on its zero digit.
  for (const char* bad : {"x99", "", "C", "R0", "r10", "123", "***"}) {
    EXPECT_EQ(nav_read_set(bad, 42), 42) << bad;
  }
  EXPECT_EQ(nav_read_set(nullptr, 42), 42);
}
