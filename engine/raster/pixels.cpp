#include "engine/raster/pixels.h"

#include "engine/raster/line_walk.h"
#include "engine/view_state.h"
#include "platform/window_services.h"

u8 g_frame[FRAME_BYTES];
i32 g_depth[DEPTH_ENTRIES];
u8 g_square_rgb[SQUARE_BYTES];
u8 g_square_gui[SQUARE_BYTES];
u8 g_panel_rgb[2][PANEL_BYTES];
shared_word g_panel_front{0};

u8* g_draw_target = g_frame;
i32 g_draw_width = FRAME_W;
i32 g_draw_height = FRAME_H;

i16 g_cross_x = FRAME_CX, g_cross_y = FRAME_CY;

namespace {

// Rows that a buffer of the engine's own holds at the given width; 0 for a
// buffer this file does not know.
i32 own_buffer_rows(const u8* buffer, i32 width) {
  if (width <= 0) return 0;
  if (buffer == g_frame) {
    i64 rows = FRAME_BYTES / (static_cast<i64>(width) * 3);
    return static_cast<i32>(rows < FRAME_H ? rows : FRAME_H);
  }
  if (buffer == g_square_rgb) {
    i64 rows = SQUARE_BYTES / (static_cast<i64>(width) * 3);
    return static_cast<i32>(rows < width ? rows : width);
  }
  return 0;
}

i32 buffer_rows(const u8* buffer, i32 width) {
  if (buffer == g_draw_target && width == g_draw_width) return g_draw_height;
  return own_buffer_rows(buffer, width);
}

inline void plot_clipped(u8* buf, i32 width, i32 height, i32 x, i32 y, u32 colour) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  store_pixel(buf + (static_cast<i64>(y) * width + x) * 3, colour);
}

// A pixel of a rounded box's rim, in the draw target.
inline void rim_pixel(i32 x, i32 y, u32 colour) {
  plot_clipped(g_draw_target, g_draw_width, g_draw_height, x, y, colour);
}

void span(i32 x0, i32 x1, i32 y, u32 colour) {
  draw_line(g_draw_target, x0, y, x1, y, g_draw_width, colour);
}

// One row of a rounded box: the dark pixel, the span and the white pixels,
// in that order. Offsets of dark and span start count from x0, those of the
// span end and the white pixels from x1. A white offset of 99 is no pixel.
struct box_row {
  i8 dark, span0, span1, white, white2;
};
constexpr i8 NO_PIXEL = 99;

// Style a: 11 rows.
constexpr box_row BOX_A[11] = {
    {2, 3, -3, -2, NO_PIXEL}, {1, 2, -2, -1, NO_PIXEL}, {0, 1, -1, 0, NO_PIXEL},
    {0, 0, 0, 0, NO_PIXEL},   {0, 0, 0, 0, NO_PIXEL},   {0, 0, 0, 0, NO_PIXEL},
    {0, 0, 0, 0, NO_PIXEL},   {0, 0, 0, 0, NO_PIXEL},   {0, 1, -1, 0, NO_PIXEL},
    {1, 2, -2, -1, NO_PIXEL}, {2, 3, -3, -2, NO_PIXEL},
};
// Style b: 13 rows of rim, then a white line below.
constexpr box_row BOX_B[13] = {
    {3, 4, -4, -3, NO_PIXEL}, {1, 2, -2, -1, NO_PIXEL}, {0, 1, -1, 0, NO_PIXEL},
    {0, 1, -1, 0, NO_PIXEL},  {-1, 0, 0, 1, NO_PIXEL},  {-1, 0, 0, 1, NO_PIXEL},
    {-1, 0, 0, 1, NO_PIXEL},  {-1, 0, 0, 1, NO_PIXEL},  {-1, 0, 0, 1, NO_PIXEL},
    {0, 1, -1, 0, NO_PIXEL},  {0, 1, -1, 0, NO_PIXEL},  {1, 2, -2, -1, NO_PIXEL},
    {2, 4, -4, -3, -2},
};

// Orders the corners and returns the top row (never above 0).
i32 box_top(i32* x0, i32 y0, i32* x1, i32 y1, bool raise_left) {
  if (*x1 < *x0) {
    i32 t = *x0;
    *x0 = *x1;
    *x1 = t;
  }
  if (raise_left && *x0 < 1) *x0 = 1;
  i32 top = y0 < y1 ? y0 : y1;
  return top < 0 ? 0 : top;
}

void box_rows(const box_row* rows, int count, i32 x0, i32 x1, i32 top, u32 colour, bool rims) {
  for (int r = 0; r < count; ++r) {
    const box_row& row = rows[r];
    i32 y = top + r;
    if (rims) rim_pixel(x0 + row.dark, y, COLOUR_DARK_RIM);
    span(x0 + row.span0, x1 + row.span1, y, colour);
    if (rims) {
      rim_pixel(x1 + row.white, y, COLOUR_WHITE);
      if (row.white2 != NO_PIXEL) rim_pixel(x1 + row.white2, y, COLOUR_WHITE);
    }
  }
}

}  // namespace

void set_draw_buffer(u8* buffer, i32 width, i32 height) {
  g_draw_target = buffer;
  g_draw_width = width;
  if (height <= 0) {
    height = own_buffer_rows(buffer, width);
    if (height == 0 && buffer) log_msg("set_draw_buffer:no height for this buffer\n", LOG_FAULT);
  }
  g_draw_height = buffer ? height : 0;
}

void draw_line(u8* buffer, i32 x0, i32 y0, i32 x1, i32 y1, i32 width, u32 colour) {
  if (!buffer || width <= 0) return;
  i32 height = buffer_rows(buffer, width);
  if (height <= 0) return;
  // The right-edge clamp moves each end on its own (and so may change the
  // slope) before anything else.
  if (x0 >= width) x0 = width - 1;
  if (x1 >= width) x1 = width - 1;
  line_walk w = line_walk_setup(x0, y0, x1, y1);
  i64 first, last;
  line_walk_clip(w, width, height, &first, &last);
  line_walk_run(w, first, last, [&](i32 x, i32 y, i64) { plot_clipped(buffer, width, height, x, y, colour); });
}

void put_pixel(i32 x, i32 y, u32 colour) {
  plot_clipped(g_draw_target, g_draw_width, g_draw_height, x, y, colour);
}

void fill_rect(i32 x0, i32 y0, i32 x1, i32 y1, u32 colour) {
  i32 top = y0 < y1 ? y0 : y1;
  i32 bottom = y0 < y1 ? y1 : y0;
  if (top < 0) top = 0;
  if (bottom >= g_draw_height) bottom = g_draw_height - 1;
  for (i32 y = top; y <= bottom; ++y) draw_line(g_draw_target, x0, y, x1, y, g_draw_width, colour);
}

void draw_rect(i32 x0, i32 y0, i32 x1, i32 y1, u32 colour) {
  i32 top = y0 < y1 ? y0 : y1;
  i32 bottom = y0 < y1 ? y1 : y0;
  if (top < 0) top = 0;
  u8* b = g_draw_target;
  i32 w = g_draw_width;
  draw_line(b, x0, top, x1, top, w, colour);
  draw_line(b, x1, top, x1, bottom, w, colour);
  draw_line(b, x1, bottom, x0, bottom, w, colour);
  draw_line(b, x0, bottom, x0, top, w, colour);
}

void draw_rounded_box(i32 x0, i32 y0, i32 x1, i32 y1, u32 colour) {
  i32 top = box_top(&x0, y0, &x1, y1, true);
  if (top > 0) span(x0 + 3, x1 - 3, top - 1, COLOUR_SHADOW_LINE);
  box_rows(BOX_A, 11, x0, x1, top, colour, true);
  span(x0 + 3, x1 - 3, top + 11, COLOUR_WHITE);
}

void draw_rounded_box_flat(i32 x0, i32 y0, i32 x1, i32 y1, u32 colour) {
  i32 top = box_top(&x0, y0, &x1, y1, true);
  for (int r = 0; r < 11; ++r) {
    const box_row& row = BOX_A[r];
    // The straight middle rows stop one short of the right edge.
    i32 end = (r >= 3 && r <= 7) ? x1 - 1 : x1 + row.span1;
    span(x0 + row.span0, end, top + r, colour);
  }
}

void draw_rounded_box_tall(i32 x0, i32 y0, i32 x1, i32 y1, u32 colour) {
  i32 top = box_top(&x0, y0, &x1, y1, false);
  box_rows(BOX_B, 13, x0, x1, top, colour, true);
  span(x0 + 4, x1 - 4, top + 13, COLOUR_WHITE);
}

void draw_rounded_box_tall_flat(i32 x0, i32 y0, i32 x1, i32 y1, u32 colour) {
  i32 top = box_top(&x0, y0, &x1, y1, false);
  box_rows(BOX_B, 13, x0, x1, top, colour, false);
}

void draw_pivot_cross(i32 x, i32 y, i32 mode) {
  if (mode == CROSS_SET) {
    i32 h = static_cast<i32>(g_square_side) / 2;
    g_cross_x = static_cast<i16>(word_i32(g_view_x) - (h + word_i32(g_blit_x)) - h + x + 685);
    g_cross_y = static_cast<i16>(word_i32(g_view_y) - (h + word_i32(g_blit_y)) - h + y + 535);
  } else if (mode == CROSS_RESET) {
    g_cross_x = FRAME_CX;
    g_cross_y = FRAME_CY;
  } else if (mode == CROSS_DRAW) {
    u8* b = g_draw_target;
    i32 w = g_draw_width;
    draw_line(b, g_cross_x - 8, g_cross_y, g_cross_x + 8, g_cross_y, w, 0x000000);
    draw_line(b, g_cross_x, g_cross_y - 8, g_cross_x, g_cross_y + 8, w, 0x000003);
  }
}
