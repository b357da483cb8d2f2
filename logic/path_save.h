#pragma once
// Finds of the pattern searches kept as paths of the edit buffer.
#include "platform/types.h"

// Keeps a search's find: count + 1 nodes (the last the end node), with the
// search's words e and f and, with flag 0x4000, value. 1 saved; 0 when not
// kept (duplicate, covered, unprovable, filtered) or the buffer is full.
u32 save_paths(const u16* nodes, i32 flags, u32 value, i32 count, u16 e, u16 f);
// A save count as the save line shows it: "%d", "%dk" from 100001, "%dm"
// above 100000000.
void format_save_count(char* out, u32 size, u32 n);
