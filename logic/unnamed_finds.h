#pragma once
// Finds that a solve's step search keeps without naming them. The step is
// the find of least score, the first of equal ones, and a score is led by
// the truth count, then by the method's place in the working order. A find
// whose score cannot come below an earlier find's is never the step while
// that earlier one stands: it is proved and kept as any other, but not
// classified. What the classifier reads that later tests overwrite is kept
// beside it, so that when it is wanted after all (a re-check drops a step,
// or the search stops) it is named and scored as it would have been at
// its save.
#include "platform/types.h"

// At the start of a step search (no find unnamed yet): on keeps finds
// unnamed, as a native solve's search may.
void unnamed_finds_begin(bool on);
// After the search: no later find is kept unnamed.
void unnamed_finds_end();
// At the save of a find whose proof and re-check held: true when it is
// kept unnamed (its name left empty, no score).
bool keep_unnamed(u32 path);
// Names and scores each find kept unnamed that is still in the buffer,
// from what was kept at its save, and leaves what it read as it found it.
void name_unnamed_finds();
// Finds kept unnamed since the search began (not counting those named
// again or gone from the buffer).
u32 unnamed_count();
