#pragma once
// The AU sets: groups of candidates that, in a puzzle with one solution,
// may not all be true together. Rectangles come from pairs of marked
// corners; ten or more marked candidates make one marked group, whose
// allowance its exact-cover fillings tell. With "Apply AURs" every proof
// discards the solutions that hold more of an AU set than it allows.
#include "platform/types.h"

// Builds the AU sets from corner candidates; a fault ends the build with
// its log line, keeping what was stored.
void find_aurs(const u16* points, i32 n);
