#include "engine/chaos_picture.h"

#include "engine/raster/fonts.h"
#include "engine/raster/pixels.h"
#include "engine/view_state.h"
#include "solvers/chaos_solutions.h"
#include "solvers/chaos_text.h"

#include <cstdio>
#include <string>

namespace {
constexpr i32 FONT = 1;
constexpr i32 LINE = 16;     // pixels between rows
constexpr i32 NAME_W = 48;   // room for a candidate's name before its bar
constexpr i32 BAR_MAX = 160; // the bar of the largest count
constexpr i32 BAR_H = 9;
constexpr u32 INK = 0x000000;
}  // namespace

void chaos_solutions(i32 set, u32 colour) {
  const chaos_set_solutions s = count_set_solutions(set);
  const i32 x = g_grid_origin_x, y = g_grid_origin_y;
  char text[96];
  std::snprintf(text, sizeof text, "%s sols=%d max=%d", chaos_set_name(set), static_cast<int>(s.sols),
                static_cast<int>(s.max));
  std::string caption = text;
  std::snprintf(text, sizeof text, " n =%d", static_cast<int>(s.n));
  caption += text;
  draw_string(x, y, caption.c_str(), colour, COLOUR_CLEAR, FONT);
  for (u32 j = 0; j < s.n; ++j) {
    const i32 row = y + LINE * static_cast<i32>(j + 1);
    draw_string(x, row, chaos_node_text(s.cands[j]), INK, COLOUR_CLEAR, FONT);
    const i32 len = s.max ? static_cast<i32>(static_cast<u64>(s.counts[j]) * BAR_MAX / s.max) : 0;
    if (len > 0) fill_rect(x + NAME_W, row + 2, x + NAME_W + len - 1, row + 2 + BAR_H - 1, colour);
  }
}
