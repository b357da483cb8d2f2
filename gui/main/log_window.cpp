#include "gui/main/log_window.h"

#include "gui/main/text.h"
#include "platform/window_services.h"

#include <wx/textctrl.h>

#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <utility>

const log_rgb log_colours[16] = {
    {0, 0, 0},        // 0 plain
    {0, 0, 255},      // 1 actions
    {0, 100, 0},      // 2 repairs and successes
    {255, 0, 0},      // 3 faults
    {100, 50, 30},    // 4 results and refusals
    {100, 50, 150},   // 5 file failures
    {200, 70, 0},     // 6
    {0, 0, 0},        // 7
    {0, 0, 0},        // 8
    {0, 0, 255},      // 9
    {0, 255, 0},      // 10
    {255, 0, 0},      // 11
    {0, 255, 255},    // 12
    {0, 0, 255},      // 13
    {0, 255, 0},      // 14
    {255, 255, 255},  // 15: present but invisible on the white background
};

long g_log_anchor = 0;
u32 g_log_last_replaceable = 0;

namespace {

wxTextCtrl* g_log_ctrl = nullptr;

std::mutex g_queue_mutex;
std::deque<std::pair<std::string, u32>> g_queue;  // guarded by g_queue_mutex
bool g_queue_open = false;                        // guarded by g_queue_mutex
bool g_draining = false;                          // GUI thread only

void to_stderr(const char* text) {
  std::fputs(text, stderr);
  std::fflush(stderr);
}

}  // namespace

void log_window_attach(wxTextCtrl* ctrl) {
  g_log_ctrl = ctrl;
  g_log_anchor = 0;
  g_log_last_replaceable = 0;
}

void log_window_detach() { g_log_ctrl = nullptr; }

wxTextCtrl* log_window() { return g_log_ctrl; }

void log_window_write(wxTextCtrl* ctrl, const char* text, u32 style) {
  const bool replaceable = (style & LOG_REPLACEABLE) != 0;
  const log_rgb& c = log_colours[style & 15];
  ctrl->SetDefaultStyle(wxTextAttr(wxColour(c.r, c.g, c.b), *wxWHITE));
  const long end = ctrl->GetLastPosition();
  if (replaceable || g_log_last_replaceable) {
    // Everything since the anchor gives way: a run of replaceable messages
    // writes over the plain message that began it, and the first plain
    // message after the run writes over the run's last one.
    if (g_log_anchor < end) ctrl->Remove(g_log_anchor, end);
  } else {
    g_log_anchor = end;
  }
  ctrl->SetInsertionPointEnd();
  ctrl->AppendText(text_from_engine(text));
  g_log_last_replaceable = replaceable ? 1 : 0;
}

void log_queue_push(const char* text, u32 style) {
  if (!text) text = "";
  std::lock_guard<std::mutex> lk(g_queue_mutex);
  if (!g_queue_open) {
    to_stderr(text);
    return;
  }
  g_queue.emplace_back(text, style);
}

void log_queue_drain() {
  if (g_draining) return;  // a line logged while draining joins the running drain
  g_draining = true;
  for (;;) {
    std::deque<std::pair<std::string, u32>> batch;
    {
      std::lock_guard<std::mutex> lk(g_queue_mutex);
      if (g_queue.empty()) break;
      batch.swap(g_queue);
    }
    for (const auto& line : batch) {
      if (g_log_ctrl) log_window_write(g_log_ctrl, line.first.c_str(), line.second);
      else to_stderr(line.first.c_str());
    }
  }
  g_draining = false;
}

int log_queue_pending() {
  std::lock_guard<std::mutex> lk(g_queue_mutex);
  return g_queue.empty() ? 0 : 1;
}

void log_queue_set_open(bool open) {
  std::lock_guard<std::mutex> lk(g_queue_mutex);
  g_queue_open = open;
}
