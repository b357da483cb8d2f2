#pragma once
// The view's state: its geometry words, the grid origin, the turn angles,
// the zoom strip and the words the hit test shares with the candidate
// layers. Data that the raster primitives, the pictures and the mouse
// handlers all read, so it includes nothing of the engine above it.
//
// "Cell size" throughout the renderer is the grid unit (g_grid_unit): a
// cell of the grid is 4 units, the grid 36 units.
#include "platform/types.h"

// Geometry words, recomputed by setup_view_geometry.
constexpr i32 CELL_SIZE_MIN = 4;
extern i32 g_cell_size;     // the grid unit in use (14)
extern i32 g_grid_px;       // n = 36 units: the grid's side in pixels
extern i32 g_cell_px;       // 4 units: one cell
extern u32 g_square_side;   // n + 1: the square image's side
extern i32 g_half_cell;     // 2 units
extern i32 g_label_size;    // 5 with the large-label option, else 4
extern i32 g_depth_offset;  // 18 units + 3: depth of the textured face
extern i32 g_grid_origin_x, g_grid_origin_y;  // where the grid's corner is drawn
extern i32 g_label_layout[3];  // text sizes of the set labels (18, 6, 8)
extern float g_turn_scale;     // the turned view's scale (0.9)
// Below this scale the turned view is drawn flat (the cluster layout).
constexpr float TURN_SCALE_FLAT = 0.0001f;
extern float g_anim_step;      // animation step factor, 1.0 or 0.5

// The seven 3-D templates, four corners each, in model space: the textured
// square face, the back wall, the floor of the board, and the four side
// walls (top, bottom, left, right) of the cube.
enum : int { TPL_SQUARE, TPL_BACK, TPL_BOARD, TPL_TOP, TPL_BOTTOM, TPL_LEFT, TPL_RIGHT, NTEMPLATES };
extern float g_view_templates[NTEMPLATES][4][3];

// The two turn angles of the view and the view animation word.
extern float g_view_angle_a, g_view_angle_b;
extern u32 g_view_anim;

// Zoom strip and shown path number; the shown cover group is in logic/view_words.h.
extern u32 g_zoom_on;
extern i32 g_zoom_first, g_zoom_count, g_zoom_step, g_zoom_length;
extern i32 g_shown_path_number;

// ---- View words the hit test reads ---------------------------------------------
// Projected candidate positions of the turned view, centred on the grid with
// the y axis upward; PROJ_HIDDEN in x marks a candidate that is not shown.
// The candidate layer of the turned view fills them.
constexpr i16 PROJ_HIDDEN = 0x5555;
extern i16 g_proj_x[729];
extern i16 g_proj_y[729];
// The alternative candidate layout: each digit sits off its plain place in
// the cell by these pixels (screen x right, y down).
extern u32 g_alt_layout;
extern const i8 g_alt_digit_dx[9];
extern const i8 g_alt_digit_dy[9];
// The point the turned view is taken from while the view animation is off.
extern i32 g_anim_saved_x, g_anim_saved_y;

void set_grid_origin(i32 x, i32 y);
void setup_view_geometry();
// The label layout words from g_view_flags and the cell size.
void setup_label_layout();

void set_zoom(i32 a, i32 b);
void clear_zoom();
void set_shown_path_number(i32 k);
void scale_step(i32 up);
void prev_cover_group();
void next_cover_group();
// The flat/turned decision from the two turn angles; g_redraw on a change.
void update_view_state();
