#pragma once
// A second solution of a puzzle read off one known solution: two rows of
// one band (or two columns of one stack) whose digits on some of their
// cells are the same few digits can trade those digits, and the grid stays
// valid. When none of those cells is a clue, the puzzle has the grid with
// the digits traded as a second solution, and needs no count to tell so.
#include "platform/types.h"

// True when the full grid (81 digits), a solution of the clues (81 digits,
// 0 open), has such a trade free of clues.
bool clue_free_swap(const u8* grid, const u8* clues);
