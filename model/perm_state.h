#pragma once
// What the permutation ring leaves for its readers: the live range, the
// masks derived from the live permutations, the selection test result and
// the eliminations and assignments of the current logic. It sits below the
// compact numbering, which must forget all of it when it renumbers.
// Masks are MASK_WORDS words over compact candidate numbers.
#include "model/mask_size.h"
#include "platform/types.h"

// ---- The live range of the ring -------------------------------------------------
extern u32 g_perm_first;  // first live slot
extern u32 g_perm_head;   // slot after the last live one
extern u32 g_perm_base;   // the slot that follows the last slot
extern u32 g_perm_live;   // live permutations
extern u32 g_perm_count;  // permutations written by the current build
extern u32 g_perm_covered[MASK_WORDS];    // union of the truths added so far
extern u32 g_perm_union[MASK_WORDS];      // of the live permutations
extern u32 g_perm_inter[MASK_WORDS];      // of the live permutations
extern u32 g_perm_unheld[MASK_WORDS];     // covered candidates held by no permutation

// Empties the ring: no live permutation, base 0.
void perm_store_clear();

// ---- Tests against the live permutations ------------------------------------------
// The selection test result: bit 1 every live permutation meets the tested
// candidates, bit 4 none holds all of them; the smallest number held by one
// permutation and the smallest number left out (729 = none found).
extern u32 g_sel_result;
extern u32 g_sel_min_held;
extern u32 g_sel_min_left;
inline void clear_selection_result() {
  g_sel_result = 0;
  g_sel_min_held = 0;
  g_sel_min_left = 0;
}

// The search selection: the candidates the live permutations are about
// (the kept truths' candidates of an exact-cover test), and the logic mask:
// the candidates whose elimination the links may prove.
extern u32 g_search_sel[MASK_WORDS];
extern u32 g_logic_mask[MASK_WORDS];
extern u32 g_search_active;  // 1 while the selection describes the live permutations

// ---- Results of the current logic ------------------------------------------------
constexpr u32 MAX_ELIM_LIST = 300;
constexpr u32 MAX_ASSIGN_LIST = 81;
extern u16 g_elim_list[MAX_ELIM_LIST];      // candidate indices
extern u16 g_assign_list[MAX_ASSIGN_LIST];
extern u32 g_elim_mask[MASK_WORDS];         // eliminated compact candidates
extern u32 g_assign_mask[MASK_WORDS];       // assigned compact candidates
extern u32 g_removed_confirmed;             // removed candidates this logic also eliminates

// Forgets the live permutations and every mask derived from them (the
// search selection, the logic mask, eliminations, assignments): what an
// earlier grid left must not be read against a renumbered one.
void clear_perm_results();
