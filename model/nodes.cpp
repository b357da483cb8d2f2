#include "model/nodes.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

cand_node g_cand_nodes[NCANDS];
set_rec g_set_recs[NREALSETS + 1];
u16 g_set_posmask[NSETS];

namespace {

// The GB_PRESENT bits of eight grid bytes read as one word.
constexpr u64 PRESENT_BYTES = 0x0202020202020202ull;
static_assert(GB_PRESENT == 0x02);

// For every candidate, the candidates that share one of its sets, in
// increasing candidate order, each with the shared set, in the order R, C,
// N, B for a pair that shares two sets. 32 entries: 8 peers in each set.
struct peer_entry {
  u16 cand;
  u16 set;
};
peer_entry g_peer_table[NCANDS][32];

void build_peer_table() {
  for (int a = 0; a < NCANDS; ++a) {
    int n = 0;
    const int ar = cand_row(a), ac = cand_col(a), ad = cand_digit(a), ab = cand_box(a);
    // Only the members of its four sets can share one with it: those, in
    // increasing order.
    int others[36];
    int nothers = 0;
    for (int i = 0; i < 9; ++i) {
      others[nothers++] = cand_index(ar, i, ad);
      others[nothers++] = cand_index(i, ac, ad);
      others[nothers++] = cand_index(ar, ac, i);
      others[nothers++] = cand_index(ab / 3 * 3 + i / 3, ab % 3 * 3 + i % 3, ad);
    }
    std::sort(others, others + nothers);
    nothers = static_cast<int>(std::unique(others, others + nothers) - others);
    for (int o = 0; o < nothers; ++o) {
      const int b = others[o];
      if (b == a) continue;
      const int br = cand_row(b), bc = cand_col(b), bd = cand_digit(b), bb = cand_box(b);
      if (ar == br && ad == bd) g_peer_table[a][n++] = {static_cast<u16>(b), static_cast<u16>(row_set(ar, ad))};
      if (ac == bc && ad == bd) g_peer_table[a][n++] = {static_cast<u16>(b), static_cast<u16>(col_set(ac, ad))};
      if (ar == br && ac == bc) g_peer_table[a][n++] = {static_cast<u16>(b), static_cast<u16>(cell_set(ar, ac))};
      if (ab == bb && ad == bd) g_peer_table[a][n++] = {static_cast<u16>(b), static_cast<u16>(box_set(ab, ad))};
    }
  }
}

void fill_set_coords(int set, set_rec& rec) {
  int kind = set_kind(set), within = set % 81, first = within / 9, second = within % 9;
  rec.row = rec.col = rec.digit = rec.box = SET_NO_COORD;
  switch (kind) {
    case KIND_ROW: rec.row = static_cast<u8>(first); rec.digit = static_cast<u8>(second); break;
    case KIND_COL: rec.col = static_cast<u8>(first); rec.digit = static_cast<u8>(second); break;
    case KIND_CELL:
      rec.row = static_cast<u8>(first);
      rec.col = static_cast<u8>(second);
      rec.box = static_cast<u8>(box_of(first, second));
      break;
    default: rec.box = static_cast<u8>(first); rec.digit = static_cast<u8>(second); break;
  }
}

// Lists the members of a set whose bits are in mask (bit k: member k).
void list_members_of_mask(int set, u32 mask) {
  set_rec& rec = g_set_recs[set];
  // Written without branches: each member is stored in the next slot, which
  // it keeps only when present; slots past the count are not part of it.
  u16 count = 0;
  if (mask)
    for (int k = 0; k < 9; ++k) {
      rec.present[count < 9 ? count : 8] = rec.members[k];
      count = static_cast<u16>(count + (mask >> k & 1));
    }
  rec.count = count;
  g_set_posmask[set] = static_cast<u16>(mask);
}

void list_present_members(int set) {
  const set_rec& rec = g_set_recs[set];
  u32 mask = 0;
  for (int k = 0; k < 9; ++k) mask |= static_cast<u32>((g_grid[rec.members[k]] & GB_PRESENT) >> 1) << k;
  list_members_of_mask(set, mask);
}

// The nodes whose link count may be nonzero: the nodes lie a cache line
// or more apart, so only these are cleared, not all 729.
u64 g_counted_nodes[(NCANDS + 63) / 64];

void note_link_count(int a, u16 n) {
  const u64 bit = u64{1} << (a & 63);
  g_counted_nodes[a >> 6] = n ? g_counted_nodes[a >> 6] | bit : g_counted_nodes[a >> 6] & ~bit;
}

// Sets the link count of every node in [first, first + n) to 0.
void clear_link_counts(int first, int n) {
  for (int a = first; a < first + n;) {
    const int w = a >> 6, lo = a & 63, take = std::min(64 - lo, first + n - a);
    const u64 range = (take == 64 ? ~u64{0} : ((u64{1} << take) - 1)) << lo;
    for (u64 b = g_counted_nodes[w] & range; b; b &= b - 1) g_cand_nodes[w * 64 + std::countr_zero(b)].nlinks = 0;
    g_counted_nodes[w] &= ~range;
    a += take;
  }
}

// Links made pair by pair in ascending order reach each candidate in the
// order of its own peer table (ascending peer, then R, C, N, B), and a node
// holds at most 32 of the MAXLINK slots: a node's links are its present
// peers read straight from its table.
void link_node(int a) {
  static const bool peer_table_ready = (build_peer_table(), true);
  (void)peer_table_ready;
  static_assert(MAXLINK >= 32);
  cand_node& na = g_cand_nodes[a];
  u16 n = 0;
  if (g_grid[a] & GB_PRESENT) {
    // Without branches: each peer is written to the next slot, which it
    // keeps only when present.
    for (const peer_entry& e : g_peer_table[a]) {
      na.link_cand[n] = e.cand;
      na.link_set[n] = e.set;
      n = static_cast<u16>(n + ((g_grid[e.cand] & GB_PRESENT) >> 1));
    }
  }
  na.nlinks = n;
  note_link_count(a, n);
}

// The records were listed from the grid whose GB_PRESENT bits are kept
// here; new members (or none listed yet) list every set again.
bool g_records_listed;
u8 g_listed_from[NCANDS];

// Owed links: a node is linked once its round stamp equals the current.
bool g_links_owed;
u32 g_links_round = 1;
u32 g_linked_round[NCANDS];

}  // namespace

void build_candidate_nodes() {
  // Owed links are all owed again: every node is linked afresh when read,
  // so only links that were made at once need their counts cleared.
  if (g_links_owed) defer_links();
  // The fixed fields and the set members depend on nothing but the
  // candidate, and nothing else writes them: they are written once.
  static bool fixed_written = false;
  if (fixed_written) {
    if (!g_links_owed)
      clear_link_counts(0, NCANDS);
    return;
  }
  fixed_written = true;
  std::memset(g_counted_nodes, 0, sizeof g_counted_nodes);
  for (int c = 0; c < NCANDS; ++c) {
    cand_node& n = g_cand_nodes[c];
    int r = cand_row(c), col = cand_col(c), d = cand_digit(c), b = box_of(r, col);
    n.row = static_cast<u8>(r);
    n.col = static_cast<u8>(col);
    n.digit = static_cast<u8>(d);
    n.box = static_cast<u8>(b);
    n.box_pos = static_cast<u8>(box_pos(r, col));
    n.row_set = static_cast<u16>(row_set(r, d));
    n.col_set = static_cast<u16>(col_set(col, d));
    n.cell_set = static_cast<u16>(cell_set(r, col));
    n.box_set = static_cast<u16>(box_set(b, d));
    n.cand = static_cast<u16>(c);
    n.nlinks = 0;
  }
  build_set_members();
}

void build_set_members() {
  g_records_listed = false;
  for (int row = 0; row < 9; ++row)
    for (int d = 0; d < 9; ++d)
      for (int col = 0; col < 9; ++col)
        g_set_recs[row_set(row, d)].members[col] = static_cast<u16>(cand_index(row, col, d));
  for (int col = 0; col < 9; ++col)
    for (int d = 0; d < 9; ++d)
      for (int row = 0; row < 9; ++row)
        g_set_recs[col_set(col, d)].members[row] = static_cast<u16>(cand_index(row, col, d));
  for (int row = 0; row < 9; ++row)
    for (int col = 0; col < 9; ++col)
      for (int d = 0; d < 9; ++d)
        g_set_recs[cell_set(row, col)].members[d] = static_cast<u16>(cand_index(row, col, d));
  for (int box = 0; box < 9; ++box)
    for (int d = 0; d < 9; ++d)
      for (int p = 0; p < 9; ++p)
        g_set_recs[box_set(box, d)].members[p] =
            static_cast<u16>(cand_index((box / 3) * 3 + p / 3, (box % 3) * 3 + p % 3, d));
}

int build_set_records() {
  static const bool coords_written = [] {
    for (int set = 0; set < NREALSETS; ++set) fill_set_coords(set, g_set_recs[set]);
    return true;
  }();
  (void)coords_written;
  // A record depends on nothing but the presence of its members: only the
  // sets of candidates whose presence changed since the last build are
  // listed again (all of them at the first build).
  if (!g_records_listed) {
    g_records_listed = true;
    for (int set = 0; set < NREALSETS; ++set) list_present_members(set);
    for (int c = 0; c < NCANDS; ++c) g_listed_from[c] = g_grid[c] & GB_PRESENT;
    return 0;
  }
  // A grid without candidates (a solved one) empties every record: no
  // change need be traced to its sets.
  u64 any_present = 0;
  for (int c = 0; c + 8 <= NCANDS; c += 8) {
    u64 now;
    std::memcpy(&now, g_grid + c, sizeof now);
    any_present |= now & PRESENT_BYTES;
  }
  for (int c = NCANDS / 8 * 8; c < NCANDS; ++c) any_present |= g_grid[c] & GB_PRESENT;
  if (!any_present) {
    for (int set = 0; set < NREALSETS; ++set) list_members_of_mask(set, 0);
    std::memset(g_listed_from, 0, sizeof g_listed_from);
    return 0;
  }
  // A changed candidate flips its bit in the position masks of its four
  // sets (its place in each: column, row, digit, place in the box), which
  // then agree with the grid again without reading it.
  u64 dirty[(NREALSETS + 63) / 64] = {};
  auto note_change = [&dirty](int c) {
    const int r = cand_row(c), col = cand_col(c), d = cand_digit(c);
    const int sets[4] = {row_set(r, d), col_set(col, d), cell_set(r, col), box_set(box_of(r, col), d)};
    const int places[4] = {col, r, d, box_pos(r, col)};
    for (int i = 0; i < 4; ++i) {
      g_set_posmask[sets[i]] = static_cast<u16>(g_set_posmask[sets[i]] ^ (1u << places[i]));
      dirty[sets[i] >> 6] |= u64{1} << (sets[i] & 63);
    }
  };
  int c = 0;
  for (; c + 8 <= NCANDS; c += 8) {
    u64 now, then;
    std::memcpy(&now, g_grid + c, sizeof now);
    std::memcpy(&then, g_listed_from + c, sizeof then);
    now &= PRESENT_BYTES;
    if (now == then) continue;
    std::memcpy(g_listed_from + c, &now, sizeof now);
    for (u64 diff = now ^ then; diff; diff &= diff - 1) note_change(c + std::countr_zero(diff) / 8);
  }
  for (; c < NCANDS; ++c) {
    const u8 now = g_grid[c] & GB_PRESENT;
    if (now == g_listed_from[c]) continue;
    g_listed_from[c] = now;
    note_change(c);
  }
  for (u32 w = 0; w < std::size(dirty); ++w)
    for (u64 b = dirty[w]; b; b &= b - 1) {
      const int set = static_cast<int>(w * 64 + std::countr_zero(b));
      list_members_of_mask(set, g_set_posmask[set]);
    }
  return 0;
}

void build_links() {
  g_links_owed = false;
  // Eight grid bytes at a time: a node whose candidate is not present has
  // no links, and a solved or nearly solved grid has few that are.
  int a = 0;
  for (; a + 8 <= NCANDS; a += 8) {
    u64 bytes;
    std::memcpy(&bytes, g_grid + a, sizeof bytes);
    if (bytes & PRESENT_BYTES) {
      for (int i = 0; i < 8; ++i) link_node(a + i);
    } else {
      clear_link_counts(a, 8);
    }
  }
  for (; a < NCANDS; ++a) link_node(a);
}

void defer_links() {
  g_links_owed = true;
  if (++g_links_round == 0) {
    std::memset(g_linked_round, 0, sizeof g_linked_round);
    g_links_round = 1;
  }
}

const cand_node& linked_node(int cand) {
  if (g_links_owed && g_linked_round[cand] != g_links_round) {
    link_node(cand);
    g_linked_round[cand] = g_links_round;
  }
  return g_cand_nodes[cand];
}
