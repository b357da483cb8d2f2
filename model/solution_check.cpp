#include "model/solution_check.h"

#include "model/grid.h"
#include "model/settings.h"
#include "platform/words.h"

#include <cstring>

void check_against_solution() {
  if (g_solution_known != 1) return;
  std::memset(g_cell_errors, 0, sizeof g_cell_errors);
  u8 any = 0;
  if (g_options & OPT_CHECK_ERRORS) {
    for (int r = 0; r < 9; ++r)
      for (int c = 0; c < 9; ++c) {
        const int s = g_solution[r * 9 + c];
        if (s < 1 || s > 9) continue;
        // A wrong digit placed in the cell is the stronger news: it wins.
        u8 mark = g_grid[cand_index(r, c, s - 1)] & (GB_PLACED | GB_PRESENT) ? CELL_ERR_NONE : CELL_ERR_LOST;
        for (int d = 0; d < 9; ++d)
          if (d != s - 1 && (g_grid[cand_index(r, c, d)] & GB_PLACED)) mark = CELL_ERR_WRONG;
        if (mark) set_cell_error(r, c, mark);
        any |= mark;
      }
  }
  g_cell_error_or = any;
  if (any) g_redraw.store(1);
}
