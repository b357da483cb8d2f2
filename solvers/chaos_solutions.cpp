/*
 * Tallies how the live permutations fall on one set: its present members become compact numbers
 * first, then each visited slot's mask is tested against them.
 */
#include "solvers/chaos_solutions.h"

#include "model/compact.h"
#include "model/grid.h"
#include "model/nodes.h"
#include "model/perms.h"

chaos_set_solutions count_set_solutions(i32 set) {
  chaos_set_solutions out{};
  out.sols = g_perm_live;
  if (set < 0 || set >= NREALSETS) return out;
  for (u16 m : g_set_recs[set].members) {
    if (!(g_grid[m] & GB_PRESENT)) continue;
    const u16 k = g_cand_to_compact[m];
    if (k == COMPACT_NONE || k >= MAX_EDIT_CANDS) continue;
    out.cands[out.n++] = k;
  }
  if (!out.n || !perm_ring_allocated()) return out;
  // The live count bounds the walk, so perm_next need not signal an end.
  for (u32 i = g_perm_first, left = g_perm_live; left; --left, i = perm_next(i)) {
    const u32* f = perm_slot(i);
    if (!f) break;
    for (u32 j = 0; j < out.n; ++j) out.counts[j] += mask_test(f, out.cands[j]) ? 1 : 0;
  }
  for (u32 j = 0; j < out.n; ++j)
    if (out.counts[j] > out.max) out.max = out.counts[j];
  return out;
}
