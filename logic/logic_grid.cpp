#include "logic/logic_grid.h"

#include "logic/path_grid.h"
#include "logic/paths.h"
#include "model/grid.h"
#include "model/path_words.h"

i32 grid_from_logic_cands(i32 which) {
  if (which != 'O' && which != 'P') return -1;
  path_mask_from_grid(g_cur_path);
  bool keep[NCANDS] = {};
  for (int c = 0; c < NCANDS; ++c) {
    keep[c] = (g_grid[c] & GB_PATH) != 0;
    if (which == 'O' && (g_grid[c] & GB_PRESENT) && (g_logic_results[c] & 0x03)) keep[c] = true;
  }
  if (g_sets)
    for (int s = 0; s < NSETS; ++s) {
      if (!bm_test(g_sets, static_cast<u32>(s))) continue;
      u16 members[NCANDS];
      const u32 n = set_present_cands(s, members, NCANDS);
      for (u32 k = 0; k < n; ++k) keep[members[k]] = true;
    }
  for (int c = 0; c < NCANDS; ++c)
    if (!keep[c]) g_grid[c] = 0;
  return 0;
}
