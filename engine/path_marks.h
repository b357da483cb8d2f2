#pragma once
// The spans of a path's row and column sets in the diagram layout grid,
// so that the diagram's lines go around the bars of the logic.
#include "logic/paths.h"
#include "platform/types.h"

// Marks the spans of the truths, then of the links (limited to the
// selection when restrict_links is nonzero); returns the sets marked.
u32 path_mark(logic_path* lp, i32 restrict_links);
// Marks each row-digit set as a horizontal run and each column-digit set
// as a vertical run from its first to its last member; with restrict only
// the sets marked as links (all while AU rectangles apply) and only their
// selected members. Returns the sets marked.
u32 mark_set_spans(const i16* sets, u32 n, u32 restrict_sel);
