#pragma once
// What the puzzle maker shows while it runs: its grid as the square picture.
// Drawing belongs to the engine, which fills these hooks (engine/seams.cpp);
// without them the maker runs unseen, as in tests and benchmarks.
#include "platform/types.h"

struct maker_view_hooks {
  void (*begin)();      // drawing goes to the square picture, its marks cleared
  void (*show_grid)();  // draws the grid and posts it as the square picture
  void (*end)();        // the main frame is the drawing target again
  // The same for a make that leaves nothing: the marks and modes that begin
  // cleared come back as they were.
  void (*put_back)();
};
void install_maker_view(const maker_view_hooks* hooks);  // null removes them

// These do nothing without hooks.
void maker_view_begin();
void maker_view_show_grid();
void maker_view_end();
void maker_view_put_back();
