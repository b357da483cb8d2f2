#pragma once
// The PNG writers: a DIB-to-PNG converter on libpng and the BMP-file front
// end the picture export uses.
//
// Output files are written beside their target under a scratch name and
// renamed over it only when complete, so a failed conversion leaves no
// partial picture (and an older picture of that name stays whole).
#include "engine/raster/dib_codes.h"
#include "platform/types.h"

#include <cstddef>

constexpr i32 DIB_TO_PNG_VERSION = 30001;

enum : i32 { DIB_KIND_TO_PNG = 1, DIB_KIND_FROM_PNG = 2 };

struct dib_to_png {
  i32 kind;
  char error_text[200];
  const u8* dib;       // information header, then colour table and (usually) bits
  size_t dib_size;     // bytes of header and bits
  const u8* bits;      // pixel bits; null: they follow the colour table
  size_t bits_size;    // 0: not given (they run to the end of the DIB)
  char* output_name;   // owned copy
  i32 gamma_flag;      // write gAMA
  double file_gamma;
};

// An object of the given kind for a caller built against `version`; null
// for another kind, a version this converter does not speak, or no memory.
dib_to_png* dib_to_png_create(i32 kind, i32 version);
i32 dib_to_png_set_input(dib_to_png* obj, const void* header, size_t size, const void* bits, size_t bits_size);
i32 dib_to_png_set_output(dib_to_png* obj, const char* file_name);
void dib_to_png_set_gamma(dib_to_png* obj, i32 flag, double file_gamma);
// Converts; returns a DIB_* code, with the message in the error text.
i32 dib_to_png_run(dib_to_png* obj);
const char* dib_to_png_error_text(const dib_to_png* obj);
i32 dib_to_png_destroy(dib_to_png* obj);
const char* dib_to_png_version_text();
i32 dib_to_png_version();

// Reads a whole file into a block from malloc. 0 read, 1 failed (missing,
// empty, short or no memory); the caller frees *out.
i32 read_whole_file(const char* name, u8** out, size_t* size);
// Converts a BMP file to a PNG file. 0 written, 1 failed (logged).
i32 bmp_file_to_png(const char* bmp_name, const char* png_name);
// Writes the picture (B, G, R rows, row_pixels apart) through a BMP file
// beside the PNG, which it removes again. 0 written, 1 failed (logged).
i32 save_picture_png(const char* png_name, const u8* pixels, i32 width, i32 height, i32 row_pixels);
