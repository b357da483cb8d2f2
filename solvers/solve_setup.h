#pragma once
// The start of a step solver run: the settings become the search words,
// and the search cells are loaded from the grid.
#include "platform/types.h"

extern i32 g_min_truths, g_max_truths;
extern u32 g_auto_mode;  // 1: the solver picks its own limits

// Entry of a run for both modes; false when every cell is already placed
// (the stop flag is then set and the run is over).
bool solve_enter();
// The other solver types' start filter: the known solution digit is never
// a start, and with g_marked_only only marked candidates are.
bool solve_may_start(i32 grid_cand);
// Rebuilds the candidate nodes, set records, links, edit set-up and ALS
// list from the grid.
void solve_rebuild_analysis();
// Within a solve the analysis is read only by the logic of the searches'
// finds and of the chosen step: a rebuild is left owed until the next
// search settles it, so that a grid that changes again first (singles, the
// solution) is not analysed for nothing. The links and the ALS list stay
// owed until the classifier asks for them, the peer masks and node keys
// (read by no logic of the solver) until the run's end.
void solve_defer_analysis();
void solve_settle_analysis();
// The solver's words from the settings record: the solver type (at most
// max_choice), its option word, and the skip and favour flags.
void solver_words_from_record(i32 max_choice);
