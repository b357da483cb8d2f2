#pragma once
// The fixed scenes drawn through the frame loop, as the wait state draws
// them.
#include "engine/frame_loop.h"
#include "engine/logic_list.h"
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
  load_puzzle(XWING_GIVENS);
  if (s.with_path) set_path(XWING_TRUTHS, 2, XWING_LINKS, 2);
}

// One frame as the wait state draws it.
inline void draw_one_frame() { render_and_wait(RW_ONE_FRAME); }

}  // namespace scenes
