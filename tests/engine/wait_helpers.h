#pragma once
// Real-time waits for tests that run engine waits on another thread.
#include "platform/types.h"

// Sleeps ms of real time, letting the other thread run a few passes.
void pause_ms(u32 ms);

// The ceiling of a wait for something that must happen: generous, since a
// loaded machine (sanitizers, other builds) can be slow; a passing test
// never waits that long.
constexpr u32 WAIT_CEILING_MS = 30000;

// Waits (real time) for a condition, polling every millisecond; false when
// it did not hold within the timeout.
bool eventually_impl(bool (*cond)(void*), void* ctx, u32 timeout_ms);
template <typename Cond>
bool eventually(Cond cond, u32 timeout_ms = WAIT_CEILING_MS) {
  return eventually_impl([](void* c) { return (*static_cast<Cond*>(c))(); }, &cond, timeout_ms);
}

// The engine thread's quit request stays set after the thread ended; a
// short-lived thread clears it for tests that run engine waits themselves.
void clear_quit_request();
