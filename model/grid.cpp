#include "model/grid.h"

u8 g_grid[NCANDS];
u8 g_cell_digits[NCELLS];
u8 g_solution[NCELLS];
u32 g_solution_known;
u32 g_orig_rows[9];
u8 g_cell_colours[NCELLS];
u8 g_cell_marks[NCELLS];
u8 g_cand_marks[NCANDS];
u32 g_cell_error_or;
u8 g_cell_errors[NCELLS];

u8 cell_error(int row, int col) { return g_cell_errors[col * 9 + row]; }

void set_cell_error(int row, int col, u8 mark) { g_cell_errors[col * 9 + row] = mark; }

int placed_cells() {
  int n = 0;
  for (u8 b : g_grid) n += b == GB_PLACED;
  return n;
}

void grid_to_cell_digits() {
  for (int cell = 0; cell < NCELLS; ++cell) {
    g_cell_digits[cell] = 0;
    for (int d = 0; d < 9; ++d) {
      if (g_grid[cell * 9 + d] == GB_PLACED) {
        g_cell_digits[cell] = static_cast<u8>(d + 1);
        break;
      }
    }
  }
}

void digits_to_grid() {
  for (int cell = 0; cell < NCELLS; ++cell) {
    int placed = g_cell_digits[cell];
    for (int d = 0; d < 9; ++d)
      g_grid[cell * 9 + d] = placed ? (placed == d + 1 ? GB_PLACED : 0) : GB_PRESENT;
  }
}
