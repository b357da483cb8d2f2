#pragma once
// Copy, cut and paste of runs of entries through the clip file.
#include "platform/types.h"

i32 copy_puzzles_to_clip(const u16* indices, i32 n);  // 1 copied, 0 not
// New index of the followed entry, -1 when it was removed, -2 failure.
i32 delete_puzzle_list(const u16* indices, i32 n, i32 follow);
i32 paste_puzzles(i32 position);               // entries pasted, 0 failure
void remove_clip_file();
