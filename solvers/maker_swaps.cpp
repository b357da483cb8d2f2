#include "solvers/maker_swaps.h"

#include "model/grid.h"

namespace {

// Two lines of nine digits, step apart, of one band or stack: the places
// where line a's digit stands in line b form cycles, and the cells of a
// cycle hold the same digits in both lines, so that they can trade: each
// line keeps its digits, each column (or row) across them two it had, and
// each box its own, both lines running through the same three boxes. True
// when a cycle holds no clue (clued: the places with a clue in a line).
bool free_cycle(const u8* a, const u8* b, int step, u32 clued) {
  if (clued == 0x1FF) return false;
  u8 place[10];
  for (int i = 0; i < 9; ++i) place[b[i * step]] = static_cast<u8>(i);
  u32 seen = clued;  // a cycle through a clued place is not free
  for (int i = 0; i < 9; ++i) {
    if (seen >> i & 1) continue;
    u32 cycle = 0;
    int j = i;
    do {
      cycle |= 1u << j;
      j = place[a[j * step]];
    } while (j != i);
    if (!(cycle & clued)) return true;
    seen |= cycle;
  }
  return false;
}

}  // namespace

bool clue_free_swap(const u8* grid, const u8* clues) {
  u32 rows[9] = {}, cols[9] = {};
  for (int cell = 0; cell < NCELLS; ++cell) {
    const u32 clue = clues[cell] != 0;
    rows[cell / 9] |= clue << (cell % 9);
    cols[cell % 9] |= clue << (cell / 9);
  }
  constexpr int PAIRS[3][2] = {{0, 1}, {0, 2}, {1, 2}};
  for (int group = 0; group < 3; ++group)
    for (const auto& p : PAIRS) {
      const int x = group * 3 + p[0], y = group * 3 + p[1];
      if (free_cycle(grid + x * 9, grid + y * 9, 1, rows[x] | rows[y])) return true;
      if (free_cycle(grid + x, grid + y, 9, cols[x] | cols[y])) return true;
    }
  return false;
}
