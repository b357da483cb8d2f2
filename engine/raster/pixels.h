#pragma once
// The engine's own pixel buffers and the 2-D raster primitives that every
// picture is built from.
//
// A colour word is 0x00RRGGBB; a pixel is stored as three bytes in memory
// order blue, green, red. Coordinates are signed pixels, x to the right, y
// downwards. Every primitive clips to its target (all four edges); a pixel
// inside the target comes out as the unclipped walk would have drawn it, so
// callers may pass points near or beyond the edges.
#include "engine/raster/buffer_sizes.h"
#include "platform/types.h"
#include "platform/words.h"

constexpr i32 FRAME_W = 1250;
constexpr i32 FRAME_H = 950;
constexpr i32 FRAME_CX = 625;  // centre of the frame
constexpr i32 FRAME_CY = 475;
constexpr u32 FRAME_BYTES = FRAME_W * FRAME_H * 3;
constexpr u32 FRAME_PIXELS = FRAME_W * FRAME_H;     // 1,187,500 depth entries used
constexpr u32 DEPTH_ENTRIES = 1187600;              // the depth buffer's size
constexpr i32 DEPTH_FAR = 10000;                    // depth of a cleared frame

constexpr i32 PANEL_W = 839;  // the visible window of the frame
constexpr i32 PANEL_H = 669;
constexpr u32 PANEL_BYTES = PANEL_W * PANEL_H * 3;

constexpr u32 SQUARE_BYTES = SQUARE_MAX * SQUARE_MAX * 3;

constexpr u32 COLOUR_CLEAR = 0x80000000u;  // transparent paper of the glyph primitives
constexpr u32 COLOUR_DARK_RIM = 0x505053;
constexpr u32 COLOUR_SHADOW_LINE = 0x606063;
constexpr u32 COLOUR_WHITE = 0xFFFFFF;

// The main frame: B, G, R, rows of exactly FRAME_W * 3 bytes.
extern u8 g_frame[FRAME_BYTES];
// One signed depth per frame pixel (index y * FRAME_W + x); smaller is nearer.
extern i32 g_depth[DEPTH_ENTRIES];
// The square image (B, G, R), g_square_side pixels a side, rows of side * 3.
extern u8 g_square_rgb[SQUARE_BYTES];
// Its copy for the GUI (R, G, B), same side; handed over through g_image_pending.
extern u8 g_square_gui[SQUARE_BYTES];
// The two display buffers (R, G, B, rows of PANEL_W * 3 bytes); the present
// step fills the one that g_panel_front does not name, then flips the word
// (store with release; the GUI loads it with acquire and paints that buffer).
extern u8 g_panel_rgb[2][PANEL_BYTES];
extern shared_word g_panel_front;

// The current draw target of every primitive but draw_line.
extern u8* g_draw_target;
extern i32 g_draw_width;   // pixels, also the row length
extern i32 g_draw_height;  // rows

// Selects the draw target. A height of 0 takes the height of one of the
// engine's own buffers (the frame, or the square image, which is square);
// any other buffer must be given its height, else nothing is drawn into it.
void set_draw_buffer(u8* buffer, i32 width, i32 height = 0);

// Line with both end points: an end with x >= width first moves to
// width - 1; shallow lines step on d > 0, steep lines on d >= 0. Rows are
// clipped to the buffer's height: the draw target's, or that of the frame
// or the square image; a line into any other buffer draws nothing.
void draw_line(u8* buffer, i32 x0, i32 y0, i32 x1, i32 y1, i32 width, u32 colour);
void put_pixel(i32 x, i32 y, u32 colour);
void fill_rect(i32 x0, i32 y0, i32 x1, i32 y1, u32 colour);
void draw_rect(i32 x0, i32 y0, i32 x1, i32 y1, u32 colour);
// Raised rounded boxes behind candidate markers: 11 rows (style a) and 14
// rows (style b) from the top row, whatever the bottom coordinate says.
void draw_rounded_box(i32 x0, i32 y0, i32 x1, i32 y1, u32 colour);
void draw_rounded_box_flat(i32 x0, i32 y0, i32 x1, i32 y1, u32 colour);
void draw_rounded_box_tall(i32 x0, i32 y0, i32 x1, i32 y1, u32 colour);
void draw_rounded_box_tall_flat(i32 x0, i32 y0, i32 x1, i32 y1, u32 colour);

// The pivot cross of the turned view, kept in frame coordinates.
enum : i32 { CROSS_DRAW = 0, CROSS_SET = 1, CROSS_RESET = 2 };
extern i16 g_cross_x, g_cross_y;
void draw_pivot_cross(i32 x, i32 y, i32 mode);

// Writes one pixel into a B, G, R buffer (no bounds test).
inline void store_pixel(u8* p, u32 colour) {
  p[0] = static_cast<u8>(colour);
  p[1] = static_cast<u8>(colour >> 8);
  p[2] = static_cast<u8>(colour >> 16);
}
inline u32 load_pixel(const u8* p) {
  return static_cast<u32>(p[0]) | static_cast<u32>(p[1]) << 8 | static_cast<u32>(p[2]) << 16;
}
