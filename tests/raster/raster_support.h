#pragma once
// Small pixel buffers for the raster tests, drawn as text: each pixel is the
// letter its colour is given in a legend, '.' for the background.
#include "engine/raster/pixels.h"

#include <map>
#include <string>
#include <vector>

struct small_buffer {
  int width, height;
  std::vector<u8> pixels;  // exactly width * height * 3 bytes, so ASan sees any stray write

  small_buffer(int w, int h, u32 background = 0) : width(w), height(h), pixels(static_cast<size_t>(w * h * 3)) {
    fill(background);
  }
  void fill(u32 colour) {
    for (int i = 0; i < width * height; ++i) store_pixel(pixels.data() + i * 3, colour);
  }
  u32 at(int x, int y) const { return load_pixel(pixels.data() + (y * width + x) * 3); }
  // Makes this buffer the draw target.
  void select() { set_draw_buffer(pixels.data(), width, height); }
  // One string per row; colours not in the legend show as '?'.
  std::vector<std::string> text(const std::map<u32, char>& legend, u32 background = 0) const {
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
      std::string row;
      for (int x = 0; x < width; ++x) {
        u32 c = at(x, y);
        auto it = legend.find(c);
        row += c == background ? '.' : (it == legend.end() ? '?' : it->second);
      }
      rows.push_back(row);
    }
    return rows;
  }
};
