#include "gui/main/engine_control.h"

#include "engine/engine_main.h"
#include "gui/main/bridge_close.h"
#include "gui/main/gui_thread.h"
#include "platform/engine_lock.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <system_error>
#include <thread>

std::atomic<u32> g_engine_thread_id{0};

namespace {

std::atomic<engine_body_fn> g_body{engine_main};
std::atomic<u32> g_start_wait_ms{ENGINE_START_WAIT_MS};

// The thread entry: the started word is 1 for as long as the body runs.
void engine_thread_main() {
  g_engine_thread_id.store(static_cast<u32>(syscall(SYS_gettid)));
  g_engine_started.store(1);
  g_body.load()();
  g_engine_started.store(0);
}

i32 start_engine() {
  try {
    if (engine_thread_start(engine_thread_main) != 0) return -1;
  } catch (const std::system_error&) {
    return -1;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(g_start_wait_ms.load()));
  return 0;
}

// Asks the engine to end (quit flag, stop flag), lets every question it
// may be waiting on answer "cancel", and joins it within ENGINE_JOIN_MS.
i32 stop_engine() {
  engine_thread_request_quit();
  g_stop_search.store(1);
  bridge_close();
  if (engine_thread_join(ENGINE_JOIN_MS) == 0) return 0;
  log_printf(LOG_FAULT, "The engine thread did not end within %u ms\n", ENGINE_JOIN_MS);
  return -1;
}

}  // namespace

i32 gui_engine_thread_ctl(i32 op) {
  if (!on_gui_thread()) return -1;
  switch (op) {
    case 1:
      return start_engine();
    case 2:
      return stop_engine();
    case 3:
      return engine_thread_suspend(ENGINE_LOCK_GUI_MS);
    case 4:
      return engine_thread_resume();
    default:
      return -1;
  }
}

void set_engine_body(engine_body_fn body) { g_body.store(body ? body : engine_main); }

void set_engine_start_wait(u32 ms) { g_start_wait_ms.store(ms); }
