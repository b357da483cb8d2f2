#pragma once
// The layers of the grid in the frame: the board, the candidates and the
// logic of the current path, drawn as depth-buffered boxes and slabs of the
// 9 x 9 x 9 candidate cube (row and column across the face, the digit into
// the depth). In the flat view the same layers are drawn with the identity
// matrix and the nine digits of a cell spread in a 3 x 3 cluster; the
// square image is then laid over them as a textured face.
//
// Also here: the background of the interconnect diagram's panel, the
// bevelled frames, and the run marks of the diagram's layout grid.
#include "model/grid.h"
#include "platform/types.h"

// ---- Flags of draw_3d_box, draw_3d_slab and draw_3d_set_span --------------
// The low four bits go on to the faces (translucent, textured, outline,
// grey outline); the rest belong to the box.
enum : u32 {
  BOX_TRANSLUCENT = 0x01,
  BOX_OUTLINE = 0x04,
  BOX_OUTLINE_GREY = 0x08,
  BOX_WALL_SHADOW = 0x10,   // also the far face flattened onto the back wall
  BOX_BACK_WALL = 0x20,     // the box's place projected onto the back wall
  BOX_CAND_POS = 0x40,      // row, col, digit are a candidate position
  BOX_CLUSTER = 0x80,       // flat view: the 3 x 3 cluster layout applies
  BOX_RECORD = 0x800,       // writes the projected centre into g_proj_x / g_proj_y
  BOX_SHADED = 0x1000,      // faces shaded by orientation
  BOX_FACE_FLAGS = 0x0F,
};

// Flags of draw_3d_set.
enum : u32 {
  SET3D_FIRST_LIST = 0x10,       // marks the set's drawing flags 0x08 (else 0x04)
  SET3D_NEUTRAL = 0x20,          // 0x606060
  SET3D_CURSOR = 0x20000000,     // 0xDDDDD3
  SET3D_HIGHLIGHT = 0x40000000,  // 0xFFFF03 turned, 0x808080 flat, thinner
};

// Flags of draw_3d_label.
enum : u32 {
  LABEL_CLUSTER = 0x40000000,    // shifted by the cluster layout times the size
  LABEL_BACK_WALL = 0x20000000,  // once per cell, on the back wall
  LABEL_DARK = 0x10000000,       // near-black, translucent factor 0.75
  LABEL_SOFT = 0x08000000,       // translucent factor 0.75
};

// ---- Words ----------------------------------------------------------------------
// Face shades S1..S6 (0..255), by the view angles.
extern i32 g_face_shades[6];
// Display words of the other views that restyle these layers: the set
// display (shows the cursor sets), the search display (the chaotic search's
// colours), the display option word (placed digits as boxes at 0x10000000,
// stacked frames at bit 0x8000000) and the frame count of stacked frames.
extern u32 g_set_display;
extern u32 g_search_display;
extern u32 g_display_options;
extern u32 g_stacked_frames;
// The elimination of a candidate that is the cell's known solution digit
// was drawn (a wrong elimination).
extern u32 g_wrong_elimination;
// Once-per-cell table of the labels drawn on the back wall.
extern u8 g_label_once[NCELLS];
// Sets already drawn in the flat view since the logic list last cleared it.
extern u8 g_sets_drawn[NSETS];
// The sets the logic layer drew, for the path caption: a link carries
// SET_LINK_FLAG.
constexpr i32 DRAWN_SETS_MAX = 160;
extern u32 g_drawn_set_list[DRAWN_SETS_MAX];
extern i32 g_drawn_set_count;
// The 81 x 81 layout grid of the interconnect diagram.
extern u8 g_diagram_layout[81][81];

// Colour tables.
extern const u32 g_digit_colours[9];     // digits 1..9
extern const u32 g_set_kind_colours[4];  // row-digit, column-digit, cell, box-digit
constexpr u32 SET_NEUTRAL_COLOUR = 0x606060;

// ---- Geometry --------------------------------------------------------------------
// 1 in the flat view: the 3-D view off or the turn scale all but zero.
bool layers_flat_view();
// Model point of a candidate position; a row or digit outside 0..8 is taken
// as the model coordinate itself (the column is always converted).
void cand_model_point(i32 row, i32 col, i32 digit, float* out);
// The frame pixel where a model point lands in the view on show.
void model_to_frame(float x, float y, float z, i32* fx, i32* fy);
// The flat cluster offset of a digit (0-based): model x and y.
void cluster_offset(i32 digit, float* dx, float* dy);

// ---- Layers ----------------------------------------------------------------------
void compute_face_shades(float da, float db);
void draw_3d_box(i32 row, i32 col, i32 digit, i32 sx, i32 sy, i32 sz, u32 colour, u32 flags);
// Both positions are model points unless flags carry BOX_CAND_POS.
void draw_3d_slab(i32 row0, i32 col0, i32 digit0, i32 row1, i32 col1, i32 digit1, i32 thickness, u32 colour,
                  u32 flags);
void draw_3d_set_span(i32 row0, i32 col0, i32 digit0, i32 row1, i32 col1, i32 digit1, i32 thickness, u32 colour,
                      u32 flags, u32 set_flags);
void draw_3d_set(i32 set, u32 flags);
void draw_3d_label(i32 row, i32 col, i32 digit, i32 size, u32 colour, u32 flags);
void draw_3d_candidates();
void draw_3d_board();
// The logic layer of the current path; with all_sets the links the proof
// does not need are drawn too.
void draw_3d_logic(u32 path_flags, u32 all_sets);
void draw_3d_eliminations();
// style 1: dark; else the set's kind colour.
void draw_3d_set_members(i32 set, u32 spare_a, u32 spare_b, i32 style);
// One set of the current path, the index-th of count. A set of a chain (a
// path whose truths are a node path) takes its place's colour of the colour
// ramp, the first of a chain of more than 12 sets dark; other sets take
// their kind's colour (style 1: dark).
void draw_3d_path_set(u32 path, i32 set, i32 index, i32 count, i32 style);
u32 path_set_colour(u32 path, i32 set, i32 index, i32 count, i32 style);

// ---- 2-D helpers for other pictures -----------------------------------------
void draw_diagram_panel(i32 columns, i32 rows, i32 x, i32 y);
void draw_bevel_frame(i32 x, i32 y, i32 w, i32 h, i32 depth);
// Marks a run of cells in the diagram layout grid: mode 256 a horizontal
// run in row `row`, 512 a vertical run in column `col`, from position a to
// position b of the house (digit offsets give the place inside a cell).
enum : i32 { RUN_HORIZONTAL = 256, RUN_VERTICAL = 512 };
void mark_diagram_run(i32 row, i32 col, i32 digits, i32 a, i32 b, i32 digit, i32 mode);
