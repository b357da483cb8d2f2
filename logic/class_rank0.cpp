// Rank 0 logic: subsets, ALC and M-rings, W- and XY-rings, continuous
// loops, Sue de Coq and loops through ALS or AHS records.
#include "logic/class_rank0.h"

#include "logic/class_als.h"
#include "logic/class_rank2.h"
#include "logic/class_stats.h"
#include "model/grid.h"


namespace {

const char* const g_subset_name[5] = {"Pair", "Triple", "Quad", "Penta Set", "Hexa Set"};
const u32 g_hidden_id[5] = {101, 103, 105, 107, 107};
const char* const g_naked_name[5] = {"Naked Pair", "Naked Triple ", "Naked Quad ", "Naked Penta ", "Naked Hexa "};
const u32 g_naked_id[5] = {100, 102, 104, 106, 106};
constexpr i32 MAX_SUBSET = 6;

u32 subset_index() {
  const i32 f = g_class_stats.ntruths_used - 2;
  return static_cast<u32>(f < 0 ? 0 : f > 4 ? 4 : f);
}

struct name_pair {
  u32 ring_id;
  const char* ring;
  u32 alc_id;
  const char* alc;
};
const name_pair BOX_ROW = {54, "M-Ring D (ALC2 Box-Row)", 16, "ALC2 Box-Row (M-Ring D)"};
const name_pair BOX_COL = {54, "M-Ring D (ALC2 Box-Column)", 17, "ALC2 Box-Column (M-Ring D)"};
const name_pair ROW_BOX = {53, "M-Ring C (ALC2 Row-Box)", 18, "ALC2 Row-Box (M-Ring C)"};
const name_pair COL_BOX = {53, "M-Ring C (ALC2 Column-Box)", 19, "ALC2 Column-Box (M-Ring C)"};

// The M-ring name only when the user prefers the M-ring method.
void name_of_pair(const name_pair& p) {
  if (method_state(p.ring_id) > method_state(p.alc_id))
    class_name(p.ring_id, p.ring);
  else
    class_name(p.alc_id, p.alc);
}

i32 alc_test() {
  class_trace("alc_test");
  const class_stats& s = g_class_stats;
  const u8* t = s.truth_kind;
  const u8* l = s.link_kind;
  if (s.ntruths_used == 3 && s.hist_l[2] == 3 && t[KIND_CELL] == 1 && l[KIND_CELL] == 1) {
    const name_pair* p = t[KIND_BOX] == 2 && l[KIND_ROW] == 2   ? &BOX_ROW
                         : t[KIND_BOX] == 2 && l[KIND_COL] == 2 ? &BOX_COL
                         : l[KIND_BOX] == 2 && t[KIND_ROW] == 2 ? &ROW_BOX
                         : l[KIND_BOX] == 2 && t[KIND_COL] == 2 ? &COL_BOX
                                                                : nullptr;
    if (p) {
      name_of_pair(*p);
      g_class_flags |= CF_M_RING;
      return 1;
    }
  }
  if (s.ntruths_used == 5 && s.hist_l[2] != 5 && t[KIND_CELL] == 2 && l[KIND_CELL] == 2) {
    if (t[KIND_BOX] == 3 && l[KIND_ROW] == 3)
      class_name(21, "ALC3 Box-Row");
    else if (t[KIND_BOX] == 3 && l[KIND_COL] == 3)
      class_name(22, "ALC3 Box-Column");
    else if (l[KIND_BOX] == 3 && t[KIND_ROW] == 3)
      class_name(23, "ALC3 Row-Box");
    else if (l[KIND_BOX] == 3 && t[KIND_COL] == 3)
      class_name(24, "ALC3 Column-Box");
    else
      return 0;
    g_class_flags |= CF_ALC3;
    return 1;
  }
  return 0;
}

// 1 named, 0 not an M-ring, -1 the truths lie in one band and one stack.
i32 m_ring_names() {
  const class_stats& s = g_class_stats;
  const u8* t = s.truth_kind;
  oneshoot();
  const bool band = s.rows_in_band, stack = s.cols_in_stack;
  if (band && stack) return -1;
  if (!band && !stack) {
    if (t[KIND_BOX])
      class_name(METHOD_UNKNOWN, "M-Ring type ?");
    else
      class_name(51, "Loop, M-Ring type A");
  } else if (t[KIND_ROW] == 2 && band) {
    name_of_pair(ROW_BOX);
  } else if (t[KIND_COL] == 2 && stack) {
    name_of_pair(COL_BOX);
  } else if ((t[KIND_ROW] && band) || (t[KIND_COL] && stack)) {
    class_name(52, "Loop, M-Ring type B");
  } else if (s.link_kind[KIND_ROW] == 2) {
    name_of_pair(BOX_ROW);
  } else if (s.link_kind[KIND_COL] == 2) {
    name_of_pair(BOX_COL);
  } else {
    class_name(54, "Loop, M-Ring type D");
  }
  return 1;
}

i32 m_ring_test() {
  class_trace("class_m_ring");
  const class_stats& s = g_class_stats;
  if (s.ntruths_used != 3 || s.truth_overlap || s.truth_kind[KIND_CELL] != 1 || s.ndigits != 2 ||
      !s.link_kind[KIND_CELL])
    return 0;
  if (m_ring_names() <= 0) return 0;
  g_class_flags |= CF_M_RING;
  if (s.hist_b[0] != s.ntruths_used) {
    class_name_suffix(", grouped");
    g_class_flags |= CF_GROUPED;
  }
  return 1;
}

bool every_truth_bivalue() {
  const class_stats& s = g_class_stats;
  return s.bivalue_cells == s.ntruths_used;
}

// The covers' names when the truths are all cells.
void name_cell_cover() {
  const als_cover_list& c = g_als_covers;
  const u8 sets = c.form & (ACF_SET | ACF_SETS);
  if (c.records == 1 && !sets)
    class_name(METHOD_UNKNOWN, "Single ALS (!)");
  else if (c.records == 1 && sets == ACF_SET)
    oneshoot() == 2 ? class_name(202, "Sue De Coq") : class_name(206, "ALS-XZ Rule, 2-Link Cell");
  else if (c.records == 1)
    class_name(204, "Single ALS Loop");
  else if (c.records == 2 && !sets)
    oneshoot() == 2 ? class_name(202, "Sue De Coq") : class_name(205, "ALS-XZ Rule, Double Link");
  else if (c.records == 3 && !sets)
    class_name(207, "ALS-XZ Rule, Triple Link");
  else if (c.records > 3 && !sets)
    class_name(208, "Multi ALS Loop");
  else if (c.records > 1)
    class_name(209, "Multi ALS+Cell Loop");
  else
    class_name(METHOD_UNKNOWN, "UNK Rank 0 ALS Structure");
}

void name_als_loop() {
  const als_cover_list& c = g_als_covers;
  const bool als = c.kind_mask & ALS_KINDS, ahs = c.kind_mask & AHS_KINDS;
  if (c.records == 1 && c.size_mask <= 7)
    ahs ? class_name(210, "Mixed Logic 1-AHS Loop") : class_name(211, "Mixed Logic 1-ALS Loop");
  else if (c.records == 2 && als && ahs)
    class_name(216, "Mixed ALS+AHS Loop");
  else if (c.records == 2 && als)
    class_name(213, " Mixed Logic 2-ALS Loop");
  else if (c.records == 2 && ahs)
    class_name(212, "Mixed Logic 2-AHS Loop");
  else if (als && ahs)
    class_name(216, "Mixed Logic ALS+AHS Loop");
  else if (ahs)
    class_name(214, "Mixed Logic AHS Loop");
  else if (als)
    class_name(215, "Mixed Logic ALS Loop");
  else
    class_name(METHOD_UNKNOWN, "Unknown ALS/AHS Loop");
}

// Step 8: 1 named when a cover with records exists.
i32 als_loops(bool cells) {
  if (!(g_class_work & CW_ALS_COVERS)) return 0;
  class_trace("class_rank0_als_rcnb");
  g_class_marker = best_als_cover();
  if (g_class_marker < 0) return 0;
  const als_cover_list& c = g_als_covers;
  if (c.kind_mask & ALS_KINDS) g_class_flags |= CF_ALS;
  if (c.kind_mask & AHS_KINDS) g_class_flags |= CF_AHS;
  cells ? name_cell_cover() : name_als_loop();
  return 1;
}

// One line (row first, then column, then box) that holds every truth
// candidate: 0 row, 1 column, 2 box, -1 none.
i32 one_line_kind() {
  const class_stats& s = g_class_stats;
  return s.nrows == 1 ? 0 : s.ncols == 1 ? 1 : s.nboxes == 1 ? 2 : -1;
}

i32 cell_truths(u8 excess) {
  class_trace("class_rank0_cells");
  const class_stats& s = g_class_stats;
  static const char* const line_text[3] = {", Row", ", Column", ", Box"};
  const i32 line = one_line_kind();
  if (s.one_line && line >= 0 && s.ntruths_used <= MAX_SUBSET) {
    const u32 f = subset_index();
    class_name_printf(g_naked_id[f], "%s%s%s", g_naked_name[f], line_text[line], excess ? ", Locked" : "");
    return 1;
  }
  if (every_truth_bivalue() && s.hist_u[2] == s.ntruths_used) {
    if (s.ntruths_used == 4) {
      class_name(49, "XY-Ring, continuous");
      g_class_flags |= CF_XY_RING;
    } else {
      class_name(175, "XY-Loop, continuous");
    }
    return 1;
  }
  if (oneshoot() == 2) {
    s.link_overlap ? class_name(203, "Sue De Coq, Locked") : class_name(202, "Sue De Coq");
    return 1;
  }
  class_trace("class_rank0_als");
  if (find_als_covers(ALS_KINDS) && als_loops(true)) return 1;
  class_name(184, "Complex Rank 0 Loop");
  return 1;
}

i32 one_kind_truths(u8 excess) {
  const class_stats& s = g_class_stats;
  const u8* t = s.truth_kind;
  const i32 nt = s.ntruths_used;
  const bool small = nt <= MAX_SUBSET;
  const u32 f = subset_index();
  if (t[KIND_ROW] == nt) {
    small && s.nrows == 1 ? class_name_printf(g_hidden_id[f], "Hidden %s, Row", g_subset_name[f])
                          : class_name(181, "Continuous All Row Loop");
  } else if (t[KIND_COL] == nt) {
    small && s.ncols == 1 ? class_name_printf(g_hidden_id[f], "Hidden %s, Column", g_subset_name[f])
                          : class_name(182, "Continuous All Column Loop");
  } else if (t[KIND_BOX] == nt) {
    small && s.nboxes == 1 ? class_name_printf(g_hidden_id[f], "Hidden %s, Box", g_subset_name[f])
                           : class_name(180, "Continuous All Box Loop");
  } else {
    return cell_truths(excess);
  }
  return 1;
}

i32 loops() {
  const class_stats& s = g_class_stats;
  const i32 nt = s.ntruths_used;
  if (s.hist_u[2] == nt) {
    every_truth_bivalue() ? class_name(176, "Continuous Loop") : class_name(177, "Continuous Loop, Grouped");
    g_class_flags |= CF_GROUPED;
    return 1;
  }
  if (s.bivalue_cells == nt - 1 && s.size_hist[3] == 1 && s.hist_u[1] == 0 && s.hist_u[2] == nt - 3 &&
      s.hist_u[3] == 2 && s.hist_u[4] == 1) {
    s.hist_b[0] == nt ? class_name(178, "Continuous Double Loop")
                      : class_name(179, "Continuous Double Loop, Grouped");
    return 1;
  }
  return 0;
}

}  // namespace

i32 class_rank0() {
  const class_stats& s = g_class_stats;
  if (s.rank != 0) return 0;
  class_trace("class_rank0");
  const i32 nt = s.ntruths_used;
  const u8 excess = s.cover_check > s.nneeded ? static_cast<u8>(s.cover_check - s.nneeded) : 0;
  if (alc_test() || m_ring_test()) return 1;
  find_als_covers(0);
  if (s.truths_one_kind) return one_kind_truths(excess);
  if (nt == 4 && s.truth_kind[KIND_CELL] == 2 && !s.link_kind[KIND_CELL] && s.bivalue_cells == 2) {
    s.nlinks == 4 && s.hist_b[0] == 4 ? class_name(47, "W-Ring, continuous")
                                      : class_name(48, "W-Ring, continuous, locked");
    return 1;
  }
  const i32 line = one_line_kind();
  if (nt <= MAX_SUBSET && line >= 0) {
    static const char* const formats[3] = {"Box/Line %s, Row", "Box/Line  %s, Column", "Box/Line  %s, Box"};
    class_name_printf(108, formats[line], g_subset_name[subset_index()]);
    g_class_flags |= CF_COMPLEX;
    return 1;
  }
  if (loops() || als_loops(false)) return 1;
  class_name(247, "Other Rank 0 Logic");
  return 1;
}
