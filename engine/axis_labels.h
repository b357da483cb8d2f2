#pragma once
// The row and column numbers beside the grid ("Show Row/Column Axis").
#include "platform/types.h"

// g_options bit that asks for them.

// Draws "1" to "9" left of the rows and above the columns into the frame,
// wherever the grid stands in the flat or the turned view; nothing while
// the option is off.
void draw_axis_labels();
