#include "tests/solvers/search_fixture.h"

#include "model/grid.h"
#include "solvers/search_singles.h"

void SearchTest::SetUp() {
  GridTest::SetUp();
  analyse_grid();
  reset_paths();
  init_search_tables();
  g_stop_search.store(0);
  g_search_mode_bits = 0;
  g_search_method = SEARCH_WHIP;
  g_truth_size_mask = 126;
  g_truth_kind_mask = 0;
  g_same_digit = 0;
  g_tough_b2 = g_tough_b3 = g_tough_b4 = 0;
  g_perms_min = 1;
  g_perms_max = 4;
  g_link_width = 3;
  g_forward_width = 2;
  g_adaptive_perms = 1;
  g_opt_b25 = g_opt_b28 = 0;
  g_find_mode = 0;
  g_search_verbose = 0;
  g_rank_filter = 0;
  g_skip_unchecked = 0;
}

void SearchTest::TearDown() {
  g_stop_search.store(1);
  g_search_method = SEARCH_PLAIN;
  GridTest::TearDown();
}

i32 SearchTest::build_from_grid() {
  load_search_cells();
  return init_search_state(2);
}

i32 SearchTest::singles_then_build() {
  load_search_cells();
  const i32 r = apply_singles();
  if (r < 0) return r;
  search_cells_to_grid();
  analyse_grid();
  init_search_state(2);
  return r;
}

void SearchTest::load_as_given(const corpus_puzzle& p) {
  load_corpus_grid(p);
  eliminate_peers_of_givens();
  analyse_grid();
}

void load_solved_with_open(const std::string& solution, const open_cell* cells, int n) {
  for (u8& b : g_grid) b = 0;
  for (int cell = 0; cell < 81; ++cell) g_grid[cell * 9 + solution[static_cast<size_t>(cell)] - '1'] = GB_PLACED;
  for (int i = 0; i < n; ++i) {
    for (int d = 0; d < 9; ++d) g_grid[cells[i].cell * 9 + d] = (cells[i].mask >> d & 1) ? GB_PRESENT : 0;
  }
  for (int cell = 0; cell < 81; ++cell) {
    g_cell_digits[cell] = 0;
    for (int d = 0; d < 9; ++d)
      if (g_grid[cell * 9 + d] == GB_PLACED) g_cell_digits[cell] = static_cast<u8>(d + 1);
  }
  analyse_grid();
}
