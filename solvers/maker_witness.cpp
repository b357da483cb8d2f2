/*
 * Keeps up to 1024 distinct full grids and tests clues against them with bit operations, 64 grids
 * to a word. A grid's index in g_pool is also its bit number in g_has and g_used, so the three
 * must change together. A query starts from the used bits and intersects the g_has row of each
 * clue.
 */
#include "solvers/maker_witness.h"

#include "model/grid.h"
#include "solvers/cell_bytes.h"

#include <bit>
#include <cstring>

namespace {

constexpr u32 POOL = 1024;
constexpr u32 POOL_WORDS = POOL / 64;

// has[cand]: bit e set when grid e holds candidate cand's digit in its
// cell. A grid agrees with clues when it is in the has of every clue.
u64 g_has[NCANDS][POOL_WORDS];
u8 g_pool[POOL][NCELLS];
u64 g_used[POOL_WORDS];
u32 g_next;

void set_entry(u32 e, const u8* grid, bool on) {
  const u64 bit = u64{1} << (e & 63);
  for (int cell = 0; cell < NCELLS; ++cell) {
    // Digit 5 in cell 2 selects row 2 * 9 + 5 - 1 = 22; entry 70 is bit 6 of word 1.
    u64& w = g_has[cell * 9 + grid[cell] - 1][e >> 6];
    w = on ? w | bit : w & ~bit;
  }
}

}  // namespace

void witness_add(const u8* solution) {
  u64 same[POOL_WORDS];
  std::memcpy(same, g_used, sizeof same);
  // Only a stored grid equal in all 81 cells keeps its bit; storing it twice would pass for two
  // solutions.
  for (int cell = 0; cell < NCELLS; ++cell)
    for (u32 w = 0; w < POOL_WORDS; ++w) same[w] &= g_has[cell * 9 + solution[cell] - 1][w];
  for (u64 w : same)
    if (w) return;  // known already
  const u32 e = g_next;
  g_next = (g_next + 1) % POOL;
  // The old grid's bits must go while g_pool still holds its digits, which tell set_entry where
  // they are.
  if ((g_used[e >> 6] >> (e & 63)) & 1u) set_entry(e, g_pool[e], false);
  std::memcpy(g_pool[e], solution, NCELLS);
  set_entry(e, solution, true);
  g_used[e >> 6] |= u64{1} << (e & 63);
}

bool witnesses_show_two() {
  u8 digits[NCELLS];
  for (int cell = 0; cell < NCELLS; ++cell) {
    const u32 clue = cell_equal_bits(g_grid + cell * 9, GB_PLACED);
    if (clue & (clue - 1)) return false;  // two clues in a cell: no grid agrees
    digits[cell] = static_cast<u8>(clue ? std::countr_zero(clue) + 1 : 0);
  }
  return witnesses_agree_two(digits);
}

bool witnesses_agree_two(const u8* digits) { return witnesses_agreeing(digits, nullptr) >= 2; }

int witnesses_agreeing(const u8* digits, const u8** grid) {
  u64 agree[POOL_WORDS];
  std::memcpy(agree, g_used, sizeof agree);
  for (int cell = 0; cell < NCELLS; ++cell) {
    if (!digits[cell]) continue;
    const u64* has = g_has[cell * 9 + digits[cell] - 1];
    u64 any = 0;
    for (u32 w = 0; w < POOL_WORDS; ++w) any |= agree[w] &= has[w];
    if (!any) return 0;
  }
  int n = 0;
  u32 first = 0;
  // Running downwards leaves first at the lowest agreeing grid.
  for (u32 w = POOL_WORDS; w-- > 0;)
    if (agree[w]) {
      n += std::popcount(agree[w]);
      first = w * 64 + static_cast<u32>(std::countr_zero(agree[w]));
    }
  if (n >= 2) return 2;
  if (grid) *grid = g_pool[first];
  return 1;
}

void witness_forget() {
  std::memset(g_has, 0, sizeof g_has);
  std::memset(g_used, 0, sizeof g_used);
  g_next = 0;
}
