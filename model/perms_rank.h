#pragma once
// Choosing the next set of a growing group by the permutations it keeps,
// and the rank check: which truths a group's eliminations really need.
#include "model/grid.h"
#include "model/mask_size.h"
#include "platform/types.h"

// ---- Set choice -------------------------------------------------------------------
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

// ---- The rank check -----------------------------------------------------------------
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
