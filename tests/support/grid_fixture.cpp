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

fresh_grid_words::fresh_grid_words() : solution_known_(g_solution_known) {
  std::memcpy(orig_rows_, g_orig_rows, sizeof orig_rows_);
  std::memcpy(results_, g_logic_results, sizeof results_);
  std::memcpy(colours_, g_cell_colours, sizeof colours_);
  std::memcpy(cell_marks_, g_cell_marks, sizeof cell_marks_);
  std::memset(g_orig_rows, 0, sizeof g_orig_rows);
  std::memset(g_logic_results, 0, sizeof g_logic_results);
  std::memset(g_cell_colours, 0, sizeof g_cell_colours);
  std::memset(g_cell_marks, 0, sizeof g_cell_marks);
  g_solution_known = 0;
}

fresh_grid_words::~fresh_grid_words() {
  std::memcpy(g_orig_rows, orig_rows_, sizeof orig_rows_);
  std::memcpy(g_logic_results, results_, sizeof results_);
  std::memcpy(g_cell_colours, colours_, sizeof colours_);
  std::memcpy(g_cell_marks, cell_marks_, sizeof cell_marks_);
  g_solution_known = solution_known_;
}
