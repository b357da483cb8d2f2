#pragma once
// The pattern search of the bit-mask model; it starts, stores and returns as
// whip_search does (solvers/whip_search.h).
#include "platform/types.h"

i32 pattern_search(i32 start, i32 size, i32 room);
