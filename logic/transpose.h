#pragma once
// Transposing the grid with its logic. The main window calls these on the
// GUI thread with the engine in hand.
#include "platform/types.h"

// Pushes an undo state (unless the step list is active), transposes the
// grid, its logic and every stored step, and requests re-analysis.
void cmd_transpose_grid();
// Rows become columns: grid, cell arrays and logic (see apply_cell_map).
void transpose_candidates();
