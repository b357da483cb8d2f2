#include "solvers/rating_starts.h"

#include "logic/search_words.h"
#include "model/grid.h"
#include "platform/words.h"
#include "solvers/chain_walk.h"
#include "solvers/chain_walk_rating.h"
#include "solvers/chain_walk_steps.h"
#include "solvers/search_params.h"
#include "solvers/search_singles.h"
#include "solvers/search_state.h"
#include "solvers/whip_search.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// What the walks of a start told in the current model: its whips of every
// size up to `size` are none (size 0: nothing known), `spent` for every
// size; sets[s - 1] are the sets its walk of size s came to, each size's
// holding the smaller sizes'. A step that removes a candidate of none of
// a size's sets leaves what that size told true, so the next pass need not
// walk the start again up to that size.
struct start_record {
  i32 size;
  bool spent;
  u32 sets[RATING_MAX_SIZE][WALK_SET_WORDS];
};
start_record g_starts[NCANDS];

// The sets the size filter passes over in the current model.
u32 g_passed_over[WALK_SET_WORDS];

// After the candidates of the sets in `gone` (set bits) were removed: each
// start keeps the sizes whose walks came to none of those sets.
void forget_starts_meeting(const u32* gone) {
  for (u32 k = 0; k < g_search.n; ++k) {
    start_record& r = g_starts[g_search.to_grid[k]];
    i32 kept = 0;
    while (kept < r.size && !meets(r.sets[kept], gone, WALK_SET_WORDS)) ++kept;
    if (kept < r.size) {
      r.size = kept;
      r.spent = false;
    }
  }
}

bool holds_any(const u32* sets, const u16* of) {
  for (int i = 0; i < 4; ++i)
    if ((sets[of[i] >> 5] >> (of[i] & 31)) & 1u) return true;
  return false;
}

}  // namespace

void forget_starts() {
  for (start_record& r : g_starts) r.size = 0;
}

void forget_starts_near(i32 c) {
  g_starts[c].size = 0;
  const u16* of = g_search_sets_of[c];
  for (u32 k = 0; k < g_search.n; ++k) {
    start_record& r = g_starts[g_search.to_grid[k]];
    i32 kept = 0;
    while (kept < r.size && !holds_any(r.sets[kept], of)) ++kept;
    if (kept < r.size) {
      r.size = kept;
      r.spent = false;
    }
  }
}

// A start keeps what its walks told as after any removal: the model is
// numbered anew, but its walks read it in the same order, that of the grid
// candidates.
bool singles_then_state() {
  u16 before[NCELLS];
  std::memcpy(before, g_search.mask, sizeof before);
  if (apply_singles() < 0) return false;
  g_singles_pending = 0;
  u32 gone[WALK_SET_WORDS] = {};
  for (i32 cell = 0; cell < NCELLS; ++cell)
    for (u32 m = before[cell] & ~g_search.mask[cell]; m; m &= m - 1)
      for (u16 s : g_search_sets_of[cell * 9 + std::countr_zero(m)]) used_set(gone, s);
  init_search_state(0);
  forget_starts_meeting(gone);
  return true;
}

void note_passed_over() { sets_passed_over(g_passed_over); }

void note_removal(i32 c) {
  for (u16 t : g_search_sets_of[c]) {
    const u32 bit = 1u << (t & 31);
    if (g_truth_size_mask >> g_search.set_count[t] & 1) g_passed_over[t >> 5] &= ~bit;
    else g_passed_over[t >> 5] |= bit;
  }
}

i32 walk_start(i32 k, i32 size, bool shorter) {
  start_record& rec = g_starts[g_search.to_grid[k]];
  if (rec.spent ? rec.size > 0 : rec.size >= size) return whip_search_again(k);
  const i32 r = chain_walk_rating(k, size, g_passed_over, shorter);
  if (r == 0 && g_search_outcome == SO_NO_RESULT) {
    // The walk of a size comes to every set the walks of the sizes below
    // would: its levels below the last are theirs.
    for (i32 s = shorter ? rec.size + 1 : size; s <= size; ++s)
      std::memcpy(rec.sets[s - 1], g_walk_sets, sizeof rec.sets[0]);
    rec.size = size;
    rec.spent = whip_search_spent();
  }
  return r;
}

i32 walk_up_to(i32 k, i32 size) {
  const start_record& rec = g_starts[g_search.to_grid[k]];
  return walk_start(k, size, rec.size < size - 1);
}
