#pragma once
// Scores of logic paths, so that the step solver takes the cheapest step
// first, and the order of the paths a search found.
#include "logic/paths.h"
#include "platform/types.h"

constexpr u32 SCORE_BASE = 0x1000400;
constexpr u32 SCORE_TRUTH_SHIFT = 25;
constexpr i32 SCORE_TRUTHS_MAX = 127;      // more truths score as this many
constexpr u32 SCORE_PREFERRED = 0x400000;  // taken off for a preferred method
constexpr u32 METHOD_PREFERRED = 2;        // order state of a preferred method

// The score of a path from its method's place in the working order, its
// truth count and, with LOPT_SCORE_RESULTS, its result counts; smaller is
// better.
u32 path_score_of(const logic_path* lp);
// Writes the score and sets PF_SCORED.
void score_path(logic_path* lp);
// The least score any method gives a path, its truths and results not
// counted: a path of n truths scores at least this plus n << SCORE_TRUTH_SHIFT.
u32 least_method_score();

// One found path in the step solver's sort.
struct path_sort_entry {
  u32 key;   // the score
  u16 path;  // path index, the last tie-break
  i16 tie;
};
// Ascending by key, then tie, then path index; 0 only for equal entries.
i32 compare_paths(const path_sort_entry* a, const path_sort_entry* b);
// Stable sort of n entries by compare_paths.
void sort_found_paths(path_sort_entry* entries, u32 n);
