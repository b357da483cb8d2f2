#include "solvers/chain_walk.h"

#include "logic/search_words.h"
#include "solvers/chain_walk_steps.h"
#include "platform/words.h"
#include "solvers/search_frame.h"
#include "solvers/search_params.h"
#include "solvers/search_result.h"
#include "solvers/search_work.h"

#include <algorithm>
#include <cstring>

bool g_walk_may_grow;
u32 g_walk_sets[WALK_SET_WORDS];

namespace {

// Masks are read and written over the model's words in use only (nw); the
// words above stay as they were and are never read, except an either-or
// pair, which common_elim_mask reads whole and so is kept whole.
struct walk_level {
  u32 truths[SEARCH_WORDS];   // members of the chain's sets: a set meeting them is never empty
  u32 elim[SEARCH_WORDS];     // eliminated under the assumption
  u32 frontier[SEARCH_WORDS]; // newly eliminated: the next set must meet them
  u32 pair[SEARCH_WORDS];     // an either-or pair waiting for a partner (pairs only)
  u32 used[USED_WORDS];       // sets already tried at this level
  walk_cursor at;
};
walk_level g_levels[SEARCH_LEVELS];

// read_set over the words in use: an empty set and a forced candidate are
// read here, a possible group by read_set itself. Counting stops where the
// reading is settled: at two members left when no group can come of them;
// rest is then whole only when whole_rest asks for it.
set_reading read_members(u32 s, const u32* elim, u32* rest, u32* fresh, u32 nw, bool whole_rest) {
  const u32* sm = g_search.set_mask[s];
  const i32 enough = g_tough_b2 ? 4 : 2;
  i32 r = 0;
  for (u32 w = 0; w < nw; ++w) {
    rest[w] = sm[w] & ~elim[w];
    r += std::popcount(rest[w]);
    if (r >= enough) {
      if (whole_rest)
        for (u32 v = w + 1; v < nw; ++v) rest[v] = sm[v] & ~elim[v];
      return SR_SKIP;
    }
  }
  if (r == 0) return SR_EMPTY;
  if (r == 1) {
    const u32* py = g_search.peers[g_search.to_grid[next_member(rest, -1, nw)]];
    for (u32 w = 0; w < nw; ++w) fresh[w] = py[w] & ~elim[w];
    return SR_FORCED;
  }
  if (!g_tough_b2 || (s >= 162 && s < 243)) return SR_SKIP;
  return read_set(s, elim, rest, fresh);
}

// At the last level only an empty set counts: true when s has no member
// outside elim.
bool left_empty(u32 s, const u32* elim, u32 nw) {
  const u32* sm = g_search.set_mask[s];
  for (u32 w = 0; w < nw; ++w)
    if (sm[w] & ~elim[w]) return false;
  return true;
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

i32 walk(i32 start, i32 size, i32 room, bool pairs) {
  g_walk_may_grow = false;
  std::memset(g_walk_sets, 0, sizeof g_walk_sets);
  if (!search_begin(start, &size)) return 0;
  const i32 z = g_search.to_grid[start];
  const u32 nw = g_search.nwords;
  // The size mask alone decides for most searches; the other filters are
  // left to set_allowed.
  const u32 size_mask = g_truth_size_mask;
  const bool filtered = g_truth_kind_mask != 0 || g_same_digit != 0;
  i32 best = 0;
  walk_level& top = g_levels[0];
  std::memset(&top, 0, sizeof top);
  smask_set(top.truths, static_cast<u32>(start));
  std::memcpy(top.elim, g_search.peers[z], sizeof top.elim);
  std::memcpy(top.frontier, g_search.peers[z], sizeof top.frontier);
  enter_level(top.at);
  // The words above nw stay 0, as the chain's stored masks want them.
  u32 rest[SEARCH_WORDS] = {}, fresh[SEARCH_WORDS] = {};
  i32 level = 0;
  while (level >= 0) {
    if (g_stop_search.load()) return search_end(best, true, false);
    if (!search_work_step()) return search_end(best, false, true);
    walk_level& lv = g_levels[level];
    const i32 s = next_set(lv.at, lv.frontier, nw);
    if (s < 0) {
      --level;
      continue;
    }
    const u32 us = static_cast<u32>(s);
    used_set(g_walk_sets, us);
    if (!(size_mask >> g_search.set_count[us] & 1) || (filtered && !set_allowed(us, z))) continue;
    if (used_test(lv.used, us)) continue;
    used_set(lv.used, us);
    if (meets(g_search.set_mask[us], lv.truths, nw)) continue;
    // Once the walk is known to go on at a larger size, its last level
    // looks for empty sets alone.
    const bool last = level == size - 1;
    if (last && g_walk_may_grow && !pairs && !left_empty(us, lv.elim, nw)) continue;
    set_reading rd = read_members(us, lv.elim, rest, fresh, nw, pairs);
    bool keep_pair = false, combined = false;
    if (rd == SR_FORCED && g_tough_b3) {
      const u32* py = g_search.peers[g_search.to_grid[next_member(rest, -1, nw)]];
      for (u32 w = 0; w < nw; ++w) fresh[w] = py[w] & ~lv.truths[w];
    }
    if (rd == SR_SKIP && pairs && smask_count(rest) == 2) rd = read_pair(lv, rest, fresh, &keep_pair, &combined);
    if (rd == SR_EMPTY) {
      if (level != size - 1) continue;
      g_search_chain.sets[level] = static_cast<u16>(s);
      std::memcpy(g_search_chain.masks[level], rest, sizeof rest);
      g_search_chain.depth = level;
      if (print_search_result(z, 0)) {
        best = std::max(best, level + 1);
        if (--room <= 0) return search_end(best, false, false);
      }
      if (g_stop_search.load()) return search_end(best, true, false);
      continue;
    }
    if (rd == SR_SKIP) continue;
    if (level == size - 1) {
      g_walk_may_grow = true;  // a larger size would go on from here
      continue;
    }
    g_search_chain.sets[level] = static_cast<u16>(s);
    std::memcpy(g_search_chain.masks[level], rest, sizeof rest);
    walk_level& nx = g_levels[level + 1];
    std::memset(nx.used, 0, sizeof nx.used);
    for (i32 i = 0; i <= level; ++i) used_set(nx.used, g_search_chain.sets[i]);
    const u32* grow = (g_tough_b4 && rd == SR_FORCED) ? rest : g_search.set_mask[us];
    for (u32 w = 0; w < nw; ++w) {
      nx.elim[w] = lv.elim[w] | fresh[w];
      nx.frontier[w] = fresh[w];
      nx.truths[w] = lv.truths[w] | grow[w];
    }
    if (pairs)
      for (u32 w = 0; w < SEARCH_WORDS; ++w) nx.pair[w] = keep_pair ? rest[w] : combined ? 0 : lv.pair[w];
    if (keep_pair) {
      // The pair's sets are reached through the frontier of the level that
      // made them; keep walking from the same frontier.
      std::memcpy(nx.frontier, lv.frontier, sizeof nx.frontier);
    }
    enter_level(nx.at);
    ++level;
  }
  return search_end(best, false, false);
}

}  // namespace

i32 chain_walk(i32 start, i32 size, i32 room, bool pairs) { return walk(start, size, room, pairs); }
