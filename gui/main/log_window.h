#pragma once
// The log window: the read-only text control under "What's going on:".
// log_msg is callable from both threads: every line goes into one queue in
// call order, and the GUI thread drains the queue into the control. Before
// the control exists and after it is gone, lines go to stderr.
#include "platform/types.h"

class wxColour;
class wxTextCtrl;

// Text colour of a style's low four bits (the background is always white).
struct log_rgb {
  u8 r, g, b;
};
extern const log_rgb log_colours[16];

// The control the queue drains into; the grid panel sets it when it builds
// the control and clears it before the control goes.
void log_window_attach(wxTextCtrl* ctrl);
void log_window_detach();
wxTextCtrl* log_window();

// Where the last replaceable run begins, and whether the last message was
// replaceable (GUI thread only).
extern long g_log_anchor;
extern u32 g_log_last_replaceable;

// Writes one message into a control by the replace rule: a plain message
// after a plain one takes a new anchor where it begins; any other message
// (LOG_REPLACEABLE, or the first plain one after such a run) deletes
// everything from the anchor and is written there, so a counter written
// plain first and then replaceable updates in place. GUI thread only.
void log_window_write(wxTextCtrl* ctrl, const char* text, u32 style);

// The queue. log_queue_push copies the text; log_queue_drain writes every
// queued line into the attached control (or stderr without one), in order.
void log_queue_push(const char* text, u32 style);
void log_queue_drain();
// 1 while lines are queued and not yet drained.
int log_queue_pending();
// While closed, pushed lines go straight to stderr instead of the queue.
void log_queue_set_open(bool open);
