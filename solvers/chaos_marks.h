#pragma once
// The marks tests and the path listing of the chaotic search.
#include "platform/types.h"

// For the one selected candidate (g_chaos_only_1), node paths from every
// marked candidate that prefer sets meeting the selected one; a find is one
// filling left after several. Returns the finds, or -1 when no single
// candidate is selected.
i32 chaos_marks_node();
// The same with set paths from the first set (the range must be one set,
// or COPT_ALL_SETS). Returns the finds, or -1 when refused.
i32 chaos_marks_set(i32 first);
// Lists the node path (COPT_NODE_MODE) or set path of every start of the
// range in the log, ending at the stop flag.
void chaos_paths(i32 first, i32 last);
// Node paths under fixed limits (time 1000 ms, 99 nodes, 999 fillings),
// the options restored afterwards. Returns the finds.
i32 chaos_node_batch();
