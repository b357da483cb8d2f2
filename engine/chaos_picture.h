#pragma once
// The solution-count picture of the chaotic search: how the live fillings
// of the current path fall on one set, drawn into the current draw target
// at the grid origin.
#include "platform/types.h"

// A caption "<set> sols=<fillings> max=<largest count>" followed by
// " n =<members>", then one row per present member of the set: its name and
// a bar as long as its share of the largest count, in colour.
void chaos_solutions(i32 set, u32 colour);
