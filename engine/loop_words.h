#pragma once
// The frame loop's words that the rest of the engine reads or sets, and the
// flags of render_and_wait. Kept apart from the loop itself so that the
// drawing steps it calls (the logic list) can read them without including
// the loop.
#include "platform/types.h"

// render_and_wait flags.
enum : u32 {
  RW_ONE_FRAME = 0x1,     // return after one drawn frame
  RW_AFTER_PRESENT = 0x2, // return right after presenting (the logic list draws only its layer)
};

extern u32 g_clear_frame;       // clear and present the frame before the wait returns
extern u32 g_pick_keep_marks;   // a candidate pick keeps the result marks
extern u32 g_pick_request;      // the command word that started a candidate pick
extern u32 g_singles_progress;  // result of the last singles scan; a change redraws
extern i32 g_last_drawn_path;   // -1 when the wait state starts anew
extern u32 g_blink_phase;       // 1 for the first half period after a press, then alternating
extern u32 g_blink_layer;       // a shown layer blinks: redraw on each phase change
extern i32 g_turn_step;         // non-zero turns the view matrix by 0.005 x step per frame
extern float g_turn_offset;     // the third angle of the view matrix
