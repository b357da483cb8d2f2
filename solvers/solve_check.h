#pragma once
// The puzzle maker's difficulty rating of the current grid.
#include "platform/types.h"
#include "solvers/rating_results.h"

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

// Mean bucket index of the n highest entries of a 32-bucket histogram.
double histogram_average(const u32 counts[32], i32 n);
