// Candidate boards of the backtracking solver. A singles pass tests the
// nine digits of all cells at once per band, and the houses of one digit
// with carry-guarded row fields and column folds, instead of visiting
// cells and houses one by one.
#include "solvers/bt_board.h"

#include <array>

namespace {

constexpr u32 kRowLow = 1u | 1u << 10 | 1u << 20;  // bit 0 of each row field
constexpr u32 kGuards = kRowLow << 9;             // the clear bit above each field
constexpr u32 kFields = 0x1FFu * kRowLow;         // the 27 cell bits of a band

constexpr int band_of(int cell) { return cell / 27; }
constexpr u32 bit_of(int cell) { return 1u << ((cell / 9 % 3) * 10 + cell % 9); }

// For each cell, the bits of its row, column and box peers in each band.
struct peer_table {
  u32 peers[81][3];
};

constexpr peer_table make_peers() {
  peer_table t{};
  for (int cell = 0; cell < 81; ++cell)
    for (int other = 0; other < 81; ++other) {
      if (other == cell) continue;
      const int r = cell / 9, c = cell % 9, r2 = other / 9, c2 = other % 9;
      if (r == r2 || c == c2 || (r / 3 == r2 / 3 && c / 3 == c2 / 3)) t.peers[cell][band_of(other)] |= bit_of(other);
    }
  return t;
}

constexpr peer_table kPeers = make_peers();

// Per 9-bit column fold of a band: the boxes (bit k for columns 3k..3k+2)
// with at least one bit, and those with exactly one.
struct box_table {
  u8 any[512];
  u8 one[512];
};

constexpr box_table make_boxes() {
  box_table t{};
  for (int m = 0; m < 512; ++m)
    for (int k = 0; k < 3; ++k) {
      const int g = (m >> (3 * k)) & 7;
      if (g) t.any[m] |= static_cast<u8>(1 << k);
      if (g == 1 || g == 2 || g == 4) t.one[m] |= static_cast<u8>(1 << k);
    }
  return t;
}

constexpr box_table kBoxes = make_boxes();

// The cells of a band's boxes k (bit k) as row-field bits.
constexpr std::array<u32, 8> make_box_cells() {
  std::array<u32, 8> t{};
  for (int m = 0; m < 8; ++m)
    for (int k = 0; k < 3; ++k)
      if (m & (1 << k)) t[m] |= (7u << (3 * k)) * kRowLow;
  return t;
}

constexpr std::array<u32, 8> kBoxCells = make_box_cells();

constexpr int cell_of(int band, int bit) { return band * 27 + bit / 10 * 9 + bit % 10; }

u32 fold_rows(u32 w) { return (w | w >> 10 | w >> 20) & 0x1FF; }
u32 fold_rows_twice(u32 w) {
  const u32 a = w & 0x1FF, b = w >> 10 & 0x1FF, c = w >> 20;
  return (a & b) | (c & (a | b));
}

// The rows of a band word with exactly one bit, as their cells; -1 when a
// row has no bit.
bool row_singles(u32 w, u32& cells) {
  const u32 less = (w | kGuards) - kRowLow;  // each field minus one, no borrow
  const u32 nonzero = less & kGuards;
  if (nonzero != kGuards) return false;
  const u32 two = ((w & less & kFields) + kFields) & kGuards;  // field holds two bits or more
  cells = w & ((nonzero & ~two) >> 9) * 0x1FF;
  return true;
}

// Hidden singles of one digit: the open cells that are its only place in a
// row, column or box. False when a house has no place for it.
bool hidden_cells(const u32* w, const u32* open, u32* cells) {
  u32 once[3], twice[3];
  for (int b = 0; b < 3; ++b) {
    if (!row_singles(w[b], cells[b])) return false;
    once[b] = fold_rows(w[b]);
    twice[b] = fold_rows_twice(w[b]);
    if (kBoxes.any[once[b]] != 7) return false;
    cells[b] |= w[b] & kBoxCells[kBoxes.one[once[b]] & ~kBoxes.any[twice[b]]];
  }
  const u32 col_once = once[0] | once[1] | once[2];
  if (col_once != 0x1FF) return false;
  const u32 col_twice = twice[0] | twice[1] | twice[2] | (once[0] & once[1]) | (once[2] & (once[0] | once[1]));
  const u32 col_cells = (col_once & ~col_twice) * kRowLow;
  for (int b = 0; b < 3; ++b) cells[b] = (cells[b] | (w[b] & col_cells)) & open[b];
  return true;
}

void place_bit(bt_board& board, int digit, int band, int bit, u16& dirty) {
  const u32 m = 1u << bit;
  const int cell = cell_of(band, bit);
  u16 had = 0;
  for (int d = 0; d < 9; ++d) {
    had |= static_cast<u16>((board.digit[d][band] >> bit & 1u) << d);
    board.digit[d][band] &= ~m;
  }
  for (int b = 0; b < 3; ++b) board.digit[digit][b] &= ~kPeers.peers[cell][b];
  board.digit[digit][band] |= m;
  board.open[band] &= ~m;
  dirty |= static_cast<u16>(had | 1u << digit);
}

// Naked singles until none is left; false on an open cell without
// candidates. Singles of one digit that see each other leave all but the
// first empty, which the next pass finds.
bool naked_singles(bt_board& board, u16& dirty) {
  for (;;) {
    u32 single[3];
    u32 any = 0;
    for (int b = 0; b < 3; ++b) {
      u32 ones = 0, twos = 0;
      for (int d = 0; d < 9; ++d) {
        const u32 x = board.digit[d][b];
        twos |= ones & x;
        ones |= x;
      }
      if (board.open[b] & ~ones) return false;
      single[b] = board.open[b] & ~twos;
      any |= single[b];
    }
    if (!any) return true;
    for (int b = 0; b < 3; ++b)
      for (int d = 0; d < 9 && single[b]; ++d)
        for (u32 bits = single[b] & board.digit[d][b]; bits; bits &= board.digit[d][b] & board.open[b]) {
          const int bit = __builtin_ctz(bits);
          single[b] &= ~(1u << bit);
          place_bit(board, d, b, bit, dirty);
          bits &= ~(1u << bit);
        }
  }
}

}  // namespace

namespace {

// Places the loaded digits on a board whose open cells are set: each
// leaves its peers. False when two of them share a house.
bool settle_givens(bt_board& board, const u8* digits) {
  u32 given[9][3] = {};
  for (int cell = 0; cell < 81; ++cell) {
    if (!digits[cell]) continue;
    const int d = digits[cell] - 1, band = band_of(cell);
    for (int b = 0; b < 3; ++b) {
      if (given[d][b] & kPeers.peers[cell][b]) return false;
      board.digit[d][b] &= ~kPeers.peers[cell][b];
    }
    given[d][band] |= bit_of(cell);
    board.digit[d][band] |= bit_of(cell);
  }
  return true;
}

}  // namespace

bool bt_board_load(bt_board& board, const u8* digits, const u16* masks) {
  board = bt_board{};
  for (int cell = 0; cell < 81; ++cell) {
    const int b = band_of(cell);
    const u32 m = digits[cell] ? 0 : bit_of(cell);
    board.open[b] |= m;
    for (int d = 0; d < 9; ++d) board.digit[d][b] |= (masks[cell] >> d & 1u) * m;
  }
  return settle_givens(board, digits);
}

bool bt_board_from_digits(bt_board& board, const u8* digits) {
  board = bt_board{};
  for (int cell = 0; cell < 81; ++cell)
    if (!digits[cell]) board.open[band_of(cell)] |= bit_of(cell);
  for (int d = 0; d < 9; ++d)
    for (int b = 0; b < 3; ++b) board.digit[d][b] = board.open[b];
  if (!settle_givens(board, digits)) return false;
  for (int b = 0; b < 3; ++b) {
    u32 any = 0;
    for (int d = 0; d < 9; ++d) any |= board.digit[d][b];
    if (board.open[b] & ~any) return false;
  }
  return true;
}

void bt_board_place(bt_board& board, int digit, int cell, u16& dirty) {
  const int bit = __builtin_ctz(bit_of(cell));
  place_bit(board, digit, band_of(cell), bit, dirty);
}

bool bt_board_settle(bt_board& board, u16 dirty) {
  bool naked = true;
  for (;;) {
    if (naked && !naked_singles(board, dirty)) return false;
    if (!dirty) return true;
    const int d = __builtin_ctz(dirty);
    dirty &= static_cast<u16>(dirty - 1);
    u32 cells[3];
    if (!hidden_cells(board.digit[d], board.open, cells)) return false;
    naked = false;
    for (int b = 0; b < 3; ++b)
      for (u32 bits = cells[b]; bits; bits &= bits - 1) {
        const int bit = __builtin_ctz(bits);
        // An earlier single of this digit took the only place of a house.
        if (!(board.digit[d][b] >> bit & 1u)) return false;
        place_bit(board, d, b, bit, dirty);
        naked = true;
      }
  }
}

bool bt_board_solved(const bt_board& board) { return !(board.open[0] | board.open[1] | board.open[2]); }

u16 bt_board_cell_mask(const bt_board& board, int cell) {
  const int b = band_of(cell);
  const u32 m = bit_of(cell);
  u16 mask = 0;
  for (int d = 0; d < 9; ++d)
    if (board.digit[d][b] & m) mask |= static_cast<u16>(1u << d);
  return mask;
}

int bt_board_branch_cell(const bt_board& board) {
  // Cells with exactly two candidates are the common answer.
  for (int b = 0; b < 3; ++b) {
    u32 ones = 0, twos = 0, threes = 0;
    for (int d = 0; d < 9; ++d) {
      const u32 x = board.digit[d][b];
      threes |= twos & x;
      twos |= ones & x;
      ones |= x;
    }
    const u32 pairs = board.open[b] & twos & ~threes;
    if (pairs) return cell_of(b, __builtin_ctz(pairs));
  }
  int best = -1, fewest = 10;
  for (int b = 0; b < 3; ++b)
    for (u32 bits = board.open[b]; bits; bits &= bits - 1) {
      const int cell = cell_of(b, __builtin_ctz(bits));
      const int n = __builtin_popcount(bt_board_cell_mask(board, cell));
      if (n < fewest) {
        fewest = n;
        best = cell;
      }
    }
  return best;
}

void bt_board_digits(const bt_board& board, u8* digits) {
  for (int d = 0; d < 9; ++d)
    for (int b = 0; b < 3; ++b)
      for (u32 bits = board.digit[d][b]; bits; bits &= bits - 1)
        digits[cell_of(b, __builtin_ctz(bits))] = static_cast<u8>(d + 1);
}
