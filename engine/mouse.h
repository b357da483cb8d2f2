#pragma once
// Hit testing of the mouse over the grid and the engine's mouse handlers.
// The grid panel stores the mouse words, then calls these on the GUI thread
// under the engine lock.
#include "platform/types.h"

// The candidate under the mouse at the last hit test.
extern u32 g_cur_cand;   // (row * 9 + column) * 9 + digit
extern u32 g_cur_row, g_cur_col, g_cur_digit;
// The cell under the mouse: bit 2+d when digit d+1 is a candidate, bit 18+d
// when it is placed (d = 0..8).
extern u32 g_cur_cell_bits;
// The two corners of the last region chosen for a picture; zero size = none.
extern i32 g_image_region[4];

i32 mouse_wheel(i32 rotation);
i32 mouse_left_down();
void mouse_left_up(i32 x);
void mouse_left_dclick(i32 x);
void mouse_right_down();
i32 mouse_right_dclick();
void mouse_alt_ctrl_button(i32 x, i32 down);
void set_marker_position();
// Clears the user marks: with bit 0 of mask the 81 cell marks and the 729
// candidate marks.
void clear_cell_marks(i32 mask);
i32 count_marked_cands();  // non-zero candidate marks
i32 count_marked_cells();  // non-zero cell marks
i32 count_cell_colour(i32 colour);
