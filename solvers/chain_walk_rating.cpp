#include "solvers/chain_walk_rating.h"

#include "logic/search_words.h"
#include "platform/words.h"
#include "solvers/chain_walk.h"
#include "solvers/chain_walk_steps.h"
#include "solvers/search_frame.h"
#include "solvers/search_params.h"
#include "solvers/search_result.h"
#include "solvers/search_work.h"

#include <cstring>

namespace {

// Masks are read and written over the model's words in use only (nw).
struct rating_level {
  u32 elim[SEARCH_WORDS];     // eliminated under the assumption
  u32 frontier[SEARCH_WORDS]; // newly eliminated: the next set must meet them
  // Sets holding a truth (a member of a chain set, or the start), the
  // chain's sets among them: none is ever read at this level.
  u32 meet[USED_WORDS];
  // Sets that need no reading at this level: those of meet, those whose
  // count the size filter passes over, and those already tried here.
  u32 used[USED_WORDS];
  walk_cursor at;
  u8 left[SEARCH_SETS];       // members of each set outside elim
};
rating_level g_rating_levels[SEARCH_LEVELS];
u32 g_seen[SEARCH_WORDS];  // members of every frontier the walk took up
// empty_below's count of fresh members per set, valid where the set's
// stamp is the call's.
u32 g_stamp[SEARCH_SETS];
u8 g_hits[SEARCH_SETS];
u32 g_stamp_now;

// The sets a walk came to: every set of a member of a frontier it took up.
void sets_come_to(const u32* seen, u32 nw) {
  std::memset(g_walk_sets, 0, sizeof g_walk_sets);
  for (i32 x = next_member(seen, -1, nw); x >= 0; x = next_member(seen, x, nw))
    for (u16 s : g_search_sets_of[g_search.to_grid[x]]) used_set(g_walk_sets, s);
}

// The sets of every member of set s join meet.
void meet_members(u32* meet, u32 s) {
  const u16* m = g_search.set_member[s];
  for (u32 i = 0; i < g_search.set_count[s]; ++i)
    for (u16 t : g_search_sets_of[g_search.to_grid[m[i]]]) used_set(meet, t);
}

// The one member of set s outside elim.
u32 forced_member(u32 s, const u32* elim) {
  const u16* m = g_search.set_member[s];
  u32 i = 0;
  while (smask_test(elim, m[i])) ++i;
  return m[i];
}

// The last level below lv, entered through set us with fresh newly
// eliminated, once a larger size is known to go on: only a set of a fresh
// member can be left empty there, and it is so when fresh holds all the
// members it had left. Returns such a set that the walk would take, or -1.
i32 empty_below(const rating_level& lv, u32 us, const u32* fresh, u32 nw, const u32* passed_over) {
  if (++g_stamp_now == 0) {
    std::memset(g_stamp, 0, sizeof g_stamp);
    g_stamp_now = 1;
  }
  for (i32 x = next_member(fresh, -1, nw); x >= 0; x = next_member(fresh, x, nw)) {
    for (u16 s : g_search_sets_of[g_search.to_grid[x]]) {
      if (g_stamp[s] != g_stamp_now) {
        g_stamp[s] = g_stamp_now;
        g_hits[s] = 0;
      }
      if (++g_hits[s] != lv.left[s] || used_test(passed_over, s)) continue;
      // us joins the chain's truths below, and the chain's other sets are
      // in meet.
      if (used_test(lv.meet, s) || meets(g_search.set_mask[s], g_search.set_mask[us], nw)) continue;
      return s;
    }
  }
  return -1;
}

// The walk proper, once search_begin took the start; the frontiers it took
// up are left in g_seen.
i32 walk(i32 start, i32 size, const u32* passed_over) {
  const i32 z = g_search.to_grid[start];
  const u32 nw = g_search.nwords;
  rating_level& top = g_rating_levels[0];
  std::memcpy(top.elim, g_search.peers[z], sizeof top.elim);
  std::memcpy(top.frontier, g_search.peers[z], sizeof top.frontier);
  std::memcpy(g_seen, g_search.peers[z], sizeof g_seen);
  std::memset(top.meet, 0, sizeof top.meet);
  for (u16 t : g_search_sets_of[z]) used_set(top.meet, t);
  for (u32 w = 0; w < USED_WORDS; ++w) top.used[w] = top.meet[w] | passed_over[w];
  std::memcpy(top.left, g_search.set_count, sizeof top.left);
  take_fresh(top.left, top.frontier, nw);
  enter_level(top.at);
  u32 fresh[SEARCH_WORDS];
  i32 level = 0;
  while (level >= 0) {
    if (g_stop_search.load()) return search_end(0, true, false);
    if (!search_work_step()) return search_end(0, false, true);
    rating_level& lv = g_rating_levels[level];
    const i32 s = next_set(lv.at, lv.frontier, nw);
    if (s < 0) {
      --level;
      continue;
    }
    const u32 us = static_cast<u32>(s);
    if (used_test(lv.used, us)) continue;
    used_set(lv.used, us);
    const u32 left = lv.left[us];
    if (level == size - 1) {
      if (left == 0) {
        g_search_chain.sets[level] = static_cast<u16>(s);
        std::memset(g_search_chain.masks[level], 0, sizeof g_search_chain.masks[0]);
        g_search_chain.depth = level;
        print_search_result(z, 0);
        return search_end(level + 1, false, false);
      }
      if (left == 1) g_walk_may_grow = true;  // a larger size would go on from here
      continue;
    }
    if (left != 1) continue;
    const u32 y = forced_member(us, lv.elim);
    const u32* py = g_search.peers[g_search.to_grid[y]];
    for (u32 w = 0; w < nw; ++w) {
      fresh[w] = py[w] & ~lv.elim[w];
      g_seen[w] |= fresh[w];
    }
    g_search_chain.sets[level] = static_cast<u16>(s);
    std::memset(g_search_chain.masks[level], 0, sizeof g_search_chain.masks[0]);
    smask_set(g_search_chain.masks[level], y);
    if (g_walk_may_grow && level + 1 == size - 1) {
      const i32 e = empty_below(lv, us, fresh, nw, passed_over);
      if (e < 0) continue;
      g_search_chain.sets[level + 1] = static_cast<u16>(e);
      std::memset(g_search_chain.masks[level + 1], 0, sizeof g_search_chain.masks[0]);
      g_search_chain.depth = level + 1;
      print_search_result(z, 0);
      return search_end(level + 2, false, false);
    }
    rating_level& nx = g_rating_levels[level + 1];
    for (u32 w = 0; w < nw; ++w) {
      nx.elim[w] = lv.elim[w] | fresh[w];
      nx.frontier[w] = fresh[w];
    }
    std::memcpy(nx.meet, lv.meet, sizeof nx.meet);
    meet_members(nx.meet, us);
    for (u32 w = 0; w < USED_WORDS; ++w) nx.used[w] = nx.meet[w] | passed_over[w];
    std::memcpy(nx.left, lv.left, sizeof nx.left);
    take_fresh(nx.left, fresh, nw);
    enter_level(nx.at);
    ++level;
  }
  return search_end(0, false, false);
}

}  // namespace

void sets_passed_over(u32* out) {
  std::memset(out, 0, sizeof(u32) * WALK_SET_WORDS);
  for (u32 s = 0; s < SEARCH_SETS; ++s)
    if (!(g_truth_size_mask >> g_search.set_count[s] & 1)) used_set(out, s);
}

i32 chain_walk_rating(i32 start, i32 size, const u32* passed_over) {
  if (!(g_search_mode_bits & SMODE_RATING) || g_truth_kind_mask || g_same_digit || g_tough_b2 || g_tough_b3 ||
      g_tough_b4)
    return chain_walk(start, size, 1, false);
  g_walk_may_grow = false;
  std::memset(g_walk_sets, 0, sizeof g_walk_sets);
  if (!search_begin(start, &size)) return 0;
  u32 own[WALK_SET_WORDS];
  if (!passed_over) {
    sets_passed_over(own);
    passed_over = own;
  }
  const i32 r = walk(start, size, passed_over);
  sets_come_to(g_seen, g_search.nwords);
  return r;
}
