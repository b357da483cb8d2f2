#include "logic/dlx.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

// Layout. Every header and node is a dlx_link in one pool, addressed by a
// 32-bit index: slot 0 is the matrix record (it closes the column ring
// through l/r and the row ring through u/d), slot 1 + id is the header of
// row id, slot 1 + rows + id the header of column id, and the entries
// follow. A column header links its ring through l/r and its entries
// through u/d; a row header links its ring through u/d and its entries
// through l/r. So a walk along a row or down a column meets its header as
// the closing node. Column lists are never changed after building: only
// nodes are unlinked from (and relinked into) their rows.

i32 g_dlx_depth_limit;

namespace {

struct dlx_link {
  u32 l, r, u, d;
  u32 row, col;  // owner headers; a header names itself in its own slot and 0 in the other
};

constexpr u32 ROOT = 0;
constexpr u64 MAX_LEVELS = 1u << 24;

}  // namespace

struct dlx_matrix {
  i32 rows, cols;
  dlx_link* link;
  u32 link_cap;   // slots allocated
  u32 link_used;  // headers region plus the entries set
  // Per header (indexed by its slot): id, count, multiplicity, available.
  i32* id;
  i32* count;
  u32* mult;
  u8* avail;      // a column still in the ring
  u8* declared;
  i32 nrows, ncols;
  u64 row_mult_sum, col_mult_sum;
  u8 editable, searching, busy;
  // Transient state of one choice.
  u32 next_row;
  i32 threshold;
  u8 dead_end;
  // Per level.
  i32 level_cap;
  i32* sol;        // column id chosen at each level
  u32* chosen;     // node chosen at each level (the column header when forced)
  u32* served;     // row served at each level
  u8* removed;     // the chosen column left the ring at that level
  i32* filt_count; // columns the filter removed at each level
  u32* filt_stack; // those columns, in removal order
  i32 filt_n;
  i32 forced;
  i32 last_level;
  dlx_level_hook hook;
  u32 hook_data;
  dlx_col_filter filter;
  u32 filter_data;
  // Entries the per-header arrays and the filter stack hold (a matrix kept
  // as the spare may hold more than it uses).
  u32 head_cap, filt_cap;
};

namespace {

// One spare node pool, kept from the last freed matrix and reused by the
// next one, so a test that builds a matrix per call does not reallocate.
dlx_link* g_spare_pool;
u32 g_spare_cap;
// Likewise one spare matrix record with its per-header and per-level
// arrays: a logic check builds a matrix per call, and a dozen allocations
// would cost as much as its search.
dlx_matrix* g_spare_matrix;
constexpr i32 SPARE_LEVELS_MAX = 256;

u32 row_head(const dlx_matrix* m, i32 id) { return 1u + static_cast<u32>(id); }
u32 col_head(const dlx_matrix* m, i32 id) { return 1u + static_cast<u32>(m->rows) + static_cast<u32>(id); }
u32 head_slots(const dlx_matrix* m) { return 1u + static_cast<u32>(m->rows) + static_cast<u32>(m->cols); }

bool grow_pool(dlx_matrix* m, u32 need) {
  if (need <= m->link_cap) return true;
  u64 cap = std::max<u64>(need, static_cast<u64>(m->link_cap) * 2);
  if (cap > 0xFFFFFFF0u) cap = need;
  auto* p = static_cast<dlx_link*>(std::realloc(m->link, cap * sizeof(dlx_link)));
  if (!p) return false;
  m->link = p;
  m->link_cap = static_cast<u32>(cap);
  return true;
}

template <typename T>
bool grow_array(T*& a, i32 old_n, i32 new_n) {
  auto* p = static_cast<T*>(std::realloc(a, static_cast<size_t>(new_n) * sizeof(T)));
  if (!p) return false;
  if (new_n > old_n) std::memset(p + old_n, 0, static_cast<size_t>(new_n - old_n) * sizeof(T));
  a = p;
  return true;
}

// Every choice lowers the multiplicity of one row and of one column, so a
// search is never deeper than the smaller of the two sums.
bool ensure_levels(dlx_matrix* m) {
  u64 need = std::min(m->row_mult_sum, m->col_mult_sum) + 2;
  if (need <= static_cast<u64>(m->level_cap)) return true;
  if (need > MAX_LEVELS) return false;
  i32 n = static_cast<i32>(std::max<u64>(need, static_cast<u64>(m->level_cap) * 2));
  if (!grow_array(m->sol, m->level_cap, n) || !grow_array(m->chosen, m->level_cap, n) ||
      !grow_array(m->served, m->level_cap, n) || !grow_array(m->removed, m->level_cap, n) ||
      !grow_array(m->filt_count, m->level_cap, n))
    return false;
  m->level_cap = n;
  return true;
}

void reset_state(dlx_matrix* m) {
  dlx_link& root = m->link[ROOT];
  root = {ROOT, ROOT, ROOT, ROOT, ROOT, ROOT};
  m->link_used = head_slots(m);
  std::memset(m->declared, 0, head_slots(m));
  std::memset(m->avail, 0, head_slots(m));
  m->nrows = m->ncols = 0;
  m->row_mult_sum = m->col_mult_sum = 0;
  m->editable = 1;
  m->searching = m->busy = 0;
  m->next_row = 0;
  m->threshold = 0;
  m->dead_end = 0;
  m->filt_n = 0;
  m->forced = 0;
  m->last_level = 0;
}

// --- Link primitives -------------------------------------------------------

void unlink_from_row(dlx_link* k, u32 x) {
  k[k[x].l].r = k[x].r;
  k[k[x].r].l = k[x].l;
}
void relink_into_row(dlx_link* k, u32 x) {
  k[k[x].l].r = x;
  k[k[x].r].l = x;
}

// A node left its row: count it, note a dead end (a row that still needs
// covering and has no choice left) and the candidate next row.
void row_lost_entry(dlx_matrix* m, u32 r) {
  i32 c = --m->count[r];
  if (m->mult[r] == 0) return;  // covered in this very step
  if (c == 0) m->dead_end = 1;
  else if (c < m->threshold) {
    m->next_row = r;
    m->threshold = c;
  }
}

// Takes column hd out of the ring and unlinks its nodes from their rows,
// all but node keep (keep = hd: all of them).
void remove_column(dlx_matrix* m, u32 hd, u32 keep) {
  dlx_link* k = m->link;
  for (u32 z = k[keep].d; z != keep; z = k[z].d) {
    if (z == hd) continue;
    unlink_from_row(k, z);
    row_lost_entry(m, k[z].row);
  }
  k[k[hd].l].r = k[hd].r;
  k[k[hd].r].l = k[hd].l;
  m->avail[hd] = 0;
}

void restore_column(dlx_matrix* m, u32 hd, u32 keep) {
  dlx_link* k = m->link;
  k[k[hd].l].r = hd;
  k[k[hd].r].l = hd;
  m->avail[hd] = 1;
  for (u32 z = k[keep].u; z != keep; z = k[z].u) {
    if (z == hd) continue;
    relink_into_row(k, z);
    ++m->count[k[z].row];
  }
}

// Chooses column hc at level lv. Returns false on a dead end (the choice is
// complete and must be undone by the caller).
bool choose(dlx_matrix* m, u32 hc, i32 lv, i32 threshold) {
  dlx_link* k = m->link;
  m->next_row = 0;
  m->threshold = threshold;
  m->dead_end = 0;
  bool removal = --m->mult[hc] == 0;
  for (u32 x = k[hc].d; x != hc; x = k[x].d) {
    u32 r = k[x].row;
    if (--m->mult[r] != 0) continue;
    removal = true;
    k[k[r].u].d = k[r].d;  // the row is covered: out of the row ring
    k[k[r].d].u = k[r].u;
    for (u32 y = k[x].r; y != x; y = k[y].r)
      if (y != r) remove_column(m, k[y].col, y);
  }
  m->removed[lv] = removal ? 1 : 0;
  if (removal) {
    k[k[hc].l].r = k[hc].r;
    k[k[hc].r].l = k[hc].l;
    m->avail[hc] = 0;
    for (u32 x = k[hc].d; x != hc; x = k[x].d) {
      unlink_from_row(k, x);
      row_lost_entry(m, k[x].row);
    }
  }
  return !m->dead_end;
}

// Undoes the choice of column hc at level lv, exactly in reverse.
void unchoose(dlx_matrix* m, u32 hc, i32 lv) {
  dlx_link* k = m->link;
  if (m->removed[lv]) {
    for (u32 x = k[hc].u; x != hc; x = k[x].u) {
      relink_into_row(k, x);
      ++m->count[k[x].row];
    }
    k[k[hc].l].r = hc;
    k[k[hc].r].l = hc;
    m->avail[hc] = 1;
  }
  for (u32 x = k[hc].u; x != hc; x = k[x].u) {
    u32 r = k[x].row;
    if (m->mult[r] == 0) {
      for (u32 y = k[x].l; y != x; y = k[y].l)
        if (y != r) restore_column(m, k[y].col, y);
      k[k[r].u].d = r;
      k[k[r].d].u = r;
    }
    ++m->mult[r];
  }
  ++m->mult[hc];
}

// Runs the column filter on entering level lv; false when a row lost its
// last choice.
bool apply_filter(dlx_matrix* m, i32 lv) {
  dlx_link* k = m->link;
  u32 next_row = m->next_row;  // the filter proposes no row of its own
  m->threshold = -1;
  m->dead_end = 0;
  for (u32 hc = k[ROOT].r; hc != ROOT;) {
    u32 next = k[hc].r;
    if (!m->filter(m->filter_data, lv, m->sol, m->id[hc])) {
      remove_column(m, hc, hc);
      m->filt_stack[m->filt_n++] = hc;
      ++m->filt_count[lv];
      if (m->dead_end) return false;
    }
    hc = next;
  }
  m->next_row = next_row;
  return true;
}

void restore_filter(dlx_matrix* m, i32 lv) {
  while (m->filt_count[lv] > 0) {
    --m->filt_count[lv];
    u32 hc = m->filt_stack[--m->filt_n];
    restore_column(m, hc, hc);
  }
}

// The first node of row r at or right of node x whose column is available.
u32 first_available(const dlx_matrix* m, u32 r, u32 x) {
  const dlx_link* k = m->link;
  while (x != r && !m->avail[k[x].col]) x = k[x].r;
  return x;
}

i32 declare(dlx_matrix* m, i32 id, u32 mult, bool is_row) {
  if (!m->editable) return DLX_EBUSY;
  if (id < 0 || id >= (is_row ? m->rows : m->cols)) return DLX_EINVAL;
  u32 h = is_row ? row_head(m, id) : col_head(m, id);
  if (m->declared[h]) return DLX_EEXIST;
  // A zero multiplicity would wrap round when counted down.
  if (mult == 0) return DLX_EINVAL;
  u64& sum = is_row ? m->row_mult_sum : m->col_mult_sum;
  sum += mult;
  if (!ensure_levels(m)) {
    sum -= mult;
    return DLX_ENOMEM;
  }
  dlx_link* k = m->link;
  if (is_row) {
    k[h] = {h, h, k[ROOT].u, ROOT, h, ROOT};
    k[k[ROOT].u].d = h;
    k[ROOT].u = h;
  } else {
    k[h] = {k[ROOT].l, ROOT, h, h, ROOT, h};
    k[k[ROOT].l].r = h;
    k[ROOT].l = h;
    m->avail[h] = 1;
  }
  m->declared[h] = 1;
  m->id[h] = id;
  m->count[h] = 0;
  m->mult[h] = mult;
  i32& n = is_row ? m->nrows : m->ncols;
  ++n;
  return n > (is_row ? m->rows : m->cols) ? DLX_ENOMEM : DLX_OK;
}

void free_matrix_record(dlx_matrix* m) {
  std::free(m->id);
  std::free(m->count);
  std::free(m->mult);
  std::free(m->avail);
  std::free(m->declared);
  std::free(m->sol);
  std::free(m->chosen);
  std::free(m->served);
  std::free(m->removed);
  std::free(m->filt_count);
  std::free(m->filt_stack);
  std::free(m);
}

// The spare record when its arrays hold heads and filt entries, its arrays
// zeroed as calloc leaves them. dlx_new and reset_state give every other
// field its first value, but for the hook and the filter.
dlx_matrix* take_spare_matrix(u32 heads, u32 filt) {
  dlx_matrix* m = g_spare_matrix;
  if (!m || m->head_cap < heads || m->filt_cap < filt) return nullptr;
  g_spare_matrix = nullptr;
  m->hook = nullptr;
  m->hook_data = 0;
  m->filter = nullptr;
  m->filter_data = 0;
  const size_t levels = static_cast<size_t>(m->level_cap);
  const std::pair<void*, size_t> used[] = {
      {m->id, heads * sizeof(i32)},    {m->count, heads * sizeof(i32)},  {m->mult, heads * sizeof(u32)},
      {m->avail, heads},               {m->declared, heads},             {m->filt_stack, filt * sizeof(u32)},
      {m->sol, levels * sizeof(i32)},  {m->chosen, levels * sizeof(u32)}, {m->served, levels * sizeof(u32)},
      {m->removed, levels},            {m->filt_count, levels * sizeof(i32)}};
  for (const auto& [p, bytes] : used)
    if (bytes) std::memset(p, 0, bytes);
  return m;
}

void finish_search(dlx_matrix* m) {
  m->searching = 0;
  m->editable = m->forced == 0 ? 1 : 0;
}

}  // namespace

dlx_matrix* dlx_new(i32 rows, i32 cols) {
  if (rows < 0 || cols < 0 || static_cast<u64>(rows) + static_cast<u64>(cols) > 0x7FFFFFF0u) return nullptr;
  const u32 heads = 1u + static_cast<u32>(rows) + static_cast<u32>(cols), filt = static_cast<u32>(cols) + 1;
  dlx_matrix* m = take_spare_matrix(heads, filt);
  const bool reused = m != nullptr;
  if (!m) m = static_cast<dlx_matrix*>(std::calloc(1, sizeof(dlx_matrix)));
  if (!m) return nullptr;
  m->rows = rows;
  m->cols = cols;
  if (g_spare_pool) {
    m->link = g_spare_pool;
    m->link_cap = g_spare_cap;
    g_spare_pool = nullptr;
    g_spare_cap = 0;
  }
  bool ok = grow_pool(m, heads + 64);
  if (!reused) {
    ok = ok && (m->id = static_cast<i32*>(std::calloc(heads, sizeof(i32)))) != nullptr;
    ok = ok && (m->count = static_cast<i32*>(std::calloc(heads, sizeof(i32)))) != nullptr;
    ok = ok && (m->mult = static_cast<u32*>(std::calloc(heads, sizeof(u32)))) != nullptr;
    ok = ok && (m->avail = static_cast<u8*>(std::calloc(heads, 1))) != nullptr;
    ok = ok && (m->declared = static_cast<u8*>(std::calloc(heads, 1))) != nullptr;
    ok = ok && (m->filt_stack = static_cast<u32*>(std::calloc(filt, sizeof(u32)))) != nullptr;
    if (ok) {
      m->head_cap = heads;
      m->filt_cap = filt;
    }
  }
  if (ok) {
    m->row_mult_sum = m->col_mult_sum = 0;
    ok = ensure_levels(m);
  }
  if (!ok) {
    dlx_free(m);
    return nullptr;
  }
  reset_state(m);
  return m;
}

void dlx_free(dlx_matrix* m) {
  if (!m) return;
  if (m->link && m->link_cap > g_spare_cap) {
    std::free(g_spare_pool);
    g_spare_pool = m->link;
    g_spare_cap = m->link_cap;
  } else {
    std::free(m->link);
  }
  m->link = nullptr;
  m->link_cap = 0;
  // The larger of the two records stays the spare; level arrays that a big
  // search grew would cost more to clear than to make again.
  if (m->head_cap && m->level_cap <= SPARE_LEVELS_MAX &&
      (!g_spare_matrix || (m->head_cap >= g_spare_matrix->head_cap && m->filt_cap >= g_spare_matrix->filt_cap))) {
    std::swap(m, g_spare_matrix);
    if (!m) return;
  }
  free_matrix_record(m);
}

i32 dlx_clear(dlx_matrix* m) {
  if (!m) return DLX_OK;
  reset_state(m);
  return DLX_OK;
}

i32 dlx_declare_row(dlx_matrix* m, i32 id, u32 mult) { return declare(m, id, mult, true); }
i32 dlx_declare_col(dlx_matrix* m, i32 id, u32 mult) { return declare(m, id, mult, false); }

i32 dlx_set_entry(dlx_matrix* m, i32 row, i32 col) {
  if (!m->editable) return DLX_EBUSY;
  if (row < 0 || row >= m->rows || col < 0 || col >= m->cols) return DLX_EINVAL;
  if (dlx_get_entry(m, row, col)) return DLX_EEXIST;
  u32 hr = row_head(m, row), hc = col_head(m, col);
  if (!m->declared[hr] || !m->declared[hc]) return DLX_ENOENT;
  if (m->link_used == 0xFFFFFFF0u || !grow_pool(m, m->link_used + 1)) return DLX_ENOMEM;
  dlx_link* k = m->link;
  u32 x = m->link_used++;
  k[x] = {k[hr].l, hr, k[hc].u, hc, hr, hc};  // end of its row, bottom of its column
  k[k[hr].l].r = x;
  k[hr].l = x;
  k[k[hc].u].d = x;
  k[hc].u = x;
  ++m->count[hr];
  ++m->count[hc];
  return DLX_OK;
}

i32 dlx_build(dlx_matrix* m, i32 n_heads, const u32* heads, i32 n_entries, const u32* entries) {
  for (i32 i = 0; i < n_heads; ++i) {
    u32 kind = (heads[i] >> 16) & 3, id = heads[i] & 0xFFFF;
    if (kind != 1 && kind != 2) continue;
    i32 rc = declare(m, static_cast<i32>(id), 1, kind == 1);
    if (rc) return rc;
  }
  for (i32 i = 0; i < n_entries; ++i) {
    i32 rc = dlx_set_entry(m, static_cast<i32>(entries[i] >> 16), static_cast<i32>(entries[i] & 0xFFFF));
    if (rc) return rc;
  }
  return DLX_OK;
}

i32 dlx_get_entry(const dlx_matrix* m, i32 row, i32 col) {
  if (row < 0 || row >= m->rows || col < 0 || col >= m->cols) return 0;
  u32 hr = row_head(m, row), hc = col_head(m, col);
  if (!m->declared[hr] || !m->declared[hc]) return 0;
  const dlx_link* k = m->link;
  // Column lists never change, so this walk is valid at any time.
  for (u32 x = k[hc].d; x != hc; x = k[x].d)
    if (k[x].row == hr) return 1;
  return 0;
}

i32 dlx_row_declared(const dlx_matrix* m, i32 id) {
  return id >= 0 && id < m->rows && m->declared[row_head(m, id)] ? 1 : 0;
}
i32 dlx_col_declared(const dlx_matrix* m, i32 id) {
  return id >= 0 && id < m->cols && m->declared[col_head(m, id)] ? 1 : 0;
}
i32 dlx_row_count(const dlx_matrix* m) { return m->nrows; }
i32 dlx_col_count(const dlx_matrix* m) { return m->ncols; }

i32 dlx_open_rows(const dlx_matrix* m, i32* out) {
  i32 n = 0;
  for (u32 h = m->link[ROOT].d; h != ROOT; h = m->link[h].d) out[n++] = m->id[h];
  return n;
}
i32 dlx_open_cols(const dlx_matrix* m, i32* out) {
  i32 n = 0;
  for (u32 h = m->link[ROOT].r; h != ROOT; h = m->link[h].r) out[n++] = m->id[h];
  return n;
}

i32 dlx_is_editable(const dlx_matrix* m) { return m->editable; }
i32 dlx_is_idle(const dlx_matrix* m) { return m->searching ? 0 : 1; }

i32 dlx_force_col(dlx_matrix* m, i32 col) {
  if (m->searching || m->busy) return DLX_EBUSY;
  if (col < 0 || col >= m->cols || !m->declared[col_head(m, col)]) return DLX_ENOENT;
  u32 hc = col_head(m, col);
  if (!m->avail[hc] || m->count[hc] == 0) return DLX_EINVAL;
  i32 lv = m->forced;
  m->sol[lv] = col;
  m->chosen[lv] = hc;
  m->served[lv] = 0;
  choose(m, hc, lv, 0);
  ++m->forced;
  m->editable = 0;
  return DLX_OK;
}

i32 dlx_unforce_col(dlx_matrix* m) {
  if (m->searching || m->busy) return DLX_EBUSY;
  if (m->forced == 0) return DLX_ENOENT;
  i32 lv = --m->forced;
  unchoose(m, m->chosen[lv], lv);
  if (m->forced == 0) m->editable = 1;
  return DLX_OK;
}

i32 dlx_forced_count(const dlx_matrix* m) { return m->forced; }
i32 dlx_forced_cols(const dlx_matrix* m, i32* out) {
  for (i32 i = 0; i < m->forced; ++i) out[i] = m->sol[i];
  return m->forced;
}

i32 dlx_set_level_hook(dlx_matrix* m, dlx_level_hook fn, u32 data) {
  if (m->searching || m->busy) return DLX_EBUSY;
  m->hook = fn;
  m->hook_data = data;
  return DLX_OK;
}

i32 dlx_set_col_filter(dlx_matrix* m, dlx_col_filter fn, u32 data) {
  if (m->searching || m->busy) return DLX_EBUSY;
  m->filter = fn;
  m->filter_data = data;
  return DLX_OK;
}

i32* dlx_search(dlx_matrix* m, i32* length) {
  if (!m || m->busy) return nullptr;
  m->busy = 1;
  dlx_link* k = m->link;
  i32 lv;
  u32 node = 0;
  if (!m->searching) {
    m->searching = 1;
    m->editable = 0;
    lv = m->forced;
    goto enter;
  }
  lv = m->last_level;
  goto backtrack;

enter : {
  m->filt_count[lv] = 0;
  if (m->filter && lv > m->forced && !apply_filter(m, lv)) goto backtrack;
  if (m->hook && !m->hook(m->hook_data, lv, m->sol)) goto backtrack;
  if (g_dlx_depth_limit && lv > g_dlx_depth_limit) goto backtrack;
  if (k[ROOT].d == ROOT) {
    m->last_level = lv;
    if (length) *length = lv;
    m->busy = 0;
    return m->sol;
  }
  u32 r = 0;
  node = 0;
  if (lv > m->forced && m->mult[m->served[lv - 1]] > 0) {
    // The row served above still needs covering: serve it again from the
    // column chosen there, so each combination comes once.
    r = m->served[lv - 1];
    node = first_available(m, r, m->chosen[lv - 1]);
  } else if (m->next_row && m->mult[m->next_row] > 0) {
    r = m->next_row;
  } else {
    i32 best = 0x7FFFFFFF;
    for (u32 h = k[ROOT].d; h != ROOT; h = k[h].d)
      if (m->count[h] < best) {
        best = m->count[h];
        r = h;
        if (best <= 1) break;
      }
  }
  if (!node) node = k[r].r;
  m->served[lv] = r;
}

try_node : {
  u32 r = m->served[lv];
  while (node != r) {
    u32 hc = k[node].col;
    m->sol[lv] = m->id[hc];
    m->chosen[lv] = node;
    if (choose(m, hc, lv, m->count[r] + 1)) {
      ++lv;
      goto enter;
    }
    unchoose(m, hc, lv);
    node = k[node].r;
  }
}

backtrack:
  if (lv <= m->forced) {
    finish_search(m);
    m->busy = 0;
    return nullptr;
  }
  restore_filter(m, lv);
  --lv;
  node = m->chosen[lv];
  unchoose(m, k[node].col, lv);
  node = k[node].r;
  goto try_node;
}

i32 dlx_stop(dlx_matrix* m) {
  if (m->busy) return DLX_EBUSY;
  if (!m->searching) return DLX_OK;
  i32 lv = m->last_level;
  while (lv > m->forced) {
    restore_filter(m, lv);
    --lv;
    unchoose(m, m->link[m->chosen[lv]].col, lv);
  }
  finish_search(m);
  return DLX_OK;
}
