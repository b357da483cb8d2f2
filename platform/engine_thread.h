#pragma once
// The engine thread: one std::thread running the engine's body while holding
// the engine lock, a quit flag the body polls at its waits, and a bounded join.
#include "platform/types.h"

using engine_body_fn = void (*)();

// Starts the thread; the body runs with the engine lock held and the lock is
// released when it returns. 0 on success, -1 when a thread is already running.
int engine_thread_start(engine_body_fn body);
// Asks the body to return at its next wait.
void engine_thread_request_quit();
// 1 once quit was requested (the body polls this while it waits).
int engine_quit_requested();
// 1 while the body has not returned.
int engine_thread_running();
// Waits up to timeout_ms for the body to return and joins it. 0 when joined
// (or nothing was running), and the quit request is then cleared; -1 on
// timeout: the thread is then detached and left to end with the process
// (its quit request stays set).
int engine_thread_join(u32 timeout_ms);
// Suspends the engine from another thread by taking the engine lock (the
// engine stops at its next wait); resume releases it. 0 or -1.
int engine_thread_suspend(u32 timeout_ms);
int engine_thread_resume();
