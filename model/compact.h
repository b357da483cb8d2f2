#pragma once
// Compact candidates and set masks. The present candidates are numbered
// 0..n-1 in candidate order; every set and every candidate gets a mask of
// g_nwords 32-bit words over these numbers (bit k of word w is compact
// candidate 32 * w + k). edit_setup rebuilds all of it after a grid change.
#include "model/grid.h"
#include "model/mask_size.h"

#include <cstring>

constexpr u16 COMPACT_NONE = 730;    // g_cand_to_compact of a candidate not present

extern u32 g_ncands;                  // present candidates, the compact count n
extern u32 g_nwords;                  // words per mask; 10 above the edit limit
extern u32 g_digits_placed;           // grid bytes equal to 1
extern u16 g_cand_to_compact[NCANDS];
extern i16 g_compact_to_cand[NCANDS];
extern u8 g_set_count[NSETS];         // present candidates of each set
extern u32 g_nonempty_sets;           // sets with at least one candidate
extern u32 g_no_cands;                // 1 when the real sets hold no candidate
extern u32 g_set_mask[NSETS][MASK_WORDS];

// Per-set flags of the permutation machinery.
enum : u8 {
  SETF_EMPTY = 0x01,     // the set has no candidate
  SETF_ADDED = 0x02,     // added to the current group
  SETF_EXCLUDED = 0x10,  // excluded from the choice
  SETF_SCORE1 = 0x20,    // scores 1 without counting
};
extern u8 g_set_perm_flags[NSETS];

// The set's candidates in its mask, as (word index, bit value) pairs.
struct mask_bit {
  u32 word;
  u32 bit;
};
// The real sets' lists are owed after a numbering: settle_set_bits()
// writes them before they are read.
extern mask_bit g_set_bits[NSETS][9];
extern u8 g_set_nbits[NSETS];

// For each present candidate (by candidate index): the union of its four
// sets' masks without the candidate itself.
extern u32 g_peer_mask[NCANDS][MASK_WORDS];
// Node keys, one per compact candidate:
// ((sum of its four sets' counts) - 4) << 16 | candidate index, sorted by sum.
extern u32 g_inode[NCANDS];

// Per-set scratch marks of the logic (bit 0x08: the set ends as a link).
extern u8 g_set_marks[NSETS];

// The two candidate selections, kept disjoint. g_assume_flags shows which
// is non-empty.
enum : u32 { SEL_FIRST = 0, SEL_SECOND = 1 };
enum : u32 { ASSUME_FIRST = 0x1, ASSUME_SECOND = 0x2 };
extern u32 g_sel_mask[2][MASK_WORDS];
extern u32 g_sel_list[2][MAX_EDIT_CANDS];  // candidate indices, compact order
extern u32 g_sel_count[2];
extern u32 g_assume_flags;

u32 build_compact_cands();
void count_set_cands();
// Writes the real sets' bit lists (g_set_bits) when a numbering left them
// owed.
void settle_set_bits();
void make_all_cans();
// Orders node keys by their set-count sums only: <0, 0 or >0.
int node_key_compare(u32 a, u32 b);
// Union of the masks of compact candidate k's sets marked 0x08 in
// g_set_marks, without k itself.
void cand_peer_mask(u32* mask, u32 k);
// The four real sets of a candidate, in the order row, column, cell, box.
void sets_of(int cand, int out[4]);
// Moves a candidate between the selections: mode 8 cycles none, first,
// second, none; 0 removes it; negative puts it in the first; other positive
// modes in the second.
void toggle_cand_mark(u32 candidate, i32 mode);
void clear_cand_marks();
// Rebuilds the compact numbering, masks and peer masks; returns n (or
// g_nwords when n is above the edit limit). Above the limit the masks,
// counts, member lists and peer masks are left empty, so nothing of an
// earlier grid can be read as this one's.
u32 edit_setup();
// edit_setup with the peer masks and node keys left owed: the step
// solver's logic reads neither. Their readers settle them first; the grid
// and the compact tables must not change in between.
u32 edit_setup_owing_peers();
void settle_peer_masks();

// True while the grid holds more candidates than logic may work on.
inline bool over_edit_limit() { return g_ncands > MAX_EDIT_CANDS; }
// Above the edit limit: logs one line saying that `what` is refused and
// why, and returns true. Under it: false, nothing logged.
bool refuse_over_limit(const char* what);

inline bool mask_test(const u32* mask, u32 k) { return (mask[k >> 5] >> (k & 31)) & 1u; }
inline void mask_set(u32* mask, u32 k) { mask[k >> 5] |= 1u << (k & 31); }
inline void mask_clear(u32* mask, u32 k) { mask[k >> 5] &= ~(1u << (k & 31)); }

// Clears the first `words` words of each of n rows of full masks, and
// may clear more of each row: a row clears with one or two stores of a
// fixed size, where a clear of exactly `words` words would be a call.
inline void clear_mask_prefixes(u32 (*rows)[MASK_WORDS], size_t n, u32 words) {
  if (words == 0) return;
  const size_t bytes = words <= 4 ? 16 : words <= 8 ? 32 : 40;
  if (bytes == 16)
    for (size_t r = 0; r < n; ++r) std::memset(rows[r], 0, 16);
  else if (bytes == 32)
    for (size_t r = 0; r < n; ++r) std::memset(rows[r], 0, 32);
  else
    std::memset(rows, 0, n * sizeof rows[0]);
}
