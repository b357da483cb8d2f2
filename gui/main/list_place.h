#pragma once
// Where the puzzle list sits on the strip above the grid: its x and width in
// the current layout, how far it widens over the bar buttons left of it
// while pressed, and the gap that moves the bar buttons right of it. The
// layout sets these words; the bar buttons only read them.
#include "platform/types.h"

extern i32 g_combo_x, g_combo_width, g_combo_widen, g_combo_gap;
extern u32 g_combo_widened;  // 1 while the puzzle list is widened
