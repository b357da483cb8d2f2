// Clears of the cell arrays and grid bits, and the bit walks of compact
// candidate masks.
#include "model/bitset.h"

#include "model/compact.h"
#include "model/grid.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

u8 g_bit_count[256];

namespace {

const bool g_bit_count_ready = [] {
  for (int v = 0; v < 256; ++v) {
    int n = 0;
    for (int b = v; b; b &= b - 1) ++n;
    g_bit_count[v] = static_cast<u8>(n);
  }
  return true;
}();

// Words of a mask that hold compact candidates.
u32 mask_words() { return std::min(g_nwords, MASK_WORDS); }

}  // namespace

void clear_cell_colours() { std::memset(g_cell_colours, 0, sizeof(g_cell_colours)); }
void clear_cell_errors() { std::memset(g_cell_errors, 0, sizeof(g_cell_errors)); }
void clear_mark_bits() { clear_grid_bits(GB_CHAIN); }

void clear_grid_bits(u32 mask) {
  const u8 keep = static_cast<u8>(~mask);
  for (u8& b : g_grid) b &= keep;
}

u32 bitset_popcount(const u32* bits) {
  (void)g_bit_count_ready;
  // Never count past the mask: above the edit limit g_ncands exceeds it.
  const u32 n = std::min(g_ncands, 32 * mask_words());
  u32 count = 0;
  for (u32 i = 0; i < n / 8; ++i) count += g_bit_count[(bits[i / 4] >> (8 * (i % 4))) & 0xFF];
  if (n % 8) {
    const u32 i = n / 8;
    count += g_bit_count[(bits[i / 4] >> (8 * (i % 4))) & ((1u << (n % 8)) - 1)];
  }
  return count;
}

i32 bitset_next(const u32* mask, i32 n) {
  if (n < 0) n = 0;
  const u32 words = mask_words();
  u32 w = static_cast<u32>(n) / 32;
  if (w >= words) return -1;
  u32 bits = mask[w] & (~0u << (n % 32));
  while (!bits) {
    if (++w >= words) return -1;
    bits = mask[w];
  }
  return static_cast<i32>(32 * w + static_cast<u32>(__builtin_ctz(bits)));
}

i32 bitset_first(const u32* mask) { return bitset_next(mask, 0); }

void cand_mask_text(char* text, char letter, i32 n, const u32* mask) {
  char* end = text + std::strlen(text);
  for (i32 k = bitset_first(mask); n > 0 && k >= 0 && static_cast<u32>(k) < g_ncands; k = bitset_next(mask, k + 1), --n) {
    const int cand = g_compact_to_cand[k];
    end += std::sprintf(end, "%c%d%d%d ", letter, cand_row(cand) + 1, cand_col(cand) + 1, cand_digit(cand) + 1);
  }
}
