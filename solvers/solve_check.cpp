// The maker's rating: the puzzle is solved by whips alone, shortest first,
// and rated by the longest whip it needed, which closures find where they
// give the same. Values below 0 are not ratings, so that a level asking for
// "singles only" (0.0) never takes a puzzle that could not be rated.
#include "solvers/solve_check.h"

#include "model/grid.h"
#include "platform/words.h"
#include "solvers/rating_closures.h"
#include "solvers/rating_starts.h"
#include "solvers/rating_states.h"
#include "solvers/search_params.h"
#include "solvers/search_singles.h"
#include "solvers/search_state.h"

#include <algorithm>

namespace {

constexpr u32 BUCKETS = 32;

double rate(const char* solution, i32 max_whip, bool closures);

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
  const rated_state* known = known_state(g_path.a[step], g_path.b[step]);
  if (!known || step + known->steps > MAX_RATING_STEPS + 1) return nullptr;
  return known;
}

// Keeps the rest of the rating from each keyed state: its steps went on
// to step last and then `more` steps after it (the rest of a state keyed
// before); it ended in a rating, whose longest whip past the keyed steps
// was `longest`, or in the non-rating `end`.
void keep_rests(i32 last, i32 more, bool rated, u32 longest, double end) {
  for (i32 j = g_path.keyed - 1; j >= 0; --j) {
    longest = std::max(longest, g_path.bucket[j]);
    keep_state({g_path.a[j], g_path.b[j], last - j + 1 + more, rated ? longest : 0, end});
  }
}

// One whip pass: the first find's size, 0 when none up to max_size, -1
// when stopped. Sizes grow one by one over all starts, so a start that a
// smaller size, or the last pass, showed to have no whip is not walked.
i32 whip_pass(const char* solution, i32 max_size) {
  note_passed_over();
  for (i32 size = 1; size <= max_size; ++size) {
    for (u32 k = 0; k < g_search.n; ++k) {
      if (!rating_may_start(g_search.to_grid[k], solution)) continue;
      const i32 r = walk_start(static_cast<i32>(k), size);
      if (g_stop_search.load()) return -1;
      if (r != 0) return r;
    }
  }
  return 0;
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

double solve_check_within(const char* solution, i32 max_whip) { return rate(solution, max_whip, true); }

double solve_check_shortest_first(const char* solution, i32 max_whip) { return rate(solution, max_whip, false); }

namespace {

double rate(const char* solution, i32 max_whip, bool closures) {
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
  if (first >= 0 && first < NCELLS && closures && closures_rate_alike()) {
    rating = rate_by_closures(solution, max_whip);
  } else if (first >= 0 && first < NCELLS) {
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
  // The flag is set at the end, as every search leaves it; a stop given
  // after the last look at it still ends the rating as stopped, or the
  // caller, who clears the flag again, would never see it.
  if (g_stop_search.exchange(1) != 0) rating = SOLVE_CHECK_STOPPED;
  return rating;
}

}  // namespace
