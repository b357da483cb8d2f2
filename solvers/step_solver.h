#pragma once
// The step solver's words that its window reads and writes.
#include "logic/search_words.h"
#include "platform/types.h"
#include "platform/words.h"

// The window sets it while a solve runs (closing the window sets 0): a shared word.
extern shared_word g_solver_type;  // 0 native, 1 nrczt chains, 2 single-step ribbons, 3 permutations
extern u32 g_tough_flags;     // option bits of the solver type in force
// Bits of g_tough_flags (the option boxes' bits of solver_flags) that the
// search passes read.
constexpr u32 TOUGH_MANY_PATHS = 0x8;  // keep 100 paths instead of 10
constexpr u32 TOUGH_TWO_MORE = 0x10;   // search two sizes past the first find
extern u32 g_favor_smaller;   // 1: smaller logic overrides the user's method order
extern double g_solve_ms;     // duration of the last search
extern i32 g_paths_found;     // paths the last search found
