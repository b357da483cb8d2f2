#pragma once
// Whether the sets of a path can be drawn as bars of the 2-D logic picture
// without two bars running through the same candidate positions.
#include "logic/paths.h"
#include "platform/types.h"


// 1 when the truths (or else the links) of the path overlap, else 0; also
// kept in g_path_overlap_word.
u32 path_check(logic_path* lp);
// 1 when a bar of the listed sets crosses a bar of an earlier set of the
// list; with links_only only the sets marked as links (g_set_marks 0x08).
u32 check_set_list(const i16* sets, i32 n, u32 links_only);
extern u32 g_path_overlap_word;
