#pragma once
// One path of the chaotic search, grown from a candidate or from a set into
// the current result (model/chaos_state.h). Each returns CHAOS_FOUND or the
// code that ended it (solvers/chaos_run.h), which is also logged (style 3) and
// kept in g_chaos_stop_code.
#include "platform/types.h"

// size_and_flags: the low bits are the set choice's tie mode (0..3, plus
// CHAOS_ORDER_MARKS); the flags below ask for the marks variants.
enum : i32 {
  CHAOS_SIZE_MASK = 0x7,
  CHAOS_FLAG_ONE_LEFT = 0x20000,  // a find is one filling left after several
  CHAOS_FLAG_GAP = 0x40000,       // "Marks 2X": several fillings for more than one node first
  CHAOS_FLAG_QUIET = 0x100000,    // no line for a find
  CHAOS_FLAGS_NO_LINE = CHAOS_FLAG_ONE_LEFT | CHAOS_FLAG_GAP | CHAOS_FLAG_QUIET,
  CHAOS_FLAGS_NODE_HISTORY = CHAOS_FLAG_ONE_LEFT | CHAOS_FLAG_GAP,  // a node path keeps its history
  CHAOS_FLAGS_SET_HISTORY = CHAOS_FLAG_ONE_LEFT,                     // a set path keeps its history
};

// The history of the last path that kept one: per node its filling count
// and the counts of candidates forced true and false after it, and the
// candidates newly forced (compact numbers, in the order they were forced).
constexpr u32 CHAOS_HISTORY_MAX = 299;
struct chaos_history {
  u32 count;  // nodes recorded
  u32 fills[CHAOS_HISTORY_MAX];
  u16 forced_true[CHAOS_HISTORY_MAX];
  u16 forced_false[CHAOS_HISTORY_MAX];
  u32 ntrue, nfalse;  // newly forced candidates kept of each kind
  u16 new_true[CHAOS_HISTORY_MAX];
  u16 new_false[CHAOS_HISTORY_MAX];
};
extern chaos_history g_chaos_history;

// The per-set flag that a run and its paths keep; the others are the path's.
constexpr u8 CHAOS_KEPT_SET_FLAG = 0x08;

// Empties the current result, the ring and the sets' path flags, and starts
// the path's clock.
void begin_chaos_path();
// The node limit in force: the navigator's length with COPT_NODE_LIMIT,
// else 288, never above the 199 nodes a result holds.
u32 chaos_node_limit();

// From compact candidate cand, assumed true (false with COPT_SOLVE_TRUE and
// COPT_SOLVE_FALSE both on): a find means no filling is left, so the
// candidate is eliminated (assigned). mode 0 logs a line per find.
i32 chaos_node_path(i32 cand, i32 mode, i32 size_and_flags);
// From set 0..323 (or the current path's sets with COPT_SOLVE_FALSE): a find
// is the first step whose fillings force candidates false (their mask and
// count in the result; not counted with COPT_SET_PATH_VARIANT) or true.
i32 chaos_set_path(i32 set, i32 size_and_flags);
