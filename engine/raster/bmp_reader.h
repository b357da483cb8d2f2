#pragma once
// Reads the headers of a DIB (a BMP file without its 14-byte file header)
// and lays its pixels out for the picture writers. Every size and offset is
// checked against the bytes given before anything is read through it.
#include "platform/types.h"

#include <cstddef>

constexpr size_t BMP_FILE_HEADER = 14;

struct bmp_image {
  i32 width, height;   // both positive
  i32 bits;            // 1, 4, 8, 16, 24 or 32 bits a pixel
  bool top_down;       // rows stored top row first
  const u8* pixels;    // the rows, row_bytes apart, in stored order
  u8* expanded;        // an RLE image expanded (owned)
  i64 row_bytes;
  u8 palette[256][3];  // B, G, R
  i32 palette_size;    // 1 << bits for palette images (missing entries black)
  i32 green_bits;      // 16-bit images: 5 (5-5-5) or 6 (5-6-5)
  i32 x_ppm, y_ppm;    // resolution in pixels per metre, 0 when not given
};

// Parses the DIB. bits null: the pixels follow the colour table; bits_size
// 0: they run to the end of the DIB (bits must then lie inside it). Returns
// a DIB_* code of dib_codes.h and, on failure, the reason in err.
i32 bmp_parse(const u8* dib, size_t dib_size, const u8* bits, size_t bits_size, bmp_image* out, char* err,
              size_t err_cap);
void bmp_release(bmp_image* img);
// The row that shows `row` rows from the top.
const u8* bmp_row(const bmp_image& img, i32 row);
// A 16-bit pixel widened to 8-bit R, G, B.
void bmp_pixel16_to_rgb(const bmp_image& img, u32 v, u8* rgb);
// Checks a whole BMP file's header and finds its pixel bits.
i32 bmp_file_bits(const u8* file, size_t size, const u8** bits, char* err, size_t err_cap);

// Writes a 24-bit bottom-up BMP file (54-byte header) of the B, G, R pixels,
// whose rows lie row_pixels apart. 0 written, -1 failed.
i32 write_bmp24(const char* name, const u8* pixels, i32 width, i32 height, i32 row_pixels);
