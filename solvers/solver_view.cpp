// The window reads only this copy, under its own small lock: the engine
// lock is held for the whole of a solve, so the window could not wait for
// it without freezing.
#include "solvers/solver_view.h"

#include "logic/paths.h"
#include "platform/words.h"
#include "solvers/step_solver.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>

namespace {
std::mutex g_view_lock;
solver_view g_view;
solver_view g_staged;

std::atomic<u32> g_progress_busy;
std::atomic<u64> g_progress_start;
std::atomic<u32> g_progress_paths;
std::atomic<u32> g_progress_steps;
}  // namespace

void solver_view_publish_sorted(const path_sort_entry* entries, const u16* flags, u32 n) {
  if (n > SOLVER_VIEW_PATHS) n = SOLVER_VIEW_PATHS;
  g_staged.nsorted = n;
  for (u32 i = 0; i < n; ++i) {
    const u32 p = entries[i].path;
    g_staged.sorted[i] = entries[i];
    g_staged.order_flags[i] = flags[i];
    g_staged.target[i] = g_paths[p].target_cand;
    std::snprintf(g_staged.names[i], SOLVER_VIEW_NAME, "%s", g_path_names[p]);
  }
  std::lock_guard<std::mutex> hold(g_view_lock);
  g_view.nsorted = g_staged.nsorted;
  for (u32 i = 0; i < n; ++i) {
    g_view.sorted[i] = g_staged.sorted[i];
    g_view.order_flags[i] = g_staged.order_flags[i];
    g_view.target[i] = g_staged.target[i];
    std::snprintf(g_view.names[i], SOLVER_VIEW_NAME, "%s", g_staged.names[i]);
  }
}

void solver_view_publish() {
  g_progress_busy.store(g_solver_busy.load());
  std::lock_guard<std::mutex> hold(g_view_lock);
  g_view.busy = g_solver_busy.load();
  g_view.solve_ms = g_solve_ms;
  g_view.paths_found = g_paths_found;
}

void solver_view_forget_run() {
  g_solve_ms = 0;
  g_paths_found = 0;
  solver_view_publish_sorted(nullptr, nullptr, 0);
  solver_view_publish();
}

void solver_view_read(solver_view* out) {
  std::lock_guard<std::mutex> hold(g_view_lock);
  *out = g_view;
}

u64 solver_progress_now_ns() {
  return static_cast<u64>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

void solver_progress_begin() {
  g_progress_paths.store(0);
  g_progress_steps.store(0);
  g_progress_start.store(solver_progress_now_ns());
  g_progress_busy.store(1);
}

void solver_progress_update(u32 paths, u32 steps) {
  g_progress_paths.store(paths, std::memory_order_relaxed);
  g_progress_steps.store(steps, std::memory_order_relaxed);
}

void solver_progress_read(solver_progress* out) {
  out->busy = g_progress_busy.load();
  out->start_ns = g_progress_start.load();
  out->paths = g_progress_paths.load(std::memory_order_relaxed);
  out->steps = g_progress_steps.load(std::memory_order_relaxed);
}
