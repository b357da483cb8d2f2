#pragma once
// Text forms of sets and candidates.
//
// The name functions return a per-thread static buffer that the next call of
// the same function (or of its twin that shares the buffer) overwrites;
// callers copy the text at once.
#include "platform/types.h"

// "R15": the kind letter ("RCNBV" for a truth, "rcnbv" for a link, bit 31),
// then the first and second coordinates of the set within its kind, 1-based.
// "***" above 325.
const char* set_name(i32 set);
const char* set_name_lower(i32 set);
// Digit-first form: cells read row, letter, column (1N5); other kinds read
// second coordinate, letter, first coordinate (5R1 = digit 5 in row 1).
const char* set_name_digit_first(i32 set);
const char* set_name_digit_first_lower(i32 set);

// Name forms of cand_name (flags & 0xFFF).
enum : u32 {
  CAND_NAME_LONG = 0,      // "5r1c3" + tail
  CAND_NAME_SHORT = 1,     // "513" + tail
  CAND_NAME_TAG = 2,       // tail when it is a letter, else '&'; then '.'
  CAND_NAME_COMPACT = 0x1000,  // the number is a compact candidate number
};
// Writes the name without a terminating zero; returns the characters written
// (0 for a candidate outside 0..728 or an unmapped compact number).
int cand_name(char* buffer, u32 candidate, int tail_char, u32 flags);

// Flags of candidate_name.
enum : u32 { CANDNAME_COMPACT = 1, CANDNAME_ASSUMED = 2, CANDNAME_DIGITS = 4 };
// "p135" (row 1, column 3, digit 5), "a135" with flag 2, "135" with flag 4;
// "pxxx" for a number above 728 or an unmapped compact number.
const char* candidate_name(u32 candidate, u32 flags);

// Result of parse_set_name for a text that names no set.
constexpr i32 SET_NAME_INVALID = 511;
// Reads a set name ("R15", "r 1 5", ...) and returns its number 0..325, or
// 511. Lower-case names parse as truths; the caller decides the sense.
// base_char is the character of coordinate 1 (callers pass '1').
i32 parse_set_name(const char* text, const char** end_out, char base_char);
