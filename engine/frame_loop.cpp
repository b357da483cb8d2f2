/*
 * Keeps the picture current while the engine has nothing to do, and turns requests from the
 * keyboard, mouse and command words into wait codes. Each pass of render_and_wait polls those
 * words, compares the visible state with the values held in seen_values, and then either sleeps or
 * draws a frame. The command words go through two ordered tables whose rows pair a bit with a code
 * and an optional side effect; a code of 0 means the work was done on the spot and the wait goes
 * on. Drawing runs in a fixed order, from view matrix through cleared buffers, layers and overlays
 * to the present, because later steps paint over earlier ones.
 */
#include "engine/frame_loop.h"

#include "engine/axis_labels.h"
#include "engine/captions.h"
#include "engine/frame.h"
#include "engine/keys.h"
#include "engine/grid_layers.h"
#include "engine/grid_picture.h"
#include "engine/logic_list.h"
#include "engine/loop_words.h"
#include "engine/mouse.h"
#include "engine/raster/colours.h"
#include "engine/raster/fonts.h"
#include "engine/raster/pixels.h"
#include "engine/raster/projection.h"
#include "engine/raster/view.h"
#include "engine/view_state.h"
#include "engine/wait_codes.h"
#include "logic/base_cover.h"
#include "logic/cover_groups.h"
#include "logic/paths.h"
#include "logic/result_marks.h"
#include "model/compact.h"
#include "model/grid.h"
#include "model/bitset.h"
#include "model/puzzle_settings.h"
#include "model/settings.h"
#include "model/undo.h"
#include "platform/engine_commands.h"
#include "platform/engine_lock.h"
#include "platform/engine_thread.h"
#include "platform/ticks.h"
#include "platform/window_services.h"
#include "platform/words.h"
#include "solvers/backtrack.h"

loop_trace_fn g_loop_trace;

namespace {

constexpr u32 IDLE_SLEEP_MS = 50;   // a pass with nothing to draw
constexpr u32 FRAME_SLEEP_MS = 10;  // after a drawn frame
constexpr u64 BLINK_BIT_US = 0x80000;  // a blink phase lasts 524,288 us

// Option bits read here.
constexpr u32 VIEW_REDRAW_BITS = VF_HIDE_LOGIC | VF_HIDE_CANDS;

constexpr u32 TEXTURE_COLOUR = 0x876543;  // passed with the square image's quad
// In the 3D view the textured square is left out once g_texture_factor reaches this value; the
// flat view draws it whatever the factor.
constexpr float TEXTURE_LIMIT = 0.95f;

// What the wait compares from pass to pass. Every call with flags 0 starts
// with a full frame.
struct seen_values {
  u32 view_flags;
  // Written by render_and_wait after a frame, not by remember_seen, so draw_frame can still see
  // that the flags changed and rebuild the matrix.
  u32 drawn_3d_flags;
  u32 drawn_view_bits;
  i32 mouse_x, mouse_y;
  u32 blink;
  u32 anim;
  u32 progress;
  u32 grid_state;
  // Restarted by a mouse press, so the blink begins again in its phase 1.
  u64 blink_start_ns;
};

u8 g_cand_projected[729];

u32 cur_path_index() { return g_cur_path; }

// --- the two command tables ----------------------------------------------

// Rows of the first table that do something besides returning a code.
enum : u8 { A_NONE, A_CLEAR_FRAME, A_KEEP_WORD, A_BACKTRACK_100_0, A_BACKTRACK_100_1, A_CONVERT, A_COVER_GROUPS, A_PICK };

// The bit selects the row, the code is what the wait returns (0 keeps waiting), and the action is
// a side effect run before returning.
struct cmd_row {
  u32 bit;
  i32 code;
  u8 action;
};

// Row order is priority: one row is served per call. Apart from the A_KEEP_WORD rows, serving a
// row empties the whole word, so other bits set at the same moment are dropped. The kept word can
// still be read after ENG_BREAK is returned.
const cmd_row k_cmd_rows[] = {
    {CMD_PASTE_PUZZLE, ENG_PASTE_PUZZLE, A_NONE},
    {CMD_PASTE_SETS, ENG_PASTE_SETS, A_NONE},
    {CMD_PASTE_NRCZT, ENG_PASTE_NRCZT, A_NONE},
    {CMD_PASTE_RIBBON, ENG_PASTE_RIBBON, A_NONE},
    {CMD_PASTE_EUREKA, ENG_PASTE_CHAIN, A_NONE},
    {CMD_PASTE_EUREKA_AS_IS, ENG_PASTE_CHAIN + 1, A_NONE},
    {CMD_ADD_EUREKA, ENG_PASTE_CHAIN + 2, A_NONE},
    {CMD_ADD_EUREKA_AS_IS, ENG_PASTE_CHAIN + 3, A_NONE},
    {CMD_PASTE_NICE_LOOP, ENG_PASTE_NICE_LOOP, A_NONE},
    {CMD_BACKTRACK_COUNT, 0, A_BACKTRACK_100_0},
    {CMD_BACKTRACK_SAVE, 0, A_BACKTRACK_100_1},
    {CMD_EDIT_PUZZLE, ENG_EDIT_PUZZLE, A_CLEAR_FRAME},
    {CMD_EDIT_NEW_PUZZLE, ENG_EDIT_NEW_PUZZLE, A_CLEAR_FRAME},
    {CMD_ANALYSE, ENG_BREAK, A_KEEP_WORD},
    {CMD_FIND, ENG_BREAK, A_KEEP_WORD},
    {CMD_SOLVE_SHOWN, ENG_BREAK, A_KEEP_WORD},
    {CMD_CHAOS_SEARCH, ENG_BREAK, A_KEEP_WORD},
    {CMD_CONVERT_TRUTHS, ENG_ANALYSE, A_CONVERT},
    {CMD_COVER_GROUPS, 0, A_COVER_GROUPS},
    {CMD_PICK_ASSUMPTIONS, 0, A_PICK},
};

enum : u8 {
  B_NONE,
  B_CELL_COLOURS,
  B_MARK_BITS,
  B_GRID_BITS,
  B_ORIGINAL,
  B_UNDO,
  B_REDO,
  B_FIND_BASE_COVER,
  B_CLEAR_FRAME,
  B_FILL_SETS,
  B_TRUTH_MODE,
  B_REMOVE_LINKS,
  B_ALL_ELIMS,
  B_CLEANUP
};

const cmd_row k_cmd2_rows[] = {
    {CMD2_SINGLES, ENG_SINGLES, B_NONE},
    {CMD2_CLEAR_CELL_COLOURS, 0, B_CELL_COLOURS},
    {CMD2_CLEAR_CAND_MARKS, 0, B_MARK_BITS},
    {CMD2_CLEAR_USER_MARKS, 0, B_GRID_BITS},
    {CMD2_ORIGINAL, ENG_REFRESH, B_ORIGINAL},
    {CMD2_REFRESH, ENG_REFRESH, B_NONE},
    {CMD2_UNDO, ENG_REFRESH, B_UNDO},
    {CMD2_REDO, ENG_REFRESH, B_REDO},
    {CMD2_FIND_BASE_COVER, ENG_ANALYSE, B_FIND_BASE_COVER},
    {CMD2_MAKE_PUZZLE, ENG_MAKE_PUZZLE, B_CLEAR_FRAME},
    {CMD2_FILL_GROUP, ENG_ANALYSE, B_FILL_SETS},
    {CMD2_FILL_ALL, ENG_ANALYSE, B_FILL_SETS},
    {CMD2_TRUTH_MODE, ENG_ANALYSE, B_TRUTH_MODE},
    {CMD2_REMOVE_LINKS, 0, B_REMOVE_LINKS},
    {CMD2_ALL_ELIMS, 0, B_ALL_ELIMS},
    {CMD2_CLEANUP, 0, B_CLEANUP},
};

template <size_t N>
const cmd_row* first_row(const cmd_row (&rows)[N], u32 word) {
  // Taking the array by reference lets N be deduced, so a table can grow without a separate count.
  for (const cmd_row& r : rows)
    if (word & r.bit) return &r;
  return nullptr;
}

// The undo steps taken through the second command word.
u32 g_undo_steps;

// --- view and frame ----------------------------------------------------------

// A load puts the view back to the puzzle's own choice, or to the one the
// Puzzle File Explorer asked for.
void take_loaded_view() {
  // Any value other than 1 or 2 leaves the flat choice as the puzzle set it.
  switch (g_explorer_open_view.load()) {
    case 1: g_3d_flags &= ~D3_FLAT_CHOSEN; break;
    case 2: g_3d_flags |= D3_FLAT_CHOSEN; break;
    default: break;
  }
  // poll_pass copies the request word over g_3d_flags on its way through, so a choice written to
  // g_3d_flags alone would be undone on the next pass.
  g_3d_flags_req.store(g_3d_flags);
  g_view_3d.store((g_3d_flags & D3_FLAT_CHOSEN) ? 0 : 1);
}

void build_view_matrix(float da, float db) {
  // The offsets are added for this matrix only; the stored angles stay as they are, so a temporary
  // turn does not accumulate.
  rotation_matrix(g_view_matrix, g_view_angle_a + da, g_view_angle_b + db, g_turn_offset);
}

u32 blink_of(u64 start_ns) {
  // Phase 1 comes first: 600,000 us after the start the tested bit is set and the result is 0; at
  // 1,100,000 us the remainder past two phases is 51,424, the bit is clear and the result is 1
  // again.
  const u64 us = (tick_ns() - start_ns) / 1000;
  return (us & BLINK_BIT_US) ? 0 : 1;
}

void draw_cursor_cross() {
  const u32 c = g_cur_cand;
  // An index of 729 or more names no candidate. PROJ_HIDDEN marks one that has recorded no
  // position since draw_3d_candidates last reset the table.
  if (c >= 729 || g_proj_x[c] == PROJ_HIDDEN) return;
  const i32 x = g_proj_x[c], y = g_proj_y[c];
  draw_line(g_frame, x - 8, y, x + 7, y, FRAME_W, 0x202020);
  draw_line(g_frame, x, y - 8, x, y + 7, FRAME_W, 0x202020);
}

// The mouse in frame coordinates, by the same offsets as the grid's hit test.
void mouse_in_frame(i32* x, i32* y) {
  const i32 half = g_grid_px / 2;
  *x = g_grid_origin_x + word_i32(g_mouse_x) + word_i32(g_view_x) - half - word_i32(g_blit_x) + 60;
  *y = g_grid_origin_y + word_i32(g_mouse_y) + word_i32(g_view_y) - half - word_i32(g_blit_y) + 60;
}

// While a candidate is picked, a red cross follows the mouse.
void draw_pick_marks() {
  // Mode 1 is set by the A_PICK action; modes 2 and 5 are the ones that make poll_pass return
  // ENG_PICKED.
  if (g_pick_mode.load() != 1) return;
  i32 x, y;
  mouse_in_frame(&x, &y);
  draw_line(g_frame, x - 8, y, x + 7, y, FRAME_W, 0xFF0000);
  draw_line(g_frame, x, y - 8, x, y + 7, FRAME_W, 0xFF0000);
}

// The solution as a 9 x 9 block of small digits in the corner of the window.
void draw_solution_digits() {
  if (!(g_options & OPT_SHOW_SOLUTION) || (g_options & OPT_COMPACT) || !g_solution_known) return;
  i32 x0, y0;
  view_window_origin(&x0, &y0);
  x0 += 8;
  y0 += 8;
  const u32 ink = g_view_3d.load() ? 0xA0A0A0 : 0x404040;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) {
      const u8 d = g_solution[r * 9 + c];
      if (d < 1 || d > 9) continue;
      // Digits are 8 pixels apart with 3 more between boxes: column 4 lies at 4 * 8 + 3 = 35 and
      // column 8 at 64 + 6 = 70.
      draw_char('0' + d, x0 + c * 8 + (c / 3) * 3, y0 + r * 8 + (r / 3) * 3, ink, COLOUR_CLEAR, 0);
    }
}

// While the step solver runs, a small square in the window's top-right corner.
void draw_step_marks() {
  if (!g_solver_busy.load() || !g_solver_win_open.load()) return;
  i32 x0, y0;
  view_window_origin(&x0, &y0);
  fill_rect(x0 + PANEL_W - 14, y0 + 6, x0 + PANEL_W - 7, y0 + 13, 0xC04080);
}

// The zoom strip: a scale under the grid with a tick for every zoom step.
void draw_zoom_strip() {
  if (!g_zoom_on || g_zoom_step <= 0) return;
  const i32 y = g_grid_origin_y + g_grid_px + 6;
  const i32 x = g_grid_origin_x;
  draw_line(g_frame, x, y, x + g_zoom_length - 1, y, FRAME_W, 0x606063);
  // The count is inclusive so that both ends get a tick: 3 steps of 10 pixels give ticks at 0, 10,
  // 20 and 30.
  for (i32 k = 0; k <= g_zoom_count; ++k) draw_line(g_frame, x + k * g_zoom_step, y - 3, x + k * g_zoom_step, y + 3, FRAME_W, 0x606063);
}

void clear_and_present() {
  clear_frame_and_depth(g_frame, nullptr, g_frame_colour);
  present_frame();
}

void draw_frame(u32 flags, seen_values& seen) {
  // 1. The view matrix.
  const u32 flags3d = g_3d_flags;
  // Exactly one branch applies: a change of flags wins over a running animation, which wins over a
  // turn step. With none of them the matrix of the last frame stays in use.
  if (flags3d != seen.drawn_3d_flags) {
    g_redraw.store(1);
    if (flags3d & D3_FLAT_CHOSEN) {
      g_view_anim = 0;
      rotation_matrix(g_view_matrix, 0.0f, 0.0f, 0.0f);
    } else {
      build_view_matrix(0.0f, 0.0f);
    }
  } else if (g_view_anim) {
    view_from_mouse(0);
    build_view_matrix(0.0f, 0.0f);
  } else if (g_turn_step) {
    // A step of 10 gives k = 0.05, added to the first angle and taken from the second.
    const float k = 0.005f * static_cast<float>(g_turn_step);
    build_view_matrix(k, -k);
  }

  // 2. Clear, then the background layers.
  for (u8& f : g_cand_projected) f = 0;
  // The depth buffer has to be cleared before the board, since the layers that follow are depth
  // tested against it.
  clear_frame_and_depth(g_frame, g_depth, g_frame_colour);
  draw_3d_board();
  draw_3d_candidates();
  const u32 view_bits = g_view_flags & VIEW_REDRAW_BITS;
  // Raised before draw_logic_list runs, so the request is already standing when the path's logic
  // is drawn.
  if (view_bits != seen.drawn_view_bits) {
    g_redraw.store(1);
    seen.drawn_view_bits = view_bits;
  }

  // 3. The logic of the current path (evaluated there when it changed).
  draw_logic_list(cur_path_index(), flags);

  // 4. The square image, then back to the frame.
  select_draw_target(1);
  draw_grid_picture(1);
  draw_logic_picture();
  select_draw_target(0);

  // 5. The square image as a textured face.
  if (!g_view_3d.load() || g_texture_factor < TEXTURE_LIMIT)
    draw_3d_quad(g_view_templates[TPL_SQUARE], TEXTURE_COLOUR, QUAD_TEXTURED);

  // 6. Overlays.
  if (g_view_3d.load()) draw_cursor_cross();
  draw_pick_marks();
  draw_axis_labels();
  draw_solution_digits();
  draw_step_marks();
  draw_zoom_strip();

  // 7. Present.
  present_frame();
  // Cleared last, because the steps above may have raised it themselves; otherwise the frame would
  // ask for another one and the loop would not go idle.
  g_redraw.store(0);
  // Completes a path step: step_current_path leaves 2 once the step is taken, and 0 follows when
  // its frame has been presented.
  g_path_step.store(0);
}

bool frame_needed(const seen_values& seen, u32 blink, bool in_view_3d) {
  if (g_marker_placed.load()) return true;
  // After a call with flags 0 the last drawn path is -1, which no path index equals.
  if (static_cast<i32>(cur_path_index()) != g_last_drawn_path) return true;
  if (word_i32(g_mouse_x) != seen.mouse_x || word_i32(g_mouse_y) != seen.mouse_y) return true;
  if (g_3d_flags != seen.drawn_3d_flags) return true;
  if (g_redraw.load()) return true;
  // A phase change counts only where blinking can be seen. Without this test an idle flat view
  // would be redrawn about twice a second for nothing.
  if (blink != seen.blink && (in_view_3d || g_blink_layer)) return true;
  if (g_view_anim != seen.anim) return true;
  if (g_singles_progress != seen.progress) return true;
  return g_grid_state.load() != seen.grid_state;
}

void remember_seen(seen_values& seen, u32 blink) {
  // Called before draw_frame, so a mouse move or grid change that arrives during the drawing still
  // differs on the next pass and gets its own frame.
  seen.mouse_x = word_i32(g_mouse_x);
  seen.mouse_y = word_i32(g_mouse_y);
  seen.blink = blink;
  seen.anim = g_view_anim;
  seen.progress = g_singles_progress;
  seen.grid_state = g_grid_state.load();
}

void step_current_path() {
  const i32 step = word_i32(g_path_step);
  // 0 means no request and 2 a step already taken but not yet drawn; both are ignored, so one
  // request moves one path.
  if (step != 1 && step != -1) return;
  const i32 n = g_npaths;
  const i32 cur = static_cast<i32>(cur_path_index());
  i32 next;
  // Steps wrap at both ends. With 5 paths, +1 from path 4 goes to 0 and -1 from path 0 goes to 4.
  // An index outside the list is pulled back into it, and with no paths the index is 0.
  if (n <= 0) next = 0;
  else if (step == 1) next = (cur + 1 >= n || cur < 0) ? 0 : cur + 1;
  else next = (cur <= 0 || cur > n) ? n - 1 : cur - 1;
  g_cur_path = static_cast<u32>(next);
  g_redraw.store(1);
  g_path_step.store(2);
}

bool is_wait_key_code(i32 code) {
  // Other codes from engine_key_action do not end the wait, though the key has already left the
  // mailbox by then.
  return code == ENG_EDIT_PUZZLE || code == ENG_EDIT_NEW_PUZZLE || code == ENG_QUIT_KEY || code == ENG_BREAK ||
         (code >= ENG_KEY_CODES_FIRST && code <= ENG_KEY_CODES_LAST);
}

// One pass over the request words; a non-zero result ends the wait.
i32 poll_pass(seen_values& seen, u32* blink) {
  // The exchange consumes the press, so it restarts the blink once.
  if (g_mouse_down.exchange(0)) seen.blink_start_ns = tick_ns();
  *blink = blink_of(seen.blink_start_ns);
  g_blink_phase = *blink;

  // The order of tests from here on is the priority of the requests: key, finished pick, reload,
  // first command word, second command word. A test that returns leaves the later words for the
  // next wait.
  if (const u32 key = g_key_mailbox.exchange(0)) {
    const i32 code = engine_key_action(static_cast<i32>(key));
    if (is_wait_key_code(code)) return code;
  }
  if (g_pick_mode.load() == 2) return ENG_PICKED;
  if (g_reload_request.load()) return ENG_RELOAD;
  if (g_engine_cmd.load())
    if (const i32 code = cmd_bits_to_code()) return code;
  if (g_engine_cmd2.load())
    if (const i32 code = cmd2_bits_to_code()) return code;

  if (g_view_flags != seen.view_flags) {
    seen.view_flags = g_view_flags;
    setup_label_layout();
  }
  // Tested after the command words, unlike mode 2, so a command that returns a code goes ahead of
  // it.
  if (g_pick_mode.load() == 5) return ENG_PICKED;
  g_3d_flags = g_3d_flags_req.load();
  if (g_drag_state.load())
    if (const i32 code = apply_drag()) return code;
  step_current_path();
  return 0;
}

i32 finish(i32 code) {
  // The edit and make-puzzle commands set this, so an empty picture is on screen before the caller
  // starts on the new puzzle.
  if (g_clear_frame) {
    clear_and_present();
    g_clear_frame = 0;
  }
  return code;
}

}  // namespace

i32 cmd_bits_to_code() {
  const u32 word = g_engine_cmd.load();
  const cmd_row* row = first_row(k_cmd_rows, word);
  if (!row) {
    // A bit that asks nothing of the wait would otherwise linger into the
    // next analysis.
    g_engine_cmd.store(0);
    return 0;
  }
  i32 code = row->code;
  // Emptied before the action runs, so a command written while a long action works is not wiped
  // when that action ends.
  if (row->action != A_KEEP_WORD) g_engine_cmd.store(0);
  switch (row->action) {
    case A_CLEAR_FRAME: g_clear_frame = 1; break;
    case A_BACKTRACK_100_0: backtrack_save(100, 0); break;
    case A_BACKTRACK_100_1: backtrack_save(100, 1); break;
    case A_CONVERT:
      base_cover_command(1);
      g_redraw.store(1);
      break;
    case A_COVER_GROUPS: base_cover_command(5); break;
    case A_PICK:
      if (!g_pick_keep_marks) clear_result_marks();
      // The request is filled in before the mode is stored, so code that sees mode 1 finds the
      // matching request. The whole word is kept, not just the matched bit.
      g_pick_request = word;
      g_pick_mode.store(1);
      update_mode_cursor(0);
      // The row's code is 0, so picking normally goes on inside the wait; with assumption flags
      // set, the wait ends for a new analysis instead.
      if (g_assume_flags) {
        g_redraw.store(1);
        code = ENG_ANALYSE;
      }
      break;
    default: break;
  }
  return code;
}

i32 cmd2_bits_to_code() {
  // Here the word is taken and emptied in one step, and a redraw follows even if no row matches.
  const u32 word = g_engine_cmd2.exchange(0);
  g_redraw.store(1);
  const cmd_row* row = first_row(k_cmd2_rows, word);
  if (!row) return 0;
  i32 code = row->code;
  switch (row->action) {
    case B_CELL_COLOURS: clear_cell_colours(); break;
    case B_MARK_BITS: clear_mark_bits(); break;
    case B_GRID_BITS: clear_grid_bits(g_user_mark_clear_mask.load()); break;
    case B_ORIGINAL:
      // Analysis is asked for only when load_original reports success; otherwise the row's
      // ENG_REFRESH stands.
      if (load_original()) code = ENG_ANALYSE;
      break;
    case B_UNDO:
      history_back();
      ++g_undo_steps;
      break;
    case B_REDO: history_forward(); break;
    case B_FIND_BASE_COVER: base_cover_command(2); break;
    case B_CLEAR_FRAME: g_clear_frame = 1; break;
    case B_FILL_SETS:
      // The history entry is made while the sets are still unfilled. Both fill commands share this
      // action, so the whole word is handed on to tell them apart.
      history_push(1, 1);
      fill_sets_dispatch(g_cur_path, static_cast<i32>(word));
      break;
    case B_TRUTH_MODE:
      // Edit modes and cover groups are switched off in the same assignment that turns truths on,
      // so the modes do not overlap.
      g_logic_opts = (g_logic_opts & ~static_cast<u32>(LOPT_EDIT_MODES | LOPT_COVER_GROUPS)) | LOPT_TRUTHS;
      update_mode_cursor(0);
      break;
    case B_REMOVE_LINKS: base_cover_command(4); break;
    case B_ALL_ELIMS: base_cover_command(7); break;
    case B_CLEANUP: cleanup_edit_buffer(); break;
    default: break;
  }
  return code;
}

i32 render_and_wait(u32 flags) {
  g_redraw.store(1);
  if (g_puzzle_loaded.load()) {
    setup_colours();
    take_loaded_view();
  }
  update_view_state();
  select_draw_target(0);
  clear_draw_marks();
  clear_captions();
  setup_label_layout();
  if (flags == 0) {
    // Requests stored while the engine was busy are dropped here.
    g_engine_cmd.store(0);
    g_engine_cmd2.store(0);
    g_last_drawn_path = -1;
    g_singles_progress = 0;
    // g_cur_path is unsigned: a step below 0 wrapped above g_npaths.
    if (g_npaths <= 0 || g_cur_path >= static_cast<u32>(g_npaths)) g_cur_path = 0;
  }

  seen_values seen{};
  seen.view_flags = g_view_flags;
  // The complement differs from the current flags in every bit, which forces the first frame to
  // build its matrix.
  seen.drawn_3d_flags = ~g_3d_flags;
  seen.drawn_view_bits = g_view_flags & VIEW_REDRAW_BITS;
  seen.blink_start_ns = tick_ns();
  seen.blink = blink_of(seen.blink_start_ns);
  remember_seen(seen, seen.blink);

  // Non-zero flags draw first without polling, so no request can end the call before its frame is
  // shown.
  bool draw_now = flags != 0;
  bool traced_idle = false;
  for (;;) {
    u32 blink = seen.blink;
    if (!draw_now) {
      // Quit is tested ahead of the request words, so a pending command does not delay it.
      if (engine_quit_requested()) return finish(ENG_QUIT);
      if (const i32 code = poll_pass(seen, &blink)) return finish(code);
      if (!frame_needed(seen, blink, g_view_3d.load() != 0)) {
        if (!traced_idle) {
          traced_idle = true;
          loop_trace(TRACE_IDLE, 0);
        }
        // This sleep bounds how long a request can go unnoticed while nothing moves.
        engine_sleep_unlocked(IDLE_SLEEP_MS);
        continue;
      }
    }
    draw_now = false;
    remember_seen(seen, blink);
    draw_frame(flags, seen);
    // Leaves before the drawn path is noted, whereas RW_ONE_FRAME below leaves after it.
    if (flags & RW_AFTER_PRESENT) return finish(0);
    g_last_drawn_path = static_cast<i32>(cur_path_index());
    seen.drawn_3d_flags = g_3d_flags;
    if (flags & RW_ONE_FRAME) return finish(0);
    // An animation runs without a pause between frames.
    if (!g_view_anim) engine_sleep_unlocked(FRAME_SLEEP_MS);
  }
}

i32 wait_key() {
  for (;;) {
    // A waiting key is delivered even if a quit has been requested meanwhile.
    if (const u32 key = g_key_mailbox.exchange(0)) return static_cast<i32>(key);
    if (engine_quit_requested()) return ENG_BREAK;
    engine_sleep_unlocked(3);
  }
}
