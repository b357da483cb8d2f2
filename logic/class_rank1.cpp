// Rank 1 logic: wings, chains and nice loops, branched and kraken loops,
// finned loops and ALS logic.
#include "logic/class_rank1.h"

#include "logic/class_als.h"
#include "logic/class_rank2.h"
#include "logic/class_stats.h"
#include "logic/class_wings.h"
#include "logic/singles.h"
#include "model/grid.h"

namespace {

constexpr u32 MV_LOW = 0xFFFFFF;  // the MV word without the link overlap

bool reduced_below(u8 hits) {
  const class_stats& s = g_class_stats;
  return s.elim_min < hits && s.link_overlap;
}

// Chains whose every truth joins two others (an end joins its
// elimination): XY-wings and XY-chains of bivalue cells, nice loops of
// mixed truths. Other all-cell shapes are left to the wing and ALS tests.
i32 loop_tests() {
  class_trace("class_r1_kraken");
  const class_stats& s = g_class_stats;
  const i32 nt = s.ntruths_used;
  if (s.truth_kind[KIND_CELL] == nt) {
    if (s.bivalue_cells != nt) return 0;
    if (nt == 3 && s.ndigits == 3) {
      class_name(41, "XY-Wing");
    } else {
      class_name(188, "XY-Chain");
      if (s.nlinks == nt + s.rank + 2 && s.nelims >= 2 && s.cover_check == 0) class_name(189, "XY-Chain, Dual End");
    }
    return 1;
  }
  if (s.hist_b[0] != nt)
    class_name(192, "D.N.Loop, Grouped");
  else if (nt == 3)
    class_name(191, "D.N.Loop, L3");
  else
    class_name(190, "D.N.Loop");
  return 1;
}

// Chains in which one truth reaches three others.
i32 branch_tests() {
  reduced_below(2) ? class_name(200, "Branched Chain, reduced") : class_name(199, "Branched Chain");
  return 1;
}

i32 chain_tests() {
  const class_stats& s = g_class_stats;
  bool single_link = false;
  for (i32 l = 0; l < s.nneeded_found; l++) single_link = single_link || s.link_cands[s.needed[l]] == 1;
  if (!single_link) return 0;
  reduced_below(2) ? class_name(198, "Looped Chain, reduced") : class_name(194, "Finned Chain");
  return 1;
}

i32 mv_names() {
  class_trace("class_r1vector");
  const class_stats& s = g_class_stats;
  const bool kraken = class_kraken_end();
  const u32 mv = s.mv & MV_LOW;
  if (mv == 0x488120 || mv == 0x488298)
    class_name(199, "Branched Loop");
  else if (kraken && (mv == 0x488048 || mv == 0x488009))
    class_name(173, "Kraken Loop");
  else
    return 0;
  class_dual_end();
  return 1;
}

}  // namespace

i32 wing_test() {
  class_trace("wing_test");
  const class_stats& s = g_class_stats;
  const u8* l = s.link_kind;
  if (!l[KIND_BOX] || l[KIND_ROW] + l[KIND_COL] < 2) return 0;
  const i32 nt = s.ntruths_used;
  const u8* cells = s.kind_size_hist[KIND_CELL];
  if (nt == 3 && s.ndigits == 3 && s.bivalue_cells == 2 && cells[3] == 1 && l[KIND_BOX] == 2) {
    class_name(42, "XYZ-Wing");
    return 1;
  }
  if (nt == 4 && s.ndigits == 4 && s.bivalue_cells >= 1 && oneshoot() == 2) {
    if (s.r1_chain)
      class_name(45, "WXYZ-Wing, Reduced");
    else if (s.bivalue_cells == 3 && cells[4] == 1)
      class_name(43, "WXYZ-Wing");
    else if (cells[4] == 1)
      class_name(43, "WXYZ-Wing+");
    else
      class_name(44, "Extended WXYZ-Wing");
    return 1;
  }
  return 0;
}

i32 class_rank1() {
  class_stats& s = g_class_stats;
  if (s.rank != 1) return 0;
  class_trace("class_rank1");
  class_trace("class_r1chain");
  const i32 nt = s.ntruths_used;
  i32 named = 0;
  if (s.elim_min > 1) {
    if (nt == 3 && s.truth_kind[KIND_CELL] <= 2) named = class_wing_shapes();
    if (!named && s.hist_u[2] == nt - 1 && s.hist_u[3] == 1 && get_fins(6)) {
      class_name(183, "Finned Loop");
      named = 1;
    }
    if (!named && s.hist_u[2] == nt) named = loop_tests();
  }
  if (!named && s.truth_kind[KIND_CELL] == nt) {
    named = wing_test() || class_rank1_als_nn();
    if (!named) class_name(251, "All Cell Rank 1 Logic");
    named = 1;
  }
  if (!named) {
    if (find_als_covers(0)) g_class_marker = best_als_cover();
    named = class_kraken_set() || mv_names();
  }
  if (!named) {
    class_trace("class_r1_kraken");
    if ((s.hist_u[1] == 0 && s.hist_u[2] == nt - 2) || (s.hist_u[2] == nt - 1 && s.hist_u[3] == 0 && s.hist_u[4] == 1))
      named = branch_tests();
  }
  if (!named && (g_class_work & CW_ALS_COVERS) && g_class_marker >= 0) named = class_rank1_als_rcnb();
  if (!named) {
    class_trace("class_r1chain_branch");
    if (s.hist_u[1] == 0 && s.hist_u[2] == nt - 1 && s.hist_u[3] == 1) named = chain_tests();
  }
  if (!named) reduced_below(2) ? class_name(248, "Rank 1 Logic, reduced") : class_name(251, "Rank 1 Logic,");
  if (s.fins_found) g_class_flags |= CF_FINNED;
  return 1;
}
