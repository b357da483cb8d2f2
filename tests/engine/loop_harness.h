#pragma once
// Runs the real engine_main on the engine thread with the recording window
// services and a test clock, and records the loop's trace: the states it
// enters, the wait codes it serves and the moments it starts to idle.
#include "platform/engine_lock.h"
#include "platform/types.h"
#include "tests/engine/wait_helpers.h"

#include <string>
#include <vector>

struct trace_event {
  i32 event;  // TRACE_STATE, TRACE_CODE, TRACE_IDLE
  i32 value;
};

// The test clock: a nanosecond count that moves by the step on every read
// (so that start-up's clock measurement ends) and by advance_clock.
void set_clock_step_ns(u64 step);
void advance_clock_ms(u64 ms);

// Starts the engine thread on the test clock (moving step_ns a read) and
// waits until the loop idles in its wait state for the first time. The
// clock stops moving by itself from then on.
bool start_engine(u32 clock_window_ms = 4, u64 step_ns = 1000000);
// Asks the engine thread to quit and joins it; true when it ended in time.
bool stop_engine(u32 timeout_ms = WAIT_CEILING_MS);

std::vector<trace_event> trace();
void clear_trace();
// Number of TRACE_IDLE events so far.
int idle_count();
// Waits (real time) until the trace holds at least n idle events.
bool wait_idle(int n, u32 timeout_ms = WAIT_CEILING_MS);
// Waits until the loop served another request and idles again; returns the
// trace recorded meanwhile.
std::vector<trace_event> serve(u32 timeout_ms = WAIT_CEILING_MS);
// "B W" style summary of the state events of a trace, with codes as numbers:
// "1010 B W".
std::string summary(const std::vector<trace_event>& t);

// Runs fn on the engine's state with the engine lock held (the engine is
// idle or blocked meanwhile).
template <typename Fn>
void with_engine_locked(Fn fn) {
  engine_lock();
  fn();
  engine_unlock();
}

// Hook run on the engine thread when the loop enters a state (null: none).
using state_hook_fn = void (*)(i32 state);
void set_state_hook(state_hook_fn fn);
