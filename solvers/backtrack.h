#pragma once
// The backtracking solver: counts the solutions of the current grid (or of
// a digit string), stores them, and tells whether a puzzle is unique and
// minimal. Beside it stand the grid-level singles scan and eval_grid, which
// re-evaluates a grid after it was loaded, pasted, edited or made.
#include "platform/types.h"

// Each level places a digit into an open cell, so 82 levels can never be
// passed: a depth cut would otherwise hide solutions and could make a grid
// with several solutions look unique.
constexpr i32 BT_MAXLEVEL = 82;
constexpr i32 BT_MAX_STORED = 99;  // stored solutions; slot 99 is scratch
constexpr i32 BT_SLOTS = BT_MAX_STORED + 1;

// Result codes of the recursion.
enum : u32 {
  BT_SOLVED = 0x10000000,
  BT_DEAD = 0x20000000,    // contradiction or exhausted
  BT_OPEN = 0x40000000,    // internal: the level must branch
  BT_STOPPED = 0x80000000, // the stop flag ended the solve
};

// scan_singles's kind mask with every kind of single.
constexpr u32 SINGLES_ALL_KINDS = 0x0F;

// Status words of scan_singles (the grid status goes to g_grid_state).
enum : u32 {
  SCAN_SET_EMPTY = 0x100,   // a set with neither candidate nor digit
  SCAN_SET_TWICE = 0x200,   // a set holding two digits
  SCAN_SET_SOLVED = 0x800,
  SCAN_SOLVED = 0x10000000,
  SCAN_INVALID = 0x20000000,
  SCAN_NO_PROGRESS = 0x40000000,
};

// Solver cells: digits 1..9 (0 open) and candidate masks (bit d = digit
// d + 1), index row * 9 + column; a placed cell has mask 0.
extern u8 g_bt_digits[81];
extern u16 g_bt_masks[81];
extern u8 g_bt_solutions[BT_SLOTS][81];
extern i32 g_bt_count;      // distinct solutions stored, 0..99
// Solutions found by the last solve, up to the number asked for (beyond the
// 99 stored); this is the count the solves return.
extern i32 g_bt_total;
extern u32 g_bt_nodes;      // calls of the recursion
extern i32 g_bt_deepest;    // deepest level reached
// 1 when the last solve was ended by the stop flag: its count is only a
// lower bound. A solve can be stopped only when it started with the stop
// flag clear (the searches clear it when they start).
extern u32 g_bt_stopped;
extern u32 g_scan_set_status;
extern u32 g_bt_save_count;  // solutions of the last backtrack_save
// Clue redundancy of the last minimality test: a cell whose mark equals
// g_clue_generation can be removed and the puzzle stays unique.
extern u32 g_clue_marks[81];
extern u32 g_clue_generation;
extern u32 g_puzzle_minimal;  // 1 when the last unique puzzle tested had no redundant clue

// Mask tables (index = 9-bit mask) and box tables.
extern u8 g_mask_bits[512];
extern u8 g_mask_free[512];      // 9 minus the bit count
extern u8 g_mask_first[512];     // 1-based lowest digit, 0 for mask 0
extern u8 g_single_bit_index[1024];  // 1 << k -> k
extern u8 g_cell_box_origin[81];
extern u8 g_cell_box[81];
extern u8 g_box_origin[9];
extern const u8 g_box_offsets[9];

void init_mask_tables();
void init_box_tables();
void bt_reset();
u32 bt_solve(i32 level, i32 max_solutions, u32 trace);
// Loads the solver cells from g_grid and counts up to max_solutions.
i32 backtrack_solve(i32 max_solutions, u32 trace);
// backtrack_solve(max_solutions, 0) by the plain recursion alone, for a
// caller of many small trees (the maker's uniqueness tests), where the
// fast search for grids of one solution costs more than it saves. The same
// count and solutions, in the same order.
i32 backtrack_solve_plain(i32 max_solutions);
// Loads the solver cells from a 729-byte grid; 0 when the placed digits
// already contradict each other.
i32 grid_to_solver(const u8* grid);
// Counts the solutions of 81 digits (0 = open).
i32 solve_digits(i32 max_solutions, const u8* digits);
// solve_digits by the plain recursion alone, as backtrack_solve_plain. On
// a grid whose open cells hold every candidate their clues leave, the same
// count and solutions as backtrack_solve_plain of that grid, without
// reading its 729 bytes.
i32 solve_digits_plain(i32 max_solutions, const u8* digits);
// Counts up to 2 solutions of an 81-character puzzle ('1'..'9', '0' or '.'
// open); -1 for a text that is not one.
i32 solve_digit_string(const char* text);
// Solves every 82-byte record of a file; ends at its end or on a stop.
void bt_batch(const char* file_name);
void backtrack_save(i32 max_solutions, i32 save);
void report_solutions(const char* caption, i32 count, i32 limit);
i32 clear_peer_cands(i32 cand);
i32 scan_singles(u32 kind_mask);
void eval_grid(i32 mode);
