#pragma once
// The engine thread's wait state: render_and_wait draws a frame when
// something visible changed, presents it, and polls the words the GUI
// writes until one of them asks for work, which it returns as a wait code
// (engine/wait_codes.h).
#include "engine/loop_words.h"
#include "platform/types.h"

// Waits for a request (flags 0) or draws one frame (flags set, then returns 0).
i32 render_and_wait(u32 flags);
// The command words turned into wait codes: the first set bit in table order
// wins. 0 when nothing is to be returned.
i32 cmd_bits_to_code();
i32 cmd2_bits_to_code();
// Takes the next key from the mailbox, sleeping while it is empty; ESC (27)
// when the engine is asked to quit.
i32 wait_key();

// The words of the frame loop that the rest of the engine reads or sets,
// and the flags above, are in engine/loop_words.h.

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
