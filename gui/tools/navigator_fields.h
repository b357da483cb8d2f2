#pragma once
// What the Chaotic Search Navigator's typed fields mean: the number limits
// and the set names of the search range (the "Use only p" candidate codes
// are the search's own, solvers/chaos_select.h). Plain functions over texts,
// so the rules hold whatever window shows them.
#include "platform/types.h"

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

// A typed set name for "Start" or "End": the set it names when that is one
// of 0..325, else previous (an unreadable entry keeps the set it had).
i32 nav_read_set(const char* text, i32 previous);
