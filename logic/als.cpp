// ALS and AHS enumeration. Subsets of a house's items are walked as bit
// masks in ascending order, so every subset is met after all of its own
// subsets: a locked set inside a candidate ALS is always known first, and
// the walk restarts without it.
#include "logic/als.h"

#include "logic/path_store.h"
#include "model/grid.h"
#include "model/nodes.h"
#include "model/set_names.h"
#include "platform/window_services.h"

#include <algorithm>
#include <bit>
#include <cstring>

als_entry g_als[MAX_ALS];
u32 g_nals;
als_house g_als_house[ALS_PASSES][9];

namespace {

bool g_als_owed;
// Entries at and above this one have size 0 since the last enumeration
// cleared them: only those below are cleared again.
u32 g_als_used;

constexpr u32 MIN_ITEM_CANDS = 2;
constexpr u32 MAX_ITEM_CANDS = 7;

// The set of item k of a house in a pass.
constexpr int item_set_of(u32 pass, u32 house, u32 k) {
  switch (pass) {
    case ALS_PASS_ROW: return cell_set(static_cast<int>(house), static_cast<int>(k));
    case ALS_PASS_COL: return cell_set(static_cast<int>(k), static_cast<int>(house));
    case ALS_PASS_BOX:
      return cell_set(static_cast<int>(house / 3 * 3 + k / 3), static_cast<int>(house % 3 * 3 + k % 3));
    case AHS_PASS_ROW: return row_set(static_cast<int>(house), static_cast<int>(k));
    case AHS_PASS_COL: return col_set(static_cast<int>(house), static_cast<int>(k));
    default: return box_set(static_cast<int>(house), static_cast<int>(k));
  }
}

struct item_set_table {
  u16 set[ALS_PASSES][9][9];
  constexpr item_set_table() : set() {
    for (u32 pass = 0; pass < ALS_PASSES; ++pass)
      for (u32 house = 0; house < 9; ++house)
        for (u32 k = 0; k < 9; ++k) set[pass][house][k] = static_cast<u16>(item_set_of(pass, house, k));
  }
};
constexpr item_set_table ITEM_SETS;

int house_item_set(u32 pass, u32 house, u32 k) { return ITEM_SETS.set[pass][house][k]; }

bool mask_within(const u32* a, const u32* b) {
  for (u32 w = 0; w < MASK_WORDS; ++w)
    if (a[w] & ~b[w]) return false;
  return true;
}

// Two entries of cells have the same candidates exactly when they have the
// same cells. Comparing the cells holds also on grids above the edit limit,
// where the compact masks do not reach every candidate.
bool same_items_stored(const als_entry& e, u32 k, u32 below) {
  for (u32 i = 0; i < below; ++i) {
    if (g_als[i].size != k) continue;
    u32 shared = 0;
    for (u32 a = 0; a < k; ++a)
      for (u32 b = 0; b < k; ++b) shared += g_als[i].items[a] == e.items[b];
    if (shared == k) return true;
  }
  return false;
}

bool holds_locked(u32 subset, const u32* locked, u32 nlocked) {
  for (u32 i = 0; i < nlocked; ++i)
    if ((subset & locked[i]) == locked[i]) return true;
  return false;
}

// Builds entry g_nals from the subset; false when a box duplicate.
bool fill_entry(u32 subset, u32 house, const i16* items, const i8* positions, u32 pass, u16 digits) {
  als_entry& e = g_als[g_nals];
  if (g_nals >= g_als_used) g_als_used = g_nals + 1;
  std::memset(&e, 0, sizeof e);
  u32 k = 0, sum = 0;
  for (u32 i = 0; subset >> i; ++i) {
    if (!(subset >> i & 1u)) continue;
    const int s = items[i];
    e.items[k++] = static_cast<u16>(s);
    e.pos_mask |= static_cast<u16>(1u << positions[i]);
    sum += g_set_recs[s].count;
    for (u32 w = 0; w < MASK_WORDS; ++w) e.cand_mask[w] |= g_set_mask[s][w];
  }
  e.digit_mask = digits;
  if (pass == ALS_PASS_BOX && k < 4 && same_items_stored(e, k, g_nals)) return false;
  e.size = static_cast<u8>(k);
  e.rec = {static_cast<u8>(pass), static_cast<u8>(house), static_cast<u8>(k), static_cast<u8>(sum)};
  return true;
}

}  // namespace

u32 als_build(u32 house, i16 items[], i8 positions[], i32 n, i32 pass) {
  als_house& h = g_als_house[pass][house];
  const u32 start = g_nals;
  u32 locked[ALS_MAX_LOCKED];
  u32 nlocked = 0;
  const u32 end = 1u << n;
  for (u32 subset = 1; subset < end; ++subset) {
    if (holds_locked(subset, locked, nlocked)) continue;
    const u32 k = static_cast<u32>(std::popcount(subset));
    if (k < 2 || k > ALS_MAX_ITEMS) continue;
    u16 digits = 0;
    for (i32 i = 0; i < n; ++i)
      if (subset >> i & 1u) digits |= g_set_posmask[items[i]];
    const u32 d = static_cast<u32>(std::popcount(digits));
    if (d == k) {
      locked[nlocked++] = subset;
      if (nlocked == ALS_MAX_LOCKED) break;
      h.count = 0;
      g_nals = start;
      subset = 0;  // the walk starts again from 1
      continue;
    }
    if (d != k + 1) continue;
    if (!fill_entry(subset, house, items, positions, static_cast<u32>(pass), digits)) continue;
    ++h.count;
    if (++g_nals > ALS_LIMIT) return g_nals;
  }
  return g_nals;
}

void defer_als() { g_als_owed = true; }

void settle_als() {
  if (g_als_owed) find_als();
}

bool settle_als_inside(u32 pass_mask, const u32* mask) {
  if (!g_als_owed) return true;
  for (u32 pass = 0; pass < ALS_PASSES; ++pass) {
    if (!(pass_mask >> pass & 1u)) continue;
    for (u32 house = 0; house < 9; ++house) {
      u32 inside = 0;
      for (u32 k = 0; k < 9 && inside < 2; ++k) {
        const int s = house_item_set(pass, house, k);
        const u32 count = g_set_recs[s].count;
        if (count >= MIN_ITEM_CANDS && count <= MAX_ITEM_CANDS && mask_within(g_set_mask[s], mask)) ++inside;
      }
      if (inside >= 2) {
        find_als();
        return true;
      }
    }
  }
  return false;
}

i32 find_als() {
  g_als_owed = false;
  // Entries written in the table by hand are counted in g_nals.
  const u32 used = std::min(std::max(g_als_used, g_nals), MAX_ALS);
  for (u32 i = 0; i < used; ++i) g_als[i].size = 0;
  g_als_used = 0;
  g_nals = 0;
  for (u32 pass = 0; pass < ALS_PASSES; ++pass) {
    for (u32 house = 0; house < 9; ++house) {
      g_als_house[pass][house] = {static_cast<u16>(g_nals), 0};
      i16 items[9];
      i8 positions[9];
      i32 n = 0;
      for (u32 k = 0; k < 9; ++k) {
        const int s = house_item_set(pass, house, k);
        const u32 count = g_set_recs[s].count;
        if (count < MIN_ITEM_CANDS || count > MAX_ITEM_CANDS) continue;
        items[n] = static_cast<i16>(s);
        positions[n++] = static_cast<i8>(k);
      }
      als_build(house, items, positions, n, static_cast<i32>(pass));
      if (g_nals > ALS_LIMIT) {
        log_printf(LOG_TRACE, "limit %d als found\n", static_cast<int>(g_nals));
        return static_cast<i32>(g_nals);
      }
    }
  }
  return static_cast<i32>(g_nals);
}

void als_dump_paths() {
  settle_als();
  for (u32 i = 0; i < g_nals; ++i) {
    const als_entry& e = g_als[i];
    for (u32 k = 0; k < e.size; ++k) {
      log_printf(e.rec.house & 3, "%s ", set_name_lower(e.items[k]));
    }
    log_msg("\n", e.rec.house & 3);
    store_path(e.items, nullptr, e.size, 0, 0);
  }
}
