#include "solvers/maker.h"

#include "logic/class_stats.h"
#include "logic/path_keep.h"
#include "logic/paths.h"
#include "model/bitset.h"
#include "model/grid.h"
#include "model/puzzle_settings.h"
#include "model/random_grid.h"
#include "model/settings.h"
#include "model/status_table.h"
#include "model/timers.h"
#include "model/undo.h"
#include "platform/ticks.h"
#include "platform/window_services.h"
#include "platform/words.h"
#include "solvers/backtrack.h"
#include "solvers/cell_bytes.h"
#include "solvers/maker_clues.h"
#include "solvers/maker_moves.h"
#include "solvers/maker_rating.h"
#include "solvers/maker_view.h"
#include "solvers/solve_check.h"

#include <cstring>

double maker_best_rating = -1.0;
u32 maker_longest_circling = 0;
u32 maker_longest_stall = 0;
u32 maker_restarts = 0;

namespace {

constexpr i32 CLUES_PLAIN = 22, CLUES_SYMMETRIC = 26;
// A plain run that finds nothing rateable, or nothing beyond singles, for
// this long starts again from a new full grid.
constexpr u32 RESTART_UNRATED = 800, RESTART_SINGLES = 1600;
// A run that finds no better rating for long starts again from a new full
// grid too, in every mode: it is circling among puzzles that never rate
// higher and would do so for ever. Two counts of cycles tell it: those
// without a better rating and without a puzzle rated anew (a run going
// round a few puzzles), and those without a better rating at all (a run
// that still finds new puzzles, all rated alike). A minimal puzzle costs
// a uniqueness test per clue, so its cycles are some eight times slower
// and its bound lower. Over the benchmark's 20 seeds at levels 7 to 9 the
// runs that reach their level circle at most some 47,000 cycles, and go
// at most some 550,000 cycles (plain) or 400,000 (minimal, within a
// minute) without a better rating: the bounds leave them as they were.
constexpr u32 RESTART_CIRCLING = 100000;
constexpr u32 RESTART_STALLED = 4000000, RESTART_STALLED_MINIMAL = 500000;
constexpr i32 SHOW_CLUES_BELOW = 48;  // fuller grids are not worth a picture
constexpr u32 STATUS_EVERY = 30, SHOW_EVERY = 80, YIELD_EVERY = 500;
constexpr double FALL_BACK = 0.335;  // a rating this far below the best returns to it
// Below this level a rating above the level is never kept, so the rating
// need not look for longer whips; from it on any rating may be kept.
constexpr i32 BOUNDED_LEVELS = 5;

struct run {
  i32 level, target;
  bool symmetric, minimal, quiet;
  u32 cycles, accepted;
  u32 circling;     // cycles without a better rating or a puzzle rated anew
  u32 stalled;      // cycles without a better rating
  u32 ratings_seen; // maker_ratings_run() when circling was last looked at
  u32 digit_filter;  // the digit buttons' word, put back at the end
  bool best_shown;  // a best puzzle of this run was drawn
  u8 best_grid[NCANDS];
  u8 last_rated[NCELLS];  // the clues of the last rated puzzle
};

run g_run;

bool stop_asked() { return g_stop_search.load() != 0 || g_maker_active.load() == 0; }

// What a make changes beside the grid, the undo ring and the paths, kept so
// that an abandoned make leaves it as it was.
struct kept_state {
  bool pushed;  // the state before the make took a slot (not dropped as the newest)
  u32 view_3d;
  u8 class_cells[NCELLS];
  u8 class_sets[NSETS];
};

kept_state g_kept;

// A quiet make shows itself once it has run this long.
constexpr u64 QUIET_SHOW_AFTER_NS = 1000000000;

// The progress on show: the loops of the whole make (a restart counts its
// cycles from 0 again) and whether the busy button and the values are up.
struct progress {
  u32 loops;
  u64 began_ns;
  bool shown;
};

progress g_progress;

void keep_before_make() {
  g_kept.view_3d = g_view_3d.load();
  std::memcpy(g_kept.class_cells, g_class_cell_marks, sizeof g_kept.class_cells);
  std::memcpy(g_kept.class_sets, g_class_set_marks, sizeof g_kept.class_sets);
  keep_paths();
}

void show_busy() {
  g_progress.shown = true;
  set_button_state(11, 2, 2);
  set_status_labels(STATUS_MAKER);
}

void count_grid() {
  g_nasa = count_clues();
  g_maker_cands = count_masked_bytes(g_grid, NCANDS, GB_PRESENT, GB_PRESENT);
  g_maker_assigned = static_cast<u32>(g_nasa);
}

void show_status() {
  g_maker_loops = g_progress.loops;
  g_maker_grid_no = g_run.accepted;
  set_status_values(STATUS_MAKER);
  gui_callback2(GUI_EVT_STATUS_LABELS, 1);
}

void show_grid() {
  const u32 flags = g_view_flags;
  g_view_flags &= ~VF_PLACED_HIDDEN;
  maker_view_show_grid();
  g_view_flags = flags;
}

bool may_show() { return g_nasa < SHOW_CLUES_BELOW && !g_image_pending.load(); }

void new_full_grid() {
  maker_new_full_grid();
  std::memcpy(g_run.best_grid, g_grid, NCANDS);
  maker_best_rating = -1.0;
  g_maker_difficulty = 0.0;
  if (backtrack_solve(2, 0) != 1 && !g_bt_stopped) log_msg("backtrack>1\n", LOG_FAULT);
  g_run.cycles = 0;
  g_run.circling = 0;
  g_run.stalled = 0;
  count_grid();
}

void start(u32 seed) {
  // The one undo state before the run: the puzzle the user had, with its
  // marks and colours, saved before they are cleared.
  keep_before_make();
  const u32 undo_at = g_undo_current;
  reset_sets_undo(0);
  g_kept.pushed = g_undo_current != undo_at;
  maker_view_begin();
  g_stop_search.store(0);
  g_view_3d.store(0);
  clear_mark_bits();
  std::memset(g_cell_colours, 0, sizeof g_cell_colours);
  clear_maker_tables();
  reset_paths();
  new_path(1);
  g_run.quiet = g_log_quiet.load() != 0;
  g_progress = {0, tick_ns(), false};
  if (!g_run.quiet) show_busy();
  set_seed(seed);
  g_image_pending.store(0);
  build_symmetry_maps();
  g_maker_active.store(1);
  g_run.level = static_cast<i32>(g_maker_opts & MAKER_LEVEL_MASK);
  g_run.symmetric = (g_maker_opts & MAKER_SYMMETRIC) != 0;
  g_run.minimal = !g_run.symmetric && (g_maker_opts & MAKER_MINIMAL) != 0;
  g_run.target = g_run.symmetric ? CLUES_SYMMETRIC : CLUES_PLAIN;
  g_run.accepted = 0;
  maker_longest_circling = 0;
  maker_longest_stall = 0;
  maker_restarts = 0;
  g_run.ratings_seen = maker_ratings_run();
  g_run.best_shown = false;
  std::memset(g_run.last_rated, 0, sizeof g_run.last_rated);
  forget_ratings();
}

// Counts the cycle as stalled, and as circling unless a puzzle was rated
// anew in it.
void note_circling() {
  const u32 rated = maker_ratings_run();
  if (rated != g_run.ratings_seen) g_run.circling = 0;
  g_run.ratings_seen = rated;
  if (++g_run.circling > maker_longest_circling) maker_longest_circling = g_run.circling;
  if (++g_run.stalled > maker_longest_stall) maker_longest_stall = g_run.stalled;
}

bool restart_due() {
  const u32 stall_bound = g_run.minimal ? RESTART_STALLED_MINIMAL : RESTART_STALLED;
  if ((g_run.circling > RESTART_CIRCLING || g_run.stalled > stall_bound) &&
      static_cast<u32>(g_run.level) < MAKER_LEVEL_ENDLESS) {
    ++maker_restarts;
    return true;
  }
  if (g_run.symmetric) return false;
  return (g_run.cycles > RESTART_UNRATED && maker_best_rating < 0) ||
         (g_run.cycles > RESTART_SINGLES && maker_best_rating <= 0);
}

// Keeps the rated puzzle when it is the best so far; true when it reaches
// the level. A puzzle without a rating is never kept: at level 0 it would
// pass for one that singles solve. Nor is one whose rating went past the
// level's bound, which a level below BOUNDED_LEVELS would refuse anyway.
bool decide(double r) {
  if (r < 0) return false;
  const double t = g_run.level;
  if ((t < BOUNDED_LEVELS && r > t) || r < maker_best_rating) {
    if (r < maker_best_rating * FALL_BACK) std::memcpy(g_grid, g_run.best_grid, NCANDS);
    return false;
  }
  if (r > maker_best_rating) g_run.circling = 0, g_run.stalled = 0;
  maker_best_rating = r;
  g_maker_difficulty = r;
  std::memcpy(g_run.best_grid, g_grid, NCANDS);
  ++g_run.accepted;
  if (!g_run.quiet) {
    show_status();
    if (may_show()) {
      show_grid();
      g_run.best_shown = true;
    }
  }
  return t <= r;
}

enum cycle_end_t { CYCLE_ON, CYCLE_REACHED, CYCLE_STOPPED };

// One cycle: a move, and the rating of a changed puzzle near the target.
cycle_end_t cycle() {
  if (maker_move(g_run.target, g_run.symmetric)) {
    count_grid();
    u8 clues[NCELLS];
    clue_digits(clues);
    if (std::memcmp(clues, g_run.last_rated, NCELLS) != 0 && g_nasa <= g_run.target + 1) {
      if (g_run.minimal) make_minimal();
      count_grid();
      const double r = maker_rate(g_nasa, g_run.level < BOUNDED_LEVELS ? g_run.level : RATE_ANY_WHIP);
      if (r == SOLVE_CHECK_STOPPED) return CYCLE_STOPPED;
      clue_digits(g_run.last_rated);
      if (decide(r)) return CYCLE_REACHED;
    }
  }
  note_circling();
  if (restart_due()) new_full_grid();
  return CYCLE_ON;
}

// A quiet make draws nothing and announces nothing, but once it has run for
// a moment the busy button and the status values show that it runs.
void show_quiet_progress() {
  if (g_progress.loops % STATUS_EVERY != 0) return;
  if (!g_progress.shown) {
    if (tick_ns() - g_progress.began_ns < QUIET_SHOW_AFTER_NS) return;
    show_busy();
  }
  show_status();
}

void between_cycles() {
  if (g_run.quiet) {
    show_quiet_progress();
    return;
  }
  const u32 n = g_run.cycles;
  if (n % STATUS_EVERY == 0) show_status();
  if (n % YIELD_EVERY == 0) sleep_alertable(1);
  if (n % SHOW_EVERY == 0 && !g_run.best_shown && may_show()) show_grid();
}

void finish() {
  std::memcpy(g_grid, g_run.best_grid, NCANDS);
  g_maker_difficulty = maker_best_rating < 0 ? 0.0 : maker_best_rating;
  count_grid();
  // The stop flag is set from here on, so these solves run to the end.
  g_stop_search.store(1);
  if (g_run.minimal) make_minimal();
  count_grid();
  g_grid_state.store(0);
  eval_grid(1);
  g_digit_filter.store(g_run.digit_filter);
  if (g_progress.shown) update_maker_button();
  maker_view_end();
  // The state after the run is kept in place, not pushed: a push would make
  // the first undo after a make give back the same puzzle.
  history_push(1, 0);
  forget_ratings();
  g_maker_active.store(0);
}

// The stop flag ended the make while it was still wanted: nothing of it
// stays. The state saved before the run comes back with the ring as it was,
// and nothing is made minimal, evaluated or announced.
void abandon() {
  history_take_back(g_kept.pushed ? 1 : 0);
  put_back_paths();
  std::memcpy(g_class_cell_marks, g_kept.class_cells, sizeof g_kept.class_cells);
  std::memcpy(g_class_set_marks, g_kept.class_sets, sizeof g_kept.class_sets);
  g_view_3d.store(g_kept.view_3d);
  g_digit_filter.store(g_run.digit_filter);
  if (g_progress.shown) update_maker_button();
  maker_view_put_back();
  forget_ratings();
  g_maker_active.store(0);
  log_msg("Puzzle maker stopped, the puzzle is unchanged\n", LOG_RESULT);
}

}  // namespace

void clear_maker_tables() {
  std::memset(g_class_cell_marks, 0, sizeof g_class_cell_marks);
  std::memset(g_class_set_marks, 0, sizeof g_class_set_marks);
}

i32 make_puzzle_seeded(u32 seed) {
  g_run.digit_filter = g_digit_filter.exchange(0);
  start(seed);
  new_full_grid();
  i32 result = MAKE_STOPPED;
  for (;;) {
    const cycle_end_t end = cycle();
    if (end == CYCLE_REACHED) result = MAKE_REACHED;
    if (end != CYCLE_ON || stop_asked()) break;
    between_cycles();
    ++g_run.cycles;
    ++g_progress.loops;
  }
  // The maker command clears g_maker_active before it sets the stop flag: a
  // stop with the word still set is the stop command's.
  if (result == MAKE_STOPPED && g_maker_active.load() != 0) {
    abandon();
    return MAKE_ABANDONED;
  }
  finish();
  return result;
}

i32 make_puzzle() { return make_puzzle_seeded(static_cast<u32>(read_tsc())); }
