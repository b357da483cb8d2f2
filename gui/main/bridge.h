#pragma once
// The bridge between the engine thread and the GUI thread.
//
// The engine never touches a window. Every window service it calls is run
// on the GUI thread: fire-and-forget calls are queued (their arguments
// copied), calls with an answer block the engine thread until the GUI has
// answered, and repeated identical requests collapse into one. Where a
// service also reads engine data (a status text, the square image), that
// half runs at once on the calling thread, which holds the engine lock, and
// only the widget half is queued. Called on the GUI thread itself, a
// service runs directly.
//
// Closing the bridge (before the engine thread is joined) makes every
// question answer "cancel" at once and queues nothing more; log lines then
// go to stderr. The queue itself is gui_thread.h, the copies of engine data
// snapshots.h.
#include "platform/types.h"

class SimFrame;

// GUI thread. Opening starts the queue onto the GUI thread and the log
// queue and installs the window services; bridge_close (bridge_close.h)
// undoes it.
void bridge_open();

// The posted events of the grid panel (kinds 102, 104, 106).
i32 gui_callback(i32 code, i32 value, const char* text);
void post_gui_event(SimFrame* frame, i32 kind, i32 value, const char* text);
// The engine's blit after each presented frame (engine thread).
void gui_blit_panel_image();
// log_msg of the installed window services.
void gui_log_msg(const char* text, u32 style);
