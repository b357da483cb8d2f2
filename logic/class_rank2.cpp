// Rank 2 logic: 3-way overlaps, reduced and branched chains, kraken-end
// chains, all-cell logic through ALS records and kraken sets; and the end
// analysis that rank 1 shares.
#include "logic/class_rank2.h"

#include "logic/class_als.h"
#include "logic/class_stats.h"
#include "logic/singles.h"
#include "model/compact.h"
#include "model/grid.h"
#include "model/nodes.h"

#include <cstdio>
#include <cstring>

namespace {

bool g_kraken_end;

bool reduced_below(u8 hits) {
  const class_stats& s = g_class_stats;
  return s.elim_min < hits && s.link_overlap;
}

// A candidate that shares a needed link with an eliminated one.
bool next_to_elimination(int cand) {
  const class_stats& s = g_class_stats;
  const cand_node& n = linked_node(cand);
  for (u32 i = 0; i < n.nlinks; i++)
    if ((s.set_marks[n.link_set[i]] & CSM_NEEDED) && (g_logic_results[n.link_cand[i]] & 3)) return true;
  return false;
}

bool kraken_end_names() {
  const class_stats& s = g_class_stats;
  if (!class_kraken_end()) return false;
  if (s.elim_max == 3) {
    class_name(196, "Kraken End Chain, 3-Way Overlap");
    return true;
  }
  if (s.elim_max == 2 && reduced_below(3)) {
    class_name(173, "Kraken End Chain, reduced");
    return true;
  }
  return false;
}

i32 chain_end() {
  const class_stats& s = g_class_stats;
  if (s.elim_max == 3) {
    class_name(196, "Chain, 3-Way Overlap");
    return 1;
  }
  reduced_below(3) ? class_name(198, "Chain, Reduced") : class_name(251, "Other Chains");
  g_class_flags |= CF_CHAIN_END;
  return 1;
}

i32 all_cells() {
  class_trace("class_rank2_als");
  const class_stats& s = g_class_stats;
  // The cover fits when its records, not single cells, carry the chain.
  if (find_als_covers(0) && best_als_cover() >= 0 && g_als_covers.records >= 2 && s.link_overlap &&
      class_rank1_als_nn_pro())
    return 1;
  class_name(251, "All Cell Rank 2 Logic");
  return 1;
}

}  // namespace

bool class_kraken_end() {
  const class_stats& s = g_class_stats;
  if (g_class_work & CW_END_ANALYSIS) return g_kraken_end;
  g_class_work |= CW_END_ANALYSIS;
  g_kraken_end = false;
  if (s.ntruths_used <= 2 || s.rank <= 0 || s.nelims > 3) return false;
  for (i32 t = 0; t < s.ntruths_used && !g_kraken_end; t++) {
    if (s.truth_size[t] < 3) continue;
    const set_rec& r = g_set_recs[s.truths[t]];
    bool every = true;
    for (u32 m = 0; m < r.count && every; m++) {
      const int c = r.present[m];
      const u16 k = g_cand_to_compact[c];
      every = (k < MAX_EDIT_CANDS && mask_test(s.overlap_mask, k)) || next_to_elimination(c);
    }
    g_kraken_end = every;
  }
  return g_kraken_end;
}

void class_dual_end() {
  const class_stats& s = g_class_stats;
  if (s.nlinks != s.ntruths_used + s.rank + 2 || s.nelims < 2 || s.cover_check != 0) return;
  class_name_suffix(", Dual End");
}

void class_name_suffix(const char* suffix) {
  const size_t have = std::strlen(g_logic_name);
  if (have < LOGIC_NAME_MAX_TEXT) std::snprintf(g_logic_name + have, LOGIC_NAME_MAX_TEXT + 1 - have, "%s", suffix);
}

i32 class_rank2() {
  const class_stats& s = g_class_stats;
  if (s.rank != 2) return 0;
  class_trace("class_rank2");
  class_trace("class_r2chain");
  const i32 nt = s.ntruths_used;
  const u8* u = s.hist_u;
  if (u[2] == nt) {
    class_trace("class_r2_kraken");
    if (kraken_end_names()) return 1;
    if (s.elim_max == 3)
      class_name(196, "Chain, 3-Way Overlap");
    else if (reduced_below(3))
      class_name(198, "Chain, Reduced");
    else
      class_name(251, "Other Chains");
    return 1;
  }
  if (s.truth_kind[KIND_CELL] == nt) return all_cells();
  if (class_kraken_set()) return 1;
  class_trace("class_r2vector");
  if (reduced_below(3) && s.mv == 0x14902e0) {
    class_name(200, "Branched Chain, reduced");
    class_dual_end();
    return 1;
  }
  if (s.mv == 0x16d0090) {
    class_name(196, "Chain, 3-Way Overlap");
    return 1;
  }
  class_trace("class_r2chain_1b");
  if (u[2] == nt - 1 && u[3] == 1) return chain_end();
  class_trace("class_r2chain_2b");
  if ((u[1] == 0 && u[2] == nt - 2 && u[3] == 2) || (u[2] == nt - 1 && u[3] == 0 && u[4] == 1)) return chain_end();
  class_trace("class_r2chain_nb");
  if (u[3] <= 2 && u[3] + 2 * u[4] <= 2) {
    class_trace("class_r2_kraken");
    if (kraken_end_names()) return 1;
  }
  reduced_below(3) ? class_name(248, "Rank 2 Logic, reduced") : class_name(251, "Rank 2 Logic,");
  return 1;
}
