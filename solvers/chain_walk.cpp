#include "solvers/chain_walk.h"

#include "platform/words.h"
#include "solvers/search_frame.h"
#include "solvers/search_params.h"
#include "solvers/search_result.h"
#include "solvers/search_work.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr u32 USED_WORDS = (SEARCH_SETS + 31) / 32;

struct walk_level {
  u32 truths[SEARCH_WORDS];   // members of the chain's sets: a set meeting them is never empty
  u32 elim[SEARCH_WORDS];     // eliminated under the assumption
  u32 frontier[SEARCH_WORDS]; // newly eliminated: the next set must meet them
  u32 pair[SEARCH_WORDS];     // an either-or pair waiting for a partner (pairs only)
  u32 used[USED_WORDS];       // sets already tried at this level
  i32 x;                      // frontier candidate being expanded
  i32 slot;                   // its next set, 0..3 (4: take the next candidate)
};
walk_level g_levels[SEARCH_LEVELS];

bool used_test(const u32* u, u32 s) { return (u[s >> 5] >> (s & 31)) & 1u; }
void used_set(u32* u, u32 s) { u[s >> 5] |= 1u << (s & 31); }

void enter_level(walk_level& lv) {
  lv.x = -1;
  lv.slot = 4;
}

// The next set to try at this level, or -1 when the frontier is spent.
i32 next_set(walk_level& lv) {
  if (lv.slot >= 4) {
    lv.x = smask_next(lv.frontier, static_cast<u32>(lv.x + 1));
    lv.slot = 0;
    if (lv.x < 0) return -1;
  }
  return g_search_sets_of[g_search.to_grid[lv.x]][lv.slot++];
}

// Under the pairs option: a set left with two members (no group) either
// waits as the pair or, with a pair waiting, is combined with it.
set_reading read_pair(const walk_level& lv, const u32* rest, u32* fresh, bool* keep_pair, bool* combined) {
  *keep_pair = false;
  *combined = false;
  if (smask_empty(lv.pair)) {
    *keep_pair = true;
    for (u32 w = 0; w < SEARCH_WORDS; ++w) fresh[w] = 0;
    return SR_GROUP;
  }
  u32 common[SEARCH_WORDS];
  const i32 c = common_elim_mask(lv.pair, rest, common);
  if (c == CEM_CONTRADICTION) return SR_EMPTY;
  if (c != CEM_MASK) return SR_SKIP;
  for (u32 w = 0; w < SEARCH_WORDS; ++w) fresh[w] = common[w] & ~lv.elim[w];
  *combined = true;
  return smask_empty(fresh) ? SR_SKIP : SR_GROUP;
}

}  // namespace

i32 chain_walk(i32 start, i32 size, i32 room, bool pairs) {
  if (!search_begin(start, &size)) return 0;
  const i32 z = g_search.to_grid[start];
  i32 best = 0;
  walk_level& top = g_levels[0];
  std::memset(&top, 0, sizeof top);
  smask_set(top.truths, static_cast<u32>(start));
  std::memcpy(top.elim, g_search.peers[z], sizeof top.elim);
  std::memcpy(top.frontier, g_search.peers[z], sizeof top.frontier);
  enter_level(top);
  i32 level = 0;
  while (level >= 0) {
    if (g_stop_search.load()) return search_end(best, true, false);
    if (!search_work_step()) return search_end(best, false, true);
    walk_level& lv = g_levels[level];
    const i32 s = next_set(lv);
    if (s < 0) {
      --level;
      continue;
    }
    const u32 us = static_cast<u32>(s);
    if (!set_allowed(us, z) || used_test(lv.used, us)) continue;
    used_set(lv.used, us);
    if (smask_meets(g_search.set_mask[us], lv.truths)) continue;
    u32 rest[SEARCH_WORDS], fresh[SEARCH_WORDS];
    set_reading rd = read_set(us, lv.elim, rest, fresh);
    bool keep_pair = false, combined = false;
    if (rd == SR_FORCED && g_tough_b3) {
      const u32* py = g_search.peers[g_search.to_grid[smask_next(rest, 0)]];
      for (u32 w = 0; w < SEARCH_WORDS; ++w) fresh[w] = py[w] & ~lv.truths[w];
    }
    if (rd == SR_SKIP && pairs && smask_count(rest) == 2) rd = read_pair(lv, rest, fresh, &keep_pair, &combined);
    g_search_chain.sets[level] = static_cast<u16>(s);
    std::memcpy(g_search_chain.masks[level], rest, sizeof rest);
    if (rd == SR_EMPTY) {
      if (level != size - 1) continue;
      g_search_chain.depth = level;
      if (print_search_result(z, 0)) {
        best = std::max(best, level + 1);
        if (--room <= 0) return search_end(best, false, false);
      }
      if (g_stop_search.load()) return search_end(best, true, false);
      continue;
    }
    if (rd == SR_SKIP || level == size - 1) continue;
    walk_level& nx = g_levels[level + 1];
    std::memset(nx.used, 0, sizeof nx.used);
    for (i32 i = 0; i <= level; ++i) used_set(nx.used, g_search_chain.sets[i]);
    const u32* grow = (g_tough_b4 && rd == SR_FORCED) ? rest : g_search.set_mask[us];
    for (u32 w = 0; w < SEARCH_WORDS; ++w) {
      nx.elim[w] = lv.elim[w] | fresh[w];
      nx.frontier[w] = fresh[w];
      nx.truths[w] = lv.truths[w] | grow[w];
      nx.pair[w] = keep_pair ? rest[w] : combined ? 0 : lv.pair[w];
    }
    if (keep_pair) {
      // The pair's sets are reached through the frontier of the level that
      // made them; keep walking from the same frontier.
      std::memcpy(nx.frontier, lv.frontier, sizeof nx.frontier);
    }
    enter_level(nx);
    ++level;
  }
  return search_end(best, false, false);
}
