// Building the search model from the cells, the node list of the sets that
// may follow each candidate, and taking eliminated candidates out of it.
#include "solvers/search_state.h"

#include "model/grid.h"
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

node_filter current_filter() {
  const u32 allowed = g_opt_b28 ? g_truth_size_mask & ~3u : g_truth_size_mask;
  return {g_state_round, allowed, g_truth_kind_mask, g_opt_b25 && g_truth_kind_mask == 0};
}

constexpr u32 NODE_LIST_LAST = NODE_LIST_MAX - 1;

void clear_model() {
  for (u16& t : g_search.to_search) t = SEARCH_NONE;
  std::memset(g_search.set_count, 0, sizeof g_search.set_count);
  std::memset(g_search.set_mask, 0, sizeof g_search.set_mask);
  std::memset(g_search.peers, 0, sizeof g_search.peers);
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

// Appends the sets of bits to the node list of candidate k, ascending;
// false when the list is full ("Limit nodes").
bool append_nodes(u32 k, const set_bits& bits, u32* total) {
  const u32 first = *total;
  g_search.node_start[k] = static_cast<u16>(first > 0xFFFF ? 0xFFFF : first);
  u32 count = 0;
  for (u64 b : bits) count += static_cast<u32>(std::popcount(b));
  if (first + count <= NODE_LIST_LAST) {
    u16* out = g_node_list + first;
    for (u32 w = 0; w < SET_BIT_WORDS; ++w)
      for (u64 b = bits[w]; b; b &= b - 1) *out++ = static_cast<u16>(w * 64 + static_cast<u32>(std::countr_zero(b)));
    *total = first + count;
    g_search.node_count[k] = static_cast<u16>(count);
    return true;
  }
  for (u32 w = 0; w < SET_BIT_WORDS; ++w) {
    for (u64 b = bits[w]; b; b &= b - 1) {
      if (*total >= NODE_LIST_LAST) {
        log_msg("Limit nodes\n", LOG_RESULT);
        g_search.node_count[k] = static_cast<u16>(*total - first);
        return false;  // the candidates after k keep the zero counts
      }
      g_node_list[(*total)++] = static_cast<u16>(w * 64 + static_cast<u32>(std::countr_zero(b)));
    }
  }
  g_search.node_count[k] = static_cast<u16>(*total - first);
  return true;
}

// A set meets a candidate's peers exactly when it holds one of them. While
// every peer mask is the union of the candidate's four set masks (no
// removal since the build), the sets reached from a candidate are the sets
// of the members of its four sets, gathered once per set.
void list_nodes(const set_bits& eligible) {
  const std::array<set_bits, 729>& own = own_sets();
  static set_bits reach[SEARCH_SETS];
  for (u32 s = 0; s < SEARCH_SETS; ++s) {
    set_bits r{};
    for (u32 i = 0; i < g_search.set_count[s]; ++i) {
      const set_bits& o = own[static_cast<u32>(g_search.to_grid[g_search.set_member[s][i]])];
      for (u32 w = 0; w < SET_BIT_WORDS; ++w) r[w] |= o[w];
    }
    reach[s] = r;
  }
  u32 total = 0;
  for (u32 k = 0; k < g_search.n; ++k) {
    const u32 cand = static_cast<u32>(g_search.to_grid[k]);
    set_bits bits{};
    for (u16 s : g_search_sets_of[cand])
      for (u32 w = 0; w < SET_BIT_WORDS; ++w) bits[w] |= reach[s][w];
    for (u32 w = 0; w < SET_BIT_WORDS; ++w) bits[w] &= eligible[w] & ~own[cand][w];
    if (!append_nodes(k, bits, &total)) break;
  }
  g_search.node_total = total;
}

// After removals a removed candidate keeps the peer mask of the build, so
// each candidate's peers are walked one by one.
void list_nodes_after_removals(const set_bits& eligible) {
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
    if (!append_nodes(k, bits, &total)) break;
  }
  g_search.node_total = total;
}

}  // namespace

i32 init_search_state(u32 flags) {
  ++g_state_round;
  clear_model();
  g_search.solved = 0;
  for (int cell = 0; cell < 81; ++cell) g_search.solved += g_search.digit[cell] != 0;
  const u32 present = count_open_candidates();
  if (present > SEARCH_MAX_CANDS) {
    log_printf(LOG_RESULT, "Search refused: %u candidates, the limit is %u\n", present, SEARCH_MAX_CANDS);
    return SEARCH_OVER_LIMIT;
  }
  u32 n = 0;
  for (int cell = 0; cell < 81; ++cell) {
    for (int d = 0; d < 9; ++d) {
      if (!(g_search.mask[cell] >> d & 1)) continue;
      const int cand = cell * 9 + d;
      g_search.to_grid[n] = static_cast<i16>(cand);
      g_search.to_search[cand] = static_cast<u16>(n);
      for (u16 s : g_search_sets_of[cand]) {
        smask_set(g_search.set_mask[s], n);
        g_search.set_member[s][g_search.set_count[s]++] = static_cast<u16>(n);
      }
      ++n;
    }
  }
  g_search.n = n;
  g_search.nwords = (n + 31) / 32;
  for (u32 k = 0; k < n; ++k) {
    const int cand = g_search.to_grid[k];
    u32* p = g_search.peers[cand];
    for (u16 s : g_search_sets_of[cand])
      for (u32 w = 0; w < g_search.nwords; ++w) p[w] |= g_search.set_mask[s][w];  // the words above are 0
    smask_clear(p, k);
  }
  g_search.ready = 1;
  if (flags & 2) build_node_list();
  return SEARCH_BUILT;
}

void defer_node_list() { g_search.nodes_owed = g_search.ready; }

void settle_node_list() {
  if (g_search.nodes_owed) build_node_list();
}

void ensure_node_list() {
  if (g_search.ready && g_nodes_built == current_filter()) g_search.nodes_owed = 0;
  else build_node_list();
}

void build_node_list() {
  g_search.nodes_owed = 0;
  g_nodes_built = current_filter();
  bool dup[SEARCH_SETS] = {};
  if (g_opt_b25 && g_truth_kind_mask == 0) mark_box_duplicates(dup);
  u32 allowed = g_truth_size_mask;
  if (g_opt_b28) allowed &= ~3u;
  set_bits eligible = {};
  for (u32 s = 0; s < SEARCH_SETS; ++s) {
    const u32 cnt = g_search.set_count[s];
    if (cnt && (allowed >> cnt & 1) && !(g_truth_kind_mask >> (s / 81) & 1) && !dup[s]) bits_set(eligible, s);
  }
  std::memset(g_search.node_start, 0, sizeof g_search.node_start);
  std::memset(g_search.node_count, 0, sizeof g_search.node_count);
  if (g_search.removed) list_nodes_after_removals(eligible);
  else list_nodes(eligible);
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
