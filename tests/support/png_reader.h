#pragma once
// Reads a PNG file back through libpng, for tests of the picture writers.
#include "platform/types.h"

#include <string>
#include <vector>

struct png_read {
  bool ok = false;
  u32 width = 0, height = 0;
  int bit_depth = 0, colour_type = 0;
  double gamma = 0;
  std::vector<u8> rgb;  // R, G, B rows (palette images expanded)
};

png_read read_png(const std::string& path);
