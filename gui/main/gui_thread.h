#pragma once
// The queue onto the GUI thread: fire-and-forget calls, calls that collapse
// into the newest identical one, and questions that block the asking thread
// until the GUI has answered. Called on the GUI thread itself, a call runs
// at once. While the queue is closed nothing is queued and every question
// answers "cancel". It knows nothing of the windows it serves.
#include "platform/types.h"

#include <wx/event.h>

#include <atomic>
#include <functional>

bool on_gui_thread();

// GUI thread. Opening lets requests through; closing (true when it was
// open) wakes every waiting question, which then answers "cancel".
void gui_queue_open();
bool gui_queue_close();
bool bridge_is_open();

// Runs fn on the GUI thread: at once on the GUI thread, else queued.
void gui_async(std::function<void()> fn);
// The same, dropped when an identical request (kind and argument) is the
// newest one queued and has not run yet.
void gui_async_once(u32 kind, i64 arg, std::function<void()> fn);
// Runs fn on the GUI thread and returns its answer; an engine-thread caller
// blocks until then. Returns cancel when the queue is closed or closes
// while waiting.
i32 gui_ask(std::function<i32()> fn, i32 cancel);
// Queues fn even when called on the GUI thread; false when closed.
bool gui_queue_always(std::function<void()> fn);
// Queues fn unless flag says one is queued already; fn clears the flag
// before it works, so a request arriving meanwhile queues a new one.
void queue_flagged(std::atomic<bool>& flag, void (*fn)());
// Queues a command event of the type onto target; false (nothing queued)
// when the queue is closed or there is no target.
bool gui_queue_event(wxEvtHandler* target, wxEventType type, i32 value, const wxString& text);

// Requests queued onto the GUI thread so far (to watch the coalescing).
u64 bridge_queued_requests();
