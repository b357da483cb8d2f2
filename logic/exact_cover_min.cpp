// The smallest number of cover sets that covers a group of base sets
// exactly: a row per base candidate, a column per cover set.
#include "logic/exact_cover_min.h"

#include "logic/dlx.h"
#include "logic/exact_cover.h"

#include "model/nodes.h"
#include "platform/window_services.h"

#include <cstring>

namespace {

// Sets from NREALSETS up are known only by their masks, so a candidate without a compact number
// below MAX_EDIT_CANDS is in none of them; real sets are told from row, column, box and digit
// alone.
bool set_holds(i32 set, int cand) {
  if (set >= NREALSETS) {
    const u32 k = g_cand_to_compact[cand];
    return k < MAX_EDIT_CANDS && mask_test(g_set_mask[set], k);
  }
  const int r = cand_row(cand), c = cand_col(cand), d = cand_digit(cand);
  return set == row_set(r, d) || set == col_set(c, d) || set == cell_set(r, c) || set == box_set(box_of(r, c), d);
}

i32 min_cover(const i16* base, i32 nb, const i16* cover, i32 nc, i32 extra) {
  // The distinct present candidates of the base sets.
  static u8 seen[NCANDS];
  std::memset(seen, 0, sizeof(seen));
  u16 cands[NCANDS];
  i32 ncands = 0;
  for (i32 i = 0; i < nb; ++i) {
    const i32 s = base[i] & 0x1FF;
    if (s >= NSETS) continue;
    g_set_marks[s] = SM_TRUTH;
    auto take = [&](int cand) {
      // A candidate shared by two base sets gets one row, so the cover has to take it once, not
      // twice.
      if (!seen[cand] && g_cand_to_compact[cand] < MAX_EDIT_CANDS) {
        seen[cand] = 1;
        cands[ncands++] = static_cast<u16>(cand);
      }
    };
    // A real set's members are listed in increasing candidate order.
    if (s < NREALSETS) {
      for (u16 cand : g_set_recs[s].members) take(cand);
    } else {
      for (int cand = 0; cand < NCANDS; ++cand)
        if (set_holds(s, cand)) take(cand);
    }
  }
  i16 covers[NSETS];
  i32 ncovers = 0;
  for (i32 i = 0; i < nc; ++i) {
    const i32 s = cover[i] & 0x1FF;
    if (s >= NSETS) continue;
    // The mark is added, not assigned, so a set that is both base and cover keeps SM_TRUTH.
    g_set_marks[s] |= SM_LINK;
    covers[ncovers++] = static_cast<i16>(s);
  }
  d_rows = ncands + 1;
  d_cols = nc + 1;
  d_sets = d_cans = 0;
  dlx_matrix* m = dlx_new(d_rows, d_cols);
  if (!m) return 0;
  i32 col_of[NSETS] = {};
  bool ok = true;
  for (i32 i = 0; i < ncands && ok; ++i) {
    const i32 row = ++d_sets;
    ok = dlx_declare_row(m, row, 1) == DLX_OK;
    for (i32 j = 0; j < ncovers && ok; ++j) {
      const i32 s = covers[j];
      if (!set_holds(s, cands[i])) continue;
      // A column is made at the first base candidate its set holds, so cover sets that touch no
      // base candidate take none. Ids start at 1: with nc = 3, d_cols is 4 and columns 1 to 3 fit.
      if (!col_of[s]) {
        if (d_cans + 1 >= d_cols) {
          log_msg("dlx cols over(2)\n", LOG_FAULT);
          ok = false;
          break;
        }
        col_of[s] = ++d_cans;
        g_set_marks[s] |= SM_TESTING;
        ok = dlx_declare_col(m, col_of[s], 1) == DLX_OK;
      }
      ok = ok && dlx_set_entry(m, row, col_of[s]) == DLX_OK;
    }
  }
  // Set numbers are cut to nine bits, so no cover can reach 999 sets and the value can stand for
  // none found.
  i32 best = 999;
  if (ok) {
    dlx_set_level_hook(m, [](u32, i32, const i32*) -> i32 { return xc_stop_requested() ? 0 : 1; }, 0);
    // Three base sets with extra 1 give a limit of 4. The limit is global and is put back to 0
    // after the search, which means no limit.
    g_dlx_depth_limit = nb + extra;
    i32 len = 0;
    while (dlx_search(m, &len))
      if (len < best) best = len;
    g_dlx_depth_limit = 0;
  }
  dlx_free(m);
  // A stopped search may have missed a smaller cover, so its best is dropped.
  if (xc_stop_requested()) return 0;
  return best == 999 ? 0 : best;
}

}  // namespace

i32 dlx_min_cover(i16* base, i32 nb, i16* cover, i32 nc, i32 extra) {
  // PATH_RECORDS is one past the last path index, as the lists here belong to no given path.
  if (xc_refuse_over_limit("Minimum cover", PATH_RECORDS)) return 0;
  if (!base || !cover || nb <= 0 || nc <= 0) return 0;
  xc_scope_enter();
  const i32 r = min_cover(base, nb, cover, nc, extra);
  xc_scope_leave();
  return r;
}

i32 dlx_min_cover_of(logic_path* path, i32 extra) {
  if (!path) return 0;
  return dlx_min_cover(path_truth_list(path), path->ntruths, path_link_list(path), path->nlinks, extra);
}
