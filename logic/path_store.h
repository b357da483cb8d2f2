#pragma once
// Appending finished paths to the edit buffer (logic/paths.h): searches
// store thousands of paths, so a new path is compared with the earlier ones
// through a cheap signature of its truths before any bitmap is read.
#include "platform/types.h"

// 63-bit signature of a truth bitmap for the duplicate test of store_path.
u64 truth_signature(const u8* truths);
// store_path results: STORE_* (model/path_words.h).
// Appends a finished path. Links are read through their low 9 bits; set
// numbers of 326 and more are ignored. With flags & 3 the path is compared
// with the earlier ones: same truths (1) or a superset of an earlier path's
// truths (2) are not added. STORE_FULL when the buffer holds MAX_PATH paths.
u32 store_path(const u16* truths, const i16* links, i32 n_truths, u32 n_links, i32 flags);
// Appends a path from the scratch pair and grid bit 0x80 (make_new != 0),
// or only resets path's rank. 1 done, 0 when the buffer is full.
u32 path_from_marks(u32 path, i32 make_new);
