#pragma once
// The permutation work of the chaotic search: a start from the search
// selection grown set by set, the extension by a further mask with
// duplicate removal, and the store of a found result as a logic path.
#include "model/grid.h"
#include "model/mask_size.h"
#include "platform/types.h"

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
