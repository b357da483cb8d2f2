// The navigator's candidate codes.
#include "solvers/chaos_select.h"

namespace {
// Translates the navigator's typed numbers into codes and back, and decodes a code into a pick of
// one candidate or one digit that chaos_pick_takes can test against candidate indexes.
constexpr i32 LAST_CAND = 728;
constexpr i32 TYPED_MAX = 999;
}  // namespace

chaos_pick chaos_decode_code(i32 code) {
  if (code >= 0 && code <= LAST_CAND) return {code, -1};
  if (code >= -9 && code <= -1) return {-1, -code - 1};
  return {-1, -1};
}

bool chaos_pick_empty(const chaos_pick& pick) { return pick.cand < 0 && pick.digit < 0; }

bool chaos_pick_takes(const chaos_pick& pick, i32 cand) {
  if (cand < 0 || cand > LAST_CAND) return false;
  return cand == pick.cand || (pick.digit >= 0 && cand % 9 == pick.digit);
}

i16 chaos_code_of_typed(i32 typed) {
  if (typed > TYPED_MAX) return CHAOS_CODE_UNREADABLE;
  // A negative typed number is no digit: only 1..9 select one.
  if (typed < 0) return CHAOS_CODE_UNREADABLE;
  if (typed <= 9) return static_cast<i16>(-typed);
  if (typed <= 110) return CHAOS_CODE_UNREADABLE;
  const i32 row = typed / 100, col = typed / 10 % 10, digit = typed % 10;
  if (!col || !digit) return CHAOS_CODE_UNREADABLE;
  // The 91 is 81 + 9 + 1, which takes the three 1-based digits to 0-based: 345 gives 243 + 36 + 5
  // - 91 = 193, and chaos_typed_of_code turns 193 back into 345.
  return static_cast<i16>(81 * row + 9 * col + digit - 91);
}

i32 chaos_typed_of_code(i32 code) {
  if (code < 0 && code >= -9) return -code;
  if (code < 0 || code > LAST_CAND) return CHAOS_CODE_UNREADABLE;
  return 100 * (code / 81) + 10 * (code / 9 % 9) + code % 9 + 111;
}
