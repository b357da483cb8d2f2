#pragma once
// What the Chaotic Search Navigator's typed fields mean: the number limits,
// the "Use only p" candidate codes and the set names of the search range.
// Plain functions over texts, so the rules hold whatever window shows them.
#include "platform/types.h"

#include <cstddef>

// Candidate code of a "Use only p" setting: -1..-9 a digit, 0..728 a
// candidate index, NAV_CODE_UNREADABLE an entry that names neither.
constexpr i32 NAV_CODE_UNREADABLE = 999;

// The leading integer of a text (optional blanks and sign, then digits);
// 0 when there is none. Saturates far beyond every field's limit instead of
// wrapping.
i64 leading_integer(const char* text);

// The number fields, in id order 2014..2019.
enum nav_number : u32 {
  NAV_SEARCH_MS, NAV_SEARCH_LEN, NAV_SEARCH_SIZE, NAV_RETRACE_MS, NAV_RETRACE_LEN, NAV_RETRACE_SIZE,
  NAV_NUMBER_FIELDS
};
// The largest value a number field takes.
u32 nav_number_limit(nav_number field);
// A typed value made storable: above the limit, the limit. A negative time
// is 0 (a wrapped one would be a limit of 65531 ms); a negative length or
// logic size is the limit, as an over-large one.
u32 nav_clamp_number(nav_number field, i64 typed);

// Candidate code of a typed "Use only p" entry. A digit 1..9 gives -digit;
// three digits row, column, digit (each 1..9) give the candidate index; a
// negative number, 0, 10..110 and any code with a zero digit are
// unreadable; above 999 is unreadable too, and *rewrite is set so that the
// field shows "999".
i32 nav_candidate_code(i64 typed, bool* rewrite);
// Whether a stored code is one of the readable ones.
bool nav_code_valid(i32 code);
// The text a field shows for a stored code: the digit, the three digits of
// row, column and digit, or "999" for any other code.
void nav_code_text(i32 code, char* out, size_t size);

// A typed set name for "Start" or "End": the set it names when that is one
// of 0..325, else previous (an unreadable entry keeps the set it had).
i32 nav_read_set(const char* text, i32 previous);
