#pragma once
// Engine state from the GUI side: the scoped hold of the engine lock that
// every window takes before it reads or writes engine words, and the log
// line for work not done because the engine is busy.
#include "platform/engine_lock.h"
#include "platform/types.h"

// Holds the engine lock for work on engine state unless the calling thread
// holds it already (the engine thread, or engine code running on the GUI
// thread). `ok` says whether the state may be touched.
class engine_access {
 public:
  explicit engine_access(u32 ms = ENGINE_LOCK_GUI_MS);
  ~engine_access();
  engine_access(const engine_access&) = delete;
  engine_access& operator=(const engine_access&) = delete;
  bool ok = false;

 private:
  bool took_ = false;
};
// Logs that the engine is busy and what was therefore not done.
void log_engine_busy(const char* what);
// True while no search runs (the engine sets the stop flag when it waits).
bool engine_idle();
