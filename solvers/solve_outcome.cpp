// How the last solve ended.
#include "solvers/solve_outcome.h"

i32 g_solve_outcome;
