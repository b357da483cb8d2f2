#pragma once
// Retracing a chaotic-search find into set logic: the find's sets are
// grown again from the candidates it is about (a node path's start, a set
// path's eliminations), assumed true, until no filling is left; the sets
// that took are then checked as truths on their own (the rank check of one
// elimination), which makes them logic that eliminates those candidates.
#include "platform/types.h"

struct search_record;

// Sizes: the n-th candidate of the selection traced alone (a..), or all of
// them together (CHAOS_TRACE_ALL).
constexpr i32 CHAOS_TRACE_ALL = -1;
constexpr u32 CHAOS_TRACE_SIZES = 32;  // sizes a trace tries

extern u32 g_chaos_trace_mask;  // sizes that worked in the last trace (bit n size n)
extern i32 g_chaos_trace_best;  // the best of them, -1 none; CHAOS_TRACE_ALL for the whole selection

// Prepares the fillings of the current result for the trace mode
// (g_chaos_retrace_mode): 0 the whole selection, 1 its first candidate, 2
// and 3 each candidate of the selection below size_bits alone (none when
// size_bits is 0). 0 when some size works, else CHAOS_RANK_FAIL (or
// CHAOS_STOPPED), logged "Trace(%c)>\n".
i32 chaos_trace(u32 size_bits, i32 nodes);
// Checks the sets that the trace of size takes as truths: CHAOS_LOGIC_FOUND
// with the current result's nodes replaced by those truths, else the code.
i32 chaos_set_logic(i32 nodes, i32 size);
// The trace of the current result over its modes, storing each logic found
// as a path; the listing's step for one ordered result.
// The record must be the one loaded as the current result.
void chaos_retrace_result(const search_record& rec);
