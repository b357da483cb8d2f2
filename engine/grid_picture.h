#pragma once
// The 2-D picture of the grid: the cells in their box colours, the grid
// lines, the placed digits and the candidates, and over them the logic of
// the current path (the zones of its truths and links, the marked cells and
// candidates, the true candidates, the eliminations and assignments).
//
// Everything is drawn into the current draw target at the grid origin
// (engine/view_state.h). The picture is laid over the frame as a textured
// face, so the two low bits of every colour's blue byte are its material
// code there: 3 opaque, 1 tinted, 0 mostly see-through. Inks and marks that
// must show in the frame are kept at code 3.
#include "model/grid.h"
#include "platform/types.h"

// Per-set drawing flags (the 324 real sets and the two virtual ones).
enum : u16 {
  SDF_ZONE_B = 0x04,  // outline the set's zone in the second zone colour
  SDF_ZONE_A = 0x08,  // outline it in the first zone colour
};
extern u16 g_set_draw_flags[NSETS];

// Colours of the picture.
constexpr u32 MARK_ELIMINATED = 0x10FF8883;  // picture marks with bits 0x03
constexpr u32 MARK_ASSIGNED = 0x1088CCFF;    // bits 0x0C
constexpr u32 MARK_OTHER = 0x10AAAAAF;       // any other mark
constexpr u32 TILE_LIGHT = 0xFFFFFF;
constexpr u32 TILE_DARK = 0x808083;
constexpr u32 CAND_FRAME_COLOUR = 0x777777;
constexpr u32 FILTER_MARK_COLOUR = 0x404041;
constexpr u32 AUR_BAR_COLOUR = 0xFF0003;
constexpr u32 TRUTH_ZONE_COLOUR = 0xD03073;  // zones of the path's truths
constexpr u32 LINK_ZONE_COLOUR = 0x3070D3;   // zones of its links
constexpr u32 DIGIT_INK = 0x000003;         // every placed digit, given or not
constexpr u32 CAND_INK = 0x505053;
constexpr u32 CAND_INK_FACE = 0x505050;     // the same, see-through on the turned face

// Picture marks (g_picture_marks) beyond the result marks 3, 4 and 5, as
// the proof writes them, and as the picture adds them for the path drawn.
enum : u8 {
  PM_LINK_CAND = 0x10,  // a present member of a link
  PM_TRUE_CAND = 0x20,  // a present member of a truth, or a candidate of the path
};

// The square image's border, (0, 0) to (n, n). Returns 0.
i32 draw_square_border(u32 colour);
// The empty grid: mode 1 fills the cells with the box colours and draws the
// border in the background colour (black while the candidate editor runs).
void draw_grid_picture(i32 mode);
// The colour of a candidate's marker by its picture mark.
u32 mark_colour(u8 mark);
// One cell: its box colour, then its placed digit or its candidates; the
// cursor candidate (g_cur_cand, while hovered) in the given colour.
void draw_cell(i32 col, i32 row, const u8* grid, u32 colour);
void draw_grid(const u8* grid);
void clear_set_draw_flags();
// Outlines the cells of rows r0..r1-1 and columns c0..c1-1 in the zone colour.
void draw_zone(i32 r0, i32 r1, i32 c0, i32 c1);
extern u32 g_zone_colour;
// The zone of a real set (a row, a column, a cell or a box); other values
// draw nothing.
void draw_set_zone(i32 set);
void draw_flagged_zones();
// A cell's placed digit, or its candidates with the markers of their
// picture marks (marks may be null: no markers).
void draw_cell_content(i32 cell, const u8* grid, const u8* marks);
// A raised tile (kind 0) or a sunk one (kind 1).
void draw_tile(i32 col, i32 row, u32 colour, i32 kind);
void draw_candidate_box(i32 col, i32 row, i32 digit, u32 colour);
void draw_candidate_frame(i32 col, i32 row, i32 digit);
void draw_candidate_extras(i32 col, i32 row, i32 digit);
// The logic's result marks (g_logic_results: bit 0x04 assigned, 0x02 and
// 0x01 eliminated) into the picture marks 4, 3 and 5.
void result_marks_to_picture();
// The grid with the logic of the current path.
void draw_logic_picture();

// The centre of a candidate's place in the picture, relative to the grid
// origin (digit 0-based).
void cand_picture_centre(i32 col, i32 row, i32 digit, i32* x, i32* y);
// The same in the draw target (the grid origin added).
void cand_target_centre(i32 col, i32 row, i32 digit, i32* x, i32* y);
// 1 while the picture shows the logic's result marks of its own (outside
// the frame, where no layer below shows them).
extern u32 g_picture_shows_results;
