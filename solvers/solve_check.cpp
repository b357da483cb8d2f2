// The maker's rating: the puzzle is solved by whips alone, shortest first,
// and rated by the longest whip it needed. Values below 0 are not ratings,
// so that a level asking for "singles only" (0.0) never takes a puzzle that
// could not be rated.
#include "solvers/solve_path.h"

#include "logic/search_words.h"
#include "model/grid.h"
#include "platform/words.h"
#include "solvers/chain_walk.h"
#include "solvers/chain_walk_rating.h"
#include "solvers/chain_walk_steps.h"
#include "solvers/grid_hash.h"
#include "solvers/search_params.h"
#include "solvers/search_state.h"
#include "solvers/step_solver.h"
#include "solvers/whip_search.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr i32 RATING_MAX_SIZE = 30;
constexpr u32 BUCKETS = 32;
constexpr i32 MAX_RATING_STEPS = 254;

bool may_start(i32 grid_cand, const char* solution) {
  return solution[grid_cand / 9] != grid_cand % 9 + 1;
}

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

void forget_starts() {
  for (start_record& r : g_starts) r.size = 0;
}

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

// After grid candidate c was removed.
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

// What the rest of a rating did from a state at the top of a step, by two
// hashes of the state's cells (candidate masks and digits) and the whip
// bound: the steps it took to its end, the one that ended it counted, and
// how it ended. The rest of a rating depends on nothing else: the model,
// the solution and the starts' walks all follow from the cells. When the
// table is three quarters full it starts again.
constexpr u32 STATE_SLOTS = 1u << 15;
struct rated_state {
  u64 a, b;      // a == 0: a free slot
  i32 steps;
  u32 longest;   // the longest whip (its histogram bucket) from there on; 0: no rating
  double end;    // the non-rating it ended with, when longest is 0
};
rated_state g_rated_states[STATE_SLOTS];
u32 g_rated_state_count;

// The two hashes of g_search's cells and the bound.
void state_key(i32 max_whip, u64* a, u64* b) {
  u8 key[sizeof g_search.mask + sizeof g_search.digit + sizeof max_whip];
  std::memcpy(key, g_search.mask, sizeof g_search.mask);
  std::memcpy(key + sizeof g_search.mask, g_search.digit, sizeof g_search.digit);
  std::memcpy(key + sizeof g_search.mask + sizeof g_search.digit, &max_whip, sizeof max_whip);
  hash_bytes(key, sizeof key, a, b);
}

// The slot of the key, or the free slot it would take.
rated_state& rated_state_slot(u64 a, u64 b) {
  u32 i = static_cast<u32>(a) & (STATE_SLOTS - 1);
  while (g_rated_states[i].a != 0 && !(g_rated_states[i].a == a && g_rated_states[i].b == b))
    i = (i + 1) & (STATE_SLOTS - 1);
  return g_rated_states[i];
}

// The highest bucket that holds a step, 0 when none does.
u32 longest_of(const u32* histogram) {
  for (u32 b = BUCKETS - 1; b >= 1; --b)
    if (histogram[b]) return b;
  return 0;
}

// The states of a rating's steps so far: key and whip bucket of each.
struct rating_path {
  u64 a[MAX_RATING_STEPS + 1], b[MAX_RATING_STEPS + 1];
  u32 bucket[MAX_RATING_STEPS + 1];
  i32 keyed;  // the steps whose state is keyed: 0..keyed - 1
};
rating_path g_path;

// The rest of the rating from the state keyed as step `step`, when a
// rating of the same state went from there to its end without reaching
// the step bound on the way (a step below the bound that ends it ends it
// the same way at or past it); its end is then the end of this rating.
const rated_state* known_rest(i32 step) {
  const rated_state& known = rated_state_slot(g_path.a[step], g_path.b[step]);
  if (known.a == 0 || step + known.steps > MAX_RATING_STEPS + 1) return nullptr;
  return &known;
}

// Keeps the rest of the rating from each keyed state: its steps went on
// to step last and then `more` steps after it (the rest of a state keyed
// before); it ended in a rating, whose longest whip past the keyed steps
// was `longest`, or in the non-rating `end`.
void keep_rests(i32 last, i32 more, bool rated, u32 longest, double end) {
  for (i32 j = g_path.keyed - 1; j >= 0; --j) {
    longest = std::max(longest, g_path.bucket[j]);
    if (g_rated_state_count >= STATE_SLOTS / 4 * 3) forget_rated_states();
    rated_state& slot = rated_state_slot(g_path.a[j], g_path.b[j]);
    if (slot.a == 0) ++g_rated_state_count;
    slot = {g_path.a[j], g_path.b[j], last - j + 1 + more, rated ? longest : 0, end};
  }
}

// The sets the size filter passes over in the current model.
u32 g_passed_over[WALK_SET_WORDS];

i32 walk_start(i32 k, i32 size) {
  start_record& rec = g_starts[g_search.to_grid[k]];
  if (rec.spent ? rec.size > 0 : rec.size >= size) return whip_search_again(k);
  const i32 r = chain_walk_rating(k, size, g_passed_over);
  if (r == 0 && g_search_outcome == SO_NO_RESULT) {
    rec.size = size;
    rec.spent = whip_search_spent();
    std::memcpy(rec.sets[size - 1], g_walk_sets, sizeof rec.sets[0]);
  }
  return r;
}

// One whip pass: the first find's size, 0 when none up to max_size, -1
// when stopped. Sizes grow one by one over all starts, so a start that a
// smaller size, or the last pass, showed to have no whip is not walked.
i32 whip_pass(const char* solution, i32 max_size) {
  sets_passed_over(g_passed_over);
  for (i32 size = 1; size <= max_size; ++size) {
    for (u32 k = 0; k < g_search.n; ++k) {
      if (!may_start(g_search.to_grid[k], solution)) continue;
      const i32 r = walk_start(static_cast<i32>(k), size);
      if (g_stop_search.load()) return -1;
      if (r != 0) return r;
    }
  }
  return 0;
}

// Singles place digits: each takes its own candidate and its peers out of
// the model, which is built again without them. A start keeps what its
// walks told as after any removal: the model is numbered anew, but its
// walks read it in the same order, that of the grid candidates.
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

}  // namespace

double histogram_average(const u32 counts[32], i32 n) {
  u32 sum = 0;
  i32 entries = 0;
  for (u32 b = BUCKETS - 1; b >= 1 && entries < n; --b) {
    for (u32 c = 0; c < counts[b] && entries < n; ++c) {
      sum += b;
      ++entries;
    }
  }
  return entries ? static_cast<double>(sum) / entries : 0.0;
}

double solve_check(i32, const char* solution) { return solve_check_within(solution, RATING_MAX_SIZE); }

double solve_check_within(const char* solution, i32 max_whip) {
  max_whip = std::min(max_whip, RATING_MAX_SIZE);
  if (g_solution_known != 1 || !solution) return SOLVE_CHECK_UNRATED;
  g_tough_b2 = g_tough_b3 = g_tough_b4 = 0;
  u32 histogram[BUCKETS] = {};
  g_singles_pending = 0;
  g_stop_search.store(0);
  const u32 mode_bits = g_search_mode_bits;
  g_search_mode_bits = SMODE_RATING;
  init_search_tables();
  load_search_cells();
  g_same_digit = 0;
  g_truth_kind_mask = 0;
  g_truth_size_mask = 60;
  init_search_state(0);
  forget_starts();
  double rating = SOLVE_CHECK_UNRATED;
  const i32 first = apply_singles();
  if (first == NCELLS) rating = 0.0;
  g_path.keyed = 0;
  const rated_state* rest = nullptr;  // the rest of a state rated before
  i32 last = -1;                      // the step that ended the rating
  bool capped = false;
  if (first >= 0 && first < NCELLS) {
    // The first state is looked up before its model is built: a state kept
    // was built within the candidate limit, and so is this one.
    state_key(max_whip, &g_path.a[0], &g_path.b[0]);
    rest = known_rest(0);
    if (!rest) init_search_state(0);
    for (i32 steps = 0; !rest; ++steps) {
      last = steps;
      if (!g_search.ready) break;
      if (steps > 0) {
        state_key(max_whip, &g_path.a[steps], &g_path.b[steps]);
        if ((rest = known_rest(steps))) {
          last = steps - 1;
          break;
        }
      }
      g_path.bucket[steps] = 0;
      g_path.keyed = steps + 1;
      const i32 r = whip_pass(solution, max_whip);
      if (r < 0) {
        rating = SOLVE_CHECK_STOPPED;
        break;
      }
      if (r == 0) {
        if (max_whip < RATING_MAX_SIZE) rating = SOLVE_CHECK_BEYOND;
        break;
      }
      g_path.bucket[steps] = static_cast<u32>(std::min<i32>(r, BUCKETS - 1));
      ++histogram[g_path.bucket[steps]];
      remove_search_cand(g_search_cand);
      forget_starts_near(g_search_cand);
      if (g_singles_pending && !singles_then_state()) break;
      if (g_search.n == 0 || g_search.solved == NCELLS || steps >= MAX_RATING_STEPS) {
        capped = !(g_search.n == 0 || g_search.solved == NCELLS);
        rating = histogram_average(histogram, 1);
        break;
      }
    }
  }
  if (rest) {
    rating = rest->longest ? static_cast<double>(std::max(longest_of(histogram), rest->longest)) : rest->end;
  }
  // The rest of a rating that the stop flag cut short, or the step bound
  // ended, is not the state's own.
  if (g_path.keyed > 0 && !capped && rating != SOLVE_CHECK_STOPPED && !g_stop_search.load()) {
    if (rest) keep_rests(last, rest->steps, rest->longest != 0, rest->longest, rest->end);
    else keep_rests(last, 0, rating >= 0.0, 0, rating);
  }
  g_search_mode_bits = mode_bits;
  g_stop_search.store(1);
  return rating;
}

void forget_rated_states() {
  std::memset(g_rated_states, 0, sizeof g_rated_states);
  g_rated_state_count = 0;
}
