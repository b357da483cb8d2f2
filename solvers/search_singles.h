#pragma once
// Singles on the search cells, and moving the cells to and from the
// candidate grid (the cells are in solvers/search_state.h).
#include "platform/types.h"

// Loads the 81 cells from the candidate grid ("Solve:bad data\n" for a
// byte both placed and present). Returns the number of such bytes.
i32 load_search_cells();

// Writes the cells back into the candidate grid: placed digits and present
// candidates; an open cell without candidates logs "xa_to_g99=0\n" and
// ends the rebuild there (1), else 0.
i32 search_cells_to_grid();

// Solved count, or -1 on a conflict (a cell or house left without a
// digit) or the stop flag.
i32 apply_singles();
i32 place_search_digit(i32 column, i32 row, u16 mask);
