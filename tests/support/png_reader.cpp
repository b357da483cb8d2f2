#include "tests/support/png_reader.h"

#include <png.h>

#include <cstdio>

png_read read_png(const std::string& path) {
  png_read out;
  FILE* volatile fp = std::fopen(path.c_str(), "rb");  // kept across the error jump
  if (!fp) return out;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(fp);
    return png_read{};
  }
  png_init_io(png, fp);
  png_read_info(png, info);
  out.width = png_get_image_width(png, info);
  out.height = png_get_image_height(png, info);
  out.bit_depth = png_get_bit_depth(png, info);
  out.colour_type = png_get_color_type(png, info);
  png_get_gAMA(png, info, &out.gamma);
  png_set_palette_to_rgb(png);
  png_set_packing(png);
  png_read_update_info(png, info);
  out.rgb.resize(static_cast<size_t>(out.width) * out.height * 3);
  for (u32 y = 0; y < out.height; ++y) png_read_row(png, out.rgb.data() + y * out.width * 3, nullptr);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(fp);
  out.ok = true;
  return out;
}
