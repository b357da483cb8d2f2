// The permutation search: from a start candidate assumed true, each level
// adds a set reached through the node lists and keeps every way (a
// permutation) of choosing one member per set that no earlier choice sees.
// Sets that keep too many members or permutations are passed over. At the
// last level the chain's sets are combined on their own: what every way
// of filling them eliminates (or assigns) is the find.
#include "solvers/whip_search.h"

#include "model/status_table.h"
#include "platform/window_services.h"
#include "platform/words.h"
#include "solvers/perm_memo.h"
#include "solvers/search_frame.h"
#include "solvers/search_params.h"
#include "solvers/search_result.h"
#include "solvers/search_work.h"

#include <cstring>

namespace {

constexpr u32 LEVEL_SETS_MAX = 200;
constexpr u32 PERMS_MAX = 262144;
constexpr u32 COMBINED_MAX = 262140;

struct perm_level {
  u16 list[LEVEL_SETS_MAX];  // sets to try at this level
  u32 nlist;
  u32 cursor;
  u32 first;                 // this level's permutations in the pool
  u32 count;
};
perm_level g_plevels[SEARCH_LEVELS];
u32 g_plimits[SEARCH_LEVELS];
// Peer unions of the permutations of every level, level after level.
u32 g_perm_pool[PERMS_MAX][SEARCH_WORDS];

// The list a set was last added to, by the number of that list's build:
// lists are built one at a time, so a set is in the list being built
// exactly when its number is the current one.
u32 g_listed[SEARCH_SETS];
u32 g_list_build;

void start_list(perm_level& lv) {
  lv.nlist = 0;
  lv.cursor = 0;
  if (++g_list_build == 0) {
    std::memset(g_listed, 0, sizeof g_listed);
    g_list_build = 1;
  }
}

// Adds search candidate k's node-list sets; the list holds 200 at most.
void add_node_sets(perm_level& lv, u32 k, i32 z) {
  for (u32 i = 0; i < g_search.node_count[k] && lv.nlist < LEVEL_SETS_MAX; ++i) {
    const u16 s = g_node_list[g_search.node_start[k] + i];
    if (g_same_digit && !set_allowed(s, z)) continue;
    if (g_listed[s] == g_list_build) continue;
    g_listed[s] = g_list_build;
    lv.list[lv.nlist++] = s;
  }
}

// The members whose node lists feed the next level: the first w that the
// chosen set kept. Returns their number.
u32 feeding_members(const u32* kept, u32 nkept, u16* feed) {
  u32 w = g_forward_width ? g_forward_width : 1;
  if (w > 2 && nkept == 2) w = 2;
  u32 n = 0;
  for (i32 k = smask_next(kept, 0); k >= 0 && n < w; k = smask_next(kept, static_cast<u32>(k) + 1))
    feed[n++] = static_cast<u16>(k);
  return n;
}

void collect_next_sets(perm_level& nx, const u16* feed, u32 nfeed, i32 z) {
  start_list(nx);
  for (u32 i = 0; i < nfeed; ++i) add_node_sets(nx, feed[i], z);
}

bool in_chain(u16 s, i32 depth) {
  for (i32 i = 0; i < depth; ++i)
    if (g_search_chain.sets[i] == s) return true;
  return false;
}

struct combination {
  u32 elim[SEARCH_WORDS];
  u32 assign[SEARCH_WORDS];
  u32 count;
  u32 chosen[SEARCH_WORDS];
  i32 depth;
};

// Every way of filling the chain's sets 0..depth, each choice unseen by
// the earlier ones; returns false when there were too many.
bool combine(combination& c, i32 level, const u32* uni) {
  if (level > c.depth) {
    if (++c.count > COMBINED_MAX) return false;
    for (u32 w = 0; w < g_search.nwords; ++w) {
      c.elim[w] &= uni[w];
      c.assign[w] &= c.chosen[w];
    }
    return true;
  }
  const u16 s = g_search_chain.sets[level];
  for (u32 i = 0; i < g_search.set_count[s]; ++i) {
    const u32 m = g_search.set_member[s][i];
    if (smask_test(uni, m)) continue;
    const bool was = smask_test(c.chosen, m);
    u32 next[SEARCH_WORDS];
    const u32* pm = g_search.peers[g_search.to_grid[m]];
    for (u32 w = 0; w < g_search.nwords; ++w) next[w] = uni[w] | pm[w];
    smask_set(c.chosen, m);
    const bool ok = combine(c, level + 1, next);
    if (!was) smask_clear(c.chosen, m);
    if (!ok) return false;
  }
  return true;
}

void list_results(const u32* mask, u16* out, u32* n) {
  *n = 0;
  for (i32 k = smask_next(mask, 0); k >= 0 && k < static_cast<i32>(g_search.n) && *n < SEARCH_RESULT_MAX;
       k = smask_next(mask, static_cast<u32>(k) + 1))
    out[(*n)++] = static_cast<u16>(g_search.to_grid[k]);
}

// Combines the chain 0..depth, which left no permutation with the start
// candidate: the start is false. The sets on their own may prove more, so
// they are combined without the start; what every way of filling them
// eliminates or assigns is the find. When there are too many ways, the
// start alone is reported. 1 when stored.
i32 report_chain(i32 depth, i32 z) {
  static combination c;
  search_chain& ch = g_search_chain;
  std::memset(&c, 0, sizeof c);
  for (u32 w = 0; w < SEARCH_WORDS; ++w) c.elim[w] = c.assign[w] = ~0u;
  c.depth = depth;
  u32 none[SEARCH_WORDS] = {};
  if (!combine(c, 0, none)) {
    ch.elims[0] = static_cast<u16>(z);
    ch.nelims = 1;
    ch.nassigns = 0;
  } else {
    if (c.count == 0) return 0;  // the sets cannot all hold: not this search's to report
    list_results(c.elim, ch.elims, &ch.nelims);
    list_results(c.assign, ch.assigns, &ch.nassigns);
    if (ch.nelims == 0) return 0;
  }
  ch.depth = depth;
  i32 target = ch.elims[0];
  for (u32 i = 0; i < ch.nelims; ++i)
    if (ch.elims[i] == z) target = z;
  return print_search_result(target, FIND_OWN_RESULTS);
}

u32 link_width_limit() {
  u32 lw = g_link_width ? g_link_width : 2;
  if (g_perms_max && lw > g_perms_max) lw = g_perms_max;
  return lw;
}

}  // namespace

i32 perm_pattern_search(i32 start, i32 size, i32 room) {
  if (!search_begin(start, &size)) return 0;
  const i32 z = g_search.to_grid[start];
  const u32 lw = link_width_limit();
  static u32 calls;
  const u32 call = ++calls;
  for (u32& l : g_plimits) l = g_perms_max ? g_perms_max : PERMS_MAX;
  perm_level& top = g_plevels[0];
  start_list(top);
  add_node_sets(top, static_cast<u32>(start), z);
  top.first = 0;
  top.count = 1;
  std::memcpy(g_perm_pool[0], g_search.peers[z], sizeof g_perm_pool[0]);
  i32 best = 0, level = 0;
  while (level >= 0) {
    if (g_stop_search.load()) return search_end(best, true, false);
    if (!search_work_step()) return search_end(best, false, true);
    perm_level& lv = g_plevels[level];
    if (lv.cursor >= lv.nlist) {
      --level;
      continue;
    }
    const u16 s = lv.list[lv.cursor++];
    if (in_chain(s, level) || !g_search.set_count[s]) continue;
    if (g_same_digit && !set_allowed(s, z)) continue;
    ++g_search_runs;
    const u32 next_first = lv.first + lv.count;
    const u32 nwords = g_search.nwords;
    u32 kept[SEARCH_WORDS] = {};
    u32 count = 0, nkept = 0;
    bool rejected = false;
    for (u32 p = lv.first; p < next_first && !rejected; ++p) {
      for (u32 i = 0; i < g_search.set_count[s]; ++i) {
        const u32 m = g_search.set_member[s][i];
        if (smask_test(g_perm_pool[p], m)) continue;
        if (count >= g_plimits[level + 1]) {
          rejected = true;
          break;
        }
        if (next_first + count >= PERMS_MAX) {
          log_msg("max perms!\n", LOG_FAULT);
          return search_end(0, false, true);
        }
        u32* np = g_perm_pool[next_first + count++];
        const u32* pm = g_search.peers[g_search.to_grid[m]];
        for (u32 w = 0; w < nwords; ++w) np[w] = g_perm_pool[p][w] | pm[w];
        if (!smask_test(kept, m)) {
          smask_set(kept, m);
          // More members kept than the link width rejects the set, however
          // the rest of the permutations turn out.
          if (++nkept > lw) rejected = true;
        }
      }
    }
    if (rejected) continue;
    g_search_chain.sets[level] = s;
    std::memcpy(g_search_chain.masks[level], kept, sizeof kept);
    // A chain is complete when its last set leaves the start no
    // permutation; one that still allows the start proves nothing of it.
    if (level == size - 1) {
      if (count == 0 && report_chain(level, z)) {
        if (level + 1 > best) best = level + 1;
        if (--room <= 0) return search_end(best, false, false);
      }
      if (g_stop_search.load()) return search_end(best, true, false);
      continue;
    }
    if (count == 0) continue;  // a shorter chain already proves the start false
    if (g_adaptive_perms && count < g_plimits[level + 1] && count >= g_perms_min) g_plimits[level + 1] = count;
    u16 feed[9];
    const u32 nfeed = feeding_members(kept, nkept, feed);
    // The limits only fall, so a state met again leads to a part of what
    // it led to the first time, but for sets that add nothing to its
    // permutations; those chains are passed over, and the start's proof by
    // the first visit stands.
    if (perm_memo_seen(perm_state_key(call, level + 1, g_perm_pool + next_first, count, feed, nfeed))) continue;
    perm_level& nx = g_plevels[level + 1];
    nx.first = next_first;
    nx.count = count;
    collect_next_sets(nx, feed, nfeed, z);
    ++level;
  }
  return search_end(best, false, false);
}
