#pragma once
// The step solver's own bound on its work. Every level a pattern search
// enters counts one unit; a step's search pass may spend at most
// SEARCH_WORK_PER_PASS units and a whole solve SEARCH_WORK_PER_RUN. A pass
// that spends its share ends with the paths it found so far, so a solve of
// any puzzle ends: solved, or with "No Path..." when a pass found nothing
// within the bound. Outside a step solver run there is no bound. In a
// release build a pass's share is about 15 s of processor time, a solve's
// about a minute.
#include "platform/types.h"

constexpr u64 SEARCH_WORK_PER_PASS = 400'000'000;
constexpr u64 SEARCH_WORK_PER_RUN = 1'500'000'000;

extern u64 g_search_work;        // units counted since the process started
extern u64 g_search_work_limit;  // the count at which the searches end

// One level of a search: false once the bound is spent.
inline bool search_work_step() { return ++g_search_work <= g_search_work_limit; }
inline bool search_work_spent() { return g_search_work >= g_search_work_limit; }

// A run begins (its share starts now) and ends (no bound afterwards).
void search_work_begin_run();
void search_work_end_run();
// A pass begins: its share, within what is left of the run's.
void search_work_begin_pass();
