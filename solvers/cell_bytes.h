#pragma once
// A cell's nine candidate bytes read as one mask, eight bytes at a time:
// the loads of the solver cells and the maker's clue scans read every cell
// of the grid, often.
#include "platform/byte_lanes.h"
#include "platform/types.h"

#include <bit>
#include <cstring>

// Bit d set when byte d of the cell's nine has the flag (one bit).
inline u32 cell_flag_bits(const u8* bytes, u8 flag) {
  const int flag_bit = std::countr_zero(static_cast<u32>(flag));
  u64 low;
  std::memcpy(&low, bytes, sizeof low);
  // Bit 0 of each byte gathered into the top byte.
  const u64 ones = (low >> flag_bit) & LANE_ONES;
  const u32 first8 = static_cast<u32>((ones * LANE_GATHER) >> 56);
  return first8 | static_cast<u32>(bytes[8] >> flag_bit & 1u) << 8;
}

// Bit d set when byte d of the cell's nine equals value exactly.
inline u32 cell_equal_bits(const u8* bytes, u8 value) {
  u64 low;
  std::memcpy(&low, bytes, sizeof low);
  // An equal byte is zero after the xor: of all bytes only its high bit
  // stays clear once each byte's low seven bits are carried into it.
  const u64 x = low ^ LANE_ONES * value;
  const u64 zero = ~(x | ((x & LANE_LOW7) + LANE_LOW7)) & LANE_HIGH;
  const u32 first8 = static_cast<u32>(((zero >> 7) * LANE_GATHER) >> 56);
  return first8 | static_cast<u32>(bytes[8] == value) << 8;
}

// The number of the n bytes whose bits under mask equal value, sixteen
// bytes at a time, each lane's count kept in a byte for up to 255 rounds.
inline u32 count_masked_bytes(const u8* bytes, u32 n, u8 mask, u8 value) {
  typedef u8 bytes16 __attribute__((vector_size(16)));
  const bytes16 m = bytes16{} + mask, v = bytes16{} + value;
  u32 total = 0, i = 0;
  while (i + 16 <= n) {
    bytes16 sum = {};
    for (u32 round = 0; round < 255 && i + 16 <= n; ++round, i += 16) {
      bytes16 w;
      std::memcpy(&w, bytes + i, sizeof w);
      sum -= reinterpret_cast<bytes16>((w & m) == v);
    }
    u64 halves[2];
    std::memcpy(halves, &sum, sizeof halves);
    // The sixteen lane counts added by a multiply per half.
    for (u64 h : halves) total += static_cast<u32>(((h & 0x00FF00FF00FF00FFull) + (h >> 8 & 0x00FF00FF00FF00FFull)) * 0x0001000100010001ull >> 48);
  }
  for (; i < n; ++i) total += (bytes[i] & mask) == value;
  return total;
}
