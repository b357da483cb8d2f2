#include "gui/main/asserts.h"

#include "platform/window_services.h"

#include <wx/debug.h>
#include <wx/string.h>

#include <atomic>
#include <cstdio>

namespace {

std::atomic<u32> g_asserts{0};
thread_local bool g_in_handler = false;

void on_assert(const wxString& file, int line, const wxString& func, const wxString& cond,
               const wxString& msg) {
  g_asserts.fetch_add(1);
  char text[1024];
  std::snprintf(text, sizeof(text), "wx assertion %s:%d %s: %s %s\n", file.utf8_str().data(), line,
                func.utf8_str().data(), cond.utf8_str().data(), msg.utf8_str().data());
  std::fputs(text, stderr);
  if (g_in_handler) return;  // an assertion while reporting one is only counted
  g_in_handler = true;
  log_msg(text, LOG_FAULT);
  g_in_handler = false;
}

}  // namespace

void install_assert_handler() { wxSetAssertHandler(on_assert); }

u32 gui_assert_count() { return g_asserts.load(); }
