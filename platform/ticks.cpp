#include "platform/ticks.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {
std::atomic<tick_source_fn> g_tick_source{nullptr};
}

u64 tick_ns() {
  if (tick_source_fn fn = g_tick_source.load(std::memory_order_acquire)) return fn();
  return static_cast<u64>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count());
}

u64 tick_ms() { return tick_ns() / 1000000u; }

void set_tick_source(tick_source_fn fn) { g_tick_source.store(fn, std::memory_order_release); }

u64 wall_clock_ns() {
  return static_cast<u64>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count());
}

void sleep_ms(u32 ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
