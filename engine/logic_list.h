#pragma once
// The logic list: the drawing step that evaluates the current path. Once in
// every frame the frame loop draws, draw_logic_list brings the current
// path's results up to date when they are not current (proof of its
// eliminations and assignments, its method name, diagram and score), then
// draws its layer, its caption and its name. A path is evaluated once per
// change: later frames only draw it.
//
// draw_logic_to_square_image draws the grid and its logic into the square
// image outside the frame loop (for a picture of the square alone), and
// draw_result_marks draws the legend of the candidate marks.
#include "platform/types.h"

// flags are render_and_wait's (engine/loop_words.h): with RW_AFTER_PRESENT (a nested frame) only
// the layer is drawn and nothing is evaluated.
void draw_logic_list(u32 path, u32 flags);
void draw_result_marks();
void draw_logic_to_square_image(i32 with_grid);

// Evaluations since the start (a recompute of the current path each).
extern u32 g_logic_evaluations;
// The cover-group index the last evaluation used.
extern i32 g_cover_group_seen;
// The step solver's new-step flag: the next evaluation switches candidate
// drawing to truths.
extern u32 g_step_new;
// 1 when the drawn path's sets overlap as bars (the picture's overlap check).
extern u32 g_path_overlap;
// Where the caption lines go in the frame (top-left of the first line).
void caption_origin(i32* x, i32* y);
