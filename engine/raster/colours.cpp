/*
 * Holds the renderer's colours and derives the working scheme from a few base values.
 * setup_colours reads the background, the shared shade and the editor flag, and fills the line,
 * box, cell and pastel colours; it must run again after one of these inputs changes. print_colours
 * swaps the background colours for paper ones and later restores them, so its calls come in pairs
 * around a drawing.
 */
#include "engine/raster/colours.h"

#include "platform/words.h"

u32 g_frame_colour = 0xECEAD8;
u32 g_frame_colour_shade = 0xE4E2D0;
u32 g_frame_colour_ref = 0xD8EAEC;
u32 g_custom_grid_colour = 0xE8F0F4;
u32 g_shadow_colour = 0x808080;

u32 g_grid_line_colour = 0xE4E2D0;
u32 g_box_colour_a = 0xECEAD8;
u32 g_box_colour_b = 0xE4E2D0;
u32 g_thin_line_colour = 0xD0D0D0;
u32 g_thick_line_colour = 0x909090;
u32 g_third_line_colour = 0x100800;
u32 g_print_background = 0xCCCCC8;
u32 g_label_colour = 0x606063;
i32 g_label_font = 3;
u32 g_highlight_colour = 0xD9EAEC;

u32 g_cell_palette[NCELL_COLOURS] = {0,        0xFF3939, 0x39FF39, 0x3939FD, 0xFFFF39,
                                     0x39FFFD, 0xFF39FD, 0xFF9C39, 0xBD7BFD, 0x9C9C99};
u32 g_cell_tint[NCELL_COLOURS];
u32 g_cell_pale[NCELL_COLOURS];
u32 g_pastel[NPASTELS];

u32 g_export_active;
u32 g_export_paper = 0xFFFFFC;

namespace {

constexpr u32 PASTELS[NPASTELS] = {0xE7A2B9, 0xA2E7B9, 0xA2BBE5, 0xE7BB89, 0x9C9C99, 0x939391};

inline i32 channel(u32 c, int k) { return static_cast<i32>((c >> (8 * k)) & 0xFF); }

// Moves each channel of c toward the target's channel by k / 256, flooring.
u32 move_toward(u32 c, u32 target, i32 k) {
  u32 out = 0;
  for (int ch = 0; ch < 3; ++ch) {
    i32 v = channel(c, ch);
    // The shift floors, so negative steps round away from zero: from 10 toward 5 with k = 128 the
    // step is -640 >> 8 = -3, giving 7. With k = 256 the target is reached exactly.
    v += ((channel(target, ch) - v) * k) >> 8;
    out |= static_cast<u32>(v & 0xFF) << (8 * ch);
  }
  return out;
}

// Each channel less 8, wrapping within its byte.
u32 minus_8_wrapping(u32 c) {
  u32 out = 0;
  for (int ch = 0; ch < 3; ++ch) out |= static_cast<u32>((channel(c, ch) - 8) & 0xFF) << (8 * ch);
  return out;
}

// One slot, not a stack: a second switch to paper before switching back would keep the paper
// colours as the originals.
struct kept_colours {
  u32 background, grid_line, box_a, box_b;
  bool held;
};
kept_colours g_kept;

}  // namespace

u32 shade_weight() {
  // An out-of-range shade is replaced only in the result; setup_colours is what writes the default
  // back to the shared word.
  u32 s = g_highlight_intensity.load();
  return (s < SHADE_MIN || s > SHADE_MAX) ? SHADE_DEFAULT : s;
}

u32 colour_sub_sat(u32 a, u32 b) {
  u32 out = 0;
  for (int ch = 0; ch < 3; ++ch) {
    i32 v = channel(a, ch) - channel(b, ch);
    out |= static_cast<u32>(v < 0 ? 0 : v) << (8 * ch);
  }
  return out;
}

// The arguments are swapped because k weighs a: 0 gives b and 256 gives a.
u32 colour_blend(u32 a, u32 b, i32 k) { return move_toward(b, a, k); }

void setup_colours() {
  u32 shade = g_highlight_intensity.load();
  if (shade <= 129 || shade > SHADE_MAX) g_highlight_intensity.store(shade = SHADE_DEFAULT);

  if (g_edit_puzzle.load()) {
    // The candidate editor's plainer scheme.
    g_box_colour_a = g_frame_colour;
    g_box_colour_b = g_frame_colour - 0x0A0A0C;
    g_thin_line_colour = g_thick_line_colour = g_third_line_colour = 0xC0C0C0;
  } else {
    // Clearing the two low bits keeps the material code of the background at 0.
    g_box_colour_a = g_frame_colour & 0xFFFFFC;
    g_grid_line_colour = colour_sub_sat(g_frame_colour, 0x080808);
    g_box_colour_b = g_grid_line_colour;
    g_thin_line_colour = 0xC0C0CC;
    g_thick_line_colour = 0x90909C;
    g_third_line_colour = 0x100800;
  }
  g_label_colour = 0x606063;
  g_label_font = 3;

  for (int i = 0; i < NCELL_COLOURS; ++i) {
    // The default shade of 205 gives k = 105, which lifts a channel of 0x39 to 57 + (198 * 105 >>
    // 8) = 138.
    g_cell_tint[i] = move_toward(g_cell_palette[i], 0xFFFFFF, static_cast<i32>(shade) - 100);
    g_cell_pale[i] = move_toward(g_cell_palette[i], 0xE0DDD4, 212);
  }
  for (int i = 0; i < NPASTELS; ++i) g_pastel[i] = PASTELS[i];
}

void print_colours(i32 on) {
  if (on) {
    g_kept = {g_frame_colour, g_grid_line_colour, g_box_colour_a, g_box_colour_b, true};
    g_frame_colour = g_export_active ? g_export_paper : (g_print_background & 0xFFFFFC);
    // The default export paper 0xFFFFFC gives lines of 0xF7F7F4.
    g_grid_line_colour = g_box_colour_b = minus_8_wrapping(g_frame_colour);
    g_box_colour_a = g_frame_colour;
  } else if (g_kept.held) {
    g_frame_colour = g_kept.background;
    g_grid_line_colour = g_kept.grid_line;
    g_box_colour_a = g_kept.box_a;
    g_box_colour_b = g_kept.box_b;
    g_kept.held = false;
  }
}
