#pragma once
// The chaotic search: grows sets around a start (one candidate, or a house
// or cell) until the grown group of truths contradicts the start or forces
// candidates, keeps the finds in the result store (solvers/search_store.h),
// and retraces them into set logic. It runs on the engine thread when the
// navigator has stored a run mode into g_nav_mode and then CMD_CHAOS_SEARCH
// into g_engine_cmd; the stop flag ends a run.
//
// The settings it reads are the navigator's words of the puzzle settings
// block (model/puzzle_settings.h, bits in model/chaos_state.h):
//   g_chaos_search_ms / _len / _size  path time (ms), node and filling limits
//   g_chaos_retrace_ms / _len / _size set-logic time (ms), set and filling
//                                     (thousands) limits
//   g_chaos_start_set, g_chaos_end_set   the run's set range
//   g_chaos_only_1, g_chaos_only_n       candidate codes (solvers/chaos_select.h)
//   g_chaos_logic_size, g_chaos_retrace_mode (the trace mode 0..3)
// The run modes, end codes and run state its parts share are in
// solvers/chaos_run.h.
#include "platform/engine_commands.h"
#include "platform/types.h"

// How the last run ended (chaos_start's result stays 1 for the engine loop).
enum : u32 {
  CHAOS_RUN_DONE = 0,     // every pass ran
  CHAOS_RUN_STOPPED = 1,  // the stop flag ended it
  CHAOS_RUN_SOLVED = 2,   // no set has a candidate left: "puzzle solved"
  CHAOS_RUN_REFUSED = 3,  // over the edit limit, or the selected candidate code is invalid
};
extern u32 g_chaos_outcome;

// The engine loop's entry: runs one pass over the set range or all sets;
// returns 1 (the run was served) and leaves the stop flag set.
u32 chaos_start();
// Passes of the search over sets first..last; returns the stop flag.
u32 chaos_search(i32 first, i32 last, i32 passes);
