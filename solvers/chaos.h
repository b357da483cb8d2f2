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
#include "platform/engine_commands.h"
#include "platform/types.h"

// Run modes of g_nav_mode.
enum : u32 {
  NAV_SCAN = 1,           // scan trace: search only
  NAV_RETRACE = 2,        // retrace the stored results only
  NAV_TRACE_RETRACE = 3,  // search, then retrace
  NAV_MARKS = 5,          // trace of marks
  NAV_PATHS = 7,          // list the node or set paths ("Solve")
  NAV_PATHS_WAIT = 8,     // the path listing waits for the navigator
  NAV_PATHS_GO = 9,       // the navigator's answer to 8
  NAV_SEARCH_BIT = 1,     // the mode searches
  NAV_LIST_BIT = 2,       // the mode lists (and retraces) the results
};

// A path ends with one of these codes; 0 is a find.
enum : i32 {
  CHAOS_FOUND = 0,
  CHAOS_STEP_LIMIT = 2,      // more fillings than the step limit (node path)
  CHAOS_NODE_LIMIT = 4,      // more nodes than the node limit (node path)
  CHAOS_MOVING_LIMIT = 5,    // more nodes than the best find so far (node path)
  CHAOS_NO_FIND = '#',       // the node cap was reached without a find
  CHAOS_REFUSED = '!',       // the builder refused, or too many fillings
  CHAOS_TOO_MANY = '$',      // a step forced more than 20 candidates
  CHAOS_TIME = 't',          // time limit of a node path
  CHAOS_SET_TIME = '*',      // time limit of a set path / set logic
  CHAOS_SET_NODES = '+',     // node limit of a set path / set limit of set logic
  CHAOS_SET_MOVING = '-',    // moving node limit of a set path
  CHAOS_SET_FILLS = '>',     // filling limit of a set path / set logic
  CHAOS_NO_SET = '[',        // no set left to add (node path)
  CHAOS_NO_SET_SET = ']',    // no set left to add (set path)
  CHAOS_START_REFUSED = '<', // the set logic's fillings could not start
  CHAOS_RANK_FAIL = '&',     // the rank check failed, or no trace size works
  CHAOS_STOPPED = 'X',       // the stop flag
  CHAOS_LOGIC_FOUND = 32,    // chaos_set_logic: logic found
};

// Most nodes of one path: the result record holds 199, so the navigator's
// length (up to 200) and the default of 288 are both capped here.
constexpr u32 CHAOS_NODE_CAP = 199;
constexpr u32 CHAOS_DEFAULT_NODE_LIMIT = 288;
constexpr u32 CHAOS_STORE_STOP = 100;  // a run stops after this many stored finds

// Run state besides the current result (model/chaos_state.h).
extern u32 g_chaos_run;          // runs since start-up, for the log
extern u32 g_chaos_pass;         // passes of the current run
extern u32 g_chaos_node_limit;   // the node limit in force (moving with COPT_MOVING_LIMIT)
extern u32 g_chaos_max_fills;    // largest filling count of the last path
extern i32 g_chaos_stop_code;    // code of the last path that ended without a find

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
