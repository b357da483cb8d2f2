#pragma once
// Thumbnails of exported pictures: one third of the picture's size, each
// pixel the mean of a 3 x 3 block, then sharpened; or that thumbnail centred
// on a fixed 168 x 168 background. Every read stays inside its own buffer:
// the mean and the sharpened result are separate zeroed buffers, and the
// border rows and columns, whose neighbours the sharpening would need from
// outside, are copied plain.
#include "platform/types.h"

constexpr i32 THUMB_FIXED_SIDE = 168;

// Pixels B, G, R, top row first, rows width * 3 bytes apart; from malloc.
struct thumb_image {
  i32 width, height;
  u8* pixels;
};

enum : i32 {
  THUMB_MADE = 0,
  THUMB_EMPTY = 1,      // the picture is under 3 pixels in a direction
  THUMB_NO_MEMORY = 2,
};

// The thumbnail of a picture (B, G, R, top row first, row_pixels apart).
// The blocks are taken from the bottom row up, as the rows of a BMP file
// run, so a height that is no multiple of 3 loses rows at the top. fixed:
// the 168 x 168 kind on the background colour (0x00RRGGBB), a thumbnail
// larger than that cropped around its centre.
i32 make_thumbnail(const u8* pixels, i32 width, i32 height, i32 row_pixels, i32 fixed, u32 background,
                   thumb_image* out);
void thumb_release(thumb_image* t);
