#pragma once
// The chaotic search's per-candidate result bytes (by candidate index):
// 4 a candidate a retraced result holds true, 1 one it holds false, or a
// node path's figure (nodes plus largest fillings / 100, at most 254).
#include "platform/types.h"

extern u8 g_cand_results[729];

void clear_cand_results();
// Unless keep is nonzero clears the bytes first; then stores value for every
// compact candidate of mask, and sets the navigator mode to a scan.
void mark_cand_results(const u32* mask, u8 value, i32 keep);
