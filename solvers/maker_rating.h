#pragma once
// The maker's rating of the puzzle in the grid: solve_check given the
// puzzle's own solution, with the grid, the solution words and the options
// it changes put back afterwards.
#include "platform/types.h"

// Puzzles with this many clues or more are rated 0.0 without a search.
constexpr i32 RATE_CLUE_LIMIT = 51;
// A whip bound that leaves every rating possible.
constexpr i32 RATE_ANY_WHIP = 30;

// The rating (>= 0.0), or one of solve_check's non-ratings:
// SOLVE_CHECK_UNRATED when the clues do not have exactly one solution or no
// whip solves the puzzle, SOLVE_CHECK_STOPPED when the stop flag ended it,
// SOLVE_CHECK_BEYOND when a whip longer than max_whip was needed (or none).
// A stop flag already set when the rating is asked for ends it at once.
// A grid rated before under the same bound since forget_ratings is not
// rated again: its rating is the one it had.
double maker_rate(i32 clues, i32 max_whip);
// The ratings run so far (not those known from before), counted on for
// ever: a make that sees it stand still rates no puzzle it has not rated.
u32 maker_ratings_run();
// Forgets the grids rated so far; each make begins and ends with it.
void forget_ratings();
