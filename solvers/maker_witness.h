#pragma once
// Solutions the maker's uniqueness tests have met. A puzzle whose clues two
// different full grids of them agree with has two solutions, and needs no
// count to tell so. Most of the maker's tests are of puzzles that turn out
// to have several solutions, and the same few grids show it again and
// again, as clues are taken back and moved around one solution.
#include "platform/types.h"

// Remembers a full grid (81 digits, each 1..9) that is a solution of some
// puzzle; the oldest is forgotten when the pool is full.
void witness_add(const u8* solution);
// True when two different remembered grids agree with every clue of the
// grid (its bytes equal to 1): the puzzle then has two solutions.
bool witnesses_show_two();
// The same for clues given as 81 digits (0 open).
bool witnesses_agree_two(const u8* digits);
// How many remembered grids agree with the clues (81 digits, 0 open): 0,
// 1 or 2 for two or more; with exactly one, *grid gets it.
int witnesses_agreeing(const u8* digits, const u8** grid);
// Forgets every grid.
void witness_forget();
