#pragma once
// Hit testing of the mouse over the grid and the engine's mouse handlers.
// The grid panel stores the mouse words (g_mouse_x, g_mouse_y,
// g_mouse_buttons, g_key_modifiers), then calls these on the GUI thread
// under the engine lock. Changes reach the engine thread through
// g_engine_cmd (CMD_ANALYSE: re-analyse) and g_redraw.
#include "logic/clicks.h"
#include "model/cursor.h"
#include "model/marks.h"
#include "model/view_words.h"
#include "platform/types.h"

// Bits of g_key_modifiers.
enum : u32 { MOD_SHIFT_BIT = 1, MOD_ALT_BIT = 2, MOD_CTRL_BIT = 4 };

// ---- Marks and clicks ----------------------------------------------------------------
// The previously marked candidate: -1 none, -2 after a click outside the grid.
extern i32 g_prev_row, g_prev_col, g_prev_digit;
extern u32 g_mouse_mode;   // 1 after a left press, 2 after a right press
extern u32 g_mark_active;  // a mark was just made

// The view words the hit test reads (projected candidates, the alternative
// layout) are in engine/view_state.h.

// ---- Drag, marker, picture region ------------------------------------------------
extern i32 g_drag_row, g_drag_col, g_drag_digit;  // drag start candidate
// The pointer marker (g_marker_placed says whether it is on): its two
// saved points, the first where it was placed, the second where a click
// last moved it.
extern i32 g_marker_pts[2][2];
constexpr i32 MARKER_DX = 93, MARKER_DY = 104;
// The two corners of the last region chosen for a picture; zero size = none.
extern i32 g_image_region[4];

// ---- Handlers --------------------------------------------------------------------
i32 mouse_left_down();
void mouse_right_down();
i32 mouse_left_up(i32 x);
i32 mouse_left_dclick(i32 x);
i32 mouse_right_dclick();
// 1 handled; 0 lets the GUI pass the wheel event on.
i32 mouse_wheel(i32 rotation);
i32 mouse_alt_ctrl_button(i32 x, i32 down);
// The click itself: mode 0 left, 1 right.
void grid_mouse_down(i32 mode);
void set_marker_position();

// ---- Marks ------------------------------------------------------------------------
// The user's cell and candidate marks themselves: model/marks.h.
// 1 when set (at most 324) has both candidates among its present members.
i32 set_holds_both(i32 set, i32 a, i32 b);

// ---- Hit tests -----------------------------------------------------------------------
// Flat view: the 1-based digit of the sub-cell under the mouse; 0 with
// col = row = -1 outside the grid.
i32 point_to_cell(i32* col, i32* row);
// Turned view: the 0-based digit of the nearest shown candidate within 9.9
// pixels; -1 with col = row = -1 when none.
i32 nearest_candidate(i32* col, i32* row);
// The candidate under the mouse by the view in use: 0-based digit, -1 none.
i32 hit_candidate(i32* col, i32* row);
// The candidate editor's variant of point_to_cell on the square image.
i32 screen_to_cell(i32* col, i32* row);
// Hit test and cursor update for a mouse move; the path set of the
// candidate (set | 0x8000) or 0.
i32 update_cursor();
// The first truth of the path (in set order) that holds the candidate, as
// set | 0x8000; 0 when none.
i32 path_set_of_cand(u32 path, u32 cand);
u32 cursor_cell_mask();
void follow_drag();
void draw_drag_lines();
// Copies a w x h block at (x, y) of 3-byte pixels between two buffers.
void copy_rect(u8* dst, const u8* src, i32 x, i32 y, i32 w, i32 h, i32 src_width, i32 dst_width);
