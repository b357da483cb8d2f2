#include "engine/engine_main.h"

#include "engine/frame_loop.h"
#include "engine/candidate_editor.h"
#include "engine/keys.h"
#include "engine/loop_words.h"
#include "engine/mouse.h"
#include "engine/raster/colours.h"
#include "engine/raster/pixels.h"
#include "engine/raster/view.h"
#include "engine/wait_codes.h"
#include "logic/als.h"
#include "logic/drawing.h"
#include "logic/methods.h"
#include "logic/paste_chain.h"
#include "logic/paste_sets.h"
#include "logic/paths.h"
#include "logic/path_grid.h"
#include "logic/path_store.h"
#include "logic/colour_ramps.h"
#include "logic/result_marks.h"
#include "logic/search_words.h"
#include "model/compact.h"
#include "model/grid.h"
#include "model/grid_edits.h"
#include "model/nodes.h"
#include "model/paste_puzzle.h"
#include "model/puzzle_buffer.h"
#include "model/puzzle_file.h"
#include "model/puzzle_memory.h"
#include "model/puzzle_ops.h"
#include "model/puzzle_settings.h"
#include "model/random_grid.h"
#include "model/settings.h"
#include "model/solution_check.h"
#include "model/status_table.h"
#include "model/undo.h"
#include "platform/engine_commands.h"
#include "platform/engine_thread.h"
#include "platform/ticks.h"
#include "solvers/solve_path.h"
#include "platform/window_services.h"
#include "platform/words.h"
#include "solvers/backtrack.h"
#include "solvers/cand_results.h"
#include "solvers/chaos.h"
#include "solvers/maker.h"
#include "solvers/step_solver.h"

#include <algorithm>

u32 g_primes[NPRIMES];
u32 g_nprimes;
u32 g_cycles_per_ms = 1000000;
u64 g_clock_start;
u32 g_clock_window_ms = 400;
char g_command_line[COMMAND_LINE_SIZE];

namespace {

constexpr u64 TICK_OVERHEAD = 13;  // ticks taken off every measured interval
constexpr u32 CYCLES_MIN = 200000, CYCLES_MAX = 9000000;
constexpr u32 PRIME_SEARCH_LIMIT = 99999;


constexpr u32 SINGLES_LOGGED = 0x1000;

constexpr u32 GRID_SOLVED = 0x10000000;


// The request of the singles scan for the next analysis.
u32 g_singles_request;

void set_state(i32& state, i32 next) {
  state = next;
  loop_trace(TRACE_STATE, next);
}

// --- start-up ------------------------------------------------------------

// Counts the ticks of the engine's counter over g_clock_window_ms of the
// monotonic clock. Here the counter is that clock itself, so the result
// stays near a million a millisecond; the measurement keeps the timers'
// arithmetic in one place. Returns false when the thread is asked to quit.
bool measure_clock() {
  g_clock_start = tick_ns();
  const u64 window_ns = static_cast<u64>(g_clock_window_ms) * 1000000u;
  const u64 t0 = tick_ns();
  while (tick_ns() - t0 < window_ns) {
    if (engine_quit_requested()) return false;
    sleep_ms(1);
  }
  const u64 ticks = tick_ns() - g_clock_start - TICK_OVERHEAD;
  g_cycles_per_ms = cycles_per_ms_from(ticks, std::max<u32>(g_clock_window_ms, 1));
  g_cycles_per_us = g_cycles_per_ms / 1000;
  log_printf(LOG_PLAIN, "%5.3f GHz. CPU\n", g_cycles_per_ms * 1e-6);
  return true;
}

bool start_up() {
  init_renderer();
  enable_edit_menu(0);
  setup_colours();
  fill_prime_table();
  init_box_tables();
  init_mask_tables();
  if (!measure_clock()) return false;
  clear_frame_and_depth(g_frame, nullptr, g_frame_colour);
  if (g_command_line[0]) log_printf(LOG_PLAIN, "cmd=%s\n", g_command_line);
  relayout_frame(1);
  set_status_labels(0);
  set_status_values(0);
  enable_menus_by_mask(0xFFF, 0xFFF);
  init_colour_tables(3);
  method_table_map();
  const u64 seed = tick_ns() - g_clock_start - TICK_OVERHEAD;
  set_seed64(static_cast<u32>(seed), static_cast<u32>(seed >> 32));
  return true;
}

// --- state A: load ---------------------------------------------------------

void load_state() {
  g_reload_request.store(0);
  std::fill(std::begin(g_logic_results), std::end(g_logic_results), 0);
  clear_result_marks();
  clear_cand_results();
  g_pick_request = 0;
  g_grid_state.store(0);
  g_pick_mode.store(0);
  enable_menus_by_mask(0xFFF, 0xFFF);
  g_pick_keep_marks = 0;
  set_status_labels(0);
  reset_paths();

  // The modifiers chosen with the request, not those held now: the Ctrl of
  // a held Ctrl+O is still down when the request arrives.
  if (const u32 mods = g_load_modifiers.exchange(0)) load_case_number_dialog(mods);

  if (g_case_restore >= 0 && g_case_restore < g_npuzzles) {
    char name[NAME_SIZE];
    if (load_puzzle(g_case_restore, name, static_cast<i32>(g_load_mode.load())) == 1) save_last(1);
  } else {
    log_msg("Restore puzzle no.\n", LOG_FAULT);
  }
  if (g_new_puzzle_file.exchange(0)) log_msg("Loading new puzzle file\n", LOG_FAULT);

  if (!(g_view_flags & VF_LABEL_BITS)) g_view_flags |= VF_LABEL_DEFAULT;
  g_view_flags |= VF_WALL_SHADOWS;
  g_engine_cmd.store(0);

  refresh_popups();
  refresh_button_bitmaps(0);
  set_filter_button_bitmaps(0);

  g_solution_known = 0;
  eval_grid(0);
  // The picture index is kept: exported pictures go on being numbered.
  g_chaining.store(0);
  g_singles_progress = 0;
  g_join_as_link = 0;

  // Exactly one drawing mode: truths if they were on, else candidates if
  // they were on, else truths.
  const u32 was = g_logic_opts;
  g_logic_opts &= ~(LOPT_TRUTHS | LOPT_CANDIDATES | LOPT_COVER_GROUPS);
  if (was & LOPT_TRUTHS) g_logic_opts |= LOPT_TRUTHS;
  else if (was & LOPT_CANDIDATES) g_logic_opts |= LOPT_CANDIDATES;
  else g_logic_opts |= LOPT_TRUTHS;

  update_mode_cursor(0);
  clear_cand_selection();
  std::fill(std::begin(g_picture_marks), std::end(g_picture_marks), 0);
  sync_menu_checks(0);
  g_logic_opts &= ~0x800u;
  history_push(1, 1);
  refresh_after_load();
  g_redraw.store(1);
  g_solve_ms = 0.0;
  if (g_puzzle_loaded.load()) {
    g_sets = g_scratch_sets;
    g_lets = g_scratch_sets + SET_BITMAP_BYTES;
  }
}

// --- state B: analyse ---------------------------------------------------------

void build_analysis() {
  build_candidate_nodes();
  build_set_records();
  build_links();
  edit_setup();
  find_als();
  g_als_shown = 0;
}

void analyse_state() {
  build_analysis();

  if (g_options & OPT_AUTO_SINGLES) g_singles_request |= SINGLES_ALL_KINDS;
  if (!(g_options & OPT_SINGLES_QUIET)) g_singles_request |= SINGLES_LOGGED;
  const u32 cmd = g_engine_cmd.load();
  if (cmd & CMD_NO_SINGLES) g_singles_request = 0;

  check_against_solution();
  if (g_cell_error_or == 0 && g_singles_request && g_solution_known)
    g_singles_progress = static_cast<u32>(scan_singles(g_singles_request & SINGLES_ALL_KINDS));

  if (g_grid_state.load() == GRID_SOLVED) {
    g_cur_path = 0;
    g_npaths = 0;
  } else {
    if (g_singles_request && g_singles_progress) build_analysis();
    g_singles_request = 0;
    g_singles_progress = 0;
    clean_busets();

    if (cmd & CMD_CHAOS_SEARCH) {
      set_status_labels(1);
      chaos_start();
      history_reset(1);
    } else if (cmd & (CMD_FIND | CMD_SOLVE_SHOWN | CMD_SOLVE_ALL)) {
      set_status_labels(1);
      g_search_mode_bits = 0;
      solve_path((cmd & CMD_FIND) ? 0 : (cmd & CMD_SOLVE_SHOWN) ? 1 : 2);
      refresh_solver_window();
    } else if ((cmd & CMD_ANALYSE) || g_puzzle_loaded.load()) {
      set_status_labels(0);
      path_from_marks(g_cur_path, static_cast<i32>(g_puzzle_loaded.load()));
    }
    if (g_npaths == 0) new_path(1);
  }

  set_status_values(0);
  gui_callback2(GUI_EVT_STATUS_LABELS, 1);
  g_stop_search.store(1);
  g_engine_cmd.store(0);
  sync_menu_checks(1);
  grid_to_cell_digits();
}

}  // namespace

u32 fill_prime_table() {
  g_nprimes = 0;
  for (u32 n = 2; n <= PRIME_SEARCH_LIMIT && g_nprimes < NPRIMES; ++n) {
    u32 d = 2;
    while (d < n && n % d != 0) ++d;
    if (d == n) g_primes[g_nprimes++] = n;
  }
  return g_nprimes;
}

u32 cycles_per_ms_from(u64 ticks, u32 window_ms) {
  const u64 per_ms = ticks / window_ms;
  return static_cast<u32>(std::clamp<u64>(per_ms, CYCLES_MIN, CYCLES_MAX));
}

i32 dispatch_wait_code(i32 code) {
  switch (code) {
    case ENG_PICKED:
      if (g_pick_request & CMD_PICK_ASSUMPTIONS)
        toggle_cand(g_cur_row, g_cur_col, g_cur_digit);
      g_pick_mode.store(1);
      update_mode_cursor(0);
      g_engine_cmd.store(CMD_ANALYSE);
      return STATE_ANALYSE;
    case ENG_BREAK: return STATE_ANALYSE;
    case ENG_EDIT_NEW_PUZZLE:
      puzzle_edit_mode(1);
      return STATE_ANALYSE;
    case ENG_EDIT_PUZZLE:
      puzzle_edit_mode(0);
      return STATE_ANALYSE;
    case ENG_QUIT_KEY:
    case ENG_QUIT:
      // Closing goes through the main window, which saves the settings and
      // then asks this thread to quit.
      if (engine_quit_requested()) return STATE_QUIT;
      gui_callback2(GUI_EVT_CLOSE_REQUEST, 0);
      return STATE_WAIT;
    case ENG_REFRESH:
      g_engine_cmd.fetch_or(CMD_NO_SINGLES);
      return STATE_ANALYSE;
    case ENG_MAKE_PUZZLE:
      set_status_labels(2);
      // An abandoned make left the puzzle, its logic and its entry as they were.
      if (make_puzzle() != MAKE_ABANDONED) {
        clear_set_bitmaps(3);
        reset_paths();
        untie_grid_from_file();
      }
      g_engine_cmd.store(CMD_ANALYSE);
      set_status_labels(0);
      return STATE_ANALYSE;
    case ENG_REDRAW: return STATE_WAIT;
    case ENG_RELOAD: return STATE_LOAD;
    case ENG_ANALYSE: return STATE_ANALYSE;
    case ENG_SINGLES:
      g_singles_request = SINGLES_ALL_KINDS;
      history_push(1, 1);
      return STATE_ANALYSE;
    default: break;
  }
  i32 pasted = -1;
  switch (code) {
    case ENG_PASTE_PUZZLE: pasted = paste_puzzle_text(); break;
    case ENG_PASTE_NRCZT: pasted = paste_nrczt(); break;
    case ENG_PASTE_SETS: pasted = paste_sets(0); break;
    case ENG_PASTE_NICE_LOOP: pasted = paste_nice_loop(); break;
    case ENG_PASTE_RIBBON: pasted = paste_ribbon(); break;
    default:
      if (code >= ENG_PASTE_CHAIN && code <= ENG_PASTE_CHAIN_LAST) pasted = paste_chain(code - ENG_PASTE_CHAIN);
      break;
  }
  if (pasted >= 0) g_engine_cmd.fetch_or(CMD_NO_SINGLES);
  return STATE_ANALYSE;
}

void engine_main() {
  g_engine_started.store(1);
  if (start_up()) {
    i32 state = STATE_LOAD;
    loop_trace(TRACE_STATE, state);
    while (state != STATE_QUIT) {
      switch (state) {
        case STATE_LOAD:
          load_state();
          set_state(state, STATE_ANALYSE);
          break;
        case STATE_ANALYSE:
          analyse_state();
          set_state(state, STATE_WAIT);
          break;
        default: {
          const i32 code = render_and_wait(0);
          loop_trace(TRACE_CODE, code);
          if (engine_quit_requested()) set_state(state, STATE_QUIT);
          else if (g_reload_request.load() == 1) set_state(state, STATE_LOAD);
          else set_state(state, dispatch_wait_code(code));
          break;
        }
      }
    }
  }
  g_engine_started.store(0);
}
