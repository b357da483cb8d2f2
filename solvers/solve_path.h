#pragma once
// The step solver's solve loop: find logic in the current grid (mode 0) or
// solve the puzzle as a sequence of scored steps (any other mode), and the
// puzzle maker's difficulty rating.
#include "platform/types.h"

// How the last solve_path ended, beside its return value (which is the
// last search's or check's result, and 0 for a stopped find).
enum solve_outcome : i32 {
  SOLVE_OUT_DONE = 0,          // find mode: the search ran through
  SOLVE_OUT_SOLVED = 1,        // every cell placed ("Solution")
  SOLVE_OUT_NO_PATH = 2,       // a search found nothing ("No Path...")
  SOLVE_OUT_STOPPED = 3,       // the user's stop ("Exit...")
  SOLVE_OUT_BUFFER_FULL = 4,   // the edit buffer filled up (not a user stop)
  SOLVE_OUT_FAIL_SINGLES = 5,  // singles emptied a cell ("Fail at Singles")
  SOLVE_OUT_STEP_LIMIT = 6,    // the step list or the step count ran out
  SOLVE_OUT_REFUSED = 7,       // the search model was refused (over its limit)
  SOLVE_OUT_BAD_GRID = 8,      // the search cells left an open cell empty
};
extern i32 g_solve_outcome;

i32 solve_path(u32 mode);

// solve_check results that are not a rating (a rating is >= 0.0, and 0.0
// means singles alone solve the grid).
constexpr double SOLVE_CHECK_UNRATED = -1.0;  // no unique solution, a conflict, or no whip found
constexpr double SOLVE_CHECK_STOPPED = -2.0;  // the stop flag ended the rating
constexpr double SOLVE_CHECK_BEYOND = -3.0;   // a whip longer than the bound was needed
// The difficulty of the current grid: the longest whip the rating needed.
// `first` is not read.
double solve_check(i32 first, const char* solution);
// The same rating for a caller that only wants ratings up to max_whip: the
// rating ends with SOLVE_CHECK_BEYOND as soon as a step needs a longer whip
// (or none), and otherwise gives what solve_check gives.
// What each rating did from the states it went through is kept and taken
// up by a later rating that comes to them, until forget_rated_states
// (rating_states.h).
double solve_check_within(const char* solution, i32 max_whip);
// The same rating taken step by step, one shortest whip at a time, as the
// closures must agree with; solve_check_within takes it where the step
// bound could end it.
double solve_check_shortest_first(const char* solution, i32 max_whip);
