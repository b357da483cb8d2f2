#include "logic/grid_transform.h"

#include "logic/path_grid.h"
#include "logic/paths.h"
#include "model/path_words.h"

#include <cstring>

u16 g_set_map[NREALSETS];
u32 g_grid_only;

namespace {

constexpr u32 pow10(int n) { return n == 0 ? 1u : 10u * pow10(n - 1); }

// A row goes to a row or, transposed, to a column: two of its cells tell.
u16 line_image(int first, int second, int digit) {
  const int a = first, b = second;
  if (a / 9 == b / 9) return static_cast<u16>(row_set(a / 9, digit));
  return static_cast<u16>(col_set(a % 9, digit));
}

void build_set_map(const u8* dest) {
  for (int i = 0; i < 9; ++i)
    for (int d = 0; d < 9; ++d) {
      g_set_map[row_set(i, d)] = line_image(dest[i * 9], dest[i * 9 + 1], d);
      g_set_map[col_set(i, d)] = line_image(dest[i], dest[9 + i], d);
      const int first = (i / 3) * 27 + (i % 3) * 3;  // top-left cell of box i
      g_set_map[box_set(i, d)] = static_cast<u16>(box_set(box_of(dest[first] / 9, dest[first] % 9), d));
    }
  for (int c = 0; c < NCELLS; ++c) g_set_map[SET_BASE_CELL + c] = static_cast<u16>(SET_BASE_CELL + dest[c]);
}

template <typename T>
void move_cells(T* cells, const u8* dest) {
  T old[NCELLS];
  std::memcpy(old, cells, sizeof old);
  for (int c = 0; c < NCELLS; ++c) cells[dest[c]] = old[c];
}

void move_cell_arrays(const u8* dest) {
  move_cells(g_solution, dest);
  move_cells(g_cell_colours, dest);
  u8 errors[NCELLS];
  for (int c = 0; c < NCELLS; ++c) errors[c] = cell_error(c / 9, c % 9);
  move_cells(errors, dest);
  for (int c = 0; c < NCELLS; ++c) set_cell_error(c / 9, c % 9, errors[c]);
  u8 givens[NCELLS];
  for (int c = 0; c < NCELLS; ++c) givens[c] = static_cast<u8>(g_orig_rows[c / 9] / pow10(c % 9) % 10);
  move_cells(givens, dest);
  for (int r = 0; r < 9; ++r) {
    g_orig_rows[r] = 0;
    for (int c = 0; c < 9; ++c) g_orig_rows[r] += givens[r * 9 + c] * pow10(c);
  }
}

void map_bitmap(u8* bm) {
  u8 out[SET_BITMAP_BYTES] = {};
  for (int s = 0; s < NREALSETS; ++s)
    if (bm_test(bm, static_cast<u32>(s))) bm_set(out, g_set_map[s]);
  std::memcpy(bm, out, SET_BITMAP_BYTES);
}

bool in_pool(const u8* bm) { return bm >= g_path_bitmaps && bm < g_path_bitmaps + sizeof g_path_bitmaps; }

}  // namespace

void apply_cell_map(const u8* dest) {
  u8 old[NCANDS];
  std::memcpy(old, g_grid, NCANDS);
  for (int c = 0; c < NCELLS; ++c) std::memcpy(g_grid + dest[c] * 9, old + c * 9, 9);
  if (!g_grid_only) move_cell_arrays(dest);
  build_set_map(dest);
  transpose_path_sets();
}

void transpose_path_sets() {
  for (i32 p = 0; p < g_npaths; ++p) {
    logic_path& lp = g_paths[p];
    map_bitmap(path_truth_bitmap(static_cast<u32>(p)));
    map_bitmap(path_link_bitmap(static_cast<u32>(p)));
    lp.flags &= ~static_cast<u32>(PF_NODE_PATH);
    sets_to_lists(&lp, 0);
  }
  // Logic drawn with no path stored lives in the scratch or base pair.
  if (g_sets && !in_pool(g_sets)) map_bitmap(g_sets);
  if (g_lets && !in_pool(g_lets)) map_bitmap(g_lets);
  // The shared list area holds the lists of the path last rebuilt; the
  // current one is the path they must describe.
  if (g_npaths > 0 && g_cur_path < static_cast<u32>(g_npaths)) sets_to_lists(&g_paths[g_cur_path], 0);
  path_mask_from_grid(g_cur_path);
}
