#include "model/compact.h"

#include "model/au_words.h"
#include "model/model_services.h"
#include "model/nodes.h"
#include "model/perm_state.h"
#include "platform/byte_lanes.h"
#include "platform/window_services.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <iterator>

u32 g_ncands;
u32 g_nwords = MASK_WORDS;
u32 g_digits_placed;
u16 g_cand_to_compact[NCANDS];
i16 g_compact_to_cand[NCANDS];
u8 g_set_count[NSETS];
u32 g_nonempty_sets;
u32 g_no_cands;
u32 g_set_mask[NSETS][MASK_WORDS];
u8 g_set_perm_flags[NSETS];
mask_bit g_set_bits[NSETS][9];
u8 g_set_nbits[NSETS];

namespace {
// The real sets' bit lists are written from their masks when first read
// after a numbering: the numbering runs after every step of a solve, and
// nothing in a solve reads them.
bool g_set_bits_owed;
}  // namespace
u32 g_peer_mask[NCANDS][MASK_WORDS];
u32 g_inode[NCANDS];
u8 g_set_marks[NSETS];
u32 g_sel_mask[2][MASK_WORDS];
u32 g_sel_list[2][MAX_EDIT_CANDS];
u32 g_sel_count[2];
u32 g_assume_flags;

namespace {

bool g_peers_owed;

// The words of the real sets' masks that the last numbering may have
// written (all of them before the first).
u32 g_real_mask_words = MASK_WORDS;

// The candidates whose peer masks a build may have left nonzero (all of
// them before the first).
u64 g_peer_rows[(NCANDS + 63) / 64] = {~0ull, ~0ull, ~0ull, ~0ull, ~0ull, ~0ull,
                                       ~0ull, ~0ull, ~0ull, ~0ull, ~0ull, ~0ull};

u32 setup_compact(bool peers_now);

// The four real sets of each candidate, in the order R, C, N, B.
struct four_sets {
  u16 set[4];
};
constexpr auto SETS_OF = [] {
  std::array<four_sets, NCANDS> t{};
  for (int cand = 0; cand < NCANDS; ++cand) {
    const int r = cand_row(cand), c = cand_col(cand), d = cand_digit(cand);
    t[static_cast<size_t>(cand)] = {{static_cast<u16>(row_set(r, d)), static_cast<u16>(col_set(c, d)),
                                     static_cast<u16>(cell_set(r, c)), static_cast<u16>(box_set(box_of(r, c), d))}};
  }
  return t;
}();

}  // namespace

void sets_of(int cand, int out[4]) {
  const u16* s = SETS_OF[static_cast<size_t>(cand)].set;
  for (int i = 0; i < 4; ++i) out[i] = s[i];
}

namespace {

// Rebuilds both selections' candidate lists (in compact order) and the
// state word from the two masks.
void rebuild_selection_lists() {
  g_assume_flags = 0;
  u32 n = std::min(g_ncands, MAX_EDIT_CANDS);
  for (u32 s = 0; s < 2; ++s) {
    g_sel_count[s] = 0;
    for (u32 k = 0; k < n; ++k)
      if (mask_test(g_sel_mask[s], k)) g_sel_list[s][g_sel_count[s]++] = static_cast<u32>(g_compact_to_cand[k]);
    if (g_sel_count[s]) g_assume_flags |= s == SEL_FIRST ? ASSUME_FIRST : ASSUME_SECOND;
  }
}

// Empties the virtual set when the grid is too large for logic editing.
void reset_virtual_set() {
  g_vset_count = 0;
  std::memset(g_set_mask[VSET_USER], 0, sizeof(g_set_mask[VSET_USER]));
  g_set_perm_flags[VSET_USER] |= SETF_EMPTY;
  g_set_recs[VSET_USER].count = 0;
}

// Above the edit limit the masks would hold only the first 320 candidates:
// every mask, member list and node key that logic reads is emptied instead.
// The set counts stay the grid's own (build_compact_cands counts them all),
// and the figures derived from them are made to agree with them.
void clear_compact_tables() {
  std::memset(g_set_mask, 0, sizeof(g_set_mask));
  std::memset(g_set_bits, 0, sizeof(g_set_bits));
  g_set_bits_owed = false;
  std::memset(g_set_nbits, 0, sizeof(g_set_nbits));
  std::memset(g_peer_mask, 0, sizeof(g_peer_mask));
  std::memset(g_inode, 0, sizeof(g_inode));
  g_nonempty_sets = 0;
  for (int set = 0; set < NSETS; ++set) {
    if (g_set_count[set]) {
      g_set_perm_flags[set] &= static_cast<u8>(~SETF_EMPTY);
      ++g_nonempty_sets;
    } else {
      g_set_perm_flags[set] |= SETF_EMPTY;
    }
  }
  g_no_cands = 0;
}

// Stable sort of the first n node keys by their high half (the peer count,
// at most 4 * 9): a counting sort gives the order of a stable comparison
// sort without its buffer.
void sort_node_keys(u32 n) {
  constexpr u32 BUCKETS = 4 * 9 + 1;
  u32 start[BUCKETS + 1] = {};
  for (u32 i = 0; i < n; ++i) {
    const u32 b = g_inode[i] >> 16;
    if (b >= BUCKETS) {
      std::stable_sort(g_inode, g_inode + n, [](u32 x, u32 y) { return node_key_compare(x, y) < 0; });
      return;
    }
    ++start[b + 1];
  }
  for (u32 b = 0; b < BUCKETS; ++b) start[b + 1] += start[b];
  static u32 sorted[NCANDS];
  for (u32 i = 0; i < n; ++i) sorted[start[g_inode[i] >> 16]++] = g_inode[i];
  std::memcpy(g_inode, sorted, n * sizeof(u32));
}

}  // namespace

bool refuse_over_limit(const char* what) {
  if (!over_edit_limit()) return false;
  log_printf(LOG_RESULT, "%s refused: %d cand., logic needs %d or fewer\n", what, static_cast<int>(g_ncands),
             static_cast<int>(MAX_EDIT_CANDS));
  return true;
}

u32 build_compact_cands() {
  // Four numbers a word: a fill of 16-bit numbers is not vectorized.
  constexpr u64 NONE4 = u64{COMPACT_NONE} * 0x0001000100010001ull;
  static_assert(sizeof g_cand_to_compact % sizeof NONE4 == 2);
  for (size_t i = 0; i + 4 <= std::size(g_cand_to_compact); i += 4) std::memcpy(g_cand_to_compact + i, &NONE4, sizeof NONE4);
  g_cand_to_compact[NCANDS - 1] = COMPACT_NONE;
  std::memset(g_set_count, 0, sizeof(g_set_count));
  // Only the numbering writes the real sets' masks, in the words its
  // numbers reach: the words the last one reached are cleared, the others
  // are clear already. The virtual sets are cleared whole.
  clear_mask_prefixes(g_set_mask, NREALSETS, g_real_mask_words);
  std::memset(g_set_mask[NREALSETS], 0, sizeof(g_set_mask[0]) * (NSETS - NREALSETS));
  u32 n = 0;
  auto number = [&n](int cand) {
    const u32 k = n++;
    g_cand_to_compact[cand] = static_cast<u16>(k);
    g_compact_to_cand[k] = static_cast<i16>(cand);
    const u16* sets = SETS_OF[static_cast<size_t>(cand)].set;
    // Masks hold MAX_EDIT_CANDS bits; a larger grid is not edited.
    if (k >= MAX_EDIT_CANDS) {
      for (int i = 0; i < 4; ++i) ++g_set_count[sets[i]];
      return;
    }
    // While the masks take every candidate a set's count is its bit
    // list's (written when read).
    for (int i = 0; i < 4; ++i) {
      const u16 s = sets[i];
      ++g_set_count[s];
      mask_set(g_set_mask[s], k);
    }
  };
  // Eight grid bytes at a time: the present ones by their GB_PRESENT bits,
  // the placed ones (bytes equal to GB_PLACED) counted as zero bytes.
  static_assert(GB_PLACED == 0x01 && GB_PRESENT == 0x02);
  u32 placed = 0;
  int cand = 0;
  for (; cand + 8 <= NCANDS; cand += 8) {
    u64 w;
    std::memcpy(&w, g_grid + cand, sizeof w);
    const u64 x = w ^ LANE_ONES;
    placed += static_cast<u32>(std::popcount(~(((x & LANE_LOW7) + LANE_LOW7) | x) & LANE_HIGH));
    for (u64 present = w & (LANE_ONES << 1); present; present &= present - 1) number(cand + std::countr_zero(present) / 8);
  }
  for (; cand < NCANDS; ++cand) {
    placed += g_grid[cand] == GB_PLACED;
    if (g_grid[cand] & GB_PRESENT) number(cand);
  }
  if (n <= MAX_EDIT_CANDS) {
    std::memcpy(g_set_nbits, g_set_count, NREALSETS);
  } else {
    for (int set = 0; set < NREALSETS; ++set) {
      u32 listed = 0;
      for (u32 w : g_set_mask[set]) listed += static_cast<u32>(std::popcount(w));
      g_set_nbits[set] = static_cast<u8>(listed);
    }
  }
  g_set_bits_owed = true;
  g_ncands = n;
  g_digits_placed = placed;
  g_real_mask_words = (std::min(n, MAX_EDIT_CANDS) + 31) / 32;
  return n;
}

namespace {

void flag_empty(int set, u32 count) {
  g_set_perm_flags[set] = static_cast<u8>((g_set_perm_flags[set] & ~SETF_EMPTY) | (count == 0 ? SETF_EMPTY : 0));
}

// Sets the counts, flags and bit list of one set from its mask, within
// the first n candidates; returns the count.
u32 count_one_set(int set, u32 n, u32 words) {
  u32 count = 0;
  for (u32 w = 0; w < words; ++w) {
    u32 bits = g_set_mask[set][w];
    if (32 * w + 32 > n) bits &= n > 32 * w ? (1u << (n - 32 * w)) - 1 : 0;  // only the first n bits
    count += static_cast<u32>(std::popcount(bits));
  }
  g_set_count[set] = static_cast<u8>(count);
  g_set_nbits[set] = 0;
  flag_empty(set, count);
  if (count == 0) return 0;
  u32 nbits = 0;
  for (u32 w = 0; w < words; ++w)
    for (u32 bits = g_set_mask[set][w]; bits && nbits < 9; bits &= bits - 1)
      g_set_bits[set][nbits++] = {w, bits & (~bits + 1)};
  g_set_nbits[set] = static_cast<u8>(nbits);
  return count;
}

// Counts the sets and the totals. With real_built the real sets' masks,
// counts and bit lists are those build_compact_cands just wrote (within
// the edit limit), and only their flags are left to set.
void count_sets(bool real_built) {
  const u32 n = std::min(g_ncands, MAX_EDIT_CANDS);
  const u32 words = std::min(g_nwords, MASK_WORDS);
  g_nonempty_sets = 0;
  u32 real_cands = 0;
  int set = 0;
  if (real_built) {
    // Eight counts at a time: a zero count byte flags its set empty, and
    // the bytes (at most 9 each) add up without a carry between them.
    static_assert(SETF_EMPTY == 0x01);
    for (; set + 8 <= NREALSETS; set += 8) {
      u64 counts, flags;
      std::memcpy(&counts, g_set_count + set, sizeof counts);
      std::memcpy(&flags, g_set_perm_flags + set, sizeof flags);
      const u64 empty = (~(((counts & LANE_LOW7) + LANE_LOW7) | counts) & LANE_HIGH) >> 7;
      flags = (flags & ~LANE_ONES) | empty;
      std::memcpy(g_set_perm_flags + set, &flags, sizeof flags);
      g_nonempty_sets += 8 - static_cast<u32>(std::popcount(empty));
      real_cands += static_cast<u32>((counts * LANE_ONES) >> 56);
    }
  }
  for (; set < NSETS; ++set) {
    u32 count;
    if (real_built && set < NREALSETS) {
      count = g_set_count[set];
      flag_empty(set, count);
    } else {
      count = count_one_set(set, n, words);
    }
    g_nonempty_sets += count != 0;
    if (set < NREALSETS) real_cands += count;
  }
  g_no_cands = real_cands == 0 ? 1 : 0;
}

}  // namespace

void count_set_cands() { count_sets(false); }

void settle_set_bits() {
  if (!g_set_bits_owed) return;
  g_set_bits_owed = false;
  // A set without candidates keeps its old list; the others list their
  // mask's bits in ascending order, nine at most.
  for (int set = 0; set < NREALSETS; ++set) {
    u32 nbits = 0;
    for (u32 w = 0; w < MASK_WORDS && nbits < 9; ++w)
      for (u32 bits = g_set_mask[set][w]; bits && nbits < 9; bits &= bits - 1)
        g_set_bits[set][nbits++] = {w, bits & (~bits + 1)};
  }
}

int node_key_compare(u32 a, u32 b) {
  u32 ha = a >> 16, hb = b >> 16;
  return ha < hb ? -1 : ha > hb ? 1 : 0;
}

void make_all_cans() {
  g_peers_owed = false;
  const u32 words = std::min(g_nwords, MASK_WORDS);
  u32 nkeys = 0;
  // The present candidates, eight grid bytes at a time, in candidate
  // order: each row is written whole (the words past the numbered ones
  // zero) and its node key appended.
  u64 rows[std::size(g_peer_rows)] = {};
  auto build = [&](int cand) {
    rows[cand >> 6] |= u64{1} << (cand & 63);
    u32* peer = g_peer_mask[cand];
    const u16* sets = SETS_OF[static_cast<size_t>(cand)].set;
    const u32 *a = g_set_mask[sets[0]], *b = g_set_mask[sets[1]], *c = g_set_mask[sets[2]], *d = g_set_mask[sets[3]];
    for (u32 w = 0; w < words; ++w) peer[w] = a[w] | b[w] | c[w] | d[w];
    for (u32 w = words; w < MASK_WORDS; ++w) peer[w] = 0;
    const u32 sum = u32{g_set_count[sets[0]]} + g_set_count[sets[1]] + g_set_count[sets[2]] + g_set_count[sets[3]];
    const u32 k = g_cand_to_compact[cand];
    if (k < MAX_EDIT_CANDS) mask_clear(peer, k);
    g_inode[nkeys++] = ((sum - 4) << 16) | static_cast<u32>(cand);
  };
  int cand = 0;
  for (; cand + 8 <= NCANDS; cand += 8) {
    u64 w;
    std::memcpy(&w, g_grid + cand, sizeof w);
    for (u64 present = w & (LANE_ONES << 1); present; present &= present - 1) build(cand + std::countr_zero(present) / 8);
  }
  for (; cand < NCANDS; ++cand)
    if (g_grid[cand] & GB_PRESENT) build(cand);
  // Of the rows no present candidate rewrote, only those a build wrote
  // before need clearing.
  for (u32 w = 0; w < std::size(g_peer_rows); ++w) {
    const u64 real = NCANDS - 64 * w >= 64 ? ~u64{0} : (u64{1} << (NCANDS - 64 * w)) - 1;
    for (u64 stale = g_peer_rows[w] & ~rows[w] & real; stale; stale &= stale - 1)
      std::memset(g_peer_mask[w * 64 + static_cast<u32>(std::countr_zero(stale))], 0, sizeof g_peer_mask[0]);
    g_peer_rows[w] = rows[w];
  }
  if (nkeys != g_ncands) log_msg("make_all_cans:g_inode\n", LOG_RESULT);
  sort_node_keys(std::min(nkeys, g_ncands));
}

void cand_peer_mask(u32* mask, u32 k) {
  const u32 words = std::min(g_nwords, MASK_WORDS);
  if (k >= g_ncands || k >= MAX_EDIT_CANDS) {
    std::memset(mask, 0, words * sizeof(u32));
    return;
  }
  // An unmarked set adds an empty mask: four masks are joined without a
  // branch, two words at a time.
  static constexpr u32 NO_MEMBERS[MASK_WORDS] = {};
  const u16* sets = SETS_OF[static_cast<size_t>(g_compact_to_cand[k])].set;
  const u32* src[4];
  for (int i = 0; i < 4; ++i) src[i] = (g_set_marks[sets[i]] & 0x08) ? g_set_mask[sets[i]] : NO_MEMBERS;
  u32 w = 0;
  for (; w + 2 <= words; w += 2) {
    u64 x = 0;
    for (const u32* m : src) {
      u64 y;
      std::memcpy(&y, m + w, sizeof y);
      x |= y;
    }
    std::memcpy(mask + w, &x, sizeof x);
  }
  if (w < words) mask[w] = src[0][w] | src[1][w] | src[2][w] | src[3][w];
  mask_clear(mask, k);
}

void toggle_cand_mark(u32 candidate, i32 mode) {
  if (candidate >= static_cast<u32>(NCANDS) || !(g_grid[candidate] & GB_PRESENT)) return;
  u32 k = g_cand_to_compact[candidate];
  // Selections are masks of MAX_EDIT_CANDS bits.
  if (k >= MAX_EDIT_CANDS) return;
  u32* first = g_sel_mask[SEL_FIRST];
  u32* second = g_sel_mask[SEL_SECOND];
  bool in_first = mask_test(first, k), in_second = mask_test(second, k);
  mask_clear(first, k);
  mask_clear(second, k);
  if (mode == 8) {
    if (in_first) mask_set(second, k);
    else if (!in_second) mask_set(first, k);
  } else if (mode < 0) {
    mask_set(first, k);
  } else if (mode > 0) {
    mask_set(second, k);
  }
  for (u32 w = 0; w < MASK_WORDS; ++w) first[w] &= ~second[w];
  rebuild_selection_lists();
}

void clear_cand_marks() {
  std::memset(g_sel_mask, 0, sizeof(g_sel_mask));
  std::memset(g_sel_list, 0, sizeof(g_sel_list));
  g_sel_count[0] = g_sel_count[1] = 0;
  g_assume_flags = 0;
}

u32 edit_setup() { return setup_compact(true); }

u32 edit_setup_owing_peers() { return setup_compact(false); }

void settle_peer_masks() {
  if (g_peers_owed) make_all_cans();
}

namespace {

// The body of edit_setup; without peers_now the peer masks and node keys
// stay owed.
u32 setup_compact(bool peers_now) {
  g_peers_owed = false;
  u8 remembered[NCANDS];
  bool had_selection = g_assume_flags != 0;
  if (had_selection) {
    std::memset(remembered, 0, sizeof(remembered));
    for (u32 s = 0; s < 2; ++s)
      for (u32 i = 0; i < g_sel_count[s]; ++i)
        if (g_sel_list[s][i] < static_cast<u32>(NCANDS)) remembered[g_sel_list[s][i]] = s == SEL_FIRST ? 2 : 4;
  }
  build_compact_cands();
  if (had_selection) {
    std::memset(g_sel_mask, 0, sizeof(g_sel_mask));
    for (int cand = 0; cand < NCANDS; ++cand) {
      u32 k = g_cand_to_compact[cand];
      if (!remembered[cand] || k >= MAX_EDIT_CANDS) continue;
      mask_set(g_sel_mask[remembered[cand] == 2 ? SEL_FIRST : SEL_SECOND], k);
    }
    rebuild_selection_lists();
  }
  if (g_ncands > MAX_EDIT_CANDS) {
    log_printf(LOG_RESULT, "Edit only for %d cand.\n", static_cast<int>(g_ncands));
    log_printf(LOG_RESULT, "Max candidates is %d\n", static_cast<int>(MAX_EDIT_CANDS));
    g_nwords = MASK_WORDS;
    clear_compact_tables();
    reset_virtual_set();
    clear_selection_result();
    clear_perm_results();
    clear_aur_count();
    return g_nwords;
  }
  g_nwords = (g_ncands + 31) / 32;
  g_model_services.collect_vset_and_aur();
  count_sets(true);
  if (peers_now) make_all_cans();
  else g_peers_owed = true;
  return g_ncands;
}

}  // namespace
