#pragma once
// The navigator's candidate codes ("Use only p"): -t for a typed digit t of
// 1..9, 0..728 a candidate index ((row * 9 + column) * 9 + digit, 0-based),
// 999 an unreadable entry. Any other value is not a code and selects
// nothing; a code is never used as an index before it is decoded here.
#include "platform/types.h"

constexpr i16 CHAOS_CODE_UNREADABLE = 999;

// A decoded code: the one candidate, or every candidate of a digit (0..8).
struct chaos_pick {
  i32 cand;   // -1 when the code names no candidate
  i32 digit;  // -1 when the code names no digit
};
chaos_pick chaos_decode_code(i32 code);
// Whether a pick selects nothing (an unreadable or invalid code, or 0 typed).
bool chaos_pick_empty(const chaos_pick& pick);
// Whether candidate index cand is the picked candidate or of the picked digit.
bool chaos_pick_takes(const chaos_pick& pick, i32 cand);

// The navigator's field text as a code: t > 999 -> 999; t <= 9 -> -t
// (0 stays 0); 10..110 -> 999; 111..999 -> the candidate of the three
// decimal digits row, column, digit (999 when one of them is 0).
i16 chaos_code_of_typed(i32 typed);
// A code as the navigator shows it: -d shows d, a candidate shows its row,
// column and digit as three decimal digits, 999 shows 999.
i32 chaos_typed_of_code(i32 code);
