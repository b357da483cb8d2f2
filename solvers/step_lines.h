#pragma once
// The steps of a solve as the step solver's list shows them: each stored
// step read into its shown fields, the score the list adds up, and a step's
// line as plain text. The window and kemra-cli both read steps this way.
#include "logic/path_list.h"
#include "platform/types.h"

// The fields of a stored step that the list shows.
struct step_line {
  bool written = false;
  bool uncounted = false;  // singles: not part of the score
  bool solved = false;
  bool red = false;        // a preferred method
  i32 number = 0;
  i32 truths = 0;
  i32 first = 0, second = 0;
  i32 perms = 0;
  u32 method = 0;          // the method id the classifier gave the step
  char name[STEP_TEXT_SIZE] = "";
  char result[STEP_CANDS_SIZE] = "";
};

// Reads stored step i; s stays unwritten when the slot holds no step.
void read_step_line(u32 i, step_line* s);

// The last line of the list: the grid after the last stored step, or the
// last step itself when it placed the last digits, for then the solved grid
// is the end and no line follows it.
u32 step_list_end();

// The score of a solve: a histogram of the counted steps' truths.
constexpr i32 SCORE_HISTOGRAM = 32;
struct score_totals {
  u32 histogram[SCORE_HISTOGRAM] = {};
  i32 truths = 0, longest = 0, counted = 0, perms = 0;
};
// Adds a step to the totals; `scored` false for the line after the last step.
void count_step(const step_line& s, bool scored, score_totals* t);
// The mean of the three largest truths counts, as the score line shows it.
double score_average(const score_totals& t);

// A listed step as a line of the list, without styles or newline:
// "%2d [first.second] name result", "Solved" in place of the result for
// the step that placed the last digits.
void step_line_text(const step_line& s, char* out, u32 size);
