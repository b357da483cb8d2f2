#pragma once
// Morphing the grid with its logic: rows and columns swapped within the
// bands and stacks. The frame loop runs the morph when a drag ends.
#include "platform/types.h"

// Swaps the cursor row with from_row and the cursor column with from_col
// (whole bands or stacks when they lie in different ones); 1 when anything
// moved. With log, says what moved.
i32 morph_rows_cols(i32 from_row, i32 from_col, i32 log);
// The end of a morph drag that began at (from_row, from_col): the morph,
// the step list, and the undo ring when it can no longer follow.
i32 morph_logic(i32 from_row, i32 from_col);
