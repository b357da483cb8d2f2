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
// go to stderr.
#include "model/status_table.h"
#include "platform/types.h"

#include <functional>

class SimFrame;

bool on_gui_thread();

// GUI thread. Opening installs the window services and starts the log
// queue; closing uninstalls them after the log queue has been drained.
void bridge_open();
void bridge_close();
bool bridge_is_open();

// Runs fn on the GUI thread: at once on the GUI thread, else queued.
void gui_async(std::function<void()> fn);
// The same, dropped when an identical request (kind and argument) is the
// newest one queued and has not run yet.
void gui_async_once(u32 kind, i64 arg, std::function<void()> fn);
// Runs fn on the GUI thread and returns its answer; an engine-thread caller
// blocks until then. Returns cancel when the bridge is closed or closes
// while waiting.
i32 gui_ask(std::function<i32()> fn, i32 cancel);

// Requests queued onto the GUI thread so far (to watch the coalescing).
u64 bridge_queued_requests();

// The posted events of the grid panel (kinds 102, 104, 106).
i32 gui_callback(i32 code, i32 value, const char* text);
void post_gui_event(SimFrame* frame, i32 kind, i32 value, const char* text);
// The engine's blit after each presented frame (engine thread).
void gui_blit_panel_image();
// log_msg of the installed window services.
void gui_log_msg(const char* text, u32 style);

// --- Snapshots the panel paints and labels from (GUI thread) ---------------
// The square image copied when it was posted: calls fn with the pixels
// (R, G, B, side x side), the side and the grid side in pixels, under the
// snapshot's lock. Returns 0 when no image was posted.
int with_square_snapshot(const std::function<void(const u8*, i32 side, i32 grid_px)>& fn);
// Takes the status texts copied since the last call: bit 0 values, bit 1
// labels; texts of STATUS_ROWS rows of STATUS_TEXT bytes.
u32 take_status_snapshot(char labels[][STATUS_TEXT], char values[][STATUS_TEXT]);
// Engine-thread half of a relabel: copies the tables that bits name.
void snapshot_status_texts(u32 bits);
