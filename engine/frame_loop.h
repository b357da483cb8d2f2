#pragma once
// The engine thread's wait state: render_and_wait draws a frame when
// something visible changed, presents it, and polls the words the GUI
// writes until one of them asks for work, which it returns as a wait code
// (engine/wait_codes.h).
#include "platform/types.h"

// render_and_wait flags.
enum : u32 {
  RW_ONE_FRAME = 0x1,     // return after one drawn frame
  RW_AFTER_PRESENT = 0x2, // return right after presenting (the logic list draws only its layer)
};

// Waits for a request (flags 0) or draws one frame (flags set, then returns 0).
i32 render_and_wait(u32 flags);
// The command words turned into wait codes: the first set bit in table order
// wins. 0 when nothing is to be returned.
i32 cmd_bits_to_code();
i32 cmd2_bits_to_code();
// Takes the next key from the mailbox, sleeping while it is empty; ESC (27)
// when the engine is asked to quit.
i32 wait_key();

// Words of the frame loop that the rest of the engine reads or sets.
extern u32 g_clear_frame;       // clear and present the frame before the wait returns
extern u32 g_pick_keep_marks;   // a candidate pick keeps the result marks
extern u32 g_pick_request;      // the command word that started a candidate pick
extern u32 g_singles_progress;  // result of the last singles scan; a change redraws
extern i32 g_last_drawn_path;   // -1 when the wait state starts anew
extern u32 g_blink_phase;       // 1 for the first half period after a press, then alternating
extern u32 g_blink_layer;       // a shown layer blinks: redraw on each phase change
extern i32 g_turn_step;         // non-zero turns the view matrix by 0.005 x step per frame
extern float g_turn_offset;     // the third angle of the view matrix

// Test hook: the loop reports its states, the codes it serves and each time
// render_and_wait starts to idle. Null in the program.
enum : i32 { TRACE_STATE = 0, TRACE_CODE = 1, TRACE_IDLE = 2 };
using loop_trace_fn = void (*)(i32 event, i32 value);
extern loop_trace_fn g_loop_trace;
inline void loop_trace(i32 event, i32 value) {
  if (g_loop_trace) g_loop_trace(event, value);
}

// Per-candidate flags of the turned view's projection, cleared each frame.
extern u8 g_cand_projected[729];
