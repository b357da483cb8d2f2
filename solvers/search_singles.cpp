// Singles on the search cells, and moving the cells to and from the
// candidate grid.
#include "solvers/search_singles.h"

#include "model/grid.h"
#include "platform/byte_lanes.h"
#include "platform/window_services.h"
#include "platform/words.h"
#include "solvers/search_state.h"

#include <array>
#include <bit>
#include <cstring>

namespace {

// The cells of the 27 houses: rows, columns, boxes.
struct house_table {
  u8 cell[27][9];
  constexpr house_table() : cell() {
    for (int house = 0; house < 27; ++house)
      for (int i = 0; i < 9; ++i) {
        const int b = house - 18;
        cell[house][i] = static_cast<u8>(house < 9    ? house * 9 + i
                                         : house < 18 ? i * 9 + (house - 9)
                                                      : (b / 3 * 3 + i / 3) * 9 + b % 3 * 3 + i % 3);
      }
  }
};
constexpr house_table HOUSES;

int house_cell(int house, int i) { return HOUSES.cell[house][i]; }

// Naked singles; -1 when an open cell has no candidate left.
i32 naked_singles() {
  for (int cell = 0; cell < 81; ++cell) {
    // One test for the open cells with one candidate or none, the few that
    // need a look: placed and open cells alternate too often for a branch.
    const u32 m = g_search.mask[cell];
    if (!((g_search.digit[cell] == 0) & ((m & (m - 1)) == 0))) continue;
    if (m == 0) return -1;
    if (place_search_digit(cell % 9, cell / 9, static_cast<u16>(m))) return -1;
  }
  return 0;
}

// Hidden singles in one house; -1 when a digit has no place left in it.
i32 hidden_singles(int house) {
  u32 once = 0, more = 0, placed = 0;
  for (int i = 0; i < 9; ++i) {
    const int cell = house_cell(house, i);
    const u32 m = g_search.mask[cell];
    more |= once & m;
    once |= m;
    placed |= (1u << g_search.digit[cell]) >> 1;  // nothing for an open cell
  }
  if ((once | placed) != 0x1FF) return -1;
  const u32 single = once & ~more;
  if (!single) return 0;
  for (int i = 0; i < 9; ++i) {
    const int cell = house_cell(house, i);
    const u32 hit = g_search.mask[cell] & single;
    if (!hit) continue;
    if (std::popcount(hit) > 1) return -1;  // two digits need this one cell
    if (place_search_digit(cell % 9, cell / 9, static_cast<u16>(hit))) return -1;
  }
  return 0;
}

}  // namespace

i32 place_search_digit(i32 column, i32 row, u16 mask) {
  const int cell = row * 9 + column;
  if (g_search.digit[cell] || g_stop_search.load() || !mask) return 1;
  const int d = std::countr_zero(static_cast<u32>(mask));
  const u16 bit = static_cast<u16>(1u << d);
  g_search.digit[cell] = static_cast<u8>(d + 1);
  g_search.mask[cell] = 0;
  const int box = row / 3 * 3 + column / 3;
  for (int i = 0; i < 9; ++i) {
    g_search.mask[row * 9 + i] &= static_cast<u16>(~bit);
    g_search.mask[i * 9 + column] &= static_cast<u16>(~bit);
    g_search.mask[house_cell(18 + box, i)] &= static_cast<u16>(~bit);
  }
  ++g_search.solved;
  return 0;
}

i32 apply_singles() {
  if (g_search.solved == 1) return 1;
  for (;;) {
    const u32 before = g_search.solved;
    if (naked_singles() < 0) return -1;
    for (int house = 0; house < 27; ++house)
      if (hidden_singles(house) < 0) return -1;
    if (g_stop_search.load()) return -1;
    if (g_search.solved == before) break;
  }
  return static_cast<i32>(g_search.solved);
}

i32 load_search_cells() {
  // A cell's first eight bytes at once: bit 0 of each byte, gathered into
  // the byte's own bit; the ninth byte on its own.
  static_assert(GB_PLACED == 0x01 && GB_PRESENT == 0x02);
  i32 bad = 0;
  g_search.solved = 0;
  for (int cell = 0; cell < 81; ++cell) {
    const u8* bytes = g_grid + cell * 9;
    u64 w;
    std::memcpy(&w, bytes, sizeof w);
    const u64 placed = w & LANE_ONES, present = w >> 1 & LANE_ONES;
    const u32 placed9 = bytes[8] & 1u, present9 = bytes[8] >> 1 & 1u;
    for (int n = std::popcount(placed & present) + static_cast<int>(placed9 & present9); n > 0; --n) {
      log_msg("Solve:bad data\n", LOG_RESULT);
      ++bad;
    }
    // The last placed byte gives the digit.
    const u32 placed_bits = static_cast<u32>(placed * LANE_GATHER >> 56) | placed9 << 8;
    const u8 digit = static_cast<u8>(32 - std::countl_zero(placed_bits));
    const u16 mask = static_cast<u16>(static_cast<u32>((present & ~placed) * LANE_GATHER >> 56) | (present9 & ~placed9) << 8);
    g_search.digit[cell] = digit;
    g_search.mask[cell] = digit ? 0 : mask;
    g_search.solved += digit != 0;
  }
  return bad;
}

i32 search_cells_to_grid() {
  // Each bit of a byte of eight candidate bits spread to its own byte as
  // GB_PRESENT.
  static constexpr std::array<u64, 256> SPREAD = [] {
    std::array<u64, 256> t{};
    for (u32 m = 0; m < 256; ++m)
      for (u32 d = 0; d < 8; ++d)
        if (m >> d & 1) t[m] |= u64{GB_PRESENT} << (8 * d);
    return t;
  }();
  for (int cell = 0; cell < 81; ++cell) {
    const u32 digit = g_search.digit[cell], mask = g_search.mask[cell];
    u8* bytes = g_grid + cell * 9;
    if (!digit && !mask) {
      log_msg("xa_to_g99=0\n", LOG_FAULT);
      std::memset(bytes, 0, static_cast<size_t>(NCANDS - cell * 9));
      return 1;
    }
    // A placed cell's mask is 0: each byte is its digit's or its candidate's.
    const u64 low = SPREAD[mask & 0xFF];
    std::memcpy(bytes, &low, sizeof low);
    bytes[8] = static_cast<u8>((mask >> 8 & 1) * GB_PRESENT);
    if (digit) bytes[digit - 1] = GB_PLACED;
  }
  return 0;
}
