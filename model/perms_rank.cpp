// Choosing the next set of a growing group by the permutations it keeps,
// and the rank check: which truths a group's eliminations really need.
#include "model/perms_rank.h"

#include "model/bitset.h"
#include "model/chaos_state.h"
#include "model/path_words.h"
#include "model/perms.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <algorithm>
#include <vector>

i16 g_cand_sets[NREALSETS];
u32 g_ncand_sets;
i16 g_rank_test[NREALSETS];
u32 g_rank_test_count;
i16 g_rank_kept[NREALSETS];
u32 g_rank_kept_count;
u32 g_rank_elims[MASK_WORDS];
u32 g_rank_expected;
u32 g_rank_skip_first;
char g_rank_code;

namespace {

u32 words() { return std::min(g_nwords, MASK_WORDS); }

u32 count_in(const u32* a, const u32* b) {
  u32 n = 0;
  for (u32 w = 0; w < words(); ++w) n += static_cast<u32>(__builtin_popcount(a[w] & b[w]));
  return n;
}

bool touches_covered(i32 set) {
  for (u32 w = 0; w < words(); ++w)
    if (g_set_mask[set][w] & g_perm_covered[w]) return true;
  return false;
}

// Permutations that adding the set would keep, counted up to past limit.
u64 surviving(i32 set, u64 limit) {
  settle_set_bits();
  const u32 nmembers = g_set_count[set] ? std::min<u32>(g_set_nbits[set], 9) : 0;
  if (!touches_covered(set)) return static_cast<u64>(g_perm_live) * nmembers;
  u32 member[9], ncovered = 0;
  for (u32 j = 0; j < nmembers; ++j) {
    const mask_bit& mb = g_set_bits[set][j];
    if (g_perm_covered[mb.word] & mb.bit) member[ncovered++] = 32 * mb.word + static_cast<u32>(__builtin_ctz(mb.bit));
  }
  const u32 uncovered = nmembers - ncovered;
  u64 count = 0;
  for (u32 i = g_perm_first, left = g_perm_live; left && count <= limit; --left, i = perm_next(i)) {
    const u32* p = perm_slot(i);
    u32 held = 0;
    for (u32 j = 0; j < ncovered; ++j) held += mask_test(p, member[j]);
    count += held == 0 ? uncovered : held == 1 ? 1 : 0;
  }
  return count;
}

// The truth to add next: the smallest 10 x size - 20 x its eliminations
// under test, the first on ties.
i32 next_truth(const i16* truths, i32 n, const std::vector<bool>& added) {
  i32 best = -1;
  i64 best_score = 0;
  for (i32 i = 0; i < n; ++i) {
    if (added[static_cast<size_t>(i)]) continue;
    const i32 s = truths[i] & 0x1FF;
    const i64 score = 10 * static_cast<i64>(g_set_count[s]) - 20 * static_cast<i64>(count_in(g_set_mask[s], g_rank_elims));
    if (best < 0 || score < best_score) {
      best = i;
      best_score = score;
    }
  }
  return best;
}

// The tie rule of the set choices: mode 0 the first smallest, 1 the last
// smallest, 2 and 3 the smallest with fewer / at least as many candidates.
bool takes(u32 mode, i32 s, u64 count, i32 best, u64 best_count) {
  if (best < 0) return true;
  switch (mode & 3) {
    case 0: return count < best_count;
    case 1: return count <= best_count;
    case 2: return count < best_count || (count == best_count && g_set_count[s] < g_set_count[best]);
    default: return count < best_count || (count == best_count && g_set_count[s] >= g_set_count[best]);
  }
}

i32 fail(char code, i32 result) {
  g_rank_code = code;
  log_msg(" FAIL\n", LOG_FAULT);
  return result;
}

}  // namespace

i32 pick_set_by_perms(u32 skip, i32 n, u32 mode) {
  if (over_edit_limit()) return -1;
  n = std::clamp<i32>(n, 0, static_cast<i32>(std::min<u32>(g_ncand_sets, NREALSETS)));
  i32 best = -1;
  u64 best_count = ~u64{0};
  for (i32 i = 0; i < n; ++i) {
    const i32 s = g_cand_sets[i] & 0x1FF;
    if (s >= NREALSETS || (g_set_perm_flags[s] & skip)) continue;
    if ((g_logic_opts & LOPT_REV) && g_set_count[s] == 1) continue;
    const u64 count = surviving(s, best_count);
    if (takes(mode, s, count, best, best_count)) {
      best = s;
      best_count = count;
    }
  }
  return best;
}

namespace {

// Whether the chaotic search's restriction lets a set take part.
bool in_chaos_part(i32 set) {
  if (g_chaos_cells_only) return set_kind(set) == set_kind(SET_BASE_CELL);
  if (g_chaos_digit >= 0 && g_chaos_digit < 9) return set_kind(set) != set_kind(SET_BASE_CELL) && set % 9 == g_chaos_digit;
  return true;
}

bool meets_marks(i32 set) {
  for (u32 w = 0; w < words(); ++w)
    if (g_set_mask[set][w] & g_chaos_marks[w]) return true;
  return false;
}

}  // namespace

i32 pick_next_set(u32 skip, u32 mode) {
  if (over_edit_limit()) return -1;
  i32 best = -1;
  u64 best_score = ~u64{0};
  for (i32 s = 0; s < NREALSETS; ++s) {
    if ((g_set_perm_flags[s] & skip) || !in_chaos_part(s)) continue;
    if ((g_logic_opts & LOPT_REV) && g_set_count[s] == 1) continue;
    u64 score = 1;
    if (!(g_set_perm_flags[s] & SETF_SCORE1)) {
      if (!g_set_count[s] || !touches_covered(s)) continue;
      // Stop counting once the set cannot win any more.
      const u64 kept = surviving(s, best_score / 3);
      score = 3 * kept;
      if ((mode & CHAOS_ORDER_MARKS) && meets_marks(s)) score += 2 * score;
    }
    if (takes(mode, s, score, best, best_score)) {
      best = s;
      best_score = score;
    }
  }
  return best;
}

i32 rank_check_elim(const i16* truths, i32 n) {
  perm_store_reset(1);
  if (over_edit_limit()) {
    perm_drop_live();
    return -1;
  }
  if (!g_perm_live) return -1;
  std::vector<bool> added(static_cast<size_t>(std::max(n, 0)), false);
  for (i32 k = 0; k < n; ++k) {
    const i32 i = next_truth(truths, n, added);
    if (i < 0) return -2;
    added[static_cast<size_t>(i)] = true;
    if (make_perms(truths[i] & 0x1FF)) return -1;
    if (!g_perm_live) return -2;
  }
  return 0;
}

i32 rank_check() {
  if (refuse_over_limit("Rank check")) return 38;
  for (u32 i = 0; i < g_rank_test_count; ++i)
    g_set_perm_flags[g_rank_test[i] & 0x1FF] &= static_cast<u8>(~(RANKF_NEEDED | RANKF_NOT_NEEDED));
  for (u32 i = 0; i < g_rank_kept_count; ++i) g_set_perm_flags[g_rank_kept[i] & 0x1FF] |= RANKF_NEEDED;
  std::vector<i16> work;
  for (u32 i = 0; i < g_rank_test_count; ++i) {
    const i16 t = g_rank_test[i];
    if (!std::count(g_rank_kept, g_rank_kept + g_rank_kept_count, t)) work.push_back(t);
  }
  log_printf(LOG_TRACE, "\nRCHK %d sets ", static_cast<int>(g_rank_kept_count));
  // The group without the truths marked not needed, and without one more.
  auto group_without = [&work](i32 left_out) {
    std::vector<i16> g(g_rank_kept, g_rank_kept + g_rank_kept_count);
    for (size_t i = 0; i < work.size(); ++i)
      if (static_cast<i32>(i) != left_out && !(g_set_perm_flags[work[i] & 0x1FF] & RANKF_NOT_NEEDED)) g.push_back(work[i]);
    return g;
  };
  if (!g_rank_skip_first) {
    const std::vector<i16> all = group_without(-1);
    if (rank_check_elim(all.data(), static_cast<i32>(all.size())) != 0) return fail('&', 38);
    g_rank_expected = bitset_popcount(g_perm_unheld);
    log_printf(LOG_TRACE, "for %d elim. ", static_cast<int>(g_rank_expected));
  }
  for (size_t i = 0; i < work.size(); ++i) {
    const std::vector<i16> g = group_without(static_cast<i32>(i));
    if (rank_check_elim(g.data(), static_cast<i32>(g.size())) != 0) return fail('&', 38);
    const u32 count = bitset_popcount(g_perm_unheld);
    log_printf(LOG_PLAIN, "%d", static_cast<int>(count));
    g_set_perm_flags[work[i] & 0x1FF] |= count == g_rank_expected ? RANKF_NOT_NEEDED : RANKF_NEEDED;
    if (g_stop_search.load()) return fail('X', 88);
  }
  for (i16 t : work)
    if (!(g_set_perm_flags[t & 0x1FF] & RANKF_NOT_NEEDED) && g_rank_kept_count < NREALSETS) g_rank_kept[g_rank_kept_count++] = t;
  log_msg(" OK\n", LOG_SUCCESS);
  return 0;
}
