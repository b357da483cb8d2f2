// Candidate boards of the backtracking solver. A singles pass tests the
// nine digits of all cells at once, and the 27 houses of one digit with
// carry-guarded row fields and folds of the rows, the three bands side by
// side, instead of visiting cells and houses one by one.
#include "solvers/bt_board.h"

#include <array>
#include <cstring>

namespace {

constexpr u32 kRowLow = 1u | 1u << 10 | 1u << 20;  // bit 0 of each row field
constexpr u32 kGuards = kRowLow << 9;             // the clear bit above each field
constexpr u32 kFields = 0x1FFu * kRowLow;         // the 27 cell bits of a band
constexpr u32 kBoxLow = 0x49;                     // bit 0 of each box's columns

constexpr int band_of(int cell) { return cell / 27; }
constexpr u32 bit_of(int cell) { return 1u << ((cell / 9 % 3) * 10 + cell % 9); }
constexpr int cell_of(int band, int bit) { return band * 27 + bit / 10 * 9 + bit % 10; }

// For each cell, its own bit and the bits of its row, column and box peers,
// by band; the fourth lane stays clear.
struct cell_table {
  u32 self[81][4];
  u32 peers[81][4];
};

constexpr cell_table make_cells() {
  cell_table t{};
  for (int cell = 0; cell < 81; ++cell) {
    t.self[cell][band_of(cell)] = bit_of(cell);
    for (int other = 0; other < 81; ++other) {
      const int r = cell / 9, c = cell % 9, r2 = other / 9, c2 = other % 9;
      if (other != cell && (r == r2 || c == c2 || (r / 3 == r2 / 3 && c / 3 == c2 / 3)))
        t.peers[cell][band_of(other)] |= bit_of(other);
    }
  }
  return t;
}

constexpr cell_table kCells = make_cells();

// Band words side by side as bit positions 0..95: band b's bit k at
// 32 * b + k, so that a set of cells reads as two 64-bit words.
struct spot_table {
  u32 peers[128][4];
  u8 cell[128];
};

constexpr spot_table make_spots() {
  spot_table t{};
  for (int spot = 0; spot < 128; ++spot) {
    const int bit = spot % 32;
    if (spot >= 96 || bit >= 30 || bit % 10 == 9) continue;
    const int cell = cell_of(spot / 32, bit);
    t.cell[spot] = static_cast<u8>(cell);
    for (int b = 0; b < 4; ++b) t.peers[spot][b] = kCells.peers[cell][b];
  }
  return t;
}

constexpr spot_table kSpots = make_spots();

u64 low_half(bt_lanes v) {
  u64 halves[2];
  std::memcpy(halves, &v, sizeof(halves));
  return halves[0];
}

u64 high_half(bt_lanes v) {
  u64 halves[2];
  std::memcpy(halves, &v, sizeof(halves));
  return halves[1];
}

bt_lanes lanes(const u32* words) {
  bt_lanes v;
  std::memcpy(&v, words, sizeof(v));
  return v;
}

bt_lanes splat(u32 x) { return bt_lanes{x, x, x, x}; }

bool any(bt_lanes v) {
  u64 halves[2];
  std::memcpy(halves, &v, sizeof(halves));
  return (halves[0] | halves[1]) != 0;
}

// A 9-bit column fold of each band repeated in its three row fields.
bt_lanes spread_rows(bt_lanes x) { return x | x << 10 | x << 20; }

// Bit 0 of each box's three columns: set when any of them is.
bt_lanes boxes_with_any(bt_lanes x) { return (x | x >> 1 | x >> 2) & splat(kBoxLow); }

// The helpers of the passes below are always inlined: a call hands its
// vectors over through memory, and the compiler's own choice, which
// changed with small edits elsewhere in this file, cost up to 6% of the
// counter's time.

// The rows, boxes and columns that a set of cells of one band word meets,
// once or more and twice or more: the rows by the guard bit above their
// field, the boxes by bit 0 of their columns in each band, the columns as
// nine bits over all three bands, the same in each lane.
struct house_meets {
  bt_lanes row_any, row_two;
  bt_lanes box_any, box_two;
  bt_lanes col_any, col_two;
};

[[gnu::always_inline]] inline house_meets meets_of(bt_lanes w) {
  house_meets m;
  const bt_lanes guards = splat(kGuards), fields = splat(kFields);
  // Each row field minus one: the guard above it stops the borrow.
  const bt_lanes less = (w | guards) - splat(kRowLow);
  m.row_any = less & guards;
  m.row_two = ((w & less & fields) + fields) & guards;
  // Fold the three rows of each band: columns met, and met twice.
  const bt_lanes mask9 = splat(0x1FF);
  const bt_lanes a = w & mask9, b = w >> 10 & mask9, c = w >> 20;
  const bt_lanes once = a | b | c, twice = (a & b) | (c & (a | b));
  const bt_lanes pairs = (once & once >> 1 & splat(0xDB)) | (once & once >> 2 & splat(kBoxLow));
  m.box_any = boxes_with_any(once);
  m.box_two = boxes_with_any(pairs | twice);
  // The columns: the folds of the other two bands turned into each lane.
  const bt_lanes once1 = __builtin_shufflevector(once, once, 1, 2, 0, 3);
  const bt_lanes once2 = __builtin_shufflevector(once, once, 2, 0, 1, 3);
  const bt_lanes twice1 = __builtin_shufflevector(twice, twice, 1, 2, 0, 3);
  const bt_lanes twice2 = __builtin_shufflevector(twice, twice, 2, 0, 1, 3);
  m.col_any = once | once1 | once2;
  m.col_two = twice | twice1 | twice2 | (once & once1) | (once2 & (once | once1));
  return m;
}

// The cells of the rows whose guard bits are given.
bt_lanes row_cells(bt_lanes guard) { return guard - (guard >> 9); }
// The cells of the boxes whose bit 0 is given.
bt_lanes box_cells(bt_lanes low) { return spread_rows((low << 3) - low); }

// Hidden singles of one digit: the open cells that are its only place in a
// row, column or box. False when a house has no place for it.
[[gnu::always_inline]] inline bool hidden_cells(bt_lanes w, bt_lanes open, bt_lanes& cells) {
  const house_meets m = meets_of(w);
  const bt_lanes bad = (m.row_any ^ splat(kGuards)) | (m.box_any ^ splat(kBoxLow)) | (m.col_any ^ splat(0x1FF));
  cells = w & open &
          (row_cells(m.row_any & ~m.row_two) | box_cells(m.box_any & ~m.box_two) | spread_rows(m.col_any & ~m.col_two));
  return !any(bad);
}

// The union of the peers of a set of cells of one digit; false when two of
// them see each other. The peers come from a table, cell by cell; a set
// seldom has more than two cells in a half, and those are read without a
// branch, as a loop of unforeseeable length is often mispredicted.
[[gnu::always_inline]] inline bool peers_of(bt_lanes cells, bt_lanes& peers) {
  // The first two cells of each half without a branch: bit 63 is no cell
  // and has no peers.
  constexpr u64 kNone = 1ull << 63;
  u64 lo = low_half(cells), hi = high_half(cells);
  const u64 lo2 = lo & (lo - 1), hi2 = hi & (hi - 1);
  bt_lanes all = lanes(kSpots.peers[__builtin_ctzll(lo | kNone)]) | lanes(kSpots.peers[__builtin_ctzll(lo2 | kNone)]) |
                 lanes(kSpots.peers[64 + __builtin_ctzll(hi | kNone)]) |
                 lanes(kSpots.peers[64 + __builtin_ctzll(hi2 | kNone)]);
  lo = lo2 & (lo2 - 1);
  hi = hi2 & (hi2 - 1);
  if (lo | hi) {
    for (; lo; lo &= lo - 1) all |= lanes(kSpots.peers[__builtin_ctzll(lo)]);
    for (; hi; hi &= hi - 1) all |= lanes(kSpots.peers[64 + __builtin_ctzll(hi)]);
  }
  peers = all;
  return !any(all & cells);
}

// Places digit in a set of open cells that hold it and do not see each
// other, whose peers are given.
[[gnu::always_inline]] inline void place_with_peers(bt_board& board, int digit, bt_lanes cells, bt_lanes peers, u16& dirty) {
  u32 had = 0;
  for (int d = 0; d < 9; ++d) {
    had |= static_cast<u32>(any(board.digit[d] & cells)) << d;
    board.digit[d] &= ~cells;
  }
  dirty |= static_cast<u16>(had);
  board.digit[digit] = (board.digit[digit] & ~peers) | cells;
  board.open &= ~cells;
}

// The same for cells whose peers are yet to be found; false when two of
// them see each other.
[[gnu::always_inline]] inline bool place_cells(bt_board& board, int digit, bt_lanes cells, u16& dirty) {
  bt_lanes peers;
  if (!peers_of(cells, peers)) return false;
  place_with_peers(board, digit, cells, peers, dirty);
  return true;
}

// Naked singles until none is left; false on an open cell without
// candidates or on two singles of one digit that see each other.
bool naked_singles(bt_board& board, u16& dirty) {
  for (;;) {
    bt_lanes ones = {}, twos = {};
    for (const bt_lanes& w : board.digit) {
      twos |= ones & w;
      ones |= w;
    }
    if (any(board.open & ~ones)) return false;
    const bt_lanes single = board.open & ~twos;
    if (!any(single)) return true;
    // A single's cell holds no other digit: only its own board changes.
    board.open &= ~single;
    // The digits that have singles are gathered first: a test of each
    // digit in turn is mispredicted about as often as not.
    u32 digits = 0;
    for (int d = 0; d < 9; ++d) digits |= static_cast<u32>(any(single & board.digit[d])) << d;
    dirty |= static_cast<u16>(digits);
    for (; digits; digits &= digits - 1) {
      const int d = __builtin_ctz(digits);
      bt_lanes peers;
      if (!peers_of(single & board.digit[d], peers)) return false;
      board.digit[d] &= ~peers;
    }
  }
}

// The cells of each value of 81 digits (0..9; row 0 holds the open cells),
// by band, with no branch on the value: givens and open cells alternate
// too irregularly for a branch to be foreseen.
struct value_cells {
  u32 cells[10][4];
};

void cells_of_values(const u8* digits, value_cells& v) {
  std::memset(&v, 0, sizeof(v));
  for (int b = 0; b < 3; ++b)
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 9; ++c) v.cells[digits[b * 27 + r * 9 + c]][b] |= 1u << (r * 10 + c);
}

// Places the loaded digits on a board whose open cells are set: each
// leaves its peers. False when two of them share a house.
bool settle_givens(bt_board& board, const value_cells& v) {
  bool clash = false;
  for (int d = 0; d < 9; ++d) {
    const bt_lanes given = lanes(v.cells[d + 1]);
    bt_lanes peers;
    clash |= !peers_of(given, peers);
    board.digit[d] = (board.digit[d] & ~peers) | given;
  }
  return !clash;
}

}  // namespace

bool bt_board_load(bt_board& board, const u8* digits, const u16* masks) {
  value_cells v;
  cells_of_values(digits, v);
  u32 cands[9][4] = {};
  for (int cell = 0; cell < 81; ++cell) {
    if (digits[cell]) continue;
    const int b = band_of(cell);
    const u32 m = bit_of(cell);
    for (u32 rest = masks[cell] & 0x1FFu; rest; rest &= rest - 1) cands[__builtin_ctz(rest)][b] |= m;
  }
  board.open = lanes(v.cells[0]);
  for (int d = 0; d < 9; ++d) {
    cands[d][3] = kFields;
    board.digit[d] = lanes(cands[d]);
  }
  return settle_givens(board, v);
}

bool bt_board_from_digits(bt_board& board, const u8* digits) {
  value_cells v;
  cells_of_values(digits, v);
  board.open = lanes(v.cells[0]);
  const bt_lanes all = board.open | bt_lanes{0, 0, 0, kFields};
  for (bt_lanes& w : board.digit) w = all;
  if (!settle_givens(board, v)) return false;
  bt_lanes ones = {};
  for (const bt_lanes& w : board.digit) ones |= w;
  return !any(board.open & ~ones);
}

void bt_board_exclude(bt_board& board, int digit, int cell) { board.digit[digit] &= ~lanes(kCells.self[cell]); }

void bt_board_place(bt_board& board, int digit, int cell, u16 cands, u16& dirty) {
  // Only the boards of the cell's own candidates hold it.
  const bt_lanes self = lanes(kCells.self[cell]);
  for (u32 rest = cands; rest; rest &= rest - 1) board.digit[__builtin_ctz(rest)] &= ~self;
  board.digit[digit] = (board.digit[digit] & ~lanes(kCells.peers[cell])) | self;
  board.open &= ~self;
  dirty |= cands;
}

namespace {

// Singles until none is left; with Locked, the digits whose boards changed
// since their last look are then given their locked candidates, and
// singles go on from what they remove. Nine looks in ten find nothing, so
// they wait until the singles are done: a digit changed many times by a
// chain of singles is looked at once.
template <bool Locked>
bool settle(bt_board& board, u16 dirty) {
  bool naked = true;
  // The digits whose boards changed since their last locked candidates.
  u16 due = dirty;
  for (;;) {
    if (naked) {
      u16 changed = 0;
      if (!naked_singles(board, changed)) return false;
      dirty |= changed;
      due |= changed;
    }
    naked = false;
    for (u16 batch = dirty; batch; batch &= static_cast<u16>(batch - 1)) {
      const int d = __builtin_ctz(batch);
      dirty &= static_cast<u16>(~(1u << d));
      bt_lanes cells;
      if (!hidden_cells(board.digit[d], board.open, cells)) return false;
      if (any(cells)) {
        u16 changed = 0;
        if (!place_cells(board, d, cells, changed)) return false;
        dirty |= changed;
        due |= changed;
        naked = true;
      }
    }
    if (naked || dirty) continue;
    if (!Locked || !due) return true;
    u16 changed = 0;
    for (; due; due &= static_cast<u16>(due - 1)) {
      const int d = __builtin_ctz(due);
      if (bt_board_locked_digit(board, d)) changed |= static_cast<u16>(1u << d);
    }
    if (!changed) return true;
    // Fewer places may leave singles, of these digits and of their cells,
    // and further locked candidates.
    dirty = due = changed;
    naked = true;
  }
}

}  // namespace

bool bt_board_settle(bt_board& board, u16 dirty) { return settle<false>(board, dirty); }

bool bt_board_settle_locked(bt_board& board, u16 dirty) { return settle<true>(board, dirty); }

bool bt_board_solved(const bt_board& board) { return !any(board.open); }

u16 bt_board_cell_mask(const bt_board& board, int cell) {
  const int b = band_of(cell), bit = __builtin_ctz(bit_of(cell));
  u16 mask = 0;
  for (int d = 0; d < 9; ++d) mask |= static_cast<u16>((board.digit[d][b] >> bit & 1u) << d);
  return mask;
}

namespace {

// The open cells with exactly two candidates.
bt_lanes two_candidate_cells(const bt_board& board) {
  bt_lanes ones = {}, twos = {}, threes = {};
  for (const bt_lanes& w : board.digit) {
    threes |= twos & w;
    twos |= ones & w;
    ones |= w;
  }
  return board.open & twos & ~threes;
}

}  // namespace

int bt_board_branch_cell(const bt_board& board) {
  // Cells with exactly two candidates are the common answer.
  const bt_lanes pairs = two_candidate_cells(board);
  for (int b = 0; b < 3; ++b)
    if (pairs[b]) return cell_of(b, __builtin_ctz(pairs[b]));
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

namespace {

// The number of cells of a set whose fourth lane is clear.
int count_cells(bt_lanes v) { return __builtin_popcountll(low_half(v)) + __builtin_popcountll(high_half(v)); }

}  // namespace

int bt_board_branch_cell_linked(bt_board& board, u16& cands, u16& paired) {
  paired = 0;
  // Either digit of such a cell, once placed, settles the cells it meets
  // that hold it beside one other digit, and takes a candidate from the
  // others that hold it: the more of them, the smaller the tree under the
  // cell. A settled cell weighs six taken candidates: with naked pairs
  // taken on the way, six gives the fewest levels and instructions on the
  // hardest puzzles (five costs them 2.7% more levels, top95 2% less work).
  const bt_lanes pairs = two_candidate_cells(board);
  if (!any(pairs)) {
    const int cell = bt_board_branch_cell(board);
    cands = cell >= 0 ? bt_board_cell_mask(board, cell) : 0;
    return cell;
  }
  // A cell's two digits are read as bits of the digits' halves, nine
  // tests without a branch: a gathering digit by digit would loop as often
  // as each digit has such cells, and be mispredicted.
  u64 halves[9][2];
  std::memcpy(halves, board.digit, sizeof(halves));
  // The best cell so far as one key, weight above the cell (the first
  // wins a tie) above its digits, kept without a branch.
  u32 best = 0;
  auto weigh = [&](int spot) {
    const int h = spot >> 6, k = spot & 63;
    u32 m = 0;
    for (int d = 0; d < 9; ++d) m |= static_cast<u32>(halves[d][h] >> k & 1u) << d;
    const int da = __builtin_ctz(m), db = 31 - __builtin_clz(m);
    const bt_lanes peers = lanes(kSpots.peers[spot]);
    const bt_lanes met_a = peers & board.digit[da], met_b = peers & board.digit[db];
    // A peer of two candidates holding the same two digits makes a naked
    // pair: the cells that see both lose the two digits. The cell's digits
    // come from the board as it was, but the rule holds for any cells that
    // see each other and hold no digit beside the two.
    const bt_lanes partner = met_a & met_b & pairs;
    if (any(partner)) {
      const u64 lo = low_half(partner);
      const int other = lo ? __builtin_ctzll(lo) : 64 + __builtin_ctzll(high_half(partner));
      const bt_lanes common = peers & lanes(kSpots.peers[other]);
      const bt_lanes lose_a = board.digit[da] & common, lose_b = board.digit[db] & common;
      if (any(lose_a | lose_b)) {
        paired |= static_cast<u16>(static_cast<u32>(any(lose_a)) << da | static_cast<u32>(any(lose_b)) << db);
        board.digit[da] &= ~common;
        board.digit[db] &= ~common;
      }
    }
    const bt_lanes met = met_a | met_b;
    const u32 n = static_cast<u32>(5 * count_cells(pairs & met) + count_cells(board.open & met));
    const u32 key = n << 16 | static_cast<u32>(127 - spot) << 9 | m;
    best = key > best ? key : best;
  };
  // Once a pair has taken candidates the board settles again and is looked
  // at afresh: the cells left are neither weighed nor paired now.
  for (u64 bits = low_half(pairs); bits && !paired; bits &= bits - 1) weigh(__builtin_ctzll(bits));
  for (u64 bits = high_half(pairs); bits && !paired; bits &= bits - 1) weigh(64 + __builtin_ctzll(bits));
  cands = static_cast<u16>(best & 0x1FFu);
  return kSpots.cell[127 - (best >> 9 & 127u)];
}

void bt_board_digits(const bt_board& board, u8* digits) {
  // The cell of each bit of a band, from the band's first cell.
  static constexpr auto kOffset = [] {
    std::array<u8, 32> t{};
    for (int bit = 0; bit < 30; ++bit) t[static_cast<size_t>(bit)] = static_cast<u8>(cell_of(0, bit));
    return t;
  }();
  for (int d = 0; d < 9; ++d)
    for (int b = 0; b < 3; ++b) {
      u8* band = digits + b * 27;
      for (u32 bits = board.digit[d][b]; bits; bits &= bits - 1)
        band[kOffset[static_cast<size_t>(__builtin_ctz(bits))]] = static_cast<u8>(d + 1);
    }
}
