#pragma once
// The engine thread's control from the GUI side: start, stop with a bounded
// join, and the suspend/resume pair of the picture export (which takes and
// gives back the engine lock).
#include "platform/engine_thread.h"
#include "platform/types.h"

#include <atomic>

// How long the GUI thread waits after starting the engine, and how long
// closing waits for the engine thread to end.
constexpr u32 ENGINE_START_WAIT_MS = 500;
constexpr u32 ENGINE_JOIN_MS = 2000;

// 1 start, 2 stop, 3 suspend, 4 resume: 0 done, -1 refused or failed.
// GUI thread only; the engine thread is refused.
i32 gui_engine_thread_ctl(i32 op);

// The kernel id of the engine thread, 0 before it started.
extern std::atomic<u32> g_engine_thread_id;

// The body the engine thread runs (engine_main unless a test sets another)
// and the wait after starting it; a null body means engine_main.
void set_engine_body(engine_body_fn body);
void set_engine_start_wait(u32 ms);
