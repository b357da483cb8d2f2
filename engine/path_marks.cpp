#include "engine/path_marks.h"

#include "engine/grid_layers.h"
#include "logic/aur.h"
#include "model/compact.h"
#include "model/grid.h"
#include "model/nodes.h"
#include "model/path_words.h"

namespace {

constexpr u8 MARK_LINK = 0x08;  // g_set_marks: a link taking part

bool selected(int cand) {
  const u16 k = g_cand_to_compact[cand];
  if (k >= MAX_EDIT_CANDS) return false;
  if (mask_test(g_sel_mask[SEL_FIRST], k)) return true;
  return (g_logic_opts & LOPT_BOTH_SELECTIONS) && mask_test(g_sel_mask[SEL_SECOND], k);
}

}  // namespace

u32 mark_set_spans(const i16* sets, u32 n, u32 restrict_sel) {
  // While AU rectangles apply, every set may carry their logic.
  const bool every_set = g_au_count > 0 && (g_logic_opts & LOPT_APPLY_AURS);
  u32 marked = 0;
  for (u32 i = 0; i < n; ++i) {
    const int s = sets[i];
    if (s < 0 || s >= NREALSETS) continue;
    const int kind = set_kind(s);
    if (kind != KIND_ROW && kind != KIND_COL) continue;
    if (restrict_sel && !every_set && !(g_set_marks[s] & MARK_LINK)) continue;
    const set_rec& rec = g_set_recs[s];
    int lo = 9, hi = -1;
    for (u32 m = 0; m < rec.count; ++m) {
      const int c = rec.present[m];
      if (restrict_sel && !selected(c)) continue;
      const int at = kind == KIND_ROW ? cand_col(c) : cand_row(c);
      if (at < lo) lo = at;
      if (at > hi) hi = at;
    }
    if (hi < 0) continue;
    if (kind == KIND_ROW) mark_diagram_run(rec.row, 0, 9, lo, hi, rec.digit, RUN_HORIZONTAL);
    else mark_diagram_run(0, rec.col, 9, lo, hi, rec.digit, RUN_VERTICAL);
    ++marked;
  }
  return marked;
}

u32 path_mark(logic_path* lp, i32 restrict_links) {
  if (lp->ntruths <= 0) return 0;
  u32 marked = mark_set_spans(path_truth_list(lp), static_cast<u32>(lp->ntruths), 0);
  if (lp->nlinks > 0)
    marked += mark_set_spans(path_link_list(lp), static_cast<u32>(lp->nlinks), restrict_links ? 1u : 0u);
  return marked;
}
