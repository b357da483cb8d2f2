#pragma once
// Drives the pattern searches of one solver pass: a range of sizes from
// every candidate that may be false, and the native solver's schedule of
// search configurations.
#include "platform/types.h"

// The size the last run_pattern_searches reached.
extern i32 g_search_size_reached;

// Runs the configured search (g_search_method) from every present
// candidate that is not its cell's known solution digit, size by size,
// until the stop flag, the path limit, or a size that found something.
// Returns g_npaths; g_search_outcome says SO_REFUSED when the search model
// was not built.
u32 run_pattern_searches(i32 min_size, i32 max_size);
