#include "engine/candidate_editor.h"

#include "engine/frame.h"
#include "engine/grid_picture.h"
#include "engine/keys.h"
#include "engine/logic_list.h"
#include "engine/mouse.h"
#include "engine/raster/colours.h"
#include "engine/raster/view.h"
#include "logic/path_grid.h"
#include "logic/paths.h"
#include "model/bitset.h"
#include "model/cursor.h"
#include "model/grid.h"
#include "model/puzzle_buffer.h"
#include "model/puzzle_settings.h"
#include "model/settings.h"
#include "model/undo.h"
#include "model/view_words.h"
#include "platform/engine_commands.h"
#include "platform/engine_lock.h"
#include "platform/engine_thread.h"
#include "platform/window_services.h"
#include "platform/words.h"
#include "solvers/backtrack.h"

#include <cstdio>

namespace {

constexpr u32 HOVER_GREY = 0xA0A0A0;
constexpr int DIGIT_HALF = 41;           // a digit present in this many cells is removed
// g_view_flags: the cells in their colours and as raised tiles. The editor
// shows plain cells, so the user sees only what is typed.
constexpr u32 VF_CELL_TILE_COLOURS = VF_CELL_COLOURS | VF_CELL_TILES;

// What the editor changes of the view while it is open, put back when it
// closes.
struct kept_view {
  u16 options;
  u32 cell_tiles, diagram_display;
};
kept_view g_kept_view;
u32 g_editor_highlight;

// Sleeps without the engine lock, so the GUI thread can paint and edit.
void pause_ms(u32 ms) { engine_sleep_unlocked(ms); }

// A held button must act once, not on every pass while it stays down.
void wait_buttons_up() {
  while ((g_mouse_buttons.load() & 3) && !engine_quit_requested()) pause_ms(3);
}

void redraw_grid() {
  draw_grid(g_grid);
  show_square_image_wait(1);
  wait_buttons_up();
}

void click_cell(i32 col, i32 row, i32 digit, u32 buttons) {
  u8* cell = g_grid + (row * 9 + col) * 9;
  u8& b = cell[digit - 1];
  if (buttons & 1) {
    for (int d = 0; d < 9; ++d)
      if (cell[d] == GB_PLACED) cell[d] = 0;
    b = (b & GB_PRESENT) ? 0 : GB_PRESENT;
  } else {
    const bool was_placed = b == GB_PLACED;
    for (int d = 0; d < 9; ++d) cell[d] = 0;
    if (!was_placed) b = GB_PLACED;
  }
  redraw_grid();
}

void toggle_digit(int digit) {
  int present = 0;
  for (int cell = 0; cell < NCELLS; ++cell) present += g_grid[cell * 9 + digit] == GB_PRESENT;
  const u8 to = present < DIGIT_HALF ? GB_PRESENT : 0;
  for (int cell = 0; cell < NCELLS; ++cell) g_grid[cell * 9 + digit] = to;
  redraw_grid();
}

struct hover {
  i32 col = -1, row = -1, digit = -1;
};

void track_hover(hover& h, i32 col, i32 row, i32 digit) {
  if (col < 0 || (col == h.col && row == h.row && digit == h.digit)) return;
  if (h.col >= 0) {
    g_cur_cand = static_cast<u32>((h.row * 9 + h.col) * 9 + h.digit - 1);
    draw_cell(h.col, h.row, g_grid, g_editor_highlight);
    show_square_image_wait(0);
  }
  g_cur_cand = static_cast<u32>((row * 9 + col) * 9 + digit - 1);
  draw_cell(col, row, g_grid, HOVER_GREY);
  show_square_image_wait(0);
  h = {col, row, digit};
}

enum edit_end { EDIT_GOING, EDIT_CANCEL, EDIT_ACCEPT, EDIT_FINISH };

edit_end end_requested() {
  const u32 cmd = g_engine_cmd.load();
  if (cmd & CMD_EDIT_CANCEL) return g_engine_cmd.store(0), EDIT_CANCEL;
  if (cmd & CMD_EDIT_ACCEPT) return g_engine_cmd.store(0), EDIT_ACCEPT;
  if (cmd & CMD_EDIT_FINISH) return g_engine_cmd.store(0), EDIT_FINISH;
  return EDIT_GOING;
}

edit_end key_end(i32 key) {
  if (key >= '1' && key <= '9') toggle_digit(key - '1');
  if (key == KEY_ESC) return EDIT_CANCEL;
  if (key == 's') return EDIT_ACCEPT;
  if (key == 'S') return EDIT_FINISH;
  return EDIT_GOING;
}

// The sub-cell reading, said once per change rather than on every pass.
void report_digit(i32 digit, i32& said) {
  if (digit == said || (digit >= 1 && digit <= 9)) {
    said = digit;
    return;
  }
  said = digit;
  if (digit < 1) {
    char line[32];
    std::snprintf(line, sizeof line, "CAND=%d \n", digit);
    log_msg(line, LOG_SUCCESS);
  } else {
    log_msg("CAND 9+\n", LOG_TRACE);
  }
}

edit_end edit_loop() {
  hover h;
  i32 said = 1;
  g_mouse_buttons.store(0);
  for (;;) {
    if (engine_quit_requested()) return EDIT_CANCEL;
    i32 col = -1, row = -1;
    const i32 digit = screen_to_cell(&col, &row);
    if (col >= 0) report_digit(digit, said);
    const bool on_cand = col >= 0 && digit >= 1 && digit <= 9;
    if (on_cand) track_hover(h, col, row, digit);
    const u32 buttons = g_mouse_buttons.load();
    if (on_cand && (buttons & 3)) click_cell(col, row, digit, buttons);
    if (const edit_end e = end_requested()) return e;
    if (const u32 key = g_key_mailbox.exchange(0))
      if (const edit_end e = key_end(filter_edit_key(static_cast<i32>(key)))) return e;
    pause_ms(3);  // an idle pass must not spin
  }
}

void finish_grid() {
  for (int c = 0; c < NCANDS; ++c)
    if (g_grid[c] != GB_PLACED) g_grid[c] |= GB_PRESENT;
  scan_singles(0);
  redraw_grid();
}

}  // namespace

u32 editor_highlight_colour(u32 background, u32 lines) {
  u32 out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const u32 bg = (background >> shift) & 0xFF, ln = (lines >> shift) & 0xFF;
    out |= (((bg >> 1) + ln) >> 1) << shift;
  }
  return out;
}

void set_edit_mode(i32 on) {
  g_edit_puzzle.store(on ? 1 : 0);
  if (on) {
    g_kept_view.cell_tiles = g_view_flags & VF_CELL_TILE_COLOURS;
    g_view_flags &= ~VF_CELL_TILE_COLOURS;
    g_kept_view.diagram_display = g_diagram_display;
    g_diagram_display = 0;
    g_kept_view.options = g_options;
    g_options = static_cast<u16>(g_options & ~OPT_GRID_396);
    disable_buttons_by_mask(0xFFFFF);
    enable_menus_by_mask(0xFFF, 0xC04);
    enable_edit_menu(1);
  } else {
    enable_buttons_by_mask(0xFFFFF);
    enable_menus_by_mask(0xFFF, 0xFFF);
    g_options = g_kept_view.options;
    g_view_flags = (g_view_flags & ~VF_CELL_TILE_COLOURS) | g_kept_view.cell_tiles;
    g_diagram_display = g_kept_view.diagram_display;
    enable_edit_menu(0);
  }
  select_draw_target(on ? 1 : 0);
  setup_colours();
  g_redraw.store(1);
}

i32 puzzle_edit_mode(i32 clear) {
  g_editor_highlight = editor_highlight_colour(g_frame_colour, g_grid_line_colour);
  set_edit_mode(1);
  if (clear) {
    reset_sets_undo(0);
    for (u8& b : g_grid) b = 0;
    clear_cell_colours();
  } else {
    history_push(1, 1);
  }
  draw_grid_picture(1);
  draw_grid(g_grid);
  show_square_image_wait(0);
  const edit_end end = edit_loop();
  switch (end) {
    case EDIT_CANCEL: history_restore(1, 1); break;
    case EDIT_ACCEPT: eval_grid(9); break;
    case EDIT_FINISH:
      finish_grid();
      eval_grid(9);
      break;
    case EDIT_GOING: break;
  }
  // A puzzle typed into the cleared grid is a new one; a quick edit stays
  // the loaded puzzle, and a cancel brings the old grid back.
  if (clear && (end == EDIT_ACCEPT || end == EDIT_FINISH)) {
    clear_logic_for_new_puzzle();
    untie_grid_from_file();
  }
  draw_grid_picture(1);
  set_edit_mode(0);
  clean_busets();
  draw_logic_to_square_image(0);
  post_square_image();
  g_engine_cmd.store(CMD_ANALYSE);
  return 0;
}
