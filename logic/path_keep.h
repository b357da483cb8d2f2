#pragma once
// One copy of the edit buffer of logic paths kept aside: a run that empties
// or walks through the buffer (the puzzle maker, which may be abandoned; the
// step list carried through a transform) puts it back whole, every path
// with its sets, name and mask, and the current one as it was. There is one
// copy: the two runs are engine work and never overlap.
#include "platform/types.h"

// Copies the paths in use, the current pair and lists, the per-set flags and
// the current logic's results and counts.
void keep_paths();
// Puts back what keep_paths copied; the buffer is as it was then.
void put_back_paths();
