#include "platform/engine_thread.h"

#include "platform/engine_lock.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {
std::thread g_thread;
std::mutex g_done_mutex;
std::condition_variable g_done_cv;
bool g_done = true;
std::atomic<u32> g_quit{0};
std::atomic<u32> g_suspended{0};

void run_body(engine_body_fn body) {
  engine_lock();
  body();
  if (engine_lock_held()) engine_unlock();
  std::lock_guard<std::mutex> lk(g_done_mutex);
  g_done = true;
  g_done_cv.notify_all();
}
}  // namespace

int engine_thread_start(engine_body_fn body) {
  {
    std::lock_guard<std::mutex> lk(g_done_mutex);
    if (!g_done || g_thread.joinable()) return -1;
    g_done = false;
  }
  g_quit.store(0);
  g_thread = std::thread(run_body, body);
  return 0;
}

void engine_thread_request_quit() { g_quit.store(1); }

int engine_quit_requested() { return g_quit.load() ? 1 : 0; }

int engine_thread_running() {
  std::lock_guard<std::mutex> lk(g_done_mutex);
  return g_done ? 0 : 1;
}

int engine_thread_join(u32 timeout_ms) {
  std::unique_lock<std::mutex> lk(g_done_mutex);
  bool done = g_done_cv.wait_for(lk, std::chrono::milliseconds(timeout_ms), [] { return g_done; });
  lk.unlock();
  if (done) {
    if (g_thread.joinable()) g_thread.join();
    // The request was for the thread that ended: the next one starts
    // without it, and engine waits run from this thread do not see it.
    g_quit.store(0);
    return 0;
  }
  if (g_thread.joinable()) g_thread.detach();
  return -1;
}

int engine_thread_suspend(u32 timeout_ms) {
  if (g_suspended.load()) return -1;
  if (!engine_try_lock_for(timeout_ms)) return -1;
  g_suspended.store(1);
  return 0;
}

int engine_thread_resume() {
  if (!g_suspended.exchange(0)) return -1;
  engine_unlock();
  return 0;
}
