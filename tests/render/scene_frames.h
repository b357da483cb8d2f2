#pragma once
// The fixed scenes drawn through the frame loop, as the wait state draws
// them.
#include "engine/frame_loop.h"
#include "engine/logic_list.h"
#include "engine/loop_words.h"
#include "model/cursor.h"
#include "model/puzzle_ops.h"
#include "tests/render/scenes.h"

namespace scenes {

// A new current path, left for the next frame to evaluate (a new wait
// starts with no path drawn).
inline void set_path(const int* truths, int nt, const int* links, int nl) {
  open_path(truths, nt, links, nl);
  g_last_drawn_path = -1;
}

// Sets up a whole scene: view, puzzle, path.
inline void prepare(const scene& s) {
  set_view(s.view);
  g_turn_step = 0;
  g_turn_offset = 0.0f;
  // The pointer as a fresh start leaves it: the turned view draws its
  // cursor cross at the candidate under it.
  set_word_i32(g_mouse_x, 0);
  set_word_i32(g_mouse_y, 0);
  g_cur_cand = g_cur_row = g_cur_col = g_cur_digit = g_cur_hover = g_prev_cursor_cand = g_cur_cell_bits = 0;
  g_pick_mode.store(0);
  load_puzzle(XWING_GIVENS);
  if (s.with_path) set_path(XWING_TRUTHS, 2, XWING_LINKS, 2);
}

// One frame as the wait state draws it.
inline void draw_one_frame() { render_and_wait(RW_ONE_FRAME); }

}  // namespace scenes
