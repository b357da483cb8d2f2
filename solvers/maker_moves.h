#pragma once
// One cycle's move of the puzzle maker on the live grid: add, take back or
// move clues (in turned pairs in symmetric mode), keeping a move only when
// the puzzle still has exactly one solution. A move is tested on the clue
// digits and made on the grid only when kept, so a rejected move leaves the
// grid, and the undo ring, alone.
#include "platform/types.h"

// Up to 5 attempts; each adds a clue while there are fewer than target,
// takes one back while there are more, then moves one. 1 when a move was
// kept, 0 when every attempt was rejected.
i32 maker_move(i32 target, bool symmetric);
