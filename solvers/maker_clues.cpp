#include "solvers/maker_clues.h"

#include "model/cell_place.h"
#include "model/grid.h"
#include "model/random_grid.h"
#include "platform/byte_lanes.h"
#include "platform/window_services.h"
#include "solvers/backtrack.h"
#include "solvers/cell_bytes.h"
#include "solvers/grid_hash.h"
#include "solvers/maker_swaps.h"
#include "solvers/maker_witness.h"

#include <array>
#include <bit>
#include <cstring>

u16 g_sym_maps[3][81];
i32 g_nasa;

namespace {

// The clues (digits, 0 open) of the last uniqueness test that passed, and
// its solution.
u8 g_unique_clues[NCELLS];
u8 g_unique_solution[NCELLS];
bool g_unique_known;

// The grids that failed a uniqueness test (no solution or several). A make
// tests grids again (a move and the move that undoes it, a clue tried back
// in a later cycle), and a grid has the same solutions every time; a count
// that the stop flag cut short is not kept. A grid found unique is not
// kept: few are, and they are tested again rarely, and their answer would
// need its solution too. A make comes back to grids it tested tens of
// thousands of tests before: the table holds the failures of that many,
// each as one word (the second hash, its low bit set so that 0 marks a
// free slot; the slot from the first), in 256 KB, small enough to stay
// near the rating's own tables in the caches and to cost few first
// touches. When it is three quarters full it starts again.
constexpr u32 TESTED_SLOTS = 1u << 15;
u64 g_failed[TESTED_SLOTS];
u32 g_failed_count;

// The slot of the grid's word, or the free slot it would take.
u64& failed_slot(u64 a, u64 word) {
  u32 i = static_cast<u32>(a) & (TESTED_SLOTS - 1);
  while (g_failed[i] != 0 && g_failed[i] != word) i = (i + 1) & (TESTED_SLOTS - 1);
  return g_failed[i];
}

void keep_unique_solution(const u8* clues, const u8* solution) {
  witness_add(solution);
  g_unique_known = true;
  std::memcpy(g_unique_clues, clues, NCELLS);
  std::memcpy(g_unique_solution, solution, NCELLS);
}

}  // namespace

void build_symmetry_maps() {
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) {
      g_sym_maps[SYM_TURN][r * 9 + c] = static_cast<u16>((8 - r) * 9 + (8 - c));
      g_sym_maps[SYM_COL_MIRROR][r * 9 + c] = static_cast<u16>(r * 9 + (8 - c));
      g_sym_maps[SYM_ROW_MIRROR][r * 9 + c] = static_cast<u16>((8 - r) * 9 + c);
    }
}

void maker_new_full_grid() {
  while (!make_random_grid()) {
  }
  g_nasa = NCELLS;
}

namespace {

// The clue of a cell as a candidate index, -1 for an open cell.
int clue_of_cell(int cell) {
  for (int d = 0; d < 9; ++d)
    if (g_grid[cell * 9 + d] == GB_PLACED) return cell * 9 + d;
  return -1;
}

int list_clue_cells(int* cells) {
  int n = 0;
  for (int cell = 0; cell < NCELLS; ++cell)
    if (clue_of_cell(cell) >= 0) cells[n++] = cell;
  return n;
}

// Takes back the clues of the given cells; when the puzzle stops being
// unique they are placed again. 1 when they stayed out.
int try_take_back(const int* cells, int n) {
  int clues[2];
  for (int i = 0; i < n; ++i) clues[i] = clue_of_cell(cells[i]);
  for (int i = 0; i < n; ++i) take_back_clue(clues[i]);
  if (clues_unique()) return 1;
  for (int i = 0; i < n; ++i) cell_set_mode(clues[i], 1);
  return 0;
}

}  // namespace

void clue_digits(u8* digits) {
  // The grid's bytes equal to 1, eight at a time: a puzzle has a few dozen
  // clues among 729 bytes, so the words are tested and only the clues
  // visited. A cell with two clues keeps the higher digit.
  std::memset(digits, 0, NCELLS);
  u32 i = 0;
  for (; i + 8 <= NCANDS; i += 8) {
    u64 w;
    std::memcpy(&w, g_grid + i, sizeof w);
    const u64 x = w ^ LANE_ONES * GB_PLACED;
    for (u64 zero = ~(x | ((x & LANE_LOW7) + LANE_LOW7)) & LANE_HIGH; zero; zero &= zero - 1) {
      const u32 cand = i + static_cast<u32>(std::countr_zero(zero)) / 8;
      digits[cand / 9] = static_cast<u8>(cand % 9 + 1);
    }
  }
  for (; i < NCANDS; ++i)
    if (g_grid[i] == GB_PLACED) digits[i / 9] = static_cast<u8>(i % 9 + 1);
}

i32 count_clues() { return static_cast<i32>(count_masked_bytes(g_grid, NCANDS, 0xFF, GB_PLACED)); }

void clear_clue_peers() {
  // What clear_peer_cands of every clue clears: each present candidate of a
  // clue's cell, and of its digit in its row, column and box. Only present
  // bytes are cleared, so the clues stay what they were throughout. Each
  // cell's first eight bytes are read and written as one word.
  // Byte d of entry m is 0xFF when bit d of m is set.
  static constexpr std::array<u64, 256> SPREAD = [] {
    std::array<u64, 256> t{};
    for (u32 m = 0; m < 256; ++m)
      for (u32 d = 0; d < 8; ++d)
        if (m >> d & 1) t[m] |= u64{0xFF} << (8 * d);
    return t;
  }();
  u16 rows[9] = {}, cols[9] = {}, boxes[9] = {};
  u16 clues[NCELLS];
  for (int r = 0, cell = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c, ++cell) {
      const u32 mine = cell_equal_bits(g_grid + cell * 9, GB_PLACED);
      clues[cell] = static_cast<u16>(mine);
      if (!mine) continue;
      rows[r] |= clues[cell];
      cols[c] |= clues[cell];
      boxes[r / 3 * 3 + c / 3] |= clues[cell];
    }
  for (int r = 0, cell = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c, ++cell) {
      u8* bytes = g_grid + cell * 9;
      const u32 gone = clues[cell] ? 0x1FFu : static_cast<u32>(rows[r] | cols[c] | boxes[r / 3 * 3 + c / 3]);
      u64 low;
      std::memcpy(&low, bytes, sizeof low);
      // 0xFF for each present byte.
      const u64 present = (low >> std::countr_zero(static_cast<u32>(GB_PRESENT)) & LANE_ONES) * 0xFF;
      low &= ~(present & SPREAD[gone & 0xFF]);
      std::memcpy(bytes, &low, sizeof low);
      if ((gone >> 8 & 1) && (bytes[8] & GB_PRESENT)) bytes[8] = 0;
    }
}

namespace {

// The 20 peers of each cell, and its houses as bits: row r as bit r,
// column c as bit 9 + c, box b as bit 18 + b.
struct peer_table {
  u8 of[NCELLS][20];
  u32 houses[NCELLS];
};

constexpr peer_table make_peers() {
  peer_table t{};
  for (int cell = 0; cell < NCELLS; ++cell) {
    const int r = cell / 9, c = cell % 9;
    t.houses[cell] = 1u << r | 1u << (9 + c) | 1u << (18 + box_of(r, c));
    int n = 0;
    for (int other = 0; other < NCELLS; ++other) {
      const int r2 = other / 9, c2 = other % 9;
      if (other != cell && (r == r2 || c == c2 || box_of(r, c) == box_of(r2, c2)))
        t.of[cell][n++] = static_cast<u8>(other);
    }
  }
  return t;
}

constexpr peer_table kPeers = make_peers();

}  // namespace

void take_back_clue(int cand) {
  // Only the bytes that the clue excluded can come back: the other digits
  // of its cell, and its digit in the cells it sees. Each comes back unless
  // a remaining clue excludes it too.
  if (cand < 0 || cand >= NCANDS) return;
  const int cell = cand / 9, digit = cand % 9;
  g_grid[cand] = 0;  // its cell's bytes are all written below
  // The houses where the digit stands as a clue elsewhere, gathered without
  // a branch: its clues fall irregularly.
  u32 held = 0;
  for (int other = 0; other < NCELLS; ++other)
    held |= kPeers.houses[other] & (0u - static_cast<u32>(g_grid[other * 9 + digit] == GB_PLACED));
  u32 seen = 0;  // the clue digits among the cell's peers
  for (const u8 p : kPeers.of[cell]) {
    const u32 clue = cell_equal_bits(g_grid + p * 9, GB_PLACED);
    seen |= clue;
    g_grid[p * 9 + digit] = clue || (held & kPeers.houses[p]) ? 0 : GB_PRESENT;
  }
  for (int d = 0; d < 9; ++d) g_grid[cell * 9 + d] = (seen >> d & 1u) ? 0 : GB_PRESENT;
}

i32 clues_unique() {
  // The grid holds every candidate its clues leave and no other (the
  // maker's moves keep it so): its answer, and the board the counter
  // starts from, follow from the 81 clue digits alone.
  u8 clues[NCELLS];
  clue_digits(clues);
  return digits_unique(clues);
}

bool digit_allowed(const u8* clues, int cand) {
  const int cell = cand / 9;
  const u8 digit = static_cast<u8>(cand % 9 + 1);
  if (clues[cell]) return false;
  for (const u8 p : kPeers.of[cell])
    if (clues[p] == digit) return false;
  return true;
}

i32 digits_unique(const u8* clues) {
  u64 a, b;
  hash_bytes(clues, NCELLS, &a, &b);
  const u64 word = b | 1;
  // The grid's slot is fetched while the witnesses are asked, who answer
  // alike for a grid tested before (a grid two of them agree with, or one
  // with a trade free of clues, was never found unique).
  __builtin_prefetch(&g_failed[static_cast<u32>(a) & (TESTED_SLOTS - 1)]);
  const u8* known = nullptr;
  const int agreeing = witnesses_agreeing(clues, &known);
  if (agreeing == 2 || (agreeing == 1 && clue_free_swap(known, clues))) return 0;
  if (failed_slot(a, word) != 0) return 0;
  const i32 count = solve_digits_plain(2, clues);
  const bool unique = count == 1 && !g_bt_stopped;
  if (unique) keep_unique_solution(clues, g_bt_solutions[0]);
  if (g_bt_stopped || unique) return unique;
  if (count == 2 && g_bt_count >= 2) {
    witness_add(g_bt_solutions[0]);
    witness_add(g_bt_solutions[1]);
  }
  if (g_failed_count >= TESTED_SLOTS / 4 * 3) {
    std::memset(g_failed, 0, sizeof g_failed);
    g_failed_count = 0;
  }
  failed_slot(a, word) = word;
  ++g_failed_count;
  return 0;
}

const u8* unique_solution_of_clues() {
  if (!g_unique_known) return nullptr;
  u8 digits[NCELLS];
  clue_digits(digits);
  return std::memcmp(digits, g_unique_clues, NCELLS) == 0 ? g_unique_solution : nullptr;
}

i32 thin_clues(i32 target, bool symmetric) {
  if (symmetric && !g_sym_maps[SYM_TURN][0]) build_symmetry_maps();
  int cells[NCELLS];
  int n = list_clue_cells(cells);
  i32 clues = count_clues();
  // Each cell is tried once, in random order; a cell whose clue had to stay
  // stays for good, since fewer clues only make removals harder.
  while (n > 0 && clues > target) {
    const int k = static_cast<int>(random_below(static_cast<u32>(n)));
    const int cell = cells[k];
    cells[k] = cells[--n];
    if (clue_of_cell(cell) < 0) continue;  // went with its partner
    const int partner = symmetric ? g_sym_maps[SYM_TURN][cell] : cell;
    const int pair[2] = {cell, partner};
    const int count = partner == cell ? 1 : 2;
    if (count == 2 && clue_of_cell(partner) < 0) {
      log_msg("error3\n", LOG_SUCCESS);
      continue;
    }
    if (try_take_back(pair, count)) clues -= count;
  }
  g_nasa = clues;
  return clues;
}

i32 make_minimal() {
  int cells[NCELLS];
  int n = list_clue_cells(cells);
  if (n != g_nasa) log_msg("nones!=g_nasa\n", LOG_FAULT);
  i32 removed = 0;
  while (n > 0) {
    const int k = static_cast<int>(random_below(static_cast<u32>(n)));
    const int cell = cells[k];
    cells[k] = cells[--n];
    if (!try_take_back(&cell, 1)) continue;
    --g_nasa;
    ++removed;
  }
  return removed;
}
