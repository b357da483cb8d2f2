#pragma once
// Carrying the stored steps of the step list through a transform of the
// grid (step_transform.cpp). Declared apart from that file because the step
// list calls the morph and the transpose, and they call it.
#include "platform/types.h"

// Transforms every stored step of the step list (mode 1 transpose, 0 the
// morph of morph_rows_cols) and leaves the live state as it was.
void step_list_transform(i32 mode, i32 from_row, i32 from_col);
