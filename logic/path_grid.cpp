// A path against the grid: its candidate mask and the highlight bit 0x80,
// and tidying the current bitmaps after the grid changed.
#include "logic/path_grid.h"

#include "logic/aur.h"
#include "logic/paths.h"
#include "model/compact.h"
#include "model/nodes.h"
#include "platform/window_services.h"

#include <cstring>

namespace {

inline bool mask_has(const u32* m, int c) { return (m[c >> 5] >> (c & 31)) & 1u; }
inline void mask_put(u32* m, int c) { m[c >> 5] |= 1u << (c & 31); }
inline void mask_drop(u32* m, int c) { m[c >> 5] &= ~(1u << (c & 31)); }

// Calls fn(candidate) for each present member of set s (the virtual set
// through its compact mask).
template <class Fn>
void for_present_members(int s, Fn fn) {
  if (s < NREALSETS) {
    const set_rec& r = g_set_recs[s];
    for (u32 i = 0; i < r.count && i < 9; ++i) fn(static_cast<int>(r.present[i]));
  } else if (s == VSET_USER && g_vset_count) {
    const u32 n = g_ncands < MAX_EDIT_CANDS ? g_ncands : MAX_EDIT_CANDS;
    for (u32 k = 0; k < n; ++k)
      if (mask_test(g_set_mask[VSET_USER], k)) fn(static_cast<int>(g_compact_to_cand[k]));
  }
}

// Present candidates of a set; the elimination set counts what the last
// analysis put in it.
u32 present_count(int s) {
  if (s < NREALSETS) return g_set_recs[s].count;
  if (s == VSET_USER) return g_vset_count;
  return g_set_count[s];
}

}  // namespace

u32 set_present_cands(int set, u16* out, u32 max) {
  u32 n = 0;
  if (set < 0 || set >= NSETS) return 0;
  for_present_members(set, [&](int c) {
    if (n < max && c >= 0 && c < NCANDS) out[n++] = static_cast<u16>(c);
  });
  return n;
}

namespace {

// Marks the present members of every current truth other than skip, and of
// the user's virtual set. False when that set's mask holds fewer
// candidates than its count.
bool mark_truth_cands(bool* marked, int skip) {
  for (int s = 0; s < NREALSETS; ++s)
    if (s != skip && bm_test(g_sets, s)) for_present_members(s, [&](int c) { marked[c] = true; });
  if (!g_vset_count) return true;
  u32 found = 0;
  for_present_members(VSET_USER, [&](int c) {
    if (c >= 0 && c < NCANDS) marked[c] = true;
    ++found;
  });
  return found >= g_vset_count;
}

bool touches_marked(int s, const bool* marked) {
  bool touches = false;
  for_present_members(s, [&](int c) { touches = touches || (c >= 0 && c < NCANDS && marked[c]); });
  return touches;
}

}  // namespace

bool set_touches_truth(int set) {
  if (set < 0 || set >= NSETS) return false;
  bool marked[NCANDS] = {};
  mark_truth_cands(marked, set);
  return touches_marked(set, marked);
}

void clean_busets() {
  bool marked[NCANDS] = {};
  if (!mark_truth_cands(marked, -1)) log_msg("clean_busets: cbit\n", LOG_FAULT);
  for (int s = 0; s < NSETS; ++s) {
    const bool truth = bm_test(g_sets, s), link = bm_test(g_lets, s);
    if (!truth && !link) continue;
    if (present_count(s) == 0) {
      bm_clear(g_sets, s);
      bm_clear(g_lets, s);
      continue;
    }
    if (truth) {
      bm_clear(g_lets, s);
      continue;
    }
    if (s == VSET_ELIM) continue;  // its members are not listed here
    if (!touches_marked(s, marked)) bm_clear(g_lets, s);
  }
}

void clean_path_busets(u32 path) {
  if (path >= PATH_RECORDS) return;
  g_sets = path_truth_bitmap(path);
  g_lets = path_link_bitmap(path);
  clean_busets();
}

void path_to_grid(u32 path) {
  if (path >= PATH_RECORDS) return;
  u32* m = g_paths[path].cand_mask;
  for (int c = 0; c < NCANDS; ++c) {
    if (mask_has(m, c) && (g_grid[c] & GB_PRESENT)) {
      g_grid[c] |= GB_PATH;
    } else {
      mask_drop(m, c);
      g_grid[c] &= static_cast<u8>(~GB_PATH);
    }
  }
}

void path_mask_from_grid(u32 path) {
  if (path >= PATH_RECORDS) return;
  u32* m = g_paths[path].cand_mask;
  std::memset(m, 0, sizeof g_paths[path].cand_mask);
  for (int c = 0; c < NCANDS; ++c)
    if (g_grid[c] & GB_PATH) mask_put(m, c);
}

void path_cands_from_truths(u32 path) {
  if (path >= PATH_RECORDS) return;
  u32* m = g_paths[path].cand_mask;
  std::memset(m, 0, sizeof g_paths[path].cand_mask);
  // The truth bitmap, not the shared list area, which may hold another
  // path's lists by now.
  const u8* truths = path_truth_bitmap(path);
  for (int s = 0; s <= VSET_USER; ++s)
    if (bm_test(truths, s))
      for_present_members(s, [&](int c) {
        if (c >= 0 && c < NCANDS) mask_put(m, c);
      });
}
