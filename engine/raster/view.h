#pragma once
// View geometry, the draw target and grid origin, captions, and the small
// resets run after a load.
//
// "Cell size" throughout the renderer is the grid unit (g_grid_unit): a
// cell of the grid is 4 units, the grid 36 units.
#include "logic/view_words.h"
#include "model/grid.h"
#include "model/row_numbers.h"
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

// The picture marks (g_picture_marks) are in logic/view_words.h.
// Clears the picture marks; every frame loop entry starts from none.
void clear_draw_marks();

// Caption texts: five lines; the first holds the path caption.
constexpr int NCAPTIONS = 5;
constexpr int CAPTION_SIZE = 250;
extern char g_captions[NCAPTIONS][CAPTION_SIZE];

void init_renderer();
// 0: the frame, with the grid origin beside the panel; else the square image
// with the origin at its corner.
void select_draw_target(i32 which);
void set_grid_origin(i32 x, i32 y);
void setup_view_geometry();
// The label layout words from g_view_flags and the cell size.
void setup_label_layout();

// The logic's result marks (g_logic_results: bit 0x04 assigned, 0x02 and
// 0x01 eliminated) into the picture marks 4, 3 and 5.
void result_marks_to_picture();
// The first truth of the path (in set order) that holds the candidate, as
// set | 0x8000; 0 when none.
i32 path_set_of_cand(u32 path, u32 cand);

void clear_captions();
void path_count_caption();
// The caption of a path: its number, then the truths and links of the drawn
// sets (a link carries SET_LINK_FLAG).
void draw_path_caption(i32 path, const u32* sets, i32 n);
// "Sets" and four mini-grids (rows, columns, cells, boxes) of the sets of
// the last path caption, truths and links in their own colours.
void draw_sets_caption(i32 x, i32 y);

void set_zoom(i32 a, i32 b);
void clear_zoom();
void set_shown_path_number(i32 k);
void scale_step(i32 up);
void prev_cover_group();
void next_cover_group();
void case_step(i32 which);
void reset_logic_state();
void refresh_after_load();
// The same for a grid that keeps its undo history: the made puzzle, whose
// first Undo gives back the puzzle from before the make.
void refresh_after_new_grid();
// Fills the depth buffer with the far depth and the frame with the colour,
// each only when given.
void clear_frame_and_depth(u8* rgb, i32* depth, u32 colour);
// The flat/turned decision from the two turn angles; g_redraw on a change.
void update_view_state();
// The two turn angles from the mouse's offset from the grid's centre
// (mode non-zero: from the point saved when the view animation stopped),
// then the flat/turned decision.
void view_from_mouse(i32 mode);
// The drag step of the frame loop: a drag whose modifiers are released
// ends; the rows or columns it chose are swapped and re-analysed. 27 when a
// drag ended, else 0.
i32 apply_drag();
