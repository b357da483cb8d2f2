#pragma once
// Exact-cover tests of a marked AU group: how its candidates can fill the
// sets they meet.
#include "logic/au_store.h"
#include "platform/types.h"

// dlx_aur_unique results beside the filling count.
enum : i32 { AU_SIZES_DIFFER = -1, AU_MODEL_ERROR = -3 };
// dlx_aur_pmug results beside the solution count.
enum : i32 { AU_MULTIPLE_FORMS = -1, AU_OPEN_FOOTPRINT = -2 };

// The fillings of the group: every listed set holds exactly one true group
// candidate. Returns their number and the filling size through *size.
i32 dlx_aur_unique(const i16* sets, i32 n, u32* size, const u32* aumask);
// The group with the sets of its over-full kinds free to stay empty: the
// solution count, with the true-candidate count through *size; 0 also when
// there are too many such sets.
i32 dlx_aur_pmug(const i16* sets, i32 n, u32* size, const au_record& rec, const u32* aumask);
