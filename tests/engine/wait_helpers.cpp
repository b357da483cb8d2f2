/*
 * Polls a condition against a steady-clock deadline, and runs an empty engine thread because
 * starting one clears a quit request left over from before.
 */
#include "tests/engine/wait_helpers.h"

#include "platform/engine_thread.h"

#include <chrono>
#include <thread>

void pause_ms(u32 ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool eventually_impl(bool (*cond)(void*), void* ctx, u32 timeout_ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  // The condition is tested before the deadline, so one that already holds succeeds even with a
  // zero timeout.
  while (!cond(ctx)) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void clear_quit_request() {
  if (engine_thread_start([] {}) == 0) engine_thread_join(1000);
}
