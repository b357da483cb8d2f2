#pragma once
// The codes render_and_wait returns to the engine loop: each names the job
// that engine_main runs next.
#include "platform/types.h"

enum : i32 {
  ENG_PICKED = 6,             // a candidate pick ended
  ENG_BREAK = 27,             // ESC, or a run whose command bit stays in g_engine_cmd
  ENG_EDIT_NEW_PUZZLE = 69,   // candidate editor on an empty grid
  ENG_EDIT_PUZZLE = 101,      // candidate editor on the grid as it stands
  ENG_QUIT_KEY = 113,         // 'q'
  ENG_REFRESH = 1000,         // analyse without the automatic singles scan
  ENG_MAKE_PUZZLE = 1001,
  ENG_REDRAW = 1005,          // back to waiting
  ENG_QUIT = 1006,
  ENG_RELOAD = 1007,          // load the current case again
  ENG_ANALYSE = 1008,
  ENG_PASTE_PUZZLE = 1009,
  ENG_SINGLES = 1010,         // one singles scan over all four kinds
  ENG_PASTE_NRCZT = 1013,
  ENG_PASTE_SETS = 1014,
  ENG_PASTE_NICE_LOOP = 1016,
  ENG_PASTE_CHAIN = 1017,     // 1017..1020: variants 0..3
  ENG_PASTE_CHAIN_LAST = 1020,
  ENG_PASTE_RIBBON = 1021,
};

// Key codes engine_key_action may turn into a code that ends the wait.
constexpr i32 ENG_KEY_CODES_FIRST = 1001;
constexpr i32 ENG_KEY_CODES_LAST = 1100;
