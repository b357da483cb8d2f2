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

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr u32 LEVEL_SETS_MAX = 200;
constexpr u32 PERMS_MAX = 262144;
constexpr u32 COMBINED_MAX = 262140;

struct perm_level {
  const u16* list;             // sets to try at this level
  u32 nlist;
  u32 cursor;
  u32 first;                   // this level's permutations in the pool
  u32 count;
  u32 common[SEARCH_WORDS];    // in the peer union of every permutation
  u16 joined[LEVEL_SETS_MAX];  // the list, when it joins several node lists
};
perm_level g_plevels[SEARCH_LEVELS];
u32 g_plimits[SEARCH_LEVELS];
// Peer unions of the permutations of every level, level after level.
u32 g_perm_pool[PERMS_MAX][SEARCH_WORDS];

// The chain's sets are marked with the number of the call while the search
// stands below them; the chain's slot at a level is written again only
// after the search came back to it, when its old set leaves the chain.
u32 g_in_chain[SEARCH_SETS];
u32 g_call;

bool in_chain(u16 s) { return g_in_chain[s] == g_call; }

void new_call() {
  if (++g_call == 0) {
    std::memset(g_in_chain, 0, sizeof g_in_chain);
    g_call = 1;
  }
}

// The list a set was last added to, by the number of that list's build:
// lists are built one at a time, so a set is in the list being built
// exactly when its number is the current one.
u32 g_listed[SEARCH_SETS];
u32 g_list_build;

// Adds search candidate k's node-list sets; the list holds 200 at most.
void add_node_sets(perm_level& lv, u32 k, i32 z) {
  for (u32 i = 0; i < g_search.node_count[k] && lv.nlist < LEVEL_SETS_MAX; ++i) {
    const u16 s = g_node_list[g_search.node_start[k] + i];
    if (g_same_digit && !set_allowed(s, z)) continue;
    if (g_listed[s] == g_list_build) continue;
    g_listed[s] = g_list_build;
    lv.joined[lv.nlist++] = s;
  }
}

// The sets of the node lists of members feed[0..nfeed-1], each once, 200
// at most. One member's node list holds each set once, so without the
// digit filter its first 200 are the list, read in place.
void list_sets(perm_level& lv, const u16* feed, u32 nfeed, i32 z) {
  lv.cursor = 0;
  if (nfeed == 1 && !g_same_digit) {
    lv.list = g_node_list + g_search.node_start[feed[0]];
    lv.nlist = std::min<u32>(g_search.node_count[feed[0]], LEVEL_SETS_MAX);
    return;
  }
  lv.list = lv.joined;
  lv.nlist = 0;
  if (++g_list_build == 0) {
    std::memset(g_listed, 0, sizeof g_listed);
    g_list_build = 1;
  }
  for (u32 i = 0; i < nfeed; ++i) add_node_sets(lv, feed[i], z);
}

// Set s's members outside mask m, as bits by their place in its member list
// (which is ascending search order).
inline u32 members_outside(u32 s, const u32* m) {
  const u16* mem = g_search.set_member[s];
  const u32 cnt = g_search.set_count[s];
  u32 bits = 0;
  for (u32 i = 0; i < cnt; ++i) bits |= static_cast<u32>(!smask_test(m, mem[i])) << i;
  return bits;
}

// True when set s has a member outside mask m. Set masks are 0 past the
// words in use, so all words are read, without a branch.
inline bool meets_outside(u32 s, const u32* m) {
  const u32* sm = g_search.set_mask[s];
  u32 any = 0;
  for (u32 w = 0; w < SEARCH_WORDS; ++w) any |= sm[w] & ~m[w];
  return any != 0;
}

inline u32 count_outside(u32 s, const u32* m) {
  const u32* sm = g_search.set_mask[s];
  u32 n = 0;
  for (u32 w = 0; w < SEARCH_WORDS; ++w) n += static_cast<u32>(std::popcount(sm[w] & ~m[w]));
  return n;
}

// What a set does to a level's permutations: the new permutations it makes
// and its members that make one (bits as above).
struct set_trial {
  u32 count;
  u32 kept;
};
enum trial_end { TRIAL_TAKEN, TRIAL_REJECTED, TRIAL_POOL_FULL };

// The trial where the pool cannot fill before the level's limit rejects the
// set. Then only the totals decide: the set is rejected when its members
// kept pass the link width or its permutations the limit, whatever the order
// of the extensions. A member inside every permutation's peer union extends
// none, so the members kept are those outside the common part.
trial_end quick_trial(u32 s, const perm_level& lv, u32 limit, u32 lw, set_trial& t) {
  const u32 nopen = count_outside(s, lv.common);
  if (nopen > lw) return TRIAL_REJECTED;
  if (nopen == 0) {
    t = {0, 0};
    return TRIAL_TAKEN;
  }
  const u32 open = members_outside(s, lv.common);
  u32 count = nopen;
  if (lv.count > 1) {
    const u16* mem = g_search.set_member[s];
    count = 0;
    for (u32 p = lv.first; p < lv.first + lv.count; ++p) {
      for (u32 b = open; b; b &= b - 1) count += !smask_test(g_perm_pool[p], mem[std::countr_zero(b)]);
      if (count > limit) return TRIAL_REJECTED;
    }
  }
  if (count > limit) return TRIAL_REJECTED;
  t = {count, open};
  return TRIAL_TAKEN;
}

// The trial one extension at a time, for when `room` more permutations fill
// the pool before the limit is reached.
trial_end walk_trial(u32 s, const perm_level& lv, u32 limit, u32 lw, u32 room, set_trial& t) {
  const u16* mem = g_search.set_member[s];
  const u32 cnt = g_search.set_count[s];
  t = {};
  u32 nkept = 0;
  bool rejected = false;
  for (u32 p = lv.first; p < lv.first + lv.count && !rejected; ++p) {
    for (u32 i = 0; i < cnt; ++i) {
      if (smask_test(g_perm_pool[p], mem[i])) continue;
      if (t.count >= limit) return TRIAL_REJECTED;
      if (t.count >= room) return TRIAL_POOL_FULL;
      ++t.count;
      if (!(t.kept >> i & 1)) {
        t.kept |= 1u << i;
        // More members kept than the link width rejects the set, however
        // the rest of the permutations turn out.
        if (++nkept > lw) rejected = true;
      }
    }
  }
  return rejected ? TRIAL_REJECTED : TRIAL_TAKEN;
}

// Writes the permutations of the next level from `at` on, in the order of
// the level's permutations and then of the members, with their common part
// and the state's key.
void make_perms(const perm_level& lv, u32 s, u32 kept, u32 at, u32* common, perm_key& key) {
  const u32 nwords = g_search.nwords;
  const u16* mem = g_search.set_member[s];
  for (u32 w = 0; w < SEARCH_WORDS; ++w) common[w] = ~0u;
  for (u32 p = lv.first; p < lv.first + lv.count; ++p) {
    const u32* u = g_perm_pool[p];
    for (u32 b = kept; b; b &= b - 1) {
      const u32 m = mem[std::countr_zero(b)];
      if (smask_test(u, m)) continue;
      u32* np = g_perm_pool[at++];
      const u32* pm = g_search.peers[g_search.to_grid[m]];
      for (u32 w = 0; w < nwords; ++w) {
        np[w] = u[w] | pm[w];
        common[w] &= np[w];
      }
      perm_key_add(key, np, nwords);
    }
  }
}

// The members whose node lists feed the next level: the first w that the
// chosen set kept. Returns their number.
u32 feeding_members(u32 s, u32 kept, u16* feed) {
  u32 w = g_forward_width ? g_forward_width : 1;
  if (w > 2 && std::popcount(kept) == 2) w = 2;
  u32 n = 0;
  for (u32 b = kept; b && n < w; b &= b - 1) feed[n++] = g_search.set_member[s][std::countr_zero(b)];
  return n;
}

void write_kept(u32* mask, u32 s, u32 kept) {
  std::memset(mask, 0, sizeof(u32) * SEARCH_WORDS);
  for (u32 b = kept; b; b &= b - 1) smask_set(mask, g_search.set_member[s][std::countr_zero(b)]);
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

// Back up from `level`: the set the level above went down by leaves the chain.
void leave_level(i32& level) {
  if (--level >= 0) g_in_chain[g_search_chain.sets[level]] = 0;
}

// The last level: a set that leaves some permutation does nothing there, so
// the list is read on to the next set that leaves none, each entry counted
// as a turn of the search loop. Where the pool could fill first, the loop
// itself must try each set.
enum scan_end { SCAN_SET, SCAN_DONE, SCAN_STOPPED, SCAN_SPENT };

scan_end scan_last_level(perm_level& lv, i32 level, i32 z, u16* found) {
  const u32* common = lv.common;
  const u16* list = lv.list;
  const u32 nlist = lv.nlist;
  u32 cursor = lv.cursor;
  scan_end end = SCAN_DONE;
  for (;;) {
    if (g_stop_search.load()) {
      end = SCAN_STOPPED;
      break;
    }
    if (!search_work_step()) {
      end = SCAN_SPENT;
      break;
    }
    if (cursor >= nlist) break;
    const u16 s = list[cursor++];
    if (in_chain(s) || !g_search.set_count[s]) continue;
    if (g_same_digit && !set_allowed(s, z)) continue;
    ++g_search_runs;
    if (meets_outside(s, common)) continue;
    *found = s;
    end = SCAN_SET;
    break;
  }
  lv.cursor = cursor;
  return end;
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
  perm_memo_new_call();
  new_call();
  for (u32& l : g_plimits) l = g_perms_max ? g_perms_max : PERMS_MAX;
  perm_level& top = g_plevels[0];
  const u16 first_feed = static_cast<u16>(start);
  list_sets(top, &first_feed, 1, z);
  top.first = 0;
  top.count = 1;
  std::memcpy(g_perm_pool[0], g_search.peers[z], sizeof g_perm_pool[0]);
  std::memcpy(top.common, g_search.peers[z], sizeof top.common);
  i32 best = 0, level = 0;
  while (level >= 0) {
    if (level == size - 1 && g_plimits[size] <= PERMS_MAX - (g_plevels[level].first + g_plevels[level].count)) {
      u16 s = 0;
      switch (scan_last_level(g_plevels[level], level, z, &s)) {
        case SCAN_STOPPED: return search_end(best, true, false);
        case SCAN_SPENT: return search_end(best, false, true);
        case SCAN_DONE: leave_level(level); continue;
        case SCAN_SET: break;
      }
      g_search_chain.sets[level] = s;
      write_kept(g_search_chain.masks[level], s, 0);
      if (report_chain(level, z)) {
        if (level + 1 > best) best = level + 1;
        if (--room <= 0) return search_end(best, false, false);
      }
      if (g_stop_search.load()) return search_end(best, true, false);
      continue;
    }
    if (g_stop_search.load()) return search_end(best, true, false);
    if (!search_work_step()) return search_end(best, false, true);
    perm_level& lv = g_plevels[level];
    if (lv.cursor >= lv.nlist) {
      leave_level(level);
      continue;
    }
    const u16 s = lv.list[lv.cursor++];
    if (in_chain(s) || !g_search.set_count[s]) continue;
    if (g_same_digit && !set_allowed(s, z)) continue;
    ++g_search_runs;
    const u32 next_first = lv.first + lv.count;
    const u32 limit = g_plimits[level + 1];
    const bool pool_safe = limit <= PERMS_MAX - next_first;
    set_trial t;
    const trial_end end = pool_safe ? quick_trial(s, lv, limit, lw, t) : walk_trial(s, lv, limit, lw, PERMS_MAX - next_first, t);
    if (end == TRIAL_POOL_FULL) {
      log_msg("max perms!\n", LOG_FAULT);
      return search_end(0, false, true);
    }
    if (end == TRIAL_REJECTED) continue;
    g_search_chain.sets[level] = s;
    write_kept(g_search_chain.masks[level], s, t.kept);
    // A chain is complete when its last set leaves the start no
    // permutation; one that still allows the start proves nothing of it.
    if (level == size - 1) {
      if (t.count == 0 && report_chain(level, z)) {
        if (level + 1 > best) best = level + 1;
        if (--room <= 0) return search_end(best, false, false);
      }
      if (g_stop_search.load()) return search_end(best, true, false);
      continue;
    }
    if (t.count == 0) continue;  // a shorter chain already proves the start false
    if (g_adaptive_perms && t.count < limit && t.count >= g_perms_min) g_plimits[level + 1] = t.count;
    u16 feed[9];
    const u32 nfeed = feeding_members(s, t.kept, feed);
    perm_level& nx = g_plevels[level + 1];
    perm_key key = perm_key_start(level + 1);
    make_perms(lv, s, t.kept, next_first, nx.common, key);
    perm_key_finish(key, feed, nfeed);
    // The limits only fall, so a state met again leads to a part of what
    // it led to the first time, but for sets that add nothing to its
    // permutations; those chains are passed over, and the start's proof by
    // the first visit stands.
    if (perm_memo_seen(key)) continue;
    nx.first = next_first;
    nx.count = t.count;
    list_sets(nx, feed, nfeed, z);
    g_in_chain[s] = g_call;
    ++level;
  }
  return search_end(best, false, false);
}
