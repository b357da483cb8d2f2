#pragma once
// Bitsets, counts and permutations.
//
// A group of truths (strong sets) is tested by listing its permutations:
// the ways of choosing one candidate from every truth such that no two
// chosen candidates share a set. A candidate that no permutation holds is
// false; one that every permutation holds is true. The permutations live in
// one ring of compact-candidate masks, which the exact-cover tests of logic
// also use as their solution store: the live range [first, head) is what
// every test below reads.
//
// All masks have g_nwords 32-bit words over compact candidate numbers
// (model/compact.h); bit k of word w is compact candidate 32 * w + k.
#include "model/compact.h"
#include "platform/types.h"

struct logic_path;

// ---- Clears ---------------------------------------------------------------
void clear_cell_colours();
void clear_cell_errors();
void clear_mark_bits();          // grid bit 0x40 on all 729 candidates
void clear_grid_bits(u32 mask);  // the bits of mask on all 729 candidates

// ---- Bit operations ---------------------------------------------------------
extern u8 g_bit_count[256];
// Set bits among the first g_ncands bits of a mask (never past its words).
u32 bitset_popcount(const u32* bits);
// Lowest set bit at or after position n; -1 when none or n is past the words.
i32 bitset_next(const u32* mask, i32 n);
i32 bitset_first(const u32* mask);
// Appends "%c%d%d%d " (letter, row, column, digit, 1-based) for each of the
// first n set bits of mask.
void cand_mask_text(char* text, char letter, i32 n, const u32* mask);

// ---- The ring -----------------------------------------------------------------
constexpr u32 PERM_RING_SLOTS = 0x400000;  // masks in the ring
constexpr u32 PERM_SLOT_WORDS = MASK_WORDS;
constexpr u32 APMAX = 3728270;             // permutations one build may write
constexpr u32 PERM_START_MAX = 67891;      // permutations a start may reach

extern u32 g_perm_first;  // first live slot
extern u32 g_perm_head;   // slot after the last live one
extern u32 g_perm_base;   // the slot that follows the last slot
extern u32 g_perm_live;   // live permutations
extern u32 g_perm_count;  // permutations written by the current build
extern u32 g_perm_covered[MASK_WORDS];    // union of the truths added so far
extern u32 g_perm_union[MASK_WORDS];      // of the live permutations
extern u32 g_perm_inter[MASK_WORDS];      // of the live permutations
extern u32 g_perm_unheld[MASK_WORDS];     // covered candidates held by no permutation

// The ring is allocated at its first use, not before.
bool perm_ring_allocated();
// Slot i of the ring (allocating it); null when memory is short.
u32* perm_slot(u32 i);
inline u32 perm_next(u32 i) { return i + 1 >= PERM_RING_SLOTS ? g_perm_base : i + 1; }
// Empties the ring: no live permutation, base 0.
void perm_store_clear();
// Appends a mask (g_nwords words) at head as a live entry; false when the
// ring is full or cannot be allocated.
bool perm_push(const u32* mask);
// Makes the live range empty again (after a refused build).
void perm_drop_live();
// A fresh start at head: the covered mask cleared and, with advance, one
// empty permutation live.
void perm_store_reset(u32 advance);

// ---- Builder --------------------------------------------------------------------
// Extends every live permutation by the members of a set (one true
// candidate per set); 0 done, 1 refused ("(zero perms)", "APMAX", or the
// grid is over the edit limit).
u32 make_perms(i32 set);

// ---- Tests against the live permutations ------------------------------------------
// The selection test result: bit 1 every live permutation meets the tested
// candidates, bit 4 none holds all of them; the smallest number held by one
// permutation and the smallest number left out (729 = none found).
extern u32 g_sel_result;
extern u32 g_sel_min_held;
extern u32 g_sel_min_left;
void clear_selection_result();
// Forgets the live permutations and every mask derived from them (the
// search selection, the logic mask, eliminations, assignments): what an
// earlier grid left must not be read against a renumbered one.
void clear_perm_results();

// The search selection: the candidates the live permutations are about
// (the kept truths' candidates of an exact-cover test), and the logic mask:
// the candidates whose elimination the links may prove.
extern u32 g_search_sel[MASK_WORDS];
extern u32 g_logic_mask[MASK_WORDS];
extern u32 g_search_active;  // 1 while the selection describes the live permutations

u32 mask_from_marks(u32* mask);
u32 set_in_selection(i32 set);
// Flags the links of a set list by their candidates in the selection
// (0x1000 one, 0x2000 all) and 0x4000 when every permutation meets them.
i32 cands_cover_check(const i16* sets, i32 n);

// ---- Results of the current logic ------------------------------------------------
constexpr u32 MAX_ELIM_LIST = 300;
constexpr u32 MAX_ASSIGN_LIST = 81;
extern u16 g_elim_list[MAX_ELIM_LIST];      // candidate indices
extern u16 g_assign_list[MAX_ASSIGN_LIST];
extern u32 g_elim_mask[MASK_WORDS];         // eliminated compact candidates
extern u32 g_assign_mask[MASK_WORDS];       // assigned compact candidates
extern u32 g_removed_confirmed;             // removed candidates this logic also eliminates
// Derives eliminations and assignments from the live permutations into
// g_logic_results and the path; returns the flags added (PF_ELIMINATES).
// n = 3333 stops after the truth candidates; n = 0 skips the removed ones.
u32 derive_logic_results(logic_path* path, i32 n);
// The same on result marks whose bits 0-3 are already clear (right after
// the clear of a test's state), which it does not clear again.
u32 derive_onto_clear_results(logic_path* path, i32 n);

// ---- Set choice and the rank check --------------------------------------------
// The sets a group may grow by (filled by the chaotic search).
extern i16 g_cand_sets[NREALSETS];
extern u32 g_ncand_sets;
// Of the first n listed sets, the one whose addition keeps the fewest
// permutations; sets whose g_set_perm_flags meet skip are passed over.
// Mode: 0 first smallest, 1 last smallest, 2 and 3 smallest with fewer /
// more candidates on ties. -1 when none.
i32 pick_set_by_perms(u32 skip, i32 n, u32 mode);
// The chaotic search's own choice among sets 0..323: sets whose flags meet
// skip, sets outside the run's digit or cell sets, single-candidate sets
// under "Rev", and sets that touch no covered candidate are passed over. A
// set flagged SETF_SCORE1 scores 1; others three times their surviving
// permutations, plus twice that when mode bit 2 is on and the set meets a
// marked candidate. Ties by mode & 3 as above. -1 when none.
i32 pick_next_set(u32 skip, u32 mode);

// ---- Starting a group for the chaotic search ----------------------------------
// The sets a start added, in order, with the head index after each, the
// permutations each produced and the covered mask after each.
extern i16 g_added_sets[NREALSETS];
extern u32 g_added_count;
extern u32 g_added_head[NREALSETS];
extern u32 g_added_perms[NREALSETS];
extern u32 g_added_covered[NREALSETS][MASK_WORDS];
// A fresh store holding one permutation per candidate of the search
// selection (only the n-th one with g_chaos_single_start), then grown by
// pick_set_by_perms(7, pick, g_chaos_order) and make_perms until no
// permutation is left (0). 33 no set left to add, 64 the builder refused
// (also over the edit limit, logged), 35 a build reached PERM_START_MAX
// permutations.
i32 start_perms(i32 n, i32 pick);

// Extends the live permutations by one candidate of mask a each (one true
// candidate of a, as make_perms does for a set) and keeps of each only the
// candidates of mask b; with COPT_NO_DUPLICATES equal results are written
// once while fewer than CHAOS_DEDUPE_MAX exist. The covered mask becomes
// (covered | a) & b. 0 done; 90 g_stop_search was set; 42 the set-logic
// time limit passed (COPT_LOGIC_TIME_LIMIT); 33 the ring or APMAX would be
// overrun, or the grid is over the edit limit. Every code but 0 leaves no
// live permutation.
i32 perm_combine(const u32* a, const u32* b);

// Stores the current chaotic-search result (its sets as truths) as a logic
// path when permutations or eliminations exist, and keeps it as the best
// result when it is better. 1 stored; 0 nothing to store, or the path store
// refused it (logged "-D").
i32 store_chaos_path(i32 tag);

// Rank check of a group of truths: which truths the eliminations need.
extern i16 g_rank_test[NREALSETS];   // truths under test
extern u32 g_rank_test_count;
extern i16 g_rank_kept[NREALSETS];   // truths kept
extern u32 g_rank_kept_count;
extern u32 g_rank_elims[MASK_WORDS]; // the eliminations under test
extern u32 g_rank_expected;          // eliminations the full group confirms
extern u32 g_rank_skip_first;        // 1: the full group is not counted first
extern char g_rank_code;             // '&' failed, 'X' stopped
enum : u8 { RANKF_NEEDED = 0x02, RANKF_NOT_NEEDED = 0x04 };
// A fresh store grown by the n truths, each time the one with the smallest
// 10 x (candidates) - 20 x (candidates among the eliminations under test):
// 0, -1 the builder refused (also over the edit limit), -2 no truth or no
// permutation left.
i32 rank_check_elim(const i16* truths, i32 n);
// 0 OK, 38 or 88 (stopped) FAIL; 38 over the edit limit (logged).
i32 rank_check();
