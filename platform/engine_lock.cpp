#include "platform/engine_lock.h"

#include "platform/ticks.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {
std::timed_mutex g_engine_mutex;
std::atomic<std::thread::id> g_engine_owner{};
}  // namespace

void engine_lock() {
  g_engine_mutex.lock();
  g_engine_owner.store(std::this_thread::get_id());
}

void engine_unlock() {
  g_engine_owner.store(std::thread::id{});
  g_engine_mutex.unlock();
}

int engine_try_lock_for(u32 ms) {
  if (!g_engine_mutex.try_lock_for(std::chrono::milliseconds(ms))) return 0;
  g_engine_owner.store(std::this_thread::get_id());
  return 1;
}

int engine_lock_held() { return g_engine_owner.load() == std::this_thread::get_id() ? 1 : 0; }

void engine_sleep_unlocked(u32 ms) {
  int held = engine_lock_held();
  if (held) engine_unlock();
  sleep_ms(ms);
  if (held) engine_lock();
}
