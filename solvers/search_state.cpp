// Building the search model from the cells, the node list of the sets that
// may follow each candidate, and taking eliminated candidates out of it.
#include "solvers/search_state.h"

#include "model/compact.h"
#include "model/grid.h"
#include "platform/byte_lanes.h"
#include "platform/window_services.h"
#include "solvers/search_params.h"

#include <array>
#include <bit>
#include <cstring>
#include <initializer_list>

search_state g_search;
u16 g_node_list[NODE_LIST_MAX];

namespace {

// What the node list on hand was built from: the state's round (a new one
// at each state build and removal) and the set filter in force.
struct node_filter {
  u32 round, allowed, kinds;
  bool box_dups;
  bool operator==(const node_filter&) const = default;
};
u32 g_state_round = 1;
node_filter g_nodes_built;

inline node_filter current_filter() {
  const u32 allowed = g_opt_b28 ? g_truth_size_mask & ~3u : g_truth_size_mask;
  return {g_state_round, allowed, g_truth_kind_mask, g_opt_b25 && g_truth_kind_mask == 0};
}

constexpr u32 NODE_LIST_LAST = NODE_LIST_MAX - 1;

// The words of the set masks that the last build may have written (all
// of them before the first).
u32 g_set_mask_words = SEARCH_WORDS;

void clear_model() {
  // Numbers and peer masks are written only for the candidates of a
  // build, which the last build numbered: theirs are cleared, the rest are
  // clear already (all of them before the first).
  static bool built_once = false;
  if (!built_once) {
    built_once = true;
    for (u16& t : g_search.to_search) t = SEARCH_NONE;
  }
  for (u32 k = 0; k < g_search.n; ++k) {
    const int cand = g_search.to_grid[k];
    g_search.to_search[cand] = SEARCH_NONE;
    std::memset(g_search.peers[cand], 0, sizeof g_search.peers[0]);
  }
  // Nearly every set holds some of them, but only in the words their
  // numbers reach: those words are cleared in every set, the words above
  // them are clear already.
  static_assert(SEARCH_WORDS == MASK_WORDS);
  clear_mask_prefixes(g_search.set_mask, SEARCH_SETS, g_set_mask_words);
  g_set_mask_words = 0;
  std::memset(g_search.set_count, 0, sizeof g_search.set_count);
  std::memset(g_search.node_count, 0, sizeof g_search.node_count);
  std::memset(g_search.node_start, 0, sizeof g_search.node_start);
  g_search.node_total = 0;
  g_search.removed = 0;
  g_search.nodes_owed = 0;
  g_search.n = 0;
  g_search.nwords = SEARCH_WORDS;
  g_search.ready = 0;
}

u32 count_open_candidates() {
  u32 n = 0;
  for (int cell = 0; cell < 81; ++cell) n += static_cast<u32>(std::popcount(static_cast<u32>(g_search.mask[cell])));
  return n;
}

// Box sets of two or three members that all lie in one line whose set has
// the same members: the box adds nothing to a chain the line does not.
void mark_box_duplicates(bool* dup) {
  for (u32 s = 243; s < SEARCH_SETS; ++s) {
    const u32 cnt = g_search.set_count[s];
    if (cnt < 2 || cnt > 3) continue;
    const u16* m = g_search.set_member[s];
    const int a = g_search.to_grid[m[0]];
    for (u8 line : {PEER_ROW, PEER_COL}) {
      bool shared = true;
      for (u32 i = 1; i < cnt; ++i) shared = shared && (g_peer_matrix[a][g_search.to_grid[m[i]]] & line);
      const u32 line_set = g_search_sets_of[a][line == PEER_ROW ? 0 : 1];
      if (shared && g_search.set_count[line_set] == cnt) dup[s] = true;
    }
  }
}

// Sets as bits, set s at bit s % 64 of word s / 64.
constexpr u32 SET_BIT_WORDS = (SEARCH_SETS + 63) / 64;
using set_bits = std::array<u64, SET_BIT_WORDS>;

void bits_set(set_bits& b, u32 s) { b[s >> 6] |= u64{1} << (s & 63); }

// The four sets of each grid candidate as bits.
const std::array<set_bits, 729>& own_sets() {
  static const std::array<set_bits, 729> table = [] {
    std::array<set_bits, 729> t{};
    for (u32 c = 0; c < 729; ++c) {
      const u32 r = c / 81, col = c / 9 % 9, d = c % 9, box = r / 3 * 3 + col / 3;
      for (u32 s : {r * 9 + d, 81 + col * 9 + d, 162 + r * 9 + col, 243 + box * 9 + d}) bits_set(t[c], s);
    }
    return t;
  }();
  return table;
}

}  // namespace

const u64* candidate_set_words() { return own_sets()[0].data(); }

namespace {

// The sets whose candidate count is in `allowed` and whose kind `kinds`
// does not exclude; an empty set never is one.
set_bits sets_by_count(u32 allowed, u32 kinds) {
  // The node lists and the one-set targets of a step ask for the same
  // sets: the last answer is kept with the state round and the arguments
  // it was read for (every change of the counts starts a new round).
  static u32 last_round = 0, last_allowed = 0, last_kinds = 0;
  static set_bits last{};
  if (last_round == g_state_round && last_allowed == allowed && last_kinds == kinds) return last;
  last_round = g_state_round;
  last_allowed = allowed;
  last_kinds = kinds;
  // The bits of each kind's sets, to take out the excluded kinds at the end.
  static constexpr std::array<set_bits, 4> KIND_BITS = [] {
    std::array<set_bits, 4> t{};
    for (u32 s = 0; s < SEARCH_SETS; ++s) t[s / 81][s >> 6] |= u64{1} << (s & 63);
    return t;
  }();
  // Eight counts (at most 9 each) at a time, one run lo..hi of allowed
  // counts after another: a byte is at least lo when adding 0x80 - lo sets
  // its high bit, and at most hi when adding 0x7F - hi leaves it clear.
  allowed &= 0x3FEu;
  set_bits b{};
  for (u32 s = 0; s + 8 <= SEARCH_SETS; s += 8) {
    u64 counts;
    std::memcpy(&counts, g_search.set_count + s, sizeof counts);
    u64 in = 0;
    for (u32 runs = allowed; runs;) {
      const u32 lo = static_cast<u32>(std::countr_zero(runs));
      const u32 hi = lo + static_cast<u32>(std::countr_one(runs >> lo)) - 1;
      runs &= ~0u << (hi + 1);
      in |= (counts + LANE_ONES * (0x80 - lo)) & ~(counts + LANE_ONES * (0x7F - hi)) & LANE_HIGH;
    }
    b[s >> 6] |= ((in >> 7) * LANE_GATHER >> 56) << (s & 63);
  }
  for (u32 s = SEARCH_SETS / 8 * 8; s < SEARCH_SETS; ++s) b[s >> 6] |= u64{allowed >> g_search.set_count[s] & 1} << (s & 63);
  for (u32 kind = 0; kind < 4; ++kind)
    if (kinds >> kind & 1)
      for (u32 w = 0; w < SET_BIT_WORDS; ++w) b[w] &= ~KIND_BITS[kind][w];
  last = b;
  return b;
}

// Writes the sets of bits from g_node_list[first] on, ascending, at most n.
void write_nodes(const set_bits& bits, u32 first, u32 n) {
  u16* out = g_node_list + first;
  u16* const end = out + n;
  for (u32 w = 0; w < SET_BIT_WORDS; ++w)
    for (u64 b = bits[w]; b && out < end; b &= b - 1)
      *out++ = static_cast<u16>(w * 64 + static_cast<u32>(std::countr_zero(b)));
}

// Writes every set of bits from g_node_list[first] on, ascending.
void write_all_nodes(const set_bits& bits, u32 first) {
  u16* out = g_node_list + first;
  for (u32 w = 0; w < SET_BIT_WORDS; ++w)
    for (u64 b = bits[w]; b; b &= b - 1) *out++ = static_cast<u16>(w * 64 + static_cast<u32>(std::countr_zero(b)));
}

// A build may leave the lists unwritten: each candidate's sets are kept as
// bits and written when its list is first read (node_list_of). Lists are
// written at their true offsets; past 65535 entries the u16 starts no
// longer tell them, so such a build writes every list at once.
set_bits g_node_bits[SEARCH_MAX_CANDS];
u32 g_node_first[SEARCH_MAX_CANDS];
u32 g_list_written[SEARCH_MAX_CANDS];  // the build a list was written for
u32 g_list_build_no = 1;

// Gives candidate k the sets of bits as its node list (written now, or
// noted for later when `later`); false when the list is full ("Limit
// nodes"), its count then cut to what fitted.
[[gnu::always_inline]] inline bool append_nodes(u32 k, const set_bits& bits, u32* total, bool later) {
  const u32 first = *total;
  g_search.node_start[k] = static_cast<u16>(first > 0xFFFF ? 0xFFFF : first);
  g_node_first[k] = first;
  u32 count = 0;
  for (u64 b : bits) count += static_cast<u32>(std::popcount(b));
  bool fits = first + count <= NODE_LIST_LAST;
  if (!fits) {
    log_msg("Limit nodes\n", LOG_RESULT);
    count = NODE_LIST_LAST - first;  // the candidates after k keep the zero counts
  }
  if (later && fits) {
    g_node_bits[k] = bits;
  } else {
    write_nodes(bits, first, count);
    g_list_written[k] = g_list_build_no;
  }
  *total = first + count;
  g_search.node_count[k] = static_cast<u16>(count);
  return fits;
}

// A set meets a candidate's peers exactly when it holds one of them. While
// every peer mask is the union of the candidate's four set masks (no
// removal since the build), the sets reached from a candidate are the sets
// of the members of its four sets, gathered once per set.
//
// A set's reach depends on nothing but which grid candidates it holds, and
// a step changes few of them: the reaches are kept with the candidates they
// were gathered from, and only the sets of candidates that came or went
// since are gathered again.
constexpr u32 GRID_BIT_WORDS = (729 + 63) / 64;
set_bits g_reach[SEARCH_SETS];
u64 g_reach_from[GRID_BIT_WORDS];

void update_reach() {
  const std::array<set_bits, 729>& own = own_sets();
  u64 now[GRID_BIT_WORDS] = {};
  for (u32 k = 0; k < g_search.n; ++k) {
    const u32 cand = static_cast<u32>(g_search.to_grid[k]);
    now[cand >> 6] |= u64{1} << (cand & 63);
  }
  // Six named words stay in registers, where an indexed array would be
  // stored back at every candidate or member.
  u64 d0 = 0, d1 = 0, d2 = 0, d3 = 0, d4 = 0, d5 = 0;
  for (u32 w = 0; w < GRID_BIT_WORDS; ++w) {
    for (u64 x = now[w] ^ g_reach_from[w]; x; x &= x - 1) {
      const u64* o = own[w * 64 + static_cast<u32>(std::countr_zero(x))].data();
      d0 |= o[0], d1 |= o[1], d2 |= o[2], d3 |= o[3], d4 |= o[4], d5 |= o[5];
    }
    g_reach_from[w] = now[w];
  }
  const set_bits dirty = {d0, d1, d2, d3, d4, d5};
  for (u32 word = 0; word < SET_BIT_WORDS; ++word) {
    for (u64 b = dirty[word]; b; b &= b - 1) {
      const u32 s = word * 64 + static_cast<u32>(std::countr_zero(b));
      u64 r0 = 0, r1 = 0, r2 = 0, r3 = 0, r4 = 0, r5 = 0;
      const u16* m = g_search.set_member[s];
      for (u32 i = 0, cnt = g_search.set_count[s]; i < cnt; ++i) {
        const u64* o = own[static_cast<u32>(g_search.to_grid[m[i]])].data();
        r0 |= o[0], r1 |= o[1], r2 |= o[2], r3 |= o[3], r4 |= o[4], r5 |= o[5];
      }
      g_reach[s] = {r0, r1, r2, r3, r4, r5};
    }
  }
}

void list_nodes(const set_bits& eligible, bool later) {
  const std::array<set_bits, 729>& own = own_sets();
  update_reach();
  const set_bits* reach = g_reach;
  static_assert(SET_BIT_WORDS == 6);
  u32 total = 0;
  for (u32 k = 0; k < g_search.n; ++k) {
    const u32 cand = static_cast<u32>(g_search.to_grid[k]);
    const u16* sets = g_search_sets_of[cand];
    const u64 *a = reach[sets[0]].data(), *b = reach[sets[1]].data(), *c = reach[sets[2]].data(),
              *d = reach[sets[3]].data(), *o = own[cand].data();
    set_bits bits;
    for (u32 w = 0; w < SET_BIT_WORDS; ++w) bits[w] = (a[w] | b[w] | c[w] | d[w]) & eligible[w] & ~o[w];
    if (!append_nodes(k, bits, &total, later)) break;
  }
  g_search.node_total = total;
}

// After removals a removed candidate keeps the peer mask of the build, so
// each candidate's peers are walked one by one.
void list_nodes_after_removals(const set_bits& eligible, bool later) {
  const std::array<set_bits, 729>& own = own_sets();
  u32 total = 0;
  for (u32 k = 0; k < g_search.n; ++k) {
    const u32 cand = static_cast<u32>(g_search.to_grid[k]);
    set_bits bits{};
    const u32* peers = g_search.peers[cand];
    for (i32 p = smask_next(peers, 0); p >= 0; p = smask_next(peers, static_cast<u32>(p) + 1)) {
      const set_bits& o = own[static_cast<u32>(g_search.to_grid[p])];
      for (u32 w = 0; w < SET_BIT_WORDS; ++w) bits[w] |= o[w];
    }
    for (u32 w = 0; w < SET_BIT_WORDS; ++w) bits[w] &= eligible[w] & ~own[cand][w];
    if (!append_nodes(k, bits, &total, later)) break;
  }
  g_search.node_total = total;
}

// The node lists for the state and set filter on hand; with `later` each
// list is written when first read.
void make_node_lists(bool later) {
  g_search.nodes_owed = 0;
  g_nodes_built = current_filter();
  if (++g_list_build_no == 0) {
    std::memset(g_list_written, 0, sizeof g_list_written);
    g_list_build_no = 1;
  }
  set_bits eligible = sets_by_count(g_nodes_built.allowed, g_nodes_built.kinds);
  if (g_opt_b25 && g_truth_kind_mask == 0) {
    bool dup[SEARCH_SETS] = {};
    mark_box_duplicates(dup);
    for (u32 s = 243; s < SEARCH_SETS; ++s)
      if (dup[s]) eligible[s >> 6] &= ~(u64{1} << (s & 63));
  }
  std::memset(g_search.node_start, 0, sizeof g_search.node_start);
  std::memset(g_search.node_count, 0, sizeof g_search.node_count);
  if (g_search.removed) list_nodes_after_removals(eligible, later);
  else list_nodes(eligible, later);
  if (later && g_search.node_total > 0xFFFF)
    for (u32 k = 0; k < g_search.n; ++k) node_list_of(k);
}

}  // namespace

namespace {
bool g_state_owed;

u32 placed_search_cells() {
  u32 n = 0;
  for (int cell = 0; cell < 81; ++cell) n += g_search.digit[cell] != 0;
  return n;
}
}  // namespace

i32 defer_search_state() {
  if (count_open_candidates() > SEARCH_MAX_CANDS) return init_search_state(0);
  g_state_owed = true;
  g_search.solved = placed_search_cells();
  g_search.ready = 1;
  return SEARCH_BUILT;
}

void settle_search_state() {
  if (g_state_owed) init_search_state(0);
}

i32 init_search_state(u32 flags) {
  g_state_owed = false;
  ++g_state_round;
  clear_model();
  g_search.solved = placed_search_cells();
  const u32 present = count_open_candidates();
  if (present > SEARCH_MAX_CANDS) {
    log_printf(LOG_RESULT, "Search refused: %u candidates, the limit is %u\n", present, SEARCH_MAX_CANDS);
    return SEARCH_OVER_LIMIT;
  }
  u32 n = 0;
  for (int cell = 0; cell < 81; ++cell) {
    // A cell's candidates follow one another: its set is counted once.
    const u32 cell_set = 162 + static_cast<u32>(cell);
    u32 in_cell = 0;
    for (u32 m = g_search.mask[cell]; m; m &= m - 1, ++n) {
      const int cand = cell * 9 + std::countr_zero(m);
      g_search.to_grid[n] = static_cast<i16>(cand);
      g_search.to_search[cand] = static_cast<u16>(n);
      const u32 word = n >> 5, bit = 1u << (n & 31);
      g_search.set_mask[cell_set][word] |= bit;
      g_search.set_member[cell_set][in_cell++] = static_cast<u16>(n);
      for (const int i : {0, 1, 3}) {
        const u16 s = g_search_sets_of[cand][i];
        g_search.set_mask[s][word] |= bit;
        g_search.set_member[s][g_search.set_count[s]++] = static_cast<u16>(n);
      }
    }
    g_search.set_count[cell_set] = static_cast<u8>(in_cell);
  }
  g_search.n = n;
  g_search.nwords = (n + 31) / 32;
  g_set_mask_words = g_search.nwords;
  // Two words at a time; the words above those in use stay 0.
  static_assert(SEARCH_WORDS % 2 == 0);
  const u32 ndw = (g_search.nwords + 1) / 2;
  for (u32 k = 0; k < n; ++k) {
    const int cand = g_search.to_grid[k];
    u32* p = g_search.peers[cand];
    const u16* sets = g_search_sets_of[cand];
    const u32 *a = g_search.set_mask[sets[0]], *b = g_search.set_mask[sets[1]], *c = g_search.set_mask[sets[2]],
              *d = g_search.set_mask[sets[3]];
    for (u32 w = 0; w < 2 * ndw; w += 2) {
      u64 x, y;
      std::memcpy(&x, a + w, sizeof x);
      std::memcpy(&y, b + w, sizeof y);
      x |= y;
      std::memcpy(&y, c + w, sizeof y);
      x |= y;
      std::memcpy(&y, d + w, sizeof y);
      x |= y;
      std::memcpy(p + w, &x, sizeof x);
    }
    smask_clear(p, k);
  }
  g_search.ready = 1;
  if (flags & 2) build_node_list();
  return SEARCH_BUILT;
}

void defer_node_list() { g_search.nodes_owed = g_search.ready; }

void settle_node_list() {
  if (!g_search.nodes_owed) return;
  settle_search_state();  // which leaves no list owed: the list is built from it here
  build_node_list();
}

void ensure_node_list() {
  if (g_search.ready && g_nodes_built == current_filter()) g_search.nodes_owed = 0;
  else make_node_lists(true);
}

void build_node_list() { make_node_lists(false); }

bool node_lists_current() { return g_nodes_built == current_filter(); }

const u16* node_list_of(u32 k) {
  if (g_list_written[k] != g_list_build_no) {
    g_list_written[k] = g_list_build_no;
    // Only a list that fitted whole waits to be written; the candidates
    // after a list that did not fit have none.
    if (g_search.node_count[k]) write_all_nodes(g_node_bits[k], g_node_first[k]);
  }
  return g_node_list + g_search.node_start[k];
}

namespace {

// The set whose other members every member of set s (two or more) sees:
// a line set's box when its members share one box, a box set's line when
// they share one line; -1 when no candidate sees them all. A candidate
// outside s that sees two members shares one set with both, and for two
// members of one digit that set is a line or a box.
int covering_set(u32 s, u32 cnt) {
  const u16* m = g_search.set_member[s];
  const int first = g_search.to_grid[m[0]], last = g_search.to_grid[m[cnt - 1]];
  const int d = cand_digit(first);
  switch (s / 81) {
    case 0:  // members ascend by column
      return cand_col(first) / 3 == cand_col(last) / 3 ? box_set(cand_box(first), d) : -1;
    case 1:  // by row
      return cand_row(first) / 3 == cand_row(last) / 3 ? box_set(cand_box(first), d) : -1;
    default: {  // a box set, by row then column
      if (cand_row(first) == cand_row(last)) return row_set(cand_row(first), d);
      for (u32 i = 1; i < cnt; ++i)
        if (cand_col(g_search.to_grid[m[i]]) != cand_col(first)) return -1;
      return col_set(cand_col(first), d);
    }
  }
}

}  // namespace

const u32* one_set_targets() {
  static u32 targets[SEARCH_WORDS];
  static node_filter made{0, 0, 0, false};
  // Only sets the set filter lets into a node list are asked about.
  node_filter now = current_filter();
  now.box_dups = false;
  if (made == now) return targets;
  made = now;
  std::memset(targets, 0, sizeof targets);
  const u32 nw = g_search.nwords;
  const set_bits asked = sets_by_count(now.allowed, now.kinds);
  for (u32 word = 0; word < SET_BIT_WORDS; ++word) {
    for (u64 b = asked[word]; b; b &= b - 1) {
      const u32 s = word * 64 + static_cast<u32>(std::countr_zero(b));
      const u32 cnt = g_search.set_count[s];
      if (cnt == 1) {
        const u32* p = g_search.peers[g_search.to_grid[g_search.set_member[s][0]]];
        for (u32 w = 0; w < nw; ++w) targets[w] |= p[w];
        continue;
      }
      // No candidate sees two digits of one cell: it would share a set with
      // each, and a candidate outside the cell has one digit.
      if (s >= 162 && s < 243) continue;
      const int other = covering_set(s, cnt);
      if (other < 0) continue;
      const u32 *in = g_search.set_mask[other], *own = g_search.set_mask[s];
      for (u32 w = 0; w < nw; ++w) targets[w] |= in[w] & ~own[w];
    }
  }
  return targets;
}

i32 remove_search_cand(i32 grid_cand) {
  if (grid_cand < 0 || grid_cand >= 729) return 1;
  const u32 k = g_search.to_search[grid_cand];
  if (k == SEARCH_NONE || !g_search.ready) return 1;
  const u16 s0 = g_search_sets_of[grid_cand][0];
  if (!smask_test(g_search.set_mask[s0], k)) return 1;  // already removed
  for (u16 s : g_search_sets_of[grid_cand]) {
    smask_clear(g_search.set_mask[s], k);
    u16* m = g_search.set_member[s];
    u32 cnt = g_search.set_count[s], j = 0;
    for (u32 i = 0; i < cnt; ++i)
      if (m[i] != k) m[j++] = m[i];
    g_search.set_count[s] = static_cast<u8>(j);
    if (j == 1) g_singles_pending = 1;
  }
  ++g_search.removed;
  ++g_state_round;
  const u32* own = g_search.peers[grid_cand];
  for (i32 p = smask_next(own, 0); p >= 0; p = smask_next(own, static_cast<u32>(p) + 1))
    smask_clear(g_search.peers[g_search.to_grid[p]], k);
  if (!(g_search_mode_bits & SMODE_RATING)) g_grid[grid_cand] = 0;
  g_search.mask[grid_cand / 9] &= static_cast<u16>(~(1u << (grid_cand % 9)));
  return 0;
}

i32 common_elim_mask(const u32* a, const u32* b, u32* out) {
  if (smask_empty(a) || smask_empty(b)) return CEM_EMPTY;
  for (u32 w = 0; w < SEARCH_WORDS; ++w) out[w] = ~0u;
  bool compatible = false;
  for (i32 x = smask_next(a, 0); x >= 0; x = smask_next(a, static_cast<u32>(x) + 1)) {
    const u32* px = g_search.peers[g_search.to_grid[x]];
    for (i32 y = smask_next(b, 0); y >= 0; y = smask_next(b, static_cast<u32>(y) + 1)) {
      if (smask_test(px, static_cast<u32>(y))) continue;  // x itself may stand for both
      const u32* py = g_search.peers[g_search.to_grid[y]];
      for (u32 w = 0; w < SEARCH_WORDS; ++w) out[w] &= px[w] | py[w];
      compatible = true;
    }
  }
  // Only the first n bits are candidates; "all ones" must never read as
  // "everything eliminated".
  for (u32 k = g_search.n; k < SEARCH_WORDS * 32; ++k) smask_clear(out, k);
  if (!compatible) {
    for (u32 w = 0; w < SEARCH_WORDS; ++w) out[w] = 0;
    return CEM_CONTRADICTION;
  }
  return CEM_MASK;
}
