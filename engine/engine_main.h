#pragma once
// The body of the engine thread: one-time start-up, then the loop through
// its load, analyse and wait states until the thread is asked to quit.
#include "model/timers.h"
#include "platform/types.h"

// Runs on the engine thread (engine_thread_start(engine_main)); returns only
// when engine_thread_request_quit was called.
void engine_main();

constexpr u32 NPRIMES = 200;
extern u32 g_primes[NPRIMES];
extern u32 g_nprimes;

// Ticks of the engine's counter (the monotonic clock of platform/ticks.h)
// per millisecond (per microsecond: g_cycles_per_us, model/timers.h);
// every engine timer divides by them.
extern u32 g_cycles_per_ms;
extern u64 g_clock_start;  // (not g_timer_start: that name is GLib's) the counter at the start of the clock measurement
// Milliseconds of the monotonic clock the measurement times (400; tests
// shorten it).
extern u32 g_clock_window_ms;

// The first command-line argument, set by the application before the
// engine thread starts.
constexpr u32 COMMAND_LINE_SIZE = 1024;
extern char g_command_line[COMMAND_LINE_SIZE];

// Fills g_primes with the first primes by trial division; returns the count.
u32 fill_prime_table();
// Ticks per millisecond from a measurement: ticks / window_ms, kept to
// 200000..9000000.
u32 cycles_per_ms_from(u64 ticks, u32 window_ms);

// The loop's states, as the trace reports them.
enum : i32 { STATE_LOAD = 'A', STATE_ANALYSE = 'B', STATE_WAIT = 'W', STATE_QUIT = 'Q' };
// The state a wait code leads to, after running its job.
i32 dispatch_wait_code(i32 code);
