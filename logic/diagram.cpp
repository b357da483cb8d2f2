// Building the interconnect diagram of a path.
#include "logic/diagram.h"

#include <cstring>
#include <utility>

#include "logic/class_stats.h"
#include "logic/path_grid.h"
#include "model/bitset.h"
#include "model/compact.h"
#include "model/perms.h"
#include "model/puzzle_settings.h"
#include "platform/window_services.h"
#include "platform/words.h"

u32 g_diagram_state;
u16 g_diagram_rows[DIAGRAM_ROWS];
i32 g_diagram_nrows;
u16 g_diagram_cols[DIAGRAM_COLS];
i32 g_diagram_ncols;
u16 g_diagram_cells[DIAGRAM_ROWS][DIAGRAM_COLS][DIAGRAM_CELL_ENTRIES];
u8 g_diagram_outline[DIAGRAM_ROWS][DIAGRAM_COLS];
char g_diagram_labels[NCANDS + 1];
u8 g_diagram_uses[NCANDS];
u32 g_diagram_builds;
u32 g_diagram_dropped;

namespace {
constexpr u8 SET_MARK_LINK = 0x08;   // g_set_marks: the set ends as a link

// The build's stamp on each truth it has placed.
u32 g_placed[NSETS];
// The truths the rows are chosen from (for the column order of later rows).
const i16* g_build_truths;
i32 g_build_n;

void cand_sets(int c, int out[4]) {
  const int r = cand_row(c), col = cand_col(c), d = cand_digit(c);
  out[0] = row_set(r, d);
  out[1] = col_set(col, d);
  out[2] = cell_set(r, col);
  out[3] = box_set(cand_box(c), d);
}

bool masks_meet(const u32* a, const u32* b) {
  for (u32 w = 0; w < MASK_WORDS; ++w)
    if (a[w] & b[w]) return true;
  return false;
}

i32 shared_count(const u32* a, const u32* b) {
  i32 n = 0;
  for (u32 w = 0; w < MASK_WORDS; ++w) n += __builtin_popcount(a[w] & b[w]);
  return n;
}

bool set_has_cands(int set) {
  for (u32 w = 0; w < MASK_WORDS; ++w)
    if (g_set_mask[set][w]) return true;
  return false;
}

// The candidates of a truth row: the present members of a real set, the
// compact mask of a virtual one.
u32 row_cands(int set, u16* out) {
  if (set < NREALSETS) return set_present_cands(set, out, 9);
  u32 n = 0;
  for (u32 k = 0; k < g_ncands && k < MAX_EDIT_CANDS; ++k)
    if (mask_test(g_set_mask[set], k)) out[n++] = static_cast<u16>(g_compact_to_cand[k]);
  return n;
}

// Adds to ref the compact masks of c's sets that end as links.
void add_link_masks(int c, u32* ref) {
  int s[4];
  cand_sets(c, s);
  for (int i = 0; i < 4; ++i) {
    if (!(g_set_marks[s[i]] & SET_MARK_LINK)) continue;
    for (u32 w = 0; w < MASK_WORDS; ++w) ref[w] |= g_set_mask[s[i]][w];
  }
}

i32 find_column(u16 entry) {
  for (i32 j = 0; j < g_diagram_ncols; ++j)
    if (g_diagram_cols[j] == entry) return j;
  if (g_diagram_ncols >= DIAGRAM_MAX_COLS) return -1;
  g_diagram_cols[g_diagram_ncols] = entry;
  return g_diagram_ncols++;
}

// A cell has room for three entries; a virtual-set row can bring more (a
// link may hold up to nine eliminations), and those are counted, not kept.
void put_entry(u32 row, i32 col, int c) {
  u16* cell = g_diagram_cells[row][col];
  for (i32 e = 0; e < DIAGRAM_CELL_ENTRIES; ++e) {
    if (cell[e]) continue;
    cell[e] = static_cast<u16>(c + 1);
    ++g_diagram_uses[c];
    return;
  }
  ++g_diagram_dropped;
}

void swap_columns_of_row(u32 row, i32 a, i32 b) {
  std::swap(g_diagram_cols[a], g_diagram_cols[b]);
  for (i32 e = 0; e < DIAGRAM_CELL_ENTRIES; ++e) std::swap(g_diagram_cells[row][a][e], g_diagram_cells[row][b][e]);
}

const u32* column_mask(u16 entry, u32* scratch) {
  if (entry < DIAGRAM_CAND_COLUMN) return g_set_mask[entry];
  std::memset(scratch, 0, MASK_WORDS * sizeof(u32));
  const u16 k = g_cand_to_compact[entry - DIAGRAM_CAND_COLUMN];
  if (k < MAX_EDIT_CANDS) mask_set(scratch, k);
  return scratch;
}

// Row 0: the columns that touch the eliminations stand first.
void order_first_row(i32 first, i32 end) {
  u8 flag[9];
  u32 scratch[MASK_WORDS];
  for (i32 i = first; i < end; ++i)
    flag[i - first] = masks_meet(column_mask(g_diagram_cols[i], scratch), g_set_mask[VSET_ELIM]) ? 1 : 0;
  for (i32 i = first; i + 1 < end; ++i) {
    if (flag[i - first]) continue;
    for (i32 j = i + 1; j < end; ++j) {
      if (!flag[j - first]) continue;
      swap_columns_of_row(0, i, j);
      std::swap(flag[i - first], flag[j - first]);
      break;
    }
  }
}

// A later row: the columns whose candidate reaches fewer unplaced truths
// stand first. Each column takes its whole cell of this row along.
void order_later_row(u32 row, i32 first, i32 end) {
  settle_peer_masks();
  const i32 n = end - first;
  i32 count[9];
  for (i32 i = 0; i < n; ++i) {
    count[i] = 0;
    const u16 e = g_diagram_cells[row][first + i][0];
    if (!e || !g_build_truths) continue;
    const u32* peer = g_peer_mask[e - 1];
    for (i32 t = 0; t < g_build_n; ++t) {
      const int s = g_build_truths[t];
      if (s < 0 || s >= NSETS || g_placed[s] == g_diagram_builds) continue;
      if (masks_meet(g_set_mask[s], peer)) ++count[i];
    }
  }
  u16 cols[9], cells[9][DIAGRAM_CELL_ENTRIES];
  u8 order[9];
  for (i32 i = 0; i < n; ++i) order[i] = static_cast<u8>(i);
  for (i32 i = 1; i < n; ++i)  // stable: the first of equal counts stays first
    for (i32 j = i; j > 0 && count[order[j - 1]] > count[order[j]]; --j) std::swap(order[j - 1], order[j]);
  for (i32 i = 0; i < n; ++i) {
    cols[i] = g_diagram_cols[first + order[i]];
    std::memcpy(cells[i], g_diagram_cells[row][first + order[i]], sizeof cells[i]);
  }
  for (i32 i = 0; i < n; ++i) {
    g_diagram_cols[first + i] = cols[i];
    std::memcpy(g_diagram_cells[row][first + i], cells[i], sizeof cells[i]);
  }
}

void clear_counts() {
  g_diagram_nrows = g_diagram_ncols = 0;
  g_diagram_state = 0;
}

char label_of(i32 letter) {
  if (letter < 26) return static_cast<char>('A' + letter);
  if (letter < 52) return static_cast<char>('a' + letter - 26);
  return '#';
}

void make_labels() {
  g_diagram_labels[0] = ' ';
  i32 letter = 0;
  for (int c = 0; c < NCANDS; ++c) {
    const u8 u = g_diagram_uses[c];
    g_diagram_labels[c + 1] = u == 0 ? ' ' : u == 1 ? '*' : label_of(letter++);
  }
}

// A lettered candidate goes to the front of its cell, where the drawing
// shows it.
void letters_first() {
  for (i32 r = 0; r < g_diagram_nrows; ++r)
    for (i32 j = 0; j < g_diagram_ncols; ++j) {
      u16* cell = g_diagram_cells[r][j];
      if (!cell[1] || diagram_label_is_letter(g_diagram_labels[cell[0]])) continue;
      if (diagram_label_is_letter(g_diagram_labels[cell[1]])) std::swap(cell[0], cell[1]);
      else if (cell[2] && diagram_label_is_letter(g_diagram_labels[cell[2]])) std::swap(cell[0], cell[2]);
    }
}
}  // namespace

bool diagram_label_is_letter(char label) { return label != ' ' && label != '*'; }

i32 diagram_row(u32 truth_set, u32 row, i32 n_rows) {
  u16 cands[MAX_EDIT_CANDS];
  const u32 n = row_cands(static_cast<int>(truth_set), cands);
  const i32 before = g_diagram_ncols;
  for (u32 i = 0; i < n; ++i) {
    const int c = cands[i];
    int s[4];
    cand_sets(c, s);
    bool linked = false;
    for (int k = 0; k < 4; ++k) {
      if (s[k] == static_cast<int>(truth_set) || !(g_set_flags[s[k]] & SETF_LINK)) continue;
      const i32 col = find_column(static_cast<u16>(s[k]));
      if (col < 0) return -1;
      put_entry(row, col, c);
      linked = true;
    }
    if (linked) continue;
    const i32 col = find_column(static_cast<u16>(c + DIAGRAM_CAND_COLUMN));
    if (col < 0) return -1;
    put_entry(row, col, c);
  }
  const i32 added = g_diagram_ncols - before;
  if (added >= 2 && static_cast<i32>(row) <= n_rows - 2) {
    const i32 first = g_diagram_ncols - (added < 9 ? added : 9);
    if (row == 0) order_first_row(first, g_diagram_ncols);
    else order_later_row(row, first, g_diagram_ncols);
  }
  return 0;
}

i32 next_diagram_truth(const i16 truths[], i32 n, i32 row) {
  for (i32 back = row - 1; back >= -1; --back) {
    u32 ref[MASK_WORDS] = {};
    int ref_set;
    if (back >= 0) {
      ref_set = g_diagram_rows[back];
      u16 cands[MAX_EDIT_CANDS];
      const u32 m = row_cands(ref_set, cands);
      for (u32 i = 0; i < m; ++i) add_link_masks(cands[i], ref);
    } else {
      if (row != 0 || !set_has_cands(VSET_ELIM)) break;
      ref_set = VSET_ELIM;
      const u32 m = g_elim_count < MAX_ELIM_LIST ? g_elim_count : MAX_ELIM_LIST;
      for (u32 i = 0; i < m; ++i) add_link_masks(g_elim_list[i], ref);
      if (bitset_popcount(g_set_mask[VSET_ELIM]) != g_elim_count) log_msg("vset killoff\n", LOG_RESULT);
    }
    i32 best = -1, best_count = 0;
    for (i32 t = 0; t < n; ++t) {
      const int s = truths[t];
      if (s < 0 || s >= NSETS || g_placed[s] == g_diagram_builds) continue;
      const i32 k = shared_count(g_set_mask[s], ref);
      if (k == 0 || k < best_count) continue;
      if (k == best_count && g_class_set_marks[s] != g_class_set_marks[ref_set]) continue;
      best = t;
      best_count = k;
    }
    if (best >= 0) return best;
  }
  for (i32 t = 0; t < n; ++t) {
    const int s = truths[t];
    if (s >= 0 && s < NSETS && g_placed[s] != g_diagram_builds) return t;
  }
  return 0;
}

u32 build_diagram(logic_path* lp) {
  if (g_interface_level.load() == 0) return DIAGRAM_NONE;
  ++g_diagram_builds;
  if (g_diagram_builds == 0) ++g_diagram_builds;  // 0 would match unstamped sets
  const bool chain = (lp->flags & PF_NODE_PATH) != 0;
  i32 n = lp->ntruths;
  if (chain && n > DIAGRAM_CHAIN_ROWS) n = DIAGRAM_CHAIN_ROWS;
  if (chain && n > lp->nnodes) n = lp->nnodes;
  if (n > DIAGRAM_MAX_TRUTHS) {
    clear_counts();
    return DIAGRAM_TOO_BIG;
  }
  std::memset(g_diagram_cells, 0, sizeof(g_diagram_cells[0]) * static_cast<u32>(n + 2));
  std::memset(g_diagram_uses, 0, sizeof g_diagram_uses);
  std::memset(g_diagram_outline, 0, sizeof g_diagram_outline);
  g_diagram_ncols = 0;
  g_diagram_dropped = 0;
  if (n <= 0) {
    clear_counts();
    make_labels();
    return DIAGRAM_NONE;
  }
  const i16* truths = path_truth_list(lp);
  g_build_truths = chain ? nullptr : truths;
  g_build_n = n;
  for (i32 r = 0; r < n; ++r) {
    int set;
    if (chain) {
      set = lp->nodes[r];
    } else {
      set = truths[next_diagram_truth(truths, n, r)];
    }
    if (set < 0 || set >= NSETS) set = 0;
    g_placed[set] = g_diagram_builds;
    g_diagram_rows[r] = static_cast<u16>(set);
    if (diagram_row(static_cast<u32>(set), static_cast<u32>(r), n) < 0) {
      clear_counts();
      g_build_truths = nullptr;
      return DIAGRAM_TOO_BIG;
    }
  }
  g_diagram_nrows = n;
  if (set_has_cands(VSET_ELIM) && !(g_view_flags & VF_HIDE_ELIMS)) {
    g_diagram_rows[n] = VSET_ELIM;
    if (diagram_row(VSET_ELIM, static_cast<u32>(n), n) < 0) {
      clear_counts();
      g_build_truths = nullptr;
      return DIAGRAM_TOO_BIG;
    }
    g_diagram_nrows = n + 1;
  }
  g_build_truths = nullptr;
  make_labels();
  letters_first();
  diagram_mark_spans();
  g_diagram_state = 1;
  return DIAGRAM_BUILT;
}

void diagram_mark_spans() {
  std::memset(g_diagram_outline, 0, sizeof g_diagram_outline);
  for (i32 r = 0; r < g_diagram_nrows; ++r) {
    i32 lo = -1, hi = -1;
    for (i32 j = 0; j < g_diagram_ncols; ++j)
      if (g_diagram_cells[r][j][0]) hi = j, lo = lo < 0 ? j : lo;
    if (lo < 0) continue;
    for (i32 j = lo; j <= hi; ++j) g_diagram_outline[r][j] |= DOUT_ROW_SPAN;
    g_diagram_outline[r][lo] |= DOUT_ROW_FIRST;
    g_diagram_outline[r][hi] |= DOUT_ROW_LAST;
  }
  for (i32 j = 0; j < g_diagram_ncols; ++j) {
    i32 lo = -1, hi = -1;
    for (i32 r = 0; r < g_diagram_nrows; ++r)
      if (g_diagram_cells[r][j][0]) hi = r, lo = lo < 0 ? r : lo;
    if (lo < 0) continue;
    for (i32 r = lo; r <= hi; ++r) g_diagram_outline[r][j] |= DOUT_COL_SPAN;
    g_diagram_outline[lo][j] |= DOUT_COL_FIRST;
    g_diagram_outline[hi][j] |= DOUT_COL_LAST;
  }
}

i32 diagram_count_label(i32 label, u32 row) {
  if (static_cast<i32>(row) >= g_diagram_nrows) return 0;
  i32 n = 0;
  for (i32 j = 0; j < g_diagram_ncols; ++j)
    for (i32 e = 0; e < DIAGRAM_CELL_ENTRIES; ++e) {
      const u16 v = g_diagram_cells[row][j][e];
      if (v && g_diagram_labels[v] == static_cast<char>(label)) ++n;
    }
  return n;
}
