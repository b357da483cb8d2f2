#pragma once
// The window services that engine code calls. The engine calls these plain
// functions; they forward to the table that the GUI installs at start-up,
// which marshals each call onto the GUI thread (or, for a question, blocks
// until the GUI answers). Until a table is installed (and in headless tests
// that install none), log lines go to stderr, questions answer "cancel" and
// everything else does nothing.
#include "platform/types.h"
#include "platform/window_call_list.h"

// Log styles: the low four bits choose the colour in the log window.
enum : u32 {
  LOG_PLAIN = 0,     // plain text and statistics
  LOG_TRACE = 1,     // commands and stage traces
  LOG_SUCCESS = 2,
  LOG_FAULT = 3,     // faults and limits
  LOG_RESULT = 4,    // results, refusals and notices
  LOG_PROGRESS = 5,  // search progress
  LOG_REPLACEABLE = 0x1000,  // the next message writes over this one (progress counters)
};

// Events posted to the grid panel through gui_callback2.
enum : i32 {
  GUI_EVT_SQUARE_IMAGE = 102,  // paint the square image, then clear g_image_pending
  GUI_EVT_STATUS_LABELS = 104, // relabel the status table (arg 1 values, 2 labels)
  GUI_EVT_MESSAGE_BOX = 106,
  GUI_EVT_CLOSE_REQUEST = 108, // the engine asks to close the main window (as its close box does)
};

// The calls of platform/window_call_list.h, each forwarding to the table.
#define WINDOW_CALL_DECLARE(type, name, params, args, fallback) type name params;
WINDOW_CALLS(WINDOW_CALL_DECLARE, WINDOW_CALL_DECLARE)
#undef WINDOW_CALL_DECLARE
// Logging is off every hot path: callers keep it out of line.
[[gnu::cold]] decltype(log_msg) log_msg;
// Formats like printf into a bounded buffer, then log_msg.
[[gnu::cold]] void log_printf(u32 style, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// Not a window call: sleeps the calling thread.
void sleep_alertable(u32 ms);

// The table the GUI installs. A null entry falls back to the headless default.
struct window_services {
#define WINDOW_CALL_ENTRY(type, name, params, args, fallback) type (*name) params;
  WINDOW_CALLS(WINDOW_CALL_ENTRY, WINDOW_CALL_ENTRY)
#undef WINDOW_CALL_ENTRY
};

// Installs a table (copied); nullptr returns to the headless defaults.
void install_window_services(const window_services* table);
