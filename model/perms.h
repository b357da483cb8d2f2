#pragma once
// The permutation ring and its builder.
//
// A group of truths (strong sets) is tested by listing its permutations:
// the ways of choosing one candidate from every truth such that no two
// chosen candidates share a set. A candidate that no permutation holds is
// false; one that every permutation holds is true. The permutations live in
// one ring of compact-candidate masks, which the exact-cover tests of logic
// also use as their solution store: the live range [first, head) is what
// every test below reads. The live range and what the tests leave are in
// model/perm_state.h, the bit walks in model/bitset.h, the chaotic search's
// use of the ring in model/perms_chaos.h and model/perms_rank.h.
//
// All masks have g_nwords 32-bit words over compact candidate numbers
// (model/compact.h); bit k of word w is compact candidate 32 * w + k.
#include "model/compact.h"
#include "model/perm_state.h"
#include "platform/types.h"

struct logic_path;

// ---- The ring -----------------------------------------------------------------
constexpr u32 PERM_RING_SLOTS = 0x400000;  // masks in the ring
constexpr u32 PERM_SLOT_WORDS = MASK_WORDS;
constexpr u32 APMAX = 3728270;             // permutations one build may write
constexpr u32 PERM_START_MAX = 67891;      // permutations a start may reach

// The ring is allocated at its first use, not before.
bool perm_ring_allocated();
// Slot i of the ring (allocating it); null when memory is short.
u32* perm_slot(u32 i);
inline u32 perm_next(u32 i) { return i + 1 >= PERM_RING_SLOTS ? g_perm_base : i + 1; }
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
// Each test writes the selection result (g_sel_result and the two minima).
u32 mask_from_marks(u32* mask);
u32 set_in_selection(i32 set);
// Flags the links of a set list by their candidates in the selection
// (0x1000 one, 0x2000 all) and 0x4000 when every permutation meets them.
i32 cands_cover_check(const i16* sets, i32 n);

// ---- Results of the current logic ------------------------------------------------
// Derives eliminations and assignments from the live permutations into
// g_logic_results and the path; returns the flags added (PF_ELIMINATES).
// n = 3333 stops after the truth candidates; n = 0 skips the removed ones.
u32 derive_logic_results(logic_path* path, i32 n);
// The same on result marks whose bits 0-3 are already clear (right after
// the clear of a test's state), which it does not clear again.
u32 derive_onto_clear_results(logic_path* path, i32 n);
