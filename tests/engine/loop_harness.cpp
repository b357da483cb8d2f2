/*
 * Drives the engine thread from a test through shared atomics and a mutex-guarded trace. Starting
 * clears the mailboxes and trace, then installs the clock and the recorder before the thread runs,
 * so its first events are caught. The engine thread appends events through the recorder, while the
 * test thread polls the idle count to learn when a request has been served. Stopping joins the
 * thread before the hooks and services are taken away.
 */
#include "tests/engine/loop_harness.h"

#include "engine/engine_main.h"
#include "engine/frame_loop.h"
#include "platform/engine_lock.h"
#include "platform/engine_thread.h"
#include "platform/ticks.h"
#include "platform/words.h"
#include "tests/support/recording_services.h"

#include <atomic>
#include <mutex>

namespace {

std::atomic<u64> g_now{1000000000000ull};
std::atomic<u64> g_step{0};
u64 test_clock() {
  // Returns the time before the step is added; with step 0 repeated reads give the same time.
  return g_now.fetch_add(g_step.load());
}

std::mutex g_trace_mutex;
std::vector<trace_event> g_trace;
std::atomic<state_hook_fn> g_state_hook{nullptr};

void record(i32 event, i32 value) {
  {
    std::lock_guard<std::mutex> lk(g_trace_mutex);
    g_trace.push_back({event, value});
  }
  // The trace mutex is released by now, so a hook may call trace() or idle_count() without
  // deadlocking.
  if (event == TRACE_STATE)
    if (state_hook_fn hook = g_state_hook.load()) hook(value);
}

}  // namespace

void set_clock_step_ns(u64 step) { g_step.store(step); }
void advance_clock_ms(u64 ms) { g_now.fetch_add(ms * 1000000u); }

bool start_engine(u32 clock_window_ms, u64 step_ns) {
  install_recording_services();
  clear_recorded_calls();
  clear_trace();
  g_engine_cmd.store(0);
  g_engine_cmd2.store(0);
  g_key_mailbox.store(0);
  g_reload_request.store(0);
  g_clock_window_ms = clock_window_ms;
  g_step.store(step_ns);
  set_tick_source(test_clock);
  g_loop_trace = record;
  if (engine_thread_start(engine_main) != 0) return false;
  const bool idle = wait_idle(1);
  g_step.store(0);
  return idle;
}

bool stop_engine(u32 timeout_ms) {
  engine_thread_request_quit();
  const bool joined = engine_thread_join(timeout_ms) == 0;
  g_loop_trace = nullptr;
  g_state_hook.store(nullptr);
  set_tick_source(nullptr);
  uninstall_recording_services();
  return joined;
}

std::vector<trace_event> trace() {
  std::lock_guard<std::mutex> lk(g_trace_mutex);
  return g_trace;
}

void clear_trace() {
  std::lock_guard<std::mutex> lk(g_trace_mutex);
  g_trace.clear();
}

int idle_count() {
  std::lock_guard<std::mutex> lk(g_trace_mutex);
  int n = 0;
  for (const trace_event& e : g_trace) n += e.event == TRACE_IDLE;
  return n;
}

bool wait_idle(int n, u32 timeout_ms) {
  return eventually([n] { return idle_count() >= n; }, timeout_ms);
}

std::vector<trace_event> serve(u32 timeout_ms) {
  const size_t from = trace().size();
  const int idles = idle_count();
  // With 3 idles so far this waits for the fourth. A timeout is not reported: the caller gets
  // whatever was recorded, perhaps nothing. The trace must not be cleared meanwhile, as from
  // indexes into it.
  wait_idle(idles + 1, timeout_ms);
  const std::vector<trace_event> all = trace();
  return std::vector<trace_event>(all.begin() + static_cast<long>(from), all.end());
}

std::string summary(const std::vector<trace_event>& t) {
  std::string s;
  for (const trace_event& e : t) {
    if (e.event == TRACE_IDLE) continue;
    if (!s.empty()) s += ' ';
    // State values are character codes: 66 prints as B.
    if (e.event == TRACE_CODE) s += std::to_string(e.value);
    else s += static_cast<char>(e.value);
  }
  return s;
}

void set_state_hook(state_hook_fn fn) { g_state_hook.store(fn); }
