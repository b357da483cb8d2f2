// The navigator's candidate codes: what a typed entry stores, how a code is
// shown again, and what a stored code selects.
#include "solvers/chaos_select.h"

#include <gtest/gtest.h>

namespace {

TEST(ChaosSelect, TypedEntriesBecomeCodesAndShowAgain) {
  const struct {
    i32 typed;
    i16 code;
    i32 shown;
  } cases[] = {
      {125, 13, 125},    // row 1, column 2, digit 5
      {999, 728, 999},   // row 9, column 9, digit 9
      {111, 0, 111},
      {7, -7, 7},
      {1, -1, 1},
      {0, 0, 111},       // 0 stores 0, which is candidate r1c1 digit 1
      {50, 999, 999},
      {110, 999, 999},
      {1500, 999, 999},
      {120, 999, 999},   // a zero digit names no candidate
      {105, 999, 999},   // a zero column names no candidate
      {-5, 999, 999},    // a negative entry is no digit
  };
  for (const auto& c : cases) {
    EXPECT_EQ(chaos_code_of_typed(c.typed), c.code) << "typed " << c.typed;
    EXPECT_EQ(chaos_typed_of_code(chaos_code_of_typed(c.typed)), c.shown) << "typed " << c.typed;
  }
}

TEST(ChaosSelect, OnlyValidCodesSelect) {
  const struct {
    i32 code;
    i32 takes;      // a candidate index it selects
    i32 not_takes;  // one it does not
    bool empty;
  } cases[] = {
      {13, 13, 14, false},
      {-5, 4 + 9 * 30, 5, false},  // digit 5: every candidate index with index % 9 == 4
      {-9, 8, 7, false},
      {999, -1, 0, true},
      {-10, -1, 0, true},
      {729, -1, 728, true},
      {-32768, -1, 0, true},
  };
  for (const auto& c : cases) {
    const chaos_pick pick = chaos_decode_code(c.code);
    EXPECT_EQ(chaos_pick_empty(pick), c.empty) << c.code;
    if (c.takes >= 0) {
      EXPECT_TRUE(chaos_pick_takes(pick, c.takes)) << c.code;
    }
    EXPECT_FALSE(chaos_pick_takes(pick, c.not_takes)) << c.code;
    EXPECT_FALSE(chaos_pick_takes(pick, 729)) << c.code;
    EXPECT_FALSE(chaos_pick_takes(pick, -1)) << c.code;
  }
}

}  // namespace
