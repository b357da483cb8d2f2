#pragma once
// The step solver's solve loop: find logic in the current grid (mode 0) or
// solve the puzzle as a sequence of scored steps (any other mode).
#include "platform/types.h"
#include "solvers/solve_outcome.h"

// How it ended: g_solve_outcome (solvers/solve_outcome.h).
i32 solve_path(u32 mode);
