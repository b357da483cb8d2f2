#pragma once
// How the last solve ended, told by the solve loop and the steps of its
// solve mode alike.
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
