#pragma once
// Candidate boards of the backtracking solver: one bit per cell and digit,
// held per digit in three band words, so that a placement, a singles pass
// and a level's save are a few word operations each. Singles end at the
// fixpoint that passes over cells and houses would reach, so the branching
// cell, and with it the order of the solutions, is that of the plain rule.
#include "platform/types.h"

// The three bands of a digit side by side; the fourth lane is a full band
// that never changes, so that tests over all lanes need no exception.
typedef u32 bt_lanes __attribute__((vector_size(16)));

// Band b (rows 3b..3b+2) of a digit: bit (row % 3) * 10 + column; bits 9,
// 19 and 29 stay clear so that each row can be tested on its own.
struct bt_board {
  bt_lanes digit[9];  // the digit may stand, or stands, in the cell
  bt_lanes open;      // cells with no digit placed
};

// Loads 81 digits (0 = open) and the candidate masks of the open cells
// (bit d = digit d + 1); the placed digits leave their peers. False when
// two placed digits share a house.
bool bt_board_load(bt_board& board, const u8* digits, const u16* masks);
// Loads 81 digits (0 = open) whose open cells take every digit that their
// houses leave. False when two digits share a house or an open cell has no
// digit left.
bool bt_board_from_digits(bt_board& board, const u8* digits);
// Takes digit (0-based) from the candidates of an open cell.
void bt_board_exclude(bt_board& board, int digit, int cell);
// Places digit (0-based) in an open cell that still holds it, whose
// candidates are cands (bt_board_cell_mask); dirty gains the digits whose
// boards changed.
void bt_board_place(bt_board& board, int digit, int cell, u16 cands, u16& dirty);
// Naked and hidden singles until none is left; the hidden singles are
// looked for in the digits of dirty. False on a contradiction: an open cell
// without candidates, or a house without a place for a digit.
bool bt_board_settle(bt_board& board, u16 dirty);
// Locked candidates of one digit, once; true when its board changed.
bool bt_board_locked_digit(bt_board& board, int digit);
// Singles and locked candidates until none is left, from a board on which
// only the digits of dirty may have any; false on a contradiction.
bool bt_board_settle_locked(bt_board& board, u16 dirty);
// 1 when every cell holds a digit.
bool bt_board_solved(const bt_board& board);
// The first open cell in row order with the fewest candidates; -1 if none.
int bt_board_branch_cell(const bt_board& board);
// The first open cell with two candidates whose peers holding either of
// its digits weigh most (six for a peer of two candidates, one for any
// other open peer); without one, bt_board_branch_cell. cands gets the
// cell's candidates (0 when no cell is open). On the way, the naked pairs
// among those cells take their digits from the cells that see both; paired
// gets the digits that lost places, and when it is not 0 the board needs
// its singles again before a branching cell is chosen from it.
int bt_board_branch_cell_linked(bt_board& board, u16& cands, u16& paired);
// The candidates of a cell as a mask (bit d = digit d + 1).
u16 bt_board_cell_mask(const bt_board& board, int cell);
// The 81 digits of a solved board.
void bt_board_digits(const bt_board& board, u8* digits);
