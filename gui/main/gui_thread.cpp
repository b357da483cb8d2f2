// The queue onto the GUI thread behind gui_async, gui_async_once and
// gui_ask: one mutex guards the open flag, the count of queued requests and
// the newest request (for dropping an identical one behind it).
#include "gui/main/gui_thread.h"

#include "platform/engine_lock.h"

#include <wx/app.h>
#include <wx/thread.h>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

std::mutex g_bridge_mutex;
std::condition_variable g_bridge_cv;
bool g_open = false;  // guarded by g_bridge_mutex
u64 g_queued = 0;     // guarded: requests queued so far

// The newest queued request, for dropping an identical one behind it.
struct queue_tail {
  u32 kind = 0;
  i64 arg = 0;
  u64 seq = 0;
  bool pending = false;
};
queue_tail g_tail;  // guarded by g_bridge_mutex

// Queues fn onto the GUI thread; the caller holds g_bridge_mutex and has
// seen the queue open. fn does not run once the queue has closed.
void queue_locked(std::function<void()> fn) {
  ++g_queued;
  g_tail.pending = false;
  wxTheApp->CallAfter([fn = std::move(fn)] {
    if (bridge_is_open()) fn();
  });
}

}  // namespace

bool on_gui_thread() { return wxThread::IsMain(); }

void gui_queue_open() {
  std::lock_guard<std::mutex> lk(g_bridge_mutex);
  g_open = true;
  g_tail = queue_tail{};
}

bool gui_queue_close() {
  {
    std::lock_guard<std::mutex> lk(g_bridge_mutex);
    if (!g_open) return false;
    g_open = false;
  }
  g_bridge_cv.notify_all();
  return true;
}

bool bridge_is_open() {
  std::lock_guard<std::mutex> lk(g_bridge_mutex);
  return g_open;
}

u64 bridge_queued_requests() {
  std::lock_guard<std::mutex> lk(g_bridge_mutex);
  return g_queued;
}

void gui_async(std::function<void()> fn) {
  if (on_gui_thread()) {
    fn();
    return;
  }
  std::lock_guard<std::mutex> lk(g_bridge_mutex);
  if (g_open) queue_locked(std::move(fn));
}

void gui_async_once(u32 kind, i64 arg, std::function<void()> fn) {
  if (on_gui_thread()) {
    fn();
    return;
  }
  std::lock_guard<std::mutex> lk(g_bridge_mutex);
  if (!g_open) return;
  if (g_tail.pending && g_tail.kind == kind && g_tail.arg == arg && g_tail.seq == g_queued) return;
  queue_locked([fn = std::move(fn), seq = g_queued + 1] {
    {
      std::lock_guard<std::mutex> lk2(g_bridge_mutex);
      if (g_tail.seq == seq) g_tail.pending = false;
    }
    fn();
  });
  g_tail = queue_tail{kind, arg, g_queued, true};
}

i32 gui_ask(std::function<i32()> fn, i32 cancel) {
  if (on_gui_thread()) return fn();
  struct answer {
    bool done = false;
    i32 value = 0;
  };
  auto a = std::make_shared<answer>();
  std::unique_lock<std::mutex> lk(g_bridge_mutex);
  if (!g_open) return cancel;
  queue_locked([a, fn = std::move(fn)] {
    const i32 v = fn();
    {
      std::lock_guard<std::mutex> lk2(g_bridge_mutex);
      a->done = true;
      a->value = v;
    }
    g_bridge_cv.notify_all();
  });
  engine_lock_asking(1);
  g_bridge_cv.wait(lk, [&] { return a->done || !g_open; });
  engine_lock_asking(0);
  return a->done ? a->value : cancel;
}

bool gui_queue_always(std::function<void()> fn) {
  std::lock_guard<std::mutex> lk(g_bridge_mutex);
  if (!g_open) return false;
  queue_locked(std::move(fn));
  return true;
}

void queue_flagged(std::atomic<bool>& flag, void (*fn)()) {
  if (flag.exchange(true)) return;
  std::lock_guard<std::mutex> lk(g_bridge_mutex);
  if (!g_open) {
    flag.store(false);
    return;
  }
  ++g_queued;
  g_tail.pending = false;
  wxTheApp->CallAfter([&flag, fn] {
    flag.store(false);
    if (bridge_is_open()) fn();
  });
}

bool gui_queue_event(wxEvtHandler* target, wxEventType type, i32 value, const wxString& text) {
  std::lock_guard<std::mutex> lk(g_bridge_mutex);
  if (!g_open || !target) return false;
  auto* ev = new wxCommandEvent(type, 0);
  ev->SetInt(value);
  ev->SetString(text);
  ++g_queued;
  g_tail.pending = false;
  wxQueueEvent(target, ev);
  return true;
}
