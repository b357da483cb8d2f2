// The covers of a candidate group by sets and almost locked sets: every
// way of splitting the group exactly among the sets and the records given,
// kept only when it uses a record. The ALS stages of the classifier name
// logic by the smallest of these covers.
#include "logic/exact_cover_limited.h"

#include "logic/als.h"
#include "logic/dlx.h"
#include "logic/exact_cover.h"

#include "model/nodes.h"
#include "platform/window_services.h"

#include <bit>
#include <cstring>

xc_limited_covers g_limited_covers;

namespace {

// Row id of each compact candidate of the group (0: not in the group).
u16 g_row_of[MAX_EDIT_CANDS];

bool declare_column(dlx_matrix* m, i32 col, const u32* members, const u32* mask) {
  if (dlx_declare_col(m, col, 1) != DLX_OK) return false;
  ++d_cans;
  for (u32 w = 0; w < MASK_WORDS; ++w) {
    u32 bits = members[w] & mask[w];
    while (bits) {
      const u32 k = w * 32 + static_cast<u32>(std::countr_zero(bits));
      bits &= bits - 1;
      if (k < MAX_EDIT_CANDS && dlx_set_entry(m, g_row_of[k], col) != DLX_OK) return false;
    }
  }
  return true;
}

// Keeps one cover when it holds a record; false when the store is full.
bool keep(const i32* sol, i32 len, const u16* sets, i32 nsets) {
  xc_limited_covers& c = g_limited_covers;
  bool has_record = false;
  for (i32 i = 0; i < len; ++i) has_record = has_record || sol[i] > nsets;
  if (!has_record) return true;
  if (c.used + static_cast<u32>(len) > XC_LIMITED_ENTRIES) {
    log_msg("MAX_ASOLLEN\n", LOG_FAULT);
    return false;
  }
  c.start[c.count] = c.used;
  c.length[c.count] = static_cast<u16>(len);
  for (i32 i = 0; i < len; ++i) {
    const i32 col = sol[i];
    c.entries[c.used++] =
        static_cast<i16>(col <= nsets ? sets[col - 1] : XC_LIMITED_ALS + (col - nsets - 1));
  }
  if (++c.count >= static_cast<i32>(XC_LIMITED_COVERS)) {
    log_msg("limiting dlx\n", LOG_PLAIN);
    return false;
  }
  return true;
}

i32 limited(const u32* mask, const u16* sets, i32 nsets, const u16* als, i32 nals) {
  std::memset(g_row_of, 0, sizeof g_row_of);
  i32 nrows = 0;
  for (u32 k = 0; k < MAX_EDIT_CANDS; ++k)
    if (mask_test(mask, k)) g_row_of[k] = static_cast<u16>(++nrows);
  d_rows = nrows + 1;
  d_cols = nsets + nals + 1;
  d_sets = d_cans = 0;
  dlx_matrix* m = dlx_new(d_rows, d_cols);
  if (!m) return 0;
  bool ok = true;
  for (i32 r = 1; r <= nrows && ok; ++r) {
    ok = dlx_declare_row(m, r, 1) == DLX_OK;
    d_sets += ok ? 1 : 0;
  }
  // Sets first, then records, so that each row lists its sets before its
  // records and the search tries them in that order.
  for (i32 i = 0; i < nsets && ok; ++i)
    ok = sets[i] < NSETS && declare_column(m, i + 1, g_set_mask[sets[i]], mask);
  for (i32 i = 0; i < nals && ok; ++i)
    ok = als[i] < MAX_ALS && declare_column(m, nsets + i + 1, g_als[als[i]].cand_mask, mask);
  if (ok) {
    dlx_set_level_hook(m, [](u32, i32, const i32*) -> i32 { return xc_stop_requested() ? 0 : 1; }, 0);
    g_dlx_depth_limit = 0;
    i32 len = 0;
    while (const i32* sol = dlx_search(m, &len))
      if (!keep(sol, len, sets, nsets)) {
        dlx_stop(m);
        break;
      }
  }
  dlx_free(m);
  return g_limited_covers.count;
}

}  // namespace

i32 dlx_limited(const u32* mask, const u16* sets, i32 nsets, const u16* als, i32 nals) {
  g_limited_covers.count = 0;
  g_limited_covers.used = 0;
  if (!mask || nsets < 0 || nals < 0 || (nsets && !sets) || (nals && !als)) return 0;
  if (over_edit_limit() || nsets + nals + 1 > 0xFFFF) return 0;
  xc_scope_enter();
  const i32 r = limited(mask, sets, nsets, als, nals);
  xc_scope_leave();
  return r;
}

const i16* limited_cover(i32 i, u32* length) {
  const xc_limited_covers& c = g_limited_covers;
  if (i < 0 || i >= c.count) {
    *length = 0;
    return nullptr;
  }
  *length = c.length[i];
  return &c.entries[c.start[i]];
}
