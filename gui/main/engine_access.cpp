// The GUI's hold of the engine lock. A window waits at most a short time
// for a busy engine and then says so in the log, rather than freezing.
#include "gui/main/engine_access.h"

#include "platform/window_services.h"
#include "platform/words.h"

engine_access::engine_access(u32 ms) {
  if (engine_lock_held()) {
    ok = true;
  } else {
    took_ = engine_try_lock_gui(ms) != 0;
    ok = took_;
  }
}

engine_access::~engine_access() {
  if (took_) engine_unlock();
}

void log_engine_busy(const char* what) { log_printf(LOG_RESULT, "The engine is busy: %s\n", what); }

bool engine_idle() { return g_stop_search.load() != 0; }
