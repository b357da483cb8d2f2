#pragma once
// What the step solver window shows of a run, published by the engine as a
// snapshot so that the window never reads tables the engine is writing.
#include "logic/path_score.h"
#include "platform/types.h"

constexpr u32 SOLVER_VIEW_PATHS = 100;
constexpr u32 SOLVER_VIEW_NAME = 100;

struct solver_view {
  u32 busy;
  double solve_ms;
  i32 paths_found;
  u32 nsorted;
  path_sort_entry sorted[SOLVER_VIEW_PATHS];
  u16 order_flags[SOLVER_VIEW_PATHS];
  u16 target[SOLVER_VIEW_PATHS];
  char names[SOLVER_VIEW_PATHS][SOLVER_VIEW_NAME];
};

// Engine side: the sorted find list with the names of its paths, then the
// run's totals.
void solver_view_publish_sorted(const path_sort_entry* entries, const u16* flags, u32 n);
void solver_view_publish();
// Another puzzle: the last run's time, found paths and sorted list are
// forgotten, in the words and in the snapshot.
void solver_view_forget_run();
// Window side: a consistent copy of the last snapshot.
void solver_view_read(solver_view* out);

// How far the running solve or find has come, for a window that shows
// life while it lasts; plain atomic words, read without any lock.
struct solver_progress {
  u32 busy;       // 1 from the start of a run to its end
  u64 start_ns;   // steady-clock time of the run's start
  u32 paths;      // paths saved so far
  u32 steps;      // steps of the step list so far (0 in a find)
};
// Engine side: a run starts now; a run's counts so far.
void solver_progress_begin();
void solver_progress_update(u32 paths, u32 steps);
// Window side.
void solver_progress_read(solver_progress* out);
// Now on the clock of start_ns.
u64 solver_progress_now_ns();
