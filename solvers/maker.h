#pragma once
// The puzzle maker: from a random full grid it adds, takes back and moves
// clues while the puzzle keeps exactly one solution, rates the puzzles near
// the clue target and keeps the best, until the rating reaches the level of
// g_maker_opts or the user stops it. It works on the live grid and its own
// copies; the undo ring gets one state pushed before the run, and the new
// puzzle stored in place after it, so one undo gives back the old puzzle
// and redo the new one. A make that the stop flag alone ends is abandoned:
// that state is taken back, and with it the paths, the ring and the rest.
#include "platform/types.h"

// How a make ended. After the first two the grid holds the best puzzle
// found, which has exactly one solution (the full grid when nothing better
// was kept).
enum : i32 {
  MAKE_REACHED = 0,    // the rating reached the level
  MAKE_STOPPED = 1,    // g_maker_active cleared (the maker command) ended it first
  MAKE_ABANDONED = 2,  // the stop flag with g_maker_active still set: all is as before the make
};

// The rating of the best puzzle of the run; below 0 while none was rated.
extern double maker_best_rating;
// Of the last make: the most cycles it went without a better rating and
// also without a puzzle rated anew (circling), the most without a better
// rating, and how often either made it start again.
extern u32 maker_longest_circling;
extern u32 maker_longest_stall;
extern u32 maker_restarts;

// The whole run, seeded from the tick counter (the engine loop's request).
i32 make_puzzle();
// The same from a given seed, so that a made puzzle can be made again.
i32 make_puzzle_seeded(u32 seed);
// Clears the per-cell and per-set picture marks of the classified logic.
void clear_maker_tables();
