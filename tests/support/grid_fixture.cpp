#include "tests/support/grid_fixture.h"

#include <cstring>

void reset_empty_grid() {
  std::memset(g_cell_digits, 0, sizeof(g_cell_digits));
  digits_to_grid();
  clear_cand_marks();
  std::memset(g_set_marks, 0, sizeof(g_set_marks));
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
