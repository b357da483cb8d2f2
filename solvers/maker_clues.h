#pragma once
// The puzzle maker's clue work on the live grid: a random full grid, the
// symmetry maps, and taking clues away while the puzzle keeps exactly one
// solution. Every uniqueness test asks the backtracker for two solutions
// (asking for one would accept every move), unless two solutions met
// before already agree with the clues.
#include "platform/types.h"

// Cell maps: 180-degree turn, column mirror, row mirror.
enum : int { SYM_TURN = 0, SYM_COL_MIRROR = 1, SYM_ROW_MIRROR = 2 };
extern u16 g_sym_maps[3][81];
void build_symmetry_maps();

// Fills the grid with a random full grid (81 clues), retrying until the
// fill succeeds; its digits are left in g_cell_digits, g_nasa is 81.
void maker_new_full_grid();
// The maker's count of the grid's clues, kept as it adds and takes back
// clues; make_minimal reports a grid that disagrees with it.
extern i32 g_nasa;
// The clues of the grid (bytes equal to 1).
i32 count_clues();
// The grid's clues as 81 digits, 0 for an open cell.
void clue_digits(u8* digits);
// Clears the candidates that the clues exclude, after clues were taken back.
void clear_clue_peers();
// Takes back the clue cand from a grid that holds every candidate its clues
// leave and no other, and leaves it so: the same grid as cell_set_mode(cand,
// 2) and clear_clue_peers, from the bytes the clue excluded alone.
void take_back_clue(int cand);
// 1 when the grid's clues have exactly one solution. A count that the stop
// flag cut short proves nothing and answers 0. The grid must hold every
// candidate that its clues leave and no other, as the maker's moves keep
// it: the test reads only the clues.
i32 clues_unique();
// clues_unique of the puzzle whose clues are these 81 digits (0 open),
// whatever the grid holds.
i32 digits_unique(const u8* clues);
// True when the digit of cand may stand in its cell beside the clues given
// as 81 digits: the cell is open and no peer holds the digit. On a grid
// that is exactly its clues' candidates, cand_present of that grid.
bool digit_allowed(const u8* clues, int cand);
// The solution of the grid's clues, when the last uniqueness test that
// passed tested these very clues; nullptr otherwise. A unique puzzle's
// solution needs no second solve.
const u8* unique_solution_of_clues();
// Takes clues back at random, one clue or, with symmetric, a clue and its
// turned partner together, while the puzzle stays unique, until at most
// target clues remain or no clue can go. Returns the clue count, which
// g_nasa also gets.
i32 thin_clues(i32 target, bool symmetric);
// Takes back, in random order, every clue whose removal keeps one
// solution, and lowers g_nasa by each; returns the number removed.
i32 make_minimal();
