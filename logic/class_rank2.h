#pragma once
// The rank-2 stage of the classifier, and the name endings the rank stages
// share: kraken and dual ends, suffixes.
#include "platform/types.h"

// Returns non-zero when it named the logic, 0 when it leaves it to the
// next step (at once for another rank).
i32 class_rank2();
// Whether the chain ends in a kraken branch: with more than 2 truths, a
// positive rank and at most 3 eliminations, some truth of three or more
// candidates has every candidate in two needed links or next to an
// elimination. Runs once per classification; returns the flag.
bool class_kraken_end();
// Adds ", Dual End" when the logic has two ends that both see its
// eliminations (links = truths + rank + 2, two eliminations, no extra
// cover check).
void class_dual_end();
// Appends to the name, cut to fit a path's name slot.
void class_name_suffix(const char* suffix);
