#pragma once
// The engine's clock: a monotonic nanosecond count, and sleeps.
// Tests may replace the tick source to drive timers deterministically.
#include "platform/types.h"

// Nanoseconds of the monotonic clock (or of the installed test source).
u64 tick_ns();
// Milliseconds of the same clock.
u64 tick_ms();
// Installs a replacement tick source (nanoseconds); nullptr restores the clock.
using tick_source_fn = u64 (*)();
void set_tick_source(tick_source_fn fn);
// Wall-clock nanoseconds since the epoch (puzzle ids: unique across boots).
u64 wall_clock_ns();
// Sleeps the calling thread.
void sleep_ms(u32 ms);
