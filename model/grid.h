#pragma once
// The candidate grid, the cell arrays beside it, and the numbering of the
// 326 sets. Rows, columns, digits and boxes are 0-based inside the engine;
// every text form writes them 1-based.
#include "platform/types.h"

constexpr int NCANDS = 729;   // candidate = (row * 9 + column) * 9 + digit
constexpr int NCELLS = 81;    // cell = row * 9 + column
constexpr int NSETS = 326;    // 0..323 real sets, 324 and 325 virtual
constexpr int NREALSETS = 324;
constexpr int VSET_USER = 324;   // the user's virtual set (grid bit 0x20)
constexpr int VSET_ELIM = 325;   // the eliminations of the current logic

// Set kinds: kind = set / 81.
enum : int { KIND_ROW = 0, KIND_COL = 1, KIND_CELL = 2, KIND_BOX = 3, KIND_VIRTUAL = 4 };
constexpr int SET_BASE_ROW = 0, SET_BASE_COL = 81, SET_BASE_CELL = 162, SET_BASE_BOX = 243;
// A set number carries its link (weak set, cover set) sense in bit 31.
constexpr u32 SET_LINK_FLAG = 0x80000000u;

// g_grid byte values and bits.
enum : u8 {
  GB_PLACED = 0x01,     // byte equal to 1: the digit is placed
  GB_PRESENT = 0x02,    // the candidate is still possible (exactly 2: no marks)
  GB_MARK_A = 0x04,     // two user marks that exclude each other
  GB_MARK_B = 0x08,
  GB_AUR_CORNER = 0x10, // corner of a user-chosen almost unique rectangle
  GB_VSET = 0x20,       // member of the user's virtual set
  GB_CHAIN = 0x40,      // chain and chaotic-search mark
  GB_PATH = 0x80,       // candidate of the current logic path
  GB_STATE_MASK = 0xB3, // bits the undo ring compares
};

extern u8 g_grid[NCANDS];
extern u8 g_cell_digits[NCELLS];   // 1..9, 0 = empty
extern u8 g_solution[NCELLS];      // valid while g_solution_known is 1
extern u32 g_solution_known;       // solutions found by the last count
extern u32 g_orig_rows[9];         // givens, one decimal number per row, units = column 0
extern u8 g_cell_colours[NCELLS];  // colour index in the low four bits
extern u8 g_cell_marks[NCELLS];    // user cell marks
extern u8 g_cand_marks[NCANDS];    // user marks of single candidates
extern u32 g_cell_error_or;        // OR of all cell error marks of the last check

// Cell error marks are kept column-major (column * 9 + row); always reach
// them through these helpers.
enum : u8 { CELL_ERR_NONE = 0, CELL_ERR_LOST = 'F', CELL_ERR_WRONG = 0x87 };
u8 cell_error(int row, int col);
void set_cell_error(int row, int col, u8 mark);
// The raw column-major array, for whole-array copies (undo, transpose).
extern u8 g_cell_errors[NCELLS];

// Coordinates.
constexpr int cand_index(int row, int col, int digit) { return (row * 9 + col) * 9 + digit; }
constexpr int cand_row(int cand) { return cand / 81; }
constexpr int cand_col(int cand) { return (cand / 9) % 9; }
constexpr int cand_digit(int cand) { return cand % 9; }
constexpr int cand_cell(int cand) { return cand / 9; }
constexpr int box_of(int row, int col) { return (row / 3) * 3 + col / 3; }
constexpr int box_pos(int row, int col) { return (row % 3) * 3 + col % 3; }
constexpr int cand_box(int cand) { return box_of(cand_row(cand), cand_col(cand)); }

// The four real sets of a candidate.
constexpr int row_set(int row, int digit) { return SET_BASE_ROW + row * 9 + digit; }
constexpr int col_set(int col, int digit) { return SET_BASE_COL + col * 9 + digit; }
constexpr int cell_set(int row, int col) { return SET_BASE_CELL + row * 9 + col; }
constexpr int box_set(int box, int digit) { return SET_BASE_BOX + box * 9 + digit; }
constexpr int set_kind(int set) { return set / 81; }

inline bool cand_present(int cand) { return (g_grid[cand] & GB_PRESENT) != 0; }
inline bool cand_placed(int cand) { return (g_grid[cand] & GB_PLACED) != 0; }
// The cells whose digit is placed (a grid byte equal to 1); NCELLS on a
// solved grid.
int placed_cells();

// Fills g_cell_digits from the grid: in each cell the first digit whose
// grid byte equals 1.
void grid_to_cell_digits();
// Builds the grid from g_cell_digits: a placed digit's byte is 1 and the
// cell's other bytes 0; an empty cell has every candidate present (2).
void digits_to_grid();
