// Path scores: the method's place in the user's order counts least, the
// truth count most. Truth counts are capped so that a huge path can never
// wrap its shift round to the front of the order.
#include "logic/path_score.h"

#include "logic/methods.h"

#include <algorithm>

u32 path_score_of(const logic_path* lp) {
  const u32 id = lp->method_id >= 0 && static_cast<u32>(lp->method_id) < METHOD_IDS
                     ? static_cast<u32>(lp->method_id)
                     : METHOD_UNKNOWN;
  const u32 pos = g_method_pos[id];
  const i32 truths = std::clamp<i32>(lp->ntruths, 0, SCORE_TRUTHS_MAX);
  u32 score = pos + (static_cast<u32>(truths) << SCORE_TRUTH_SHIFT) + SCORE_BASE;
  if (g_logic_opts & LOPT_SCORE_RESULTS)
    score += ((static_cast<u32>(lp->result_counts[0]) << 11) & 0x3F800) |
             ((static_cast<u32>(lp->result_counts[1]) << 18) & 0x3C0000);
  if (method_state(id) == METHOD_PREFERRED) score -= SCORE_PREFERRED;
  return score;
}

u32 least_method_score() {
  u32 least = ~0u;
  for (u32 id = 0; id < METHOD_IDS; ++id) {
    u32 score = g_method_pos[id] + SCORE_BASE;
    if (method_state(id) == METHOD_PREFERRED) score -= SCORE_PREFERRED;
    least = std::min(least, score);
  }
  return least;
}

void score_path(logic_path* lp) {
  lp->flags |= PF_SCORED;
  lp->score = path_score_of(lp);
}

i32 compare_paths(const path_sort_entry* a, const path_sort_entry* b) {
  if (a->key != b->key) return a->key < b->key ? -1 : 1;
  if (a->tie != b->tie) return a->tie < b->tie ? -1 : 1;
  if (a->path != b->path) return a->path < b->path ? -1 : 1;
  return 0;
}

void sort_found_paths(path_sort_entry* entries, u32 n) {
  std::stable_sort(entries, entries + n,
                   [](const path_sort_entry& a, const path_sort_entry& b) { return compare_paths(&a, &b) < 0; });
}
