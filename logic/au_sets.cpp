// The AU sets from the marked candidates: rectangles from pairs of marked
// corners and one marked group from ten or more marked candidates.
#include "logic/au_sets.h"

#include "logic/au_groups.h"
#include "logic/au_store.h"
#include "model/compact.h"
#include "model/grid.h"
#include "model/nodes.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr u32 MAX_RECTS = 31;  // rectangles kept; "Too many URs" beyond
constexpr u32 GROUP_MIN_POINTS = 10;

i32 cand_sets(int cand, i32 k) {
  switch (k) {
    case 0: return row_set(cand_row(cand), cand_digit(cand));
    case 1: return col_set(cand_col(cand), cand_digit(cand));
    case 2: return cell_set(cand_row(cand), cand_col(cand));
    default: return box_set(cand_box(cand), cand_digit(cand));
  }
}

// The record and mask of a candidate list; false when a candidate is not
// present (it has no compact number).
bool fill_record(au_record& rec, u32* mask, const u16* cands, u32 n) {
  std::memset(&rec, 0, sizeof(rec));
  std::memset(mask, 0, MASK_WORDS * sizeof(u32));
  u8 lo[3] = {8, 8, 8}, hi[3] = {0, 0, 0};
  for (u32 i = 0; i < n; ++i) {
    const u32 k = g_cand_to_compact[cands[i]];
    if (!cand_present(cands[i]) || k >= MAX_EDIT_CANDS) return false;
    mask_set(mask, k);
    rec.cands[i] = cands[i];
    const u8 at[3] = {static_cast<u8>(cand_row(cands[i])), static_cast<u8>(cand_col(cands[i])),
                      static_cast<u8>(cand_digit(cands[i]))};
    for (int j = 0; j < 3; ++j) {
      lo[j] = std::min(lo[j], at[j]);
      hi[j] = std::max(hi[j], at[j]);
    }
  }
  rec.ncands = static_cast<u8>(n);
  for (int j = 0; j < 3; ++j) {
    rec.bounds[j] = lo[j];
    rec.bounds[3 + j] = hi[j];
  }
  return true;
}

// The distinct sets the candidates meet, counted per kind; -1 past max.
i32 list_sets(au_record& rec, i16* sets, i32 max, u8* met) {
  i32 n = 0;
  for (u32 i = 0; i < rec.ncands; ++i)
    for (i32 k = 0; k < 4; ++k) {
      const i32 s = cand_sets(rec.cands[i], k);
      i32 j = 0;
      while (j < n && sets[j] != s) ++j;
      if (j == n) {
        if (n == max) return -1;
        sets[n++] = static_cast<i16>(s);
        met[j] = 0;
        ++rec.kind_counts[s / 81];
      }
      ++met[j];
    }
  rec.min_kind = *std::min_element(rec.kind_counts, rec.kind_counts + 4);
  return n;
}

void store(const au_record& rec, const u32* mask) {
  g_au_sets[g_au_count] = rec;
  std::memcpy(g_au_bounds[g_au_count], rec.bounds, sizeof(g_au_bounds[0]));
  std::memcpy(g_au_masks[g_au_count], mask, sizeof(g_au_masks[0]));
  ++g_au_count;
}

bool unsolved_cells_only(const au_record& rec) {
  u32 cells = 0;
  bool in_group[NCELLS] = {};
  for (u32 i = 0; i < rec.ncands; ++i) {
    const int cell = rec.cands[i] / 9;
    if (!in_group[cell]) ++cells;
    in_group[cell] = true;
  }
  for (int cell = 0; cell < NCELLS; ++cell)
    if (!in_group[cell] && g_cell_digits[cell] == 0) return false;
  return cells > 0;
}

// Ten or more marked candidates: one group, tested by exact cover.
void find_group(const u16* points, i32 n) {
  au_record rec;
  u32 mask[MASK_WORDS];
  const u32 np = std::min<u32>(static_cast<u32>(n), MAX_AU_CANDS);
  if (!fill_record(rec, mask, points, np)) {
    log_msg("UR node not a candidate\n", LOG_FAULT);
    return;
  }
  i16 sets[MAX_AUSET];
  u8 met[MAX_AUSET];
  const i32 nsets = list_sets(rec, sets, MAX_AUSET, met);
  if (nsets < 0) {
    log_msg("MAX_AUSET\n", LOG_FAULT);
    return;
  }
  for (i32 i = 0; i < nsets; ++i)
    if (met[i] == 1) return;
  u32 size = 0;
  u32 status = AU_NONE;
  bool no_filling = false;
  const i32 fillings = dlx_aur_unique(sets, nsets, &size, mask);
  if (fillings < 0) return;
  if (fillings >= 2) {
    status = AU_MUG;
  } else if (fillings == 0) {
    no_filling = true;
    const i32 r = dlx_aur_pmug(sets, nsets, &size, rec, mask);
    if (r < 0) return;
    if (r > 1) status = AU_PMUG;
    if (r == 0) size = rec.min_kind;
  }
  // Two candidates in every cell, and every set that holds some other
  // number of candidates met twice: a bivalue graveyard.
  u32 cells = 0;
  for (i32 i = 0; i < nsets; ++i) cells += sets[i] >= SET_BASE_CELL && sets[i] < SET_BASE_BOX;
  bool bug = cells * 2 == rec.ncands;
  for (i32 i = 0; i < nsets && bug; ++i) bug = g_set_count[sets[i]] == 2 || met[i] == 2;
  if (bug) status = (unsolved_cells_only(rec) ? AU_BUG : AU_BUG_LITE) | (no_filling ? AU_NO_FILLING : 0u);
  if (status == AU_NONE || size == 0) return;
  rec.type = AU_TYPE_GROUP;
  rec.allowance = static_cast<i8>(static_cast<i32>(size) - 1);
  store(rec, mask);
  g_au_status = status;
}

bool same_as_stored(const u32* mask) {
  for (u32 i = 0; i < g_au_count; ++i)
    if (std::memcmp(g_au_masks[i], mask, sizeof(g_au_masks[0])) == 0) return true;
  return false;
}

// 2 to 9 corners: a rectangle for each pair apart in row, column and digit.
void find_rectangles(const u16* points, i32 n) {
  bool said = false;
  for (i32 a = 0; a < n; ++a)
    for (i32 b = a + 1; b < n; ++b) {
      const int p = points[a], q = points[b];
      if (cand_row(p) == cand_row(q) || cand_col(p) == cand_col(q) || cand_digit(p) == cand_digit(q)) continue;
      const int rows[2] = {std::min(cand_row(p), cand_row(q)), std::max(cand_row(p), cand_row(q))};
      const int cols[2] = {std::min(cand_col(p), cand_col(q)), std::max(cand_col(p), cand_col(q))};
      const int digs[2] = {std::min(cand_digit(p), cand_digit(q)), std::max(cand_digit(p), cand_digit(q))};
      u16 cands[8];
      u32 nc = 0;
      bool present = true;
      for (int r : rows)
        for (int c : cols)
          for (int d : digs) {
            cands[nc] = static_cast<u16>(r * 81 + c * 9 + d);
            present = present && cand_present(cands[nc++]);
          }
      au_record rec;
      u32 mask[MASK_WORDS];
      if (!present || !fill_record(rec, mask, cands, nc) || same_as_stored(mask)) continue;
      i16 sets[32];
      u8 met[32];
      const i32 nsets = list_sets(rec, sets, 32, met);
      if (nsets != 16) continue;
      if (g_au_count >= MAX_RECTS) {
        if (!said) log_msg("Too many URs\n", LOG_FAULT);
        said = true;
        continue;
      }
      rec.type = AU_TYPE_RECT;
      rec.allowance = 3;
      store(rec, mask);
      g_au_status = AU_RECTS;
    }
}

}  // namespace

void find_aurs(const u16* points, i32 n) {
  g_au_count = 0;
  g_au_status = AU_NONE;
  if (n < 2 || g_solution_known > 1) return;
  for (i32 i = 0; i < n; ++i)
    if (points[i] >= NCANDS) {
      log_msg("Bad UR marker\n", LOG_FAULT);
      return;
    }
  // Runs with the flag clear even when no job does; a job's flag is raised
  // again afterwards, and a stop the user gave meanwhile is kept.
  const u32 stop = g_stop_search.load();
  g_stop_search.store(0);
  if (static_cast<u32>(n) >= GROUP_MIN_POINTS) find_group(points, n);
  else find_rectangles(points, n);
  if (stop) g_stop_search.store(1);
  if (g_solution_known == 0 && g_au_count > 0) log_msg("AURs (no solution)\n", LOG_RESULT);
}
