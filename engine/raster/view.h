#pragma once
// The draw target and the renderer's start, the small resets run after a
// load, and the view's steps driven by the mouse. The view's state words
// themselves are in engine/view_state.h.
#include "logic/view_words.h"
#include "model/grid.h"
#include "model/row_numbers.h"
#include "platform/types.h"

// The picture marks (g_picture_marks) are in logic/view_words.h.
// Clears the picture marks; every frame loop entry starts from none.
void clear_draw_marks();

void init_renderer();
// 0: the frame, with the grid origin beside the panel; else the square image
// with the origin at its corner.
void select_draw_target(i32 which);

void reset_logic_state();
void refresh_after_load();
// The same for a grid that keeps its undo history: the made puzzle, whose
// first Undo gives back the puzzle from before the make.
void refresh_after_new_grid();
// Fills the depth buffer with the far depth and the frame with the colour,
// each only when given.
void clear_frame_and_depth(u8* rgb, i32* depth, u32 colour);
// The two turn angles from the mouse's offset from the grid's centre
// (mode non-zero: from the point saved when the view animation stopped),
// then the flat/turned decision.
void view_from_mouse(i32 mode);
// The drag step of the frame loop: a drag whose modifiers are released
// ends; the rows or columns it chose are swapped and re-analysed. 27 when a
// drag ended, else 0.
i32 apply_drag();
