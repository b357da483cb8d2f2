#include "platform/window_services.h"

#include "platform/ticks.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

window_services g_table{};
std::atomic<const window_services*> g_installed{nullptr};

const window_services* table() { return g_installed.load(std::memory_order_acquire); }

// The fallbacks of platform/window_call_list.h.
void nothing() {}

void stderr_log(const char* text) {
  static std::mutex m;
  std::lock_guard<std::mutex> lk(m);
  std::fputs(text ? text : "", stderr);
}

// Notices given while no windows exist (the puzzle list is first read while
// the main window is being built) wait here for the first table that can
// show them.
std::mutex g_held_mutex;
std::vector<std::pair<std::string, std::string>> g_held_notices;

i32 hold_notice(const char* text, const char* caption) {
  std::lock_guard<std::mutex> lk(g_held_mutex);
  g_held_notices.emplace_back(text ? text : "", caption ? caption : "");
  return 1;
}

}  // namespace

void install_window_services(const window_services* t) {
  if (!t) {
    g_installed.store(nullptr, std::memory_order_release);
    return;
  }
  g_installed.store(nullptr, std::memory_order_release);
  g_table = *t;
  g_installed.store(&g_table, std::memory_order_release);
  if (!g_table.show_notice) return;
  std::vector<std::pair<std::string, std::string>> held;
  {
    std::lock_guard<std::mutex> lk(g_held_mutex);
    held.swap(g_held_notices);
  }
  for (const auto& n : held) g_table.show_notice(n.first.c_str(), n.second.c_str());
}

void log_printf(u32 style, const char* fmt, ...) {
  char buf[1024];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof(buf), fmt, ap);
  va_end(ap);
  log_msg(buf, style);
}

// Each call goes to the installed table's entry, or without one to its
// fallback.
#define FORWARD(type, name, params, args, fallback) \
  type name params {                                \
    const window_services* t = table();             \
    if (t && t->name) return t->name args;          \
    return fallback;                                \
  }
#define FORWARD_DECLINABLE(type, name, params, args, fallback) \
  type name params {                                           \
    const window_services* t = table();                        \
    if (t && t->name) {                                        \
      if (const type answer = t->name args) return answer;     \
    }                                                          \
    return fallback;                                           \
  }
WINDOW_CALLS(FORWARD, FORWARD_DECLINABLE)
#undef FORWARD
#undef FORWARD_DECLINABLE

void sleep_alertable(u32 ms) { sleep_ms(ms); }
