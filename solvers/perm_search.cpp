// The permutation search: from a start candidate assumed true, each level
// adds a set reached through the node lists and keeps every way (a
// permutation) of choosing one member per set that no earlier choice sees.
// Sets that keep too many members or permutations are passed over. At the
// last level the chain's sets are combined on their own: what every way
// of filling them eliminates (or assigns) is the find.
#include "solvers/perm_search.h"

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
// The double words of a mask over the search candidates.
constexpr u32 MASK_DWORDS = SEARCH_WORDS / 2;

struct perm_level {
  const u16* list;             // sets to try at this level
  u32 nlist;
  u32 cursor;
  u32 first;                   // this level's permutations in the pool
  u32 count;
  u64 outside[MASK_DWORDS];    // candidates in use outside the peer union of some permutation
  u16 joined[LEVEL_SETS_MAX];  // the list, when it joins several node lists
  // The kept members of the sets whose next level's key the memo was asked
  // about, while its round stays `tried_round`: one member as a bit, two as
  // a pair.
  u32 tried_round;
  u64 tried_one[MASK_DWORDS];
  u32 tried_two[16];
  u32 ntried_two;
};
perm_level g_plevels[SEARCH_LEVELS];
u32 g_plimits[SEARCH_LEVELS];
// Peer unions of the permutations of every level, level after level.
u32 g_perm_pool[PERMS_MAX][SEARCH_WORDS];

// The sets the search went down by carry the number of the call; a level's
// mark goes when the search comes back up to that level, before the level
// writes its chain slot again.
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
  const u16* list = node_list_of(k);
  for (u32 i = 0; i < g_search.node_count[k] && lv.nlist < LEVEL_SETS_MAX; ++i) {
    const u16 s = list[i];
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
  lv.tried_round = perm_memo_round() - 1;
  if (nfeed == 1 && !g_same_digit) {
    lv.list = node_list_of(feed[0]);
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

inline bool dmask_test(const u64* m, u32 k) { return (m[k >> 6] >> (k & 63)) & 1u; }

// Double word w of a mask over the search candidates.
inline u64 dword_of(const u32* mask, u32 w) {
  u64 x;
  std::memcpy(&x, mask + 2 * w, sizeof x);
  return x;
}

// The members of a set (its mask) in mask `outside`, two words at a time,
// over the DW double words in use.
template <u32 DW>
inline u32 count_in(const u32* set_mask, const u64* outside) {
  static_assert(SEARCH_WORDS % 2 == 0 && DW <= MASK_DWORDS);
  u32 n = 0;
  for (u32 w = 0; w < DW; ++w) {
    u64 x;
    std::memcpy(&x, set_mask + 2 * w, sizeof x);
    n += static_cast<u32>(std::popcount(x & outside[w]));
  }
  return n;
}

// True when a set (its mask) has no member in mask `outside`.
template <u32 DW>
inline bool none_in(const u32* set_mask, const u64* outside) {
  u64 met = 0;
  for (u32 w = 0; w < DW; ++w) {
    u64 x;
    std::memcpy(&x, set_mask + 2 * w, sizeof x);
    met |= x & outside[w];
  }
  return !met;
}

// What a set does to a level's permutations: the new permutations it makes
// and its members that make one (as a mask over the search candidates, so
// in the order of its member list), and their number.
struct set_trial {
  u32 count;
  u32 nkept;
  u64 kept[MASK_DWORDS];
};
enum trial_end { TRIAL_TAKEN, TRIAL_REJECTED, TRIAL_POOL_FULL };

// Above the last level, the permutations a set with `nopen` members outside
// the common part makes (the members kept being those outside): false when
// they pass the limit. Where the pool cannot fill first, the totals alone
// decide, whatever the order of the extensions.
template <u32 DW>
bool count_perms(u32 s, const perm_level& lv, u32 limit, u32 nopen, set_trial& t) {
  for (u32 w = 0; w < DW; ++w) t.kept[w] = dword_of(g_search.set_mask[s], w) & lv.outside[w];
  u32 count = nopen;
  if (lv.count > 1) {
    count = 0;
    for (u32 p = lv.first; p < lv.first + lv.count; ++p) {
      for (u32 w = 0; w < DW; ++w) count += static_cast<u32>(std::popcount(t.kept[w] & ~dword_of(g_perm_pool[p], w)));
      if (count > limit) return false;
    }
  }
  t.count = count;
  t.nkept = nopen;
  return true;
}

// The trial one extension at a time, for when `room` more permutations fill
// the pool before the limit is reached.
trial_end walk_trial(u32 s, const perm_level& lv, u32 limit, u32 lw, u32 room, set_trial& t) {
  const u16* mem = g_search.set_member[s];
  const u32 cnt = g_search.set_count[s];
  t = {};
  bool rejected = false;
  for (u32 p = lv.first; p < lv.first + lv.count && !rejected; ++p) {
    for (u32 i = 0; i < cnt; ++i) {
      if (smask_test(g_perm_pool[p], mem[i])) continue;
      if (t.count >= limit) return TRIAL_REJECTED;
      if (t.count >= room) return TRIAL_POOL_FULL;
      ++t.count;
      if (!dmask_test(t.kept, mem[i])) {
        t.kept[mem[i] >> 6] |= u64{1} << (mem[i] & 63);
        // More members kept than the link width rejects the set, however
        // the rest of the permutations turn out.
        if (++t.nkept > lw) rejected = true;
      }
    }
  }
  return rejected ? TRIAL_REJECTED : TRIAL_TAKEN;
}

// The double words of a mask in use in this call.
u64 g_keep[MASK_DWORDS];

// Writes the permutations of the next level from `at` on, in the order of
// the level's permutations and then of the members, with what lies outside
// their common part and (when Hash) the hashes of the state's key. Only
// the DW double words in use are written, and only they are read.
template <bool Hash, u32 DW>
void make_perms(const perm_level& lv, const u16* kept, u32 nkept, u32 at, u64* outside, perm_key& key) {
  u64 all[DW];
  for (u64& w : all) w = ~0ull;
  for (u32 p = lv.first; p < lv.first + lv.count; ++p) {
    const u32* u = g_perm_pool[p];
    for (u32 i = 0; i < nkept; ++i) {
      const u32 m = kept[i];
      if (smask_test(u, m)) continue;
      // Built in double words and hashed from them before it is stored.
      u64 x[DW], y[DW];
      std::memcpy(x, u, sizeof x);
      std::memcpy(y, g_search.peers[g_search.to_grid[m]], sizeof y);
      for (u32 w = 0; w < DW; ++w) {
        x[w] |= y[w];
        all[w] &= x[w];
      }
      std::memcpy(g_perm_pool[at++], x, sizeof x);
      if (Hash) perm_key_add<DW>(key, x, g_keep);
    }
  }
  for (u32 w = 0; w < DW; ++w) outside[w] = ~all[w] & g_keep[w];
}

// The members whose node lists feed the next level: the first w that the
// chosen set kept. Returns their number.
u32 feeding_members(u32 nkept) {
  u32 w = g_forward_width ? g_forward_width : 1;
  if (w > 2 && nkept == 2) w = 2;
  return std::min(w, nkept);
}

// The members in mask `kept`, ascending; returns their number.
template <u32 DW>
u32 members_of(const u64* kept, u16* out) {
  u32 n = 0;
  for (u32 v = 0; v < DW; ++v)
    for (u64 b = kept[v]; b; b &= b - 1) out[n++] = static_cast<u16>(v * 64 + static_cast<u32>(std::countr_zero(b)));
  return n;
}

// The members a chain level's set kept: those outside the common part of
// the level's permutations (at the last level, none: its set extends no
// permutation), written out only for a chain that is reported.
void write_kept(u32* mask, i32 level, i32 depth) {
  std::memset(mask, 0, sizeof(u32) * SEARCH_WORDS);
  if (level == depth) return;
  const u32* set = g_search.set_mask[g_search_chain.sets[level]];
  for (u32 w = 0; w < MASK_DWORDS; ++w) {
    const u64 x = dword_of(set, w) & g_plevels[level].outside[w];
    std::memcpy(mask + 2 * w, &x, sizeof x);
  }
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

// combine for a chain of one set: each member alone is a way of filling
// it, so the ways number its members and assign only a lone member.
void combine_one_set(combination& c) {
  const u16 s = g_search_chain.sets[0];
  const u32 cnt = g_search.set_count[s];
  for (u32 i = 0; i < cnt; ++i) {
    const u32* pm = g_search.peers[g_search.to_grid[g_search.set_member[s][i]]];
    for (u32 w = 0; w < g_search.nwords; ++w) c.elim[w] &= pm[w];
  }
  if (cnt) {
    for (u32 w = 0; w < g_search.nwords; ++w) c.assign[w] = 0;
    if (cnt == 1) smask_set(c.assign, g_search.set_member[s][0]);
  }
  c.count = cnt;
}

// The grid candidates of the search candidates in mask, ascending.
void list_results(const u32* mask, u16* out, u32* n) {
  *n = 0;
  for (u32 w = 0; w < g_search.nwords; ++w) {
    for (u32 b = mask[w]; b && *n < SEARCH_RESULT_MAX; b &= b - 1) {
      const u32 k = w * 32 + static_cast<u32>(std::countr_zero(b));
      if (k >= g_search.n) return;
      out[(*n)++] = static_cast<u16>(g_search.to_grid[k]);
    }
  }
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
  const bool counted = depth == 0 ? (combine_one_set(c), true) : combine(c, 0, none);
  if (!counted) {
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
  for (i32 i = 0; i <= depth; ++i) write_kept(ch.masks[i], i, depth);
  i32 target = ch.elims[0];
  for (u32 i = 0; i < ch.nelims; ++i)
    if (ch.elims[i] == z) target = z;
  return print_search_result(target, FIND_OWN_RESULTS);
}

// Back up from `level`: the set the level above went down by leaves the chain.
void leave_level(i32& level) {
  if (--level >= 0) g_in_chain[g_search_chain.sets[level]] = 0;
}

enum scan_end { SCAN_SET, SCAN_DONE, SCAN_STOPPED, SCAN_SPENT };


// Reads the level's list on to the next set that may extend the chain:
// above the last level one with from 1 to `most` members outside the
// common part of the level's permutations, at the last level one with
// none. Any other set does nothing here: at the last level a set that
// leaves some permutation proves nothing; above it, one that leaves none
// repeats a shorter chain and one that keeps more members than allowed is
// rejected. Each entry read is a turn of the search loop: the work bound
// counts a turn before it reads an entry and before it finds the list at
// its end. The stop flag is read before the first: a list is short, and a
// stop that comes while it is read ends the search at its next reading.
// Each set that is not in the chain, nor empty, nor filtered out by the
// digit, counts a run; an empty set has no member outside anything, so
// without the digit filter it is told from the others only among those.
// The counters are kept here and written back at the end, so that the loop
// keeps the level's words in registers. It is inlined into the search loop,
// which calls it once for each set it finds: a call would cost more than
// most readings.
template <bool SameDigit, u32 DW, bool Last>
[[gnu::always_inline]] inline scan_end scan_sets(perm_level& lv, i32 z, u32 most, u16* found, u32* nopen) {
  if (g_stop_search.load(std::memory_order_relaxed)) return SCAN_STOPPED;
  u64 outside[DW];
  std::memcpy(outside, lv.outside, sizeof outside);
  const u32 call = g_call;
  const u16* const first = lv.list + lv.cursor;
  const u16* const last = lv.list + lv.nlist;
  const u64 work = g_search_work;
  const u64 turns = g_search_work_limit >= work ? g_search_work_limit - work : 0;
  // Entries that may be read before the bound or the list ends.
  const u16* const stop = static_cast<u64>(last - first) < turns ? last : first + turns;
  const u16* at = first;
  u32 passed = 0;  // entries read that count no run
  scan_end end = SCAN_SET;
  for (;;) {
    if (at == stop) {
      end = at == last && static_cast<u64>(at - first) < turns ? SCAN_DONE : SCAN_SPENT;
      g_search_work = work + static_cast<u64>(at - first) + 1;
      break;
    }
    const u16 s = *at++;
    if (g_in_chain[s] == call || (SameDigit && (!g_search.set_count[s] || !set_allowed(s, z)))) {
      ++passed;
      continue;
    }
    u32 n = 0;
    if (Last) {
      if (!none_in<DW>(g_search.set_mask[s], outside)) continue;
    } else {
      n = count_in<DW>(g_search.set_mask[s], outside);
      if (n - 1 >= most) {
        if (!SameDigit && n == 0 && !g_search.set_count[s]) ++passed;
        continue;
      }
    }
    if (!SameDigit && Last && !g_search.set_count[s]) {
      ++passed;
      continue;
    }
    *found = s;
    *nopen = n;
    g_search_work = work + static_cast<u64>(at - first);
    break;
  }
  g_search_runs += static_cast<u32>(at - first) - passed;
  lv.cursor = static_cast<u32>(at - lv.list);
  return end;
}

// A last level just made, read through as its scan would read it when no
// set of its list lies wholly in the common part of its permutations:
// most last levels end so, and are then counted (each entry a turn and one
// for the end, the runs as the scan counts them) without being entered.
// False, with nothing counted, when the level must be entered and read by
// its scan: a set there may end the chain, the work bound may end the
// reading, or the stop flag is set. The set that made the level is in the
// chain (marked by the caller).
template <bool SameDigit, u32 DW>
bool last_level_read_through(const perm_level& lv, i32 z) {
  if (g_stop_search.load(std::memory_order_relaxed)) return false;
  const u64 work = g_search_work;
  if (g_search_work_limit < work || lv.nlist >= g_search_work_limit - work) return false;
  u64 outside[DW];
  std::memcpy(outside, lv.outside, sizeof outside);
  const u32 call = g_call;
  u32 passed = 0;
  for (u32 i = 0; i < lv.nlist; ++i) {
    const u16 s = lv.list[i];
    const bool skipped = g_in_chain[s] == call || (SameDigit && (!g_search.set_count[s] || !set_allowed(s, z)));
    passed += skipped;
    if (skipped || !none_in<DW>(g_search.set_mask[s], outside)) continue;
    if (SameDigit || g_search.set_count[s]) return false;
    ++passed;  // an empty set counts no run
  }
  g_search_work = work + lv.nlist + 1;
  g_search_runs += lv.nlist - passed;
  return true;
}

// Two sets of a level that keep the same members make the same next level
// (its permutations and feeding members follow from the level's and the
// members): once the memo was asked about it, it holds it until it forgets
// everything, and asking again would find it. Such a set does nothing more
// (its permutation count equals the limit the first one left, which it
// does not lower), so it is passed over without making its permutations.
bool kept_before(const perm_level& lv, const u16* kept, u32 nkept) {
  if (lv.tried_round != perm_memo_round()) return false;
  if (nkept == 1) return lv.tried_one[kept[0] >> 6] >> (kept[0] & 63) & 1;
  if (nkept != 2) return false;
  const u32 pair = static_cast<u32>(kept[0]) << 16 | kept[1];
  for (u32 i = 0; i < lv.ntried_two; ++i)
    if (lv.tried_two[i] == pair) return true;
  return false;
}

// Notes members whose next level the memo was just asked about.
void note_kept(perm_level& lv, const u16* kept, u32 nkept) {
  if (lv.tried_round != perm_memo_round()) {
    lv.tried_round = perm_memo_round();
    std::memset(lv.tried_one, 0, sizeof lv.tried_one);
    lv.ntried_two = 0;
  }
  if (nkept == 1) lv.tried_one[kept[0] >> 6] |= u64{1} << (kept[0] & 63);
  else if (nkept == 2 && lv.ntried_two < std::size(lv.tried_two))
    lv.tried_two[lv.ntried_two++] = static_cast<u32>(kept[0]) << 16 | kept[1];
}

u32 link_width_limit() {
  u32 lw = g_link_width ? g_link_width : 2;
  if (g_perms_max && lw > g_perms_max) lw = g_perms_max;
  return lw;
}

// A one-set search from a start that no set lies wholly among the peers
// of finds nothing: it would read its whole list and end there. Such a
// search is counted as that reading (each entry a turn, and one for the
// end; each set that may count a run) without reading the sets' members.
// It may be passed over only while the node lists are those of the state
// and set filter on hand and the pool's limit is the one the list reading
// works under: pass_over_allowed tells that for every start at once.
bool pass_over_allowed() {
  return g_perms_max && g_perms_max <= PERMS_MAX - 1 && node_lists_current();
}

// The count of a start that is no one-set target, as its search would
// leave it. False when the search must run: a stop, or the work bound,
// would end it in the list.
bool count_passed_over(i32 start, i32 z) {
  if (g_stop_search.load(std::memory_order_relaxed)) return false;
  const u32 count = g_search.node_count[start];
  u32 nlist = 0, runs = 0;
  if (!g_same_digit) {
    // The list is read in place, 200 sets at most, and each counts: the
    // state has not changed since the lists were built of nonempty sets.
    nlist = runs = std::min<u32>(count, LEVEL_SETS_MAX);
  } else {
    const u16* list = node_list_of(static_cast<u32>(start));
    for (u32 i = 0; i < count && nlist < LEVEL_SETS_MAX; ++i) {
      if (!set_allowed(list[i], z)) continue;
      ++nlist;
      ++runs;
    }
  }
  const u64 work = g_search_work;
  const u64 turns = g_search_work_limit >= work ? g_search_work_limit - work : 0;
  if (nlist >= turns) return false;
  g_search_work = work + nlist + 1;
  g_search_runs += runs;
  return true;
}

bool passed_over(i32 start, i32 z) {
  if (!pass_over_allowed() || smask_test(one_set_targets(), static_cast<u32>(start))) return false;
  return count_passed_over(start, z);
}

// The one-set targets while a pass may pass starts over, else null.
const u32* g_pass_targets;

}  // namespace

void perm_one_set_ready() { g_pass_targets = g_search.ready && pass_over_allowed() ? one_set_targets() : nullptr; }

bool perm_one_set_passed(u32 k) {
  if (!g_pass_targets || k >= g_search.n || smask_test(g_pass_targets, k)) return false;
  const i32 z = g_search.to_grid[k];
  // A start removed since the build is refused by its search.
  if (!smask_test(g_search.set_mask[g_search_sets_of[z][0]], k)) return false;
  if (!count_passed_over(static_cast<i32>(k), z)) return false;
  // What the search's entry and end leave.
  g_search_outcome = SO_NO_RESULT;
  g_search_cand = z;
  ++g_search_runs;
  return true;
}

namespace {

// The levels of a search call, once its first level is set up: one loop
// for each number of double words in use and for the digit filter, so
// that each reads no more than it needs.
template <bool SameDigit, u32 DW>
i32 search_levels(i32 size, i32 room, i32 z, u32 lw) {
  i32 best = 0, level = 0;
  while (level >= 0) {
    perm_level& lv = g_plevels[level];
    const bool last = level == size - 1;
    const u32 next_first = lv.first + lv.count;
    const u32 limit = g_plimits[level + 1];
    u16 s = 0;
    // The trial's mask is written by whatever tries the set; a set found
    // at the last level makes no permutation.
    set_trial t;
    t.count = 0;
    if (limit <= PERMS_MAX - next_first) {
      // The pool cannot fill before the limit rejects a set.
      const u32 most = last ? 0 : lv.count == 1 ? std::min(lw, limit) : lw;
      u32 nopen = 0;
      const scan_end end = last ? scan_sets<SameDigit, DW, true>(lv, z, most, &s, &nopen)
                                : scan_sets<SameDigit, DW, false>(lv, z, most, &s, &nopen);
      switch (end) {
        case SCAN_STOPPED: return search_end(best, true, false);
        case SCAN_SPENT: return search_end(best, false, true);
        case SCAN_DONE: leave_level(level); continue;
        case SCAN_SET: break;
      }
      if (!last && !count_perms<DW>(s, lv, limit, nopen, t)) continue;
    } else {
      if (g_stop_search.load()) return search_end(best, true, false);
      if (!search_work_step()) return search_end(best, false, true);
      if (lv.cursor >= lv.nlist) {
        leave_level(level);
        continue;
      }
      s = lv.list[lv.cursor++];
      if (in_chain(s) || !g_search.set_count[s]) continue;
      if (SameDigit && !set_allowed(s, z)) continue;
      ++g_search_runs;
      const trial_end end = walk_trial(s, lv, limit, lw, PERMS_MAX - next_first, t);
      if (end == TRIAL_POOL_FULL) {
        log_msg("max perms!\n", LOG_FAULT);
        return search_end(0, false, true);
      }
      if (end == TRIAL_REJECTED) continue;
    }
    g_search_chain.sets[level] = s;
    // A chain is complete when its last set leaves the start no
    // permutation; one that still allows the start proves nothing of it.
    if (last) {
      if (t.count == 0 && report_chain(level, z)) {
        if (level + 1 > best) best = level + 1;
        if (--room <= 0) return search_end(best, false, false);
      }
      if (g_stop_search.load()) return search_end(best, true, false);
      continue;
    }
    if (t.count == 0) continue;  // a shorter chain already proves the start false
    if (g_adaptive_perms && t.count < limit && t.count >= g_perms_min) g_plimits[level + 1] = t.count;
    // The kept members, in member order; the first of them feed the next level.
    u16 feed[9];
    const u32 nkept = members_of<DW>(t.kept, feed);
    const u32 nfeed = feeding_members(nkept);
    if (kept_before(lv, feed, nkept)) continue;
    perm_level& nx = g_plevels[level + 1];
    perm_key key{};
    // Below the start's single permutation, a state whose kept members all
    // feed it is told by its feeding members.
    if (level == 0 && nfeed == nkept) {
      key = perm_key_by_feed();
      make_perms<false, DW>(lv, feed, nkept, next_first, nx.outside, key);
    } else {
      make_perms<true, DW>(lv, feed, nkept, next_first, nx.outside, key);
    }
    perm_key_finish(key, level + 1, feed, nfeed);
    // The limits only fall, so a state met again leads to a part of what
    // it led to the first time, but for sets that add nothing to its
    // permutations; those chains are passed over, and the start's proof by
    // the first visit stands.
    const bool seen = perm_memo_seen(key);
    note_kept(lv, feed, nkept);
    if (seen) continue;
    nx.first = next_first;
    nx.count = t.count;
    list_sets(nx, feed, nfeed, z);
    g_in_chain[s] = g_call;
    if (level + 1 == size - 1 && last_level_read_through<SameDigit, DW>(nx, z)) {
      g_in_chain[s] = 0;
      continue;
    }
    ++level;
  }
  return search_end(best, false, false);
}

using levels_fn = i32 (*)(i32, i32, i32, u32);

template <bool SameDigit>
levels_fn levels_for_words() {
  static_assert(SEARCH_WORDS == 10);
  switch ((g_search.nwords + 1) / 2) {
    case 1: return search_levels<SameDigit, 1>;
    case 2: return search_levels<SameDigit, 2>;
    case 3: return search_levels<SameDigit, 3>;
    case 4: return search_levels<SameDigit, 4>;
    default: return search_levels<SameDigit, 5>;
  }
}

}  // namespace

i32 perm_pattern_search(i32 start, i32 size, i32 room) {
  if (!search_begin(start, &size)) return 0;
  const i32 z = g_search.to_grid[start];
  if (size == 1 && passed_over(start, z)) return search_end(0, false, false);
  const u32 lw = link_width_limit();
  perm_memo_new_call();
  new_call();
  perm_key_words(g_search.nwords, g_keep);
  // Level l reads the limit of level l + 1; none reads past the last.
  std::fill_n(g_plimits, size + 1, g_perms_max ? g_perms_max : PERMS_MAX);
  perm_level& top = g_plevels[0];
  const u16 first_feed = static_cast<u16>(start);
  list_sets(top, &first_feed, 1, z);
  top.first = 0;
  top.count = 1;
  std::memcpy(g_perm_pool[0], g_search.peers[z], sizeof g_perm_pool[0]);
  u64 peers[MASK_DWORDS];
  std::memcpy(peers, g_search.peers[z], sizeof peers);
  for (u32 w = 0; w < MASK_DWORDS; ++w) top.outside[w] = ~peers[w] & g_keep[w];
  return (g_same_digit ? levels_for_words<true>() : levels_for_words<false>())(size, room, z, lw);
}
