// Draws a proof sheet of the seven bitmap fonts, with the raster primitives
// and a turned quad beside them, through the renderer's own code, and
// writes it as a PNG for a person to look at.
//
// Usage: kemra_font_proof <gfonts dir> <output png>
#include "engine/raster/colours.h"
#include "engine/raster/fonts.h"
#include "engine/raster/pixels.h"
#include "engine/raster/png_writer.h"
#include "engine/raster/projection.h"
#include "engine/raster/view.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr u32 INK = 0x000000;
constexpr u32 PROOF_PAPER = 0xFFFFFC;

// Every glyph of a font, `per_row` to a row, and a sample line.
i32 glyph_table(i32 font, i32 x, i32 y, i32 per_row, const char* sample) {
  const font_desc& f = g_fonts[font];
  char title[80];
  std::snprintf(title, sizeof(title), "%d: %s  %dx%d, %d glyphs", font, f.name, f.width, f.height, f.count);
  draw_string(x, y, title, 0x202060, COLOUR_CLEAR, 1);
  y += 18;
  for (i32 code = 0; code < f.count; ++code) {
    i32 col = code % per_row, row = code / per_row;
    draw_char(static_cast<u32>(code), x + col * (f.width + 4), y + row * (f.height + 3), INK, 0xE8E8E0, font);
  }
  y += (f.count / per_row) * (f.height + 3) + 4;
  draw_string(x, y, sample, INK, COLOUR_CLEAR, font);
  return y + f.height + 10;
}

void primitives(i32 x, i32 y) {
  draw_string(x, y, "Markers a b c d:", INK, COLOUR_CLEAR, 1);
  for (i32 d = 0; d < 9; ++d) {
    u32 box = g_cell_tint[d % 8 + 1];
    draw_candidate_marker_a(static_cast<u32>('1' + d), x + 150 + d * 18, y, INK, box, 0, 3);
    draw_candidate_marker_b(static_cast<u32>('1' + d), x + 150 + d * 18, y + 20, INK, box, 0, 3);
    draw_candidate_marker_c(static_cast<u32>('1' + d), x + 150 + d * 18, y + 40, INK, box, 0, 3);
    draw_candidate_marker_d(static_cast<u32>('1' + d), x + 150 + d * 18, y + 60, INK, box, 0, 3);
  }
  for (i32 k = 0; k < 16; ++k) {
    double a = k * 3.14159265 / 16;
    draw_line(g_frame, x + 400, y + 40, x + 400 + static_cast<i32>(38 * std::cos(a)),
              y + 40 - static_cast<i32>(38 * std::sin(a)), FRAME_W, 0x3939FD);
  }
  draw_rect(x + 460, y, x + 540, y + 70, 0x909090);
  fill_rect(x + 470, y + 10, x + 530, y + 60, g_cell_pale[2]);
  draw_string(x + 476, y + 26, "123", 0x404040, COLOUR_CLEAR, 5);
}

void turned_quad(i32 cx, i32 cy) {
  // A square of 140 pixels turned by known angles, drawn around the frame's
  // centre and then moved into place through the centre arguments.
  float m[9];
  rotation_matrix(m, 0.5f, 0.6f, 0.2f);
  float corners[4][3] = {{-70, 70, 0}, {70, 70, 0}, {70, -70, 0}, {-70, -70, 0}};
  i32 x[4], y[4], z[4];
  for (int k = 0; k < 4; ++k) {
    float t[3];
    project_point(m, corners[k][0], corners[k][1], corners[k][2], t);
    x[k] = static_cast<i32>(t[0]), y[k] = static_cast<i32>(t[1]), z[k] = static_cast<i32>(t[2]);
  }
  fill_quad_3d(cx, cy, x, y, z, 0xF04080, QUAD_OUTLINE);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kemra_font_proof <gfonts dir> <output png>\n");
    return 2;
  }
  if (load_fonts_from(argv[1]) != 0) return 1;
  setup_colours();
  clear_frame_and_depth(g_frame, g_depth, PROOF_PAPER);
  set_draw_buffer(g_frame, FRAME_W);
  const char* sample = "Path 3/17  T2 = R15-C37  L4 = r16-c27-n45-b12  rank 0";
  const char* short_sample = "Path 3/17  T2 = R15-C37";
  i32 y = 8;
  for (i32 font : {0, 1, 3}) y = glyph_table(font, 8, y, 32, sample);
  i32 left = glyph_table(2, 8, y, 16, sample);
  y = 8;
  for (i32 font : {4, 5, 6}) y = glyph_table(font, 440, y, 16, short_sample);
  primitives(8, left > y ? left : y);
  turned_quad(1120, 120);
  return save_picture_png(argv[2], g_frame, FRAME_W, FRAME_H, FRAME_W) == 0 ? 0 : 1;
}
