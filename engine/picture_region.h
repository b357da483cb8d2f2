#pragma once
// The parts of the engine's frame that the main window's picture commands
// save: the grid, the grid with its raised border, the region between the
// two marker points, and that region again later.
#include "platform/types.h"

enum : i32 {
  PLACE_MARKED = 1,       // between the marker points; remembered as the last region
  PLACE_GRID = 2,         // the square image's square
  PLACE_BORDERED = 3,     // that square 4 pixels wider on each side
  PLACE_LAST_REGION = 4,  // the last region again
};

// The place's rectangle in the frame, clipped to it: x0, y0 inclusive, x1,
// y1 exclusive. An empty result has x1 <= x0 or y1 <= y0.
void picture_place_rect(i32 place, i32 rect[4]);
// Exports the place under the name through export_picture and returns its
// export_result (EXPORT_EMPTY_REGION for an unknown place or no last region).
// Places 1 and 4 then update the menu entry of the last region.
i32 save_frame_region(const char* name, i32 place);
// The main window's name for it.
inline i32 draw_image_overlay(i32 mode, const char* name) { return save_frame_region(name, mode); }
