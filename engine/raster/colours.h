#pragma once
// The renderer's colour scheme and its arithmetic. Colour words are
// 0x00RRGGBB. The two low bits of the blue byte of a colour drawn into the
// square image are a material code for the textured spans of the turned
// view, so the constants here are kept exactly as they are written.
#include "platform/types.h"

// The grid background (the base colour of the settings), in the three forms
// the windows keep it in: 0x00RRGGBB with its two low bits cleared, that
// colour less 8 in each channel, and 0x00BBGGRR for the window colours.
extern u32 g_frame_colour;        // 0xECEAD8
extern u32 g_frame_colour_shade;  // 0xE4E2D0
extern u32 g_frame_colour_ref;    // 0xD8EAEC
extern u32 g_custom_grid_colour;  // grid colour while the custom-colour option is on
extern u32 g_shadow_colour;       // a grey chosen in the preferences

// The scheme that setup_colours derives.
extern u32 g_grid_line_colour;    // the background less 8 a channel
extern u32 g_box_colour_a;        // the two alternating box colours
extern u32 g_box_colour_b;
extern u32 g_thin_line_colour;
extern u32 g_thick_line_colour;
extern u32 g_third_line_colour;
extern u32 g_print_background;    // 0xCCCCC8
extern u32 g_label_colour;        // 0x606063
extern i32 g_label_font;          // 3
extern u32 g_highlight_colour;    // 0xD9EAEC

// The shade is the shared word g_highlight_intensity (130..230, 205 by
// default), which the slider and the settings write.
constexpr u32 SHADE_DEFAULT = 205;
constexpr u32 SHADE_MIN = 130;
constexpr u32 SHADE_MAX = 230;
u32 shade_weight();

// Entries 1 to 8 are the user's colours; entry 9 is the grey of a cell
// that two colours of "Mark Hatch" reached (COLOUR_CLASH, model/cell_colours.h),
// so that such a cell stays marked on the grid.
constexpr int NCELL_COLOURS = 10;
extern u32 g_cell_palette[NCELL_COLOURS];  // entry k = cell colour k, 0 = none
extern u32 g_cell_tint[NCELL_COLOURS];     // lightened by the shade
extern u32 g_cell_pale[NCELL_COLOURS];     // pale, toward the paper colour
constexpr int NPASTELS = 6;
extern u32 g_pastel[NPASTELS];

// The picture export: while it draws, the paper colour it chose.
extern u32 g_export_active;
extern u32 g_export_paper;

void setup_colours();
// Per channel max(a - b, 0).
u32 colour_sub_sat(u32 a, u32 b);
// Per channel b + (((a - b) * k) >> 8) with a flooring shift; k in 0..256.
u32 colour_blend(u32 a, u32 b, i32 k);
// on: keeps the four background colours and switches to the paper colours
// of a printed or exported picture; off: puts the kept colours back.
void print_colours(i32 on);
