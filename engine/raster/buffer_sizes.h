#pragma once
// The largest grid the windows offer, which sizes the square image's buffer.
// Kept apart from the pixel buffers so that the view geometry can bound its
// grid unit without reaching up to the raster primitives.
#include "platform/types.h"

constexpr i32 CELL_SIZE_MAX = 14;                   // largest grid unit
constexpr i32 SQUARE_MAX = 36 * CELL_SIZE_MAX + 1;  // 505: largest square image side
