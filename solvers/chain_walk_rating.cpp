#include "solvers/chain_walk_rating.h"

#include "logic/search_words.h"
#include "platform/words.h"
#include "solvers/chain_walk.h"
#include "solvers/chain_walk_steps.h"
#include "solvers/search_frame.h"
#include "solvers/search_params.h"
#include "solvers/search_result.h"
#include "solvers/search_work.h"

#include <algorithm>
#include <cstring>

namespace {

// The levels below a level that it keeps to compare with.
constexpr u32 ENTERED_KEPT = 16;

// Masks are read over the model's words in use only (nw); the walk's own
// are worked whole.
struct rating_level {
  u32 elim[SEARCH_WORDS];  // eliminated under the assumption
  // Sets never read at this level: those holding a truth (a member of a
  // chain set, or the start), the chain's sets among them, and those whose
  // count the size filter passes over.
  u32 skip[USED_WORDS];
  // The sets this level follows: those its frontier (the candidates newly
  // eliminated on entry) left with one member, outside skip. A set comes
  // to one member only by losing members, so no other set can be followed
  // here.
  u16 forced[SEARCH_SETS + 1];  // one more for the write past the last
  u32 nforced;
  u32 next;  // the next of forced to follow
  u16 us, y;  // the set followed last and its forced member
  // The levels below this one entered so far, by their truth and skip.
  // Two sets of this level may leave one and the same member: the level
  // below is then the same but for its skip, and a larger skip only drops
  // sets from what a walk may follow, count or find. So a level below
  // whose skip holds that of one entered with the same truth (which found
  // nothing, or the walk would have ended) finds nothing, and meets no set
  // nor any grow, that the first did not: it is passed over.
  u32 nentered;
  u16 entered_y[ENTERED_KEPT];
  u32 entered_skip[ENTERED_KEPT][USED_WORDS];
};
rating_level g_rating_levels[SEARCH_LEVELS];

// True when the walk entered, below lv, a level with truth y and a skip
// that skip holds; else the level about to be entered is kept, while there
// is room.
bool entered_before(rating_level& lv, u16 y, const u32* skip) {
  for (u32 i = 0; i < lv.nentered; ++i) {
    if (lv.entered_y[i] != y) continue;
    u32 more = 0;
    for (u32 w = 0; w < USED_WORDS; ++w) more |= lv.entered_skip[i][w] & ~skip[w];
    if (!more) return true;
  }
  if (lv.nentered < ENTERED_KEPT) {
    lv.entered_y[lv.nentered] = y;
    std::memcpy(lv.entered_skip[lv.nentered], skip, sizeof lv.entered_skip[0]);
    ++lv.nentered;
  }
  return false;
}
// The members each set has left outside the elim of the deepest level
// entered: a level takes its frontier off on entry and gives it back when
// the walk returns above it.
u8 g_left[SEARCH_SETS];
u32 g_seen[SEARCH_WORDS];  // members of every frontier the walk took up
// settle_last's count of fresh members per set: the call's base plus the
// count, where a value below the base is a count of an earlier call. A set
// has at most 9 members, so each call's base lies 16 above the last.
u32 g_hits[SEARCH_SETS];
u32 g_hits_base;
// Per search candidate of the model the walks read: its four sets and its
// digit, written when the pass's passed-over sets are.
u16 g_sets_k[SEARCH_MAX_CANDS][4];
u8 g_digit_k[SEARCH_MAX_CANDS];

// Calls f(x) for each member x of m, lowest first, while f returns false;
// true when one did. m is read two words at a time: the word above the
// last in use, when nw is odd, must be clear, as it is in every mask the
// model and the walk keep.
template <class F>
inline bool any_member(const u32* m, u32 nw, F f) {
  static_assert(SEARCH_WORDS % 2 == 0);
  for (u32 w = 0; w < nw; w += 2) {
    u64 bits;
    std::memcpy(&bits, m + w, sizeof bits);
    for (; bits; bits &= bits - 1)
      if (f(w * 32 + static_cast<u32>(std::countr_zero(bits)))) return true;
  }
  return false;
}

// The sets a walk came to: every set of a member of a frontier it took up,
// gathered as 64-bit words in registers.
void sets_come_to(const u32* seen, u32 nw) {
  const u64* table = candidate_set_words();
  u64 b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0;
  any_member(seen, nw, [&](u32 x) {
    const u64* o = table + CAND_SET_WORDS * static_cast<u32>(g_search.to_grid[x]);
    b0 |= o[0], b1 |= o[1], b2 |= o[2], b3 |= o[3], b4 |= o[4], b5 |= o[5];
    return false;
  });
  const u64 words[CAND_SET_WORDS] = {b0, b1, b2, b3, b4, b5};
  static_assert(sizeof g_walk_sets <= sizeof words);
  std::memcpy(g_walk_sets, words, sizeof g_walk_sets);
}

// The sets of every member of set s join skip.
void skip_members(u32* skip, u32 s) {
  const u16* m = g_search.set_member[s];
  for (u32 i = 0; i < g_search.set_count[s]; ++i)
    for (u16 t : g_sets_k[m[i]]) used_set(skip, t);
}

// The one member of set s outside elim.
u32 forced_member(u32 s, const u32* elim) {
  const u16* m = g_search.set_member[s];
  u32 i = 0;
  while (smask_test(elim, m[i])) ++i;
  return m[i];
}

// g_left less the members of fresh, the level's frontier; the sets it
// leaves with one member that the level may follow become lv.forced.
// Returns a set it leaves empty outside lv.skip, or -1: the end of a
// shorter whip than the walk's size.
i32 take_frontier(rating_level& lv, const u32* fresh, u32 nw) {
  const u32* skip = lv.skip;
  u32 n = 0;
  i32 empty = -1;
  any_member(fresh, nw, [&](u32 x) {
    for (u16 s : g_sets_k[x]) {
      // Written always, kept when it counts: no branch per set.
      const u32 left = --g_left[s];
      const bool open = !used_test(skip, s);
      lv.forced[n] = s;
      n += (left == 1) & open;
      empty = (left == 0) & open ? s : empty;
    }
    return false;
  });
  // A set comes to one member once at most, and may lose it after.
  u32 kept = 0;
  for (u32 i = 0; i < n; ++i)
    if (g_left[lv.forced[i]] == 1) lv.forced[kept++] = lv.forced[i];
  lv.nforced = kept;
  lv.next = 0;
  lv.nentered = 0;
  return empty;
}

// The members of fresh back to g_left: take_frontier undone.
void give_back(const u32* fresh, u32 nw) {
  any_member(fresh, nw, [&](u32 x) {
    for (u16 s : g_sets_k[x]) ++g_left[s];
    return false;
  });
}

// The last level, entered with fresh, the peers of candidate yg (the
// level's forced candidate, or the start) newly eliminated, from a level
// that left the members `left` to each set and passes over the sets of
// skip, the sets meeting the chain's set us (-1: none, the start's own
// level) joining them. Only a set of a fresh member can be left empty
// there, and it is so when fresh holds all the members it had left.
// Returns such a set that the walk would take, or -1; a set left one
// member marks the walk as one that would go on at a larger size.
//
// A fresh member shares a set with yg: a candidate of yg's cell holds the
// only fresh member of each of its other sets, and so does a candidate of
// yg's digit of its cell's set; only yg's digit in a house other than
// yg's own can hold several, and only those sets are counted. yg's own
// sets are passed over, as skip or us holds them.
i32 settle_last(const u8* left, const u32* skip, i32 us, u32 yk, const u32* fresh, u32 nw) {
  g_hits_base += 16;
  if (g_hits_base == 0) {
    std::memset(g_hits, 0, sizeof g_hits);
    g_hits_base = 16;
  }
  const u32 base = g_hits_base;
  const auto skipped = [&](u32 s) {
    return used_test(skip, s) || (us >= 0 && meets(g_search.set_mask[s], g_search.set_mask[us], nw));
  };
  const u16* own = g_sets_k[yk];
  const u8 digit = g_digit_k[yk];
  bool grow = g_walk_may_grow;
  i32 found = -1;
  any_member(fresh, nw, [&](u32 x) {
    const u16* sets = g_sets_k[x];
    // What each of x's sets has left once the fresh members so far are
    // gone; 2 for a set that cannot count.
    u32 rest[4];
    if (g_digit_k[x] != digit) {
      // In yg's cell: the cell's set is yg's own.
      rest[0] = left[sets[0]] - 1u;
      rest[1] = left[sets[1]] - 1u;
      rest[2] = 2;
      rest[3] = left[sets[3]] - 1u;
    } else {
      // yg's digit: its cell holds no other fresh member; its houses are
      // counted, and those it shares with yg are yg's own (their counts
      // are written all the same, and never read).
      rest[2] = left[sets[2]] - 1u;
      for (int i : {0, 1, 3}) {
        const u16 t = sets[i];
        const u32 hits = std::max(g_hits[t], base) + 1;
        g_hits[t] = hits;
        rest[i] = t == own[i] ? 2u : left[t] - (hits - base);
      }
    }
    // Only a set left with none or one member counts (rest is never below
    // 0: a fresh member is one of those left), and one member only while
    // no larger size is known to go on.
    const u32 limit = grow ? 0 : 1;
    if ((rest[0] > limit) & (rest[1] > limit) & (rest[2] > limit) & (rest[3] > limit)) return false;
    for (int i = 0; i < 4; ++i) {
      if (rest[i] > 1 || (rest[i] == 1 && grow) || skipped(sets[i])) continue;
      if (rest[i] == 0) {
        found = sets[i];
        return true;
      }
      // A set that loses its last member later is found then.
      grow = g_walk_may_grow = true;
    }
    return false;
  });
  return found;
}

// The chain of levels 0..depth - 1 ends in the empty set e: stored, or in
// the rating only counted.
i32 take_find(i32 z, i32 depth, i32 e) {
  for (i32 d = 0; d < depth; ++d) {
    g_search_chain.sets[d] = g_rating_levels[d].us;
    std::memset(g_search_chain.masks[d], 0, sizeof g_search_chain.masks[0]);
    smask_set(g_search_chain.masks[d], g_rating_levels[d].y);
  }
  g_search_chain.sets[depth] = static_cast<u16>(e);
  std::memset(g_search_chain.masks[depth], 0, sizeof g_search_chain.masks[0]);
  g_search_chain.depth = depth;
  print_search_result(z, 0);
  return search_end(depth + 1, false, false);
}

// The walk proper, once search_begin took the start; the frontiers it took
// up are left in g_seen. The last level is never entered: settle_last
// reads it from the level above.
i32 walk(i32 start, i32 size, const u32* passed_over, bool shorter) {
  const i32 z = g_search.to_grid[start];
  const u32 nw = g_search.nwords;
  const u32* pz = g_search.peers[z];
  rating_level& top = g_rating_levels[0];
  std::memcpy(g_seen, pz, sizeof g_seen);
  std::memcpy(top.skip, passed_over, sizeof top.skip);
  for (u16 t : g_search_sets_of[z]) used_set(top.skip, t);
  if (size == 1) {
    const i32 e = settle_last(g_search.set_count, top.skip, -1, static_cast<u32>(start), pz, nw);
    return e < 0 ? search_end(0, false, false) : take_find(z, 0, e);
  }
  std::memcpy(top.elim, pz, sizeof top.elim);
  std::memcpy(g_left, g_search.set_count, sizeof g_left);
  if (const i32 e = take_frontier(top, pz, nw); shorter && e >= 0) return take_find(z, 0, e);
  // The masks below are worked whole, which the compiler does a few words
  // at a time; in_use keeps the words above nw out of fresh.
  u32 in_use[SEARCH_WORDS], fresh[SEARCH_WORDS];
  for (u32 w = 0; w < SEARCH_WORDS; ++w) in_use[w] = w < nw ? ~0u : 0u;
  i32 level = 0;
  while (level >= 0) {
    if (g_stop_search.load()) return search_end(0, true, false);
    if (!search_work_step()) return search_end(0, false, true);
    rating_level& lv = g_rating_levels[level];
    if (lv.next == lv.nforced) {
      if (level > 0) {
        const rating_level& up = g_rating_levels[level - 1];
        for (u32 w = 0; w < SEARCH_WORDS; ++w) fresh[w] = lv.elim[w] & ~up.elim[w];
        give_back(fresh, nw);
      }
      --level;
      continue;
    }
    const u32 us = lv.forced[lv.next++];
    const u32 y = forced_member(us, lv.elim);
    const u32* py = g_search.peers[g_search.to_grid[y]];
    for (u32 w = 0; w < SEARCH_WORDS; ++w) {
      fresh[w] = py[w] & ~lv.elim[w] & in_use[w];
      g_seen[w] |= fresh[w];
    }
    lv.us = static_cast<u16>(us);
    lv.y = static_cast<u16>(y);
    if (level + 1 == size - 1) {
      const i32 e = settle_last(g_left, lv.skip, static_cast<i32>(us), y, fresh, nw);
      if (e >= 0) return take_find(z, level + 1, e);
      continue;
    }
    rating_level& nx = g_rating_levels[level + 1];
    for (u32 w = 0; w < SEARCH_WORDS; ++w) nx.elim[w] = lv.elim[w] | fresh[w];
    std::memcpy(nx.skip, lv.skip, sizeof nx.skip);
    skip_members(nx.skip, us);
    if (entered_before(lv, static_cast<u16>(y), nx.skip)) continue;
    if (const i32 e = take_frontier(nx, fresh, nw); shorter && e >= 0) return take_find(z, level + 1, e);
    ++level;
  }
  return search_end(0, false, false);
}

}  // namespace

void sets_passed_over(u32* out) {
  for (u32 k = 0; k < g_search.n; ++k) {
    const i32 z = g_search.to_grid[k];
    std::memcpy(g_sets_k[k], g_search_sets_of[z], sizeof g_sets_k[k]);
    g_digit_k[k] = static_cast<u8>(z % 9);
  }
  std::memset(out, 0, sizeof(u32) * WALK_SET_WORDS);
  for (u32 s = 0; s < SEARCH_SETS; ++s)
    if (!(g_truth_size_mask >> g_search.set_count[s] & 1)) used_set(out, s);
}

i32 chain_walk_rating(i32 start, i32 size, const u32* passed_over, bool shorter) {
  if (!(g_search_mode_bits & SMODE_RATING) || g_truth_kind_mask || g_same_digit || g_tough_b2 || g_tough_b3 ||
      g_tough_b4) {
    for (i32 s = shorter ? 1 : size; s < size; ++s)
      if (const i32 r = chain_walk(start, s, 1, false); r != 0 || g_search_outcome != SO_NO_RESULT) return r;
    return chain_walk(start, size, 1, false);
  }
  g_walk_may_grow = false;
  std::memset(g_walk_sets, 0, sizeof g_walk_sets);
  if (!search_begin(start, &size)) return 0;
  u32 own[WALK_SET_WORDS];
  if (!passed_over) {
    sets_passed_over(own);
    passed_over = own;
  }
  const i32 r = walk(start, size, passed_over, shorter);
  sets_come_to(g_seen, g_search.nwords);
  return r;
}
