#include "tests/support/grid_fixture.h"

#include <cstring>

void reset_empty_grid() {
  std::memset(g_cell_digits, 0, sizeof(g_cell_digits));
  digits_to_grid();
  clear_cand_marks();
  std::memset(g_set_marks, 0, sizeof(g_set_marks));
}

void eliminate_peers_of_givens() {
  for (int cell = 0; cell < NCELLS; ++cell) {
    int d = g_cell_digits[cell];
    if (!d) continue;
    int r = cell / 9, c = cell % 9;
    for (int i = 0; i < 9; ++i) {
      int rr = (r / 3) * 3 + i / 3, cc = (c / 3) * 3 + i % 3;
      for (int cand : {cand_index(r, i, d - 1), cand_index(i, c, d - 1), cand_index(rr, cc, d - 1)})
        if (g_grid[cand] != GB_PLACED) g_grid[cand] = 0;
    }
  }
}

void analyse_grid() {
  build_candidate_nodes();
  build_set_records();
  build_links();
  edit_setup();
}

void keep_first_present(int n) {
  int present = 0;
  for (int cand = 0; cand < NCANDS; ++cand) {
    if (!(g_grid[cand] & GB_PRESENT)) continue;
    if (present < n) ++present;
    else g_grid[cand] = 0;
  }
}
