#pragma once
// The smallest number of cover sets that covers a group of base sets
// exactly: a row per base candidate, a column per cover set.
#include "model/path_words.h"
#include "platform/types.h"

// 0 when there is none, or over the edit limit (refused, g_xc_outcome).
i32 dlx_min_cover(i16* base, i32 nb, i16* cover, i32 nc, i32 extra);
i32 dlx_min_cover_of(logic_path* path, i32 extra);
