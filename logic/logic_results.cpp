#include "logic/logic_results.h"

#include "logic/paths.h"

#include "model/path_words.h"

void apply_logic_results() {
  // Candidate order is the compact order without its limit of numbered
  // candidates, so a result on a candidate past that limit still applies.
  for (int cand = 0; cand < NCANDS; ++cand) {
    if (!cand_present(cand)) continue;
    const u8 mark = g_logic_results[cand];
    if (mark & 0x03) g_grid[cand] = 0;
    else if (mark & 0x04) g_grid[cand] = GB_PLACED;
  }
  // The counts described results still to apply; none are left.
  g_elim_count = 0;
  g_assign_count = 0;
}

u32 edit_buffer_has_logic() {
  if (g_npaths > 1) return 1;
  return g_npaths == 1 && !bm_empty(path_truth_bitmap(0)) ? 1 : 0;
}
