#pragma once
// The values a rating gives that are not a rating, shared by the rating
// (solvers/solve_check.h) and the closures it takes steps by.
#include "platform/types.h"

// solve_check results that are not a rating (a rating is >= 0.0, and 0.0
// means singles alone solve the grid).
constexpr double SOLVE_CHECK_UNRATED = -1.0;  // no unique solution, a conflict, or no whip found
constexpr double SOLVE_CHECK_STOPPED = -2.0;  // the stop flag ended the rating
constexpr double SOLVE_CHECK_BEYOND = -3.0;   // a whip longer than the bound was needed
