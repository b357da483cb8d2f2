#include "solvers/maker_moves.h"

#include "model/cell_place.h"
#include "model/grid.h"
#include "model/random_grid.h"
#include "platform/window_services.h"
#include "solvers/maker_clues.h"

#include <cstring>

namespace {

constexpr int ATTEMPTS = 5, DRAWS = 5, TRIES = 6, PARTNER_DRAWS = 3;
constexpr int PAIR_MOVE_LIMIT = 44;  // more clues than this: pairs are only added or taken

u8 g_cycle_grid[NCANDS];  // the grid while a pair move draws its new pair
// The clues of the grid as digits and their count, with the grid they were
// read from: a move finds the grid as the last kept move left it, or as a
// rejected one found it, far more often than changed otherwise, and a
// comparison costs less than reading the clues again.
u8 g_clues_grid[NCANDS];
u8 g_move_clues[NCELLS];
i32 g_move_clue_count;
bool g_move_clues_read;

void read_move_clues() {
  if (g_move_clues_read && std::memcmp(g_clues_grid, g_grid, NCANDS) == 0) return;
  clue_digits(g_move_clues);
  g_move_clue_count = count_clues();
  std::memcpy(g_clues_grid, g_grid, NCANDS);
  g_move_clues_read = true;
}

struct change {
  int cand;
  u8 mode;  // 1 place, 2 take back
};

// Tests the changes (take-backs first) on the clue digits, and makes them
// on the grid when the puzzle stays unique; a rejected change leaves the
// grid as it was. The grid holds every candidate its clues leave and no
// other, before and after: a take-back brings back what only its clue
// excluded, and a placement clears its own peers. A placement whose digit
// the clues before it exclude rejects the change.
bool try_changes(const change* ch, int n) {
  u8 clues[NCELLS];
  std::memcpy(clues, g_move_clues, NCELLS);
  for (int i = 0; i < n; ++i)
    if (ch[i].mode == 2) clues[ch[i].cand / 9] = 0;
  for (int i = 0; i < n; ++i)
    if (ch[i].mode == 1) {
      if (!digit_allowed(clues, ch[i].cand)) return false;
      clues[ch[i].cand / 9] = static_cast<u8>(ch[i].cand % 9 + 1);
    }
  if (!digits_unique(clues)) return false;
  for (int i = 0; i < n; ++i)
    if (ch[i].mode == 2) take_back_clue(ch[i].cand);
  for (int i = 0; i < n; ++i)
    if (ch[i].mode == 1) cell_set_mode(ch[i].cand, 1);
  std::memcpy(g_move_clues, clues, NCELLS);
  g_move_clue_count = count_clues();
  std::memcpy(g_clues_grid, g_grid, NCANDS);
  return true;
}

int draw_where(int draws, bool (*ok)(int)) {
  for (int i = 0; i < draws; ++i) {
    const int cand = static_cast<int>(random_below(NCANDS));
    if (ok(cand)) return cand;
  }
  return -1;
}

bool is_present(int cand) { return cand_present(cand); }
bool is_clue(int cand) { return g_grid[cand] == GB_PLACED; }

int clue_in_cell(int cell) {
  for (int d = 0; d < 9; ++d)
    if (is_clue(cell * 9 + d)) return cell * 9 + d;
  return -1;
}

// A random present digit of the cell, up to PARTNER_DRAWS draws.
int present_in_cell(int cell) {
  for (int i = 0; i < PARTNER_DRAWS; ++i) {
    const int cand = cell * 9 + static_cast<int>(random_below(9));
    if (is_present(cand)) return cand;
  }
  return -1;
}

int turned(int cand) { return g_sym_maps[SYM_TURN][cand / 9]; }

// --- single clues --------------------------------------------------------

bool add_clue() {
  const int cand = draw_where(DRAWS, is_present);
  const change ch[1] = {{cand, 1}};
  return cand >= 0 && try_changes(ch, 1);
}

bool drop_clue() {
  const int cand = draw_where(DRAWS, is_clue);
  const change ch[1] = {{cand, 2}};
  return cand >= 0 && try_changes(ch, 1);
}

bool move_clue() {
  for (int t = 0; t < TRIES; ++t) {
    const int clue = draw_where(DRAWS, is_clue);
    if (clue < 0) return false;
    int cand = -1;
    for (int i = 0; i < PARTNER_DRAWS && cand < 0; ++i) {
      const int c = draw_where(1, is_present);
      if (c >= 0 && c / 9 != clue / 9) cand = c;
    }
    if (cand < 0) continue;
    const change ch[2] = {{clue, 2}, {cand, 1}};
    if (try_changes(ch, 2)) return true;
  }
  return false;
}

// --- turned pairs ----------------------------------------------------------

bool drop_pair() {
  for (int t = 0; t < TRIES; ++t) {
    const int clue = draw_where(DRAWS, is_clue);
    if (clue < 0) return false;
    const int partner_cell = turned(clue);
    if (partner_cell == clue / 9) {
      const change ch[1] = {{clue, 2}};
      if (try_changes(ch, 1)) return true;
      continue;
    }
    const int partner = clue_in_cell(partner_cell);
    if (partner < 0) {
      log_msg("error3\n", LOG_SUCCESS);
      continue;
    }
    const change ch[2] = {{clue, 2}, {partner, 2}};
    if (try_changes(ch, 2)) return true;
  }
  return false;
}

// A present candidate and a digit for its turned partner cell; n = 1 for
// the centre cell, 0 when none was found.
int draw_pair(change* ch) {
  const int cand = draw_where(DRAWS, is_present);
  if (cand < 0) return 0;
  ch[0] = {cand, 1};
  const int partner_cell = turned(cand);
  if (partner_cell == cand / 9) return 1;
  if (clue_in_cell(partner_cell) >= 0) {
    log_msg("error2\n", LOG_SUCCESS);
    return 0;
  }
  const int partner = present_in_cell(partner_cell);
  if (partner < 0) return 0;
  ch[1] = {partner, 1};
  return 2;
}

bool add_pair() {
  for (int t = 0; t < TRIES; ++t) {
    change ch[2];
    const int n = draw_pair(ch);
    if (n && try_changes(ch, n)) return true;
  }
  return false;
}

bool move_pair() {
  for (int t = 0; t < TRIES; ++t) {
    const int clue = draw_where(DRAWS, is_clue);
    if (clue < 0) return false;
    change ch[4];
    int n = 0;
    ch[n++] = {clue, 2};
    if (turned(clue) != clue / 9) {
      const int partner = clue_in_cell(turned(clue));
      if (partner < 0) {
        log_msg("bad here\n", LOG_SUCCESS);
        continue;
      }
      ch[n++] = {partner, 2};
    }
    // The new pair is drawn on the grid without the old one, so that its
    // cells may be the old pair's.
    std::memcpy(g_cycle_grid, g_grid, NCANDS);
    for (int i = 0; i < n; ++i) take_back_clue(ch[i].cand);
    const int added = draw_pair(ch + n);
    std::memcpy(g_grid, g_cycle_grid, NCANDS);
    if (added && try_changes(ch, n + added)) return true;
  }
  return false;
}

}  // namespace

i32 maker_move(i32 target, bool symmetric) {
  if (symmetric && !g_sym_maps[SYM_TURN][0]) build_symmetry_maps();
  // A rejected attempt leaves the grid as it was: the count holds for all.
  read_move_clues();
  const i32 clues = g_move_clue_count;
  for (int a = 0; a < ATTEMPTS; ++a) {
    if (symmetric) {
      if (clues > target && drop_pair()) return 1;
      if (clues < target && add_pair()) return 1;
      if (clues < PAIR_MOVE_LIMIT && move_pair()) return 1;
    } else {
      if (clues < target && add_clue()) return 1;
      if (clues > target && drop_clue()) return 1;
      if (move_clue()) return 1;
    }
  }
  return 0;
}
