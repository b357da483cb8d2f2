#pragma once
// The words a caller sets before running a pattern search, and the words a
// search run reports back. The step solver, the search driver and the
// maker's rating write them; the bit-mask searches read them.
#include "logic/search_words.h"
#include "platform/types.h"

extern u32 g_truth_kind_mask;  // set kinds kept out of chains, bit k = kind k (0 row, 1 column, 2 cell, 3 box)
// Bit k allows sets of k candidates in the run going on: the tables, the
// schedules and the passes set it, within g_truth_size_limit.
extern u32 g_truth_size_mask;
constexpr u32 TRUTH_SIZES_START = 126;  // the mask as the tables start it: sets of 1 to 6 candidates
// The sizes the user allows, taken from g_truth_sizes (the manual settings'
// truth-size boxes; every size in auto mode) when a solve is set up: the
// runs of a schedule that set sizes of their own keep within them.
extern u32 g_truth_size_limit;
extern u32 g_same_digit;       // 1: only sets of the start candidate's digit
extern u32 g_link_width;       // members a permutation set may keep (0 meaning 2)
extern u32 g_forward_width;    // members whose node lists feed the next level (0 meaning 1)
extern u32 g_perms_min, g_perms_max;
extern u32 g_adaptive_perms;   // 1: a level lowers its permutation limit to what it used
extern u32 g_no_tough_b2, g_tough_b2, g_tough_b3, g_tough_b4, g_tough_b4_perm;

// The set filter of a run. A run that narrows it for itself puts back the
// one it found; the node list must be brought up to date after each change.
struct truth_filter {
  u32 size_mask = 0, kind_mask = 0, same_digit = 0;
};
inline truth_filter truth_filter_now() { return {g_truth_size_mask, g_truth_kind_mask, g_same_digit}; }
inline void set_truth_filter(const truth_filter& f) {
  g_truth_size_mask = f.size_mask;
  g_truth_kind_mask = f.kind_mask;
  g_same_digit = f.same_digit;
}

// The permutation limits of one run of a schedule.
struct perm_limits {
  u32 min = 0, max = 0, link_width = 0, forward_width = 0, adaptive = 0, b4_perm = 0;
};
inline void set_perm_limits(const perm_limits& p) {
  g_perms_min = p.min;
  g_perms_max = p.max;
  g_link_width = p.link_width;
  g_forward_width = p.forward_width;
  g_adaptive_perms = p.adaptive;
  g_tough_b4_perm = p.b4_perm;
}

extern u32 g_opt_b25;          // box sets that repeat a line set are left out of node lists
extern u32 g_opt_b28;          // sets of one or two candidates are left out of node lists
extern u32 g_fish_mode, g_als_mode;
extern i32 g_step_no;
extern u32 g_path_limit;       // paths a search pass stops at
extern u32 g_search_stage;     // 0..2, the stage of the search pass schedule
extern u32 g_marked_only;      // 1: searches start only from candidates marked 0x40
extern u32 g_singles_pending;  // a set was left with one candidate
extern i32 g_search_cand;      // grid candidate a search starts from
extern double g_search_ticks;  // time spent in searches, in ticks
// Favoured method groups of the step solver.
extern u32 g_fav_wings, g_fav_fish, g_fav_als, g_fav_other, g_fav_loops;

// What the last search call came to, beside its size result (0 counts
// both "nothing found" and "could not run").
enum search_outcome : i32 {
  SO_RESULT = 0,      // at least one find stored
  SO_NO_RESULT = 1,   // ran through, nothing stored
  SO_REFUSED = 2,     // the search state was not built (over the candidate limit)
  SO_STOPPED = 3,     // ended by the stop flag
  SO_LIMIT = 4,       // a search limit (permutations, path buffer) ended it
};
extern i32 g_search_outcome;
// Largest chain size found by the current run (deepest find).
extern i32 g_search_result;

// Ticks of the processor clock, for the search time totals.
u64 search_clock();
