// Cuts the saved parts of the frame out (see picture_region.h). Marker
// points follow the mouse and may lie anywhere, so every rectangle is
// clipped to the frame before a pixel of it is read.
#include "engine/picture_region.h"

#include "engine/mouse.h"
#include "engine/picture_export.h"
#include "engine/raster/pixels.h"
#include "engine/view_state.h"
#include "platform/window_services.h"

#include <algorithm>

namespace {

// Edges may equal FRAME_W or FRAME_H because the right and bottom ones are exclusive. A rectangle
// wholly outside the frame collapses to zero width or height, which save_frame_region takes as
// empty.
void clip_to_frame(i32 r[4]) {
  r[0] = std::clamp(r[0], 0, FRAME_W);
  r[2] = std::clamp(r[2], 0, FRAME_W);
  r[1] = std::clamp(r[1], 0, FRAME_H);
  r[3] = std::clamp(r[3], 0, FRAME_H);
}

void square_at(i32 r[4], i32 x, i32 y, i32 side) {
  r[0] = x;
  r[1] = y;
  r[2] = x + side;
  r[3] = y + side;
}

}  // namespace

void picture_place_rect(i32 place, i32 r[4]) {
  const i32 n = static_cast<i32>(g_square_side);
  r[0] = r[1] = r[2] = r[3] = 0;
  switch (place) {
    // Both squares share one centre. With n = 505, n / 2 is 252: the grid spans x 373 to 878 and
    // the bordered square 369 to 882.
    case PLACE_BORDERED: square_at(r, 621 - n / 2, 471 - n / 2, n + 8); break;
    case PLACE_GRID: square_at(r, 625 - n / 2, 475 - n / 2, n); break;
    case PLACE_MARKED:
      r[0] = std::min(g_marker_pts[0][0], g_marker_pts[1][0]);
      r[1] = std::min(g_marker_pts[0][1], g_marker_pts[1][1]);
      r[2] = std::max(g_marker_pts[0][0], g_marker_pts[1][0]);
      r[3] = std::max(g_marker_pts[0][1], g_marker_pts[1][1]);
      break;
    case PLACE_LAST_REGION: std::copy(g_image_region, g_image_region + 4, r); break;
    default: return;
  }
  clip_to_frame(r);
}

i32 save_frame_region(const char* name, i32 place) {
  i32 r[4];
  picture_place_rect(place, r);
  // The clipped rectangle is remembered even when it is empty, so marking nothing also replaces
  // the earlier last region.
  if (place == PLACE_MARKED) std::copy(r, r + 4, g_image_region);
  const i32 w = r[2] - r[0], h = r[3] - r[1];
  i32 result = EXPORT_EMPTY_REGION;
  // Tested before the address is formed: a collapsed rectangle can start at FRAME_W or FRAME_H,
  // past the last pixel.
  if (w > 0 && h > 0) {
    result = export_picture(name, g_frame + (static_cast<i64>(r[1]) * FRAME_W + r[0]) * 3, w, h, FRAME_W);
  } else {
    log_msg("save_frame_region:no region\n", LOG_RESULT);
  }
  if (place == PLACE_MARKED || place == PLACE_LAST_REGION) update_region_menu();
  return result;
}
