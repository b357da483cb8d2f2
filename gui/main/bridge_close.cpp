// The close of the bridge, apart from its opening so that the engine's
// thread control can close it before the join without knowing the window
// services the bridge installs.
#include "gui/main/bridge_close.h"

#include "gui/main/gui_thread.h"
#include "gui/main/log_window.h"
#include "platform/window_services.h"

void bridge_close() {
  if (!gui_queue_close()) return;
  // Lines logged from here on go to stderr; the ones queued before still
  // reach the window.
  log_queue_set_open(false);
  log_queue_drain();
  install_window_services(nullptr);
}
