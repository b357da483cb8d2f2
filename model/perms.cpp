// The permutation ring, the builder that extends it set by set, and the
// tests and results read from the live permutations.
#include "model/perms.h"

#include "model/au_words.h"
#include "model/compact.h"
#include "model/model_services.h"
#include "model/nodes.h"
#include "model/path_words.h"
#include "platform/window_services.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

u32* g_ring;  // PERM_RING_SLOTS masks of PERM_SLOT_WORDS words, allocated on first use

u32 words() { return std::min(g_nwords, MASK_WORDS); }

// f(k) for each bit k below n of a mask, ascending.
template <class F>
void for_mask_bits(const u32* m, u32 n, F f) {
  for (u32 w = 0; w < MASK_WORDS && w * 32 < n; ++w)
    for (u32 bits = m[w]; bits; bits &= bits - 1) {
      const u32 k = 32 * w + static_cast<u32>(__builtin_ctz(bits));
      if (k >= n) return;
      f(k);
    }
}

bool meets(const u32* a, const u32* b, u32 n) {
  for (u32 w = 0; w < n; ++w)
    if (a[w] & b[w]) return true;
  return false;
}

// Slots the ring can hold from its base.
u32 ring_capacity() { return PERM_RING_SLOTS - g_perm_base; }

// The union and intersection of the live permutations.
void live_union_and_intersection() {
  const u32 n = words();
  std::memset(g_perm_union, 0, sizeof(g_perm_union));
  std::memset(g_perm_inter, 0, sizeof(g_perm_inter));
  if (!g_perm_live) return;
  std::memset(g_perm_inter, 0xFF, n * sizeof(u32));
  for (u32 i = g_perm_first, left = g_perm_live; left; --left, i = perm_next(i)) {
    const u32* p = g_ring + static_cast<size_t>(i) * PERM_SLOT_WORDS;
    for (u32 w = 0; w < n; ++w) {
      g_perm_union[w] |= p[w];
      g_perm_inter[w] &= p[w];
    }
  }
}

// 1 when every live permutation holds a candidate of mask.
bool every_perm_meets(const u32* mask) {
  const u32 n = words();
  for (u32 i = g_perm_first, left = g_perm_live; left; --left, i = perm_next(i))
    if (!meets(g_ring + static_cast<size_t>(i) * PERM_SLOT_WORDS, mask, n)) return false;
  return true;
}

}  // namespace

// ---- The ring -------------------------------------------------------------------

bool perm_ring_allocated() { return g_ring != nullptr; }

u32* perm_slot(u32 i) {
  if (!g_ring) {
    g_ring = static_cast<u32*>(std::malloc(static_cast<size_t>(PERM_RING_SLOTS) * PERM_SLOT_WORDS * sizeof(u32)));
    if (!g_ring) {
      log_msg("perms: no memory for the ring\n", LOG_FAULT);
      return nullptr;
    }
  }
  return g_ring + static_cast<size_t>(i % PERM_RING_SLOTS) * PERM_SLOT_WORDS;
}

bool perm_push(const u32* mask) {
  if (g_perm_live + 1 > ring_capacity()) return false;
  u32* slot = perm_slot(g_perm_head);
  if (!slot) return false;
  std::memcpy(slot, mask, words() * sizeof(u32));
  g_perm_head = perm_next(g_perm_head);
  ++g_perm_live;
  return true;
}

void perm_drop_live() {
  g_perm_first = g_perm_head;
  g_perm_live = 0;
}

void perm_store_reset(u32 advance) {
  std::memset(g_perm_covered, 0, sizeof(g_perm_covered));
  g_perm_first = g_perm_head;
  g_perm_live = 0;
  g_perm_count = 0;
  if (!advance) return;
  u32* slot = perm_slot(g_perm_head);
  if (!slot) return;
  std::memset(slot, 0, PERM_SLOT_WORDS * sizeof(u32));
  g_perm_head = perm_next(g_perm_head);
  g_perm_live = 1;
}

// ---- Builder ----------------------------------------------------------------------

u32 make_perms(i32 set) {
  if (set < 0 || set >= NREALSETS) return 0;
  if (over_edit_limit()) {
    perm_drop_live();
    return 1;
  }
  const u32 n = words();
  std::memset(g_perm_union, 0, sizeof(g_perm_union));
  std::memset(g_perm_inter, 0xFF, sizeof(g_perm_inter));
  g_perm_count = 0;
  // The set's members as compact numbers; which of them are covered.
  settle_set_bits();
  u32 member[9], nmembers = g_set_count[set] ? std::min<u32>(g_set_nbits[set], 9) : 0;
  bool covered[9];
  for (u32 j = 0; j < nmembers; ++j) {
    const mask_bit& mb = g_set_bits[set][j];
    member[j] = 32 * mb.word + static_cast<u32>(__builtin_ctz(mb.bit));
    covered[j] = (g_perm_covered[mb.word] & mb.bit) != 0;
  }
  if (!g_perm_live) {
    log_msg("(zero perms)\n", LOG_FAULT);
    return 1;
  }
  if (!perm_slot(g_perm_head)) return 1;
  const u32* vset = g_set_mask[VSET_USER];
  bool vset_inside = g_vset_count > 0;
  for (u32 w = 0; w < n && vset_inside; ++w) vset_inside = (vset[w] & ~g_perm_covered[w]) == 0;
  const bool vset_filter = (g_logic_opts & LOPT_VSET_FILTER) && vset_inside;
  const bool au_filter = (g_logic_opts & LOPT_APPLY_AURS) && g_au_count > 0;

  const u32 old_live = g_perm_live;
  u32 head = g_perm_head;
  for (u32 i = g_perm_first, left = old_live; left; --left, i = perm_next(i)) {
    const u32* p = g_ring + static_cast<size_t>(i) * PERM_SLOT_WORDS;
    // The covered member p holds: -1 none, -2 more than one.
    i32 held = -1;
    for (u32 j = 0; j < nmembers && held != -2; ++j)
      if (covered[j] && mask_test(p, member[j])) held = held == -1 ? static_cast<i32>(j) : -2;
    if (held == -2) continue;
    for (u32 j = 0; j < nmembers; ++j) {
      if (covered[j] ? held != static_cast<i32>(j) : held != -1) continue;
      // Never write over a live permutation that is still to be read.
      if (old_live + g_perm_count + 1 > ring_capacity()) {
        log_msg("APMAX\n", LOG_FAULT);
        g_perm_head = head;
        perm_drop_live();
        return 1;
      }
      u32* q = g_ring + static_cast<size_t>(head) * PERM_SLOT_WORDS;
      std::memcpy(q, p, n * sizeof(u32));
      mask_set(q, member[j]);
      if (vset_filter && !meets(q, vset, n)) continue;
      if (au_filter && g_model_services.aur_test(q)) continue;
      for (u32 w = 0; w < n; ++w) {
        g_perm_union[w] |= q[w];
        g_perm_inter[w] &= q[w];
      }
      head = perm_next(head);
      if (++g_perm_count > APMAX) {
        log_msg("APMAX\n", LOG_FAULT);
        g_perm_head = head;
        perm_drop_live();
        return 1;
      }
    }
  }
  g_perm_first = g_perm_head;
  g_perm_head = head;
  g_perm_live = g_perm_count;
  for (u32 w = 0; w < n; ++w) {
    g_perm_covered[w] |= g_set_mask[set][w];
    g_perm_unheld[w] = g_perm_covered[w] & ~g_perm_union[w];
  }
  return 0;
}

// ---- Tests against the live permutations ------------------------------------------

namespace {

// The result word of a group of candidates against the live permutations:
// starts at 5; loses bit 1 when a permutation holds none of them and bit 4
// when one holds all of them. Records the smallest number held (bit 1) and
// the smallest number left out (bit 4).
u32 test_group(const u32* mask) {
  const u32 n = words();
  u32 total = 0;
  for (u32 w = 0; w < n; ++w) total += static_cast<u32>(__builtin_popcount(mask[w]));
  u32 result = 5, min_held = 729, min_left = 729;
  for (u32 i = g_perm_first, left = g_perm_live; left; --left, i = perm_next(i)) {
    const u32* p = g_ring + static_cast<size_t>(i) * PERM_SLOT_WORDS;
    u32 held = 0;
    for (u32 w = 0; w < n; ++w) held += static_cast<u32>(__builtin_popcount(p[w] & mask[w]));
    if (held == 0) result &= ~1u;
    if (held == total) result &= ~4u;
    min_held = std::min(min_held, held);
    min_left = std::min(min_left, total - held);
  }
  g_sel_result = result;
  g_sel_min_held = result & 1 ? min_held : 729;
  g_sel_min_left = result & 4 ? min_left : 729;
  return result;
}

}  // namespace

u32 mask_from_marks(u32* mask) {
  const u32 n = words();
  std::memset(mask, 0, n * sizeof(u32));
  for (u32 k = 0; k < g_ncands && k < MAX_EDIT_CANDS; ++k) {
    const int cand = g_compact_to_cand[k];
    if (g_cand_marks[cand] && (g_grid[cand] & GB_PRESENT) && mask_test(g_search_sel, k)) mask_set(mask, k);
  }
  if (!g_perm_live || over_edit_limit()) return 5;
  return test_group(mask);
}

u32 set_in_selection(i32 set) {
  clear_selection_result();
  if (!g_search_active || set < 0 || set >= NSETS || !g_perm_live) return 0;
  if (set == VSET_USER && (!g_vset_count || !(g_logic_opts & LOPT_VSET_FILTER))) return 0;
  if (!g_set_count[set]) return 0;
  const u32 n = words();
  const u32* mask = g_set_mask[set];
  bool any = false;
  for (u32 w = 0; w < n; ++w) {
    if (mask[w] & ~g_search_sel[w]) return 0;
    any = any || mask[w];
  }
  if (!any) return 0;
  return test_group(mask);
}

i32 cands_cover_check(const i16* sets, i32 n) {
  const u32 nw = words();
  i32 flagged = 0;
  for (i32 i = 0; i < n; ++i) {
    const i32 set = sets[i] & 0x1FF;
    if (set >= NSETS) continue;
    u32 inside = 0;
    for (u32 w = 0; w < nw; ++w) inside += static_cast<u32>(__builtin_popcount(g_set_mask[set][w] & g_search_sel[w]));
    if (inside == 1) g_set_flags[set] |= 0x1000;
    if (inside && inside == g_set_count[set]) g_set_flags[set] |= 0x2000;
    if ((g_set_flags[set] & SETF_LINK) && g_perm_live && every_perm_meets(g_set_mask[set])) {
      g_set_flags[set] |= 0x4000;
      ++flagged;
    }
  }
  return flagged;
}

// ---- Results of the current logic ------------------------------------------------

namespace {

// The link peers of compact candidate k: the members of its sets that are
// kept links, itself left out. Whole rows of fixed size: a caller reads
// only the words it needs, and a fixed-size row takes no call to clear.
void kept_link_peers(u32* peers, u32 k) {
  int sets[4];
  sets_of(g_compact_to_cand[k], sets);
  u32 row[MASK_WORDS] = {};
  for (int s : sets)
    if (g_set_marks[s] & 0x08)
      for (u32 w = 0; w < MASK_WORDS; ++w) row[w] |= g_set_mask[s][w];
  row[k >> 5] &= ~(1u << (k & 31));
  std::memcpy(peers, row, sizeof row);
}

}  // namespace

u32 derive_logic_results(logic_path* path, i32 n) {
  clear_logic_result_bits();
  return derive_onto_clear_results(path, n);
}

u32 derive_onto_clear_results(logic_path* path, i32 n) {
  const u32 nw = words();
  const u32 ncands = std::min(g_ncands, MAX_EDIT_CANDS);
  std::memset(g_elim_mask, 0, sizeof(g_elim_mask));
  std::memset(g_assign_mask, 0, sizeof(g_assign_mask));
  std::memset(g_set_mask[VSET_ELIM], 0, sizeof(g_set_mask[VSET_ELIM]));
  g_elim_count = 0;
  g_assign_count = 0;
  g_removed_confirmed = 0;
  // With no live permutation every "all permutations" test would hold
  // vacuously: there is nothing to derive. Over the edit limit the masks
  // are empty and nothing may be derived either.
  if (!g_perm_live || over_edit_limit()) return 0;

  auto list_elim = [](int cand, u32 k) {
    mask_set(g_elim_mask, k);
    mask_set(g_set_mask[VSET_ELIM], k);
    if (g_elim_count < MAX_ELIM_LIST) g_elim_list[g_elim_count] = static_cast<u16>(cand);
    ++g_elim_count;
  };
  // Link candidates outside the truths: false when every permutation makes
  // one of their peers in a kept link true. Sharing a kept link is mutual,
  // so each permutation kills the union of its candidates' link peers, and
  // the candidates every permutation kills are the eliminated ones.
  u32 peer[MASK_WORDS];
  u32 killed_by_all[MASK_WORDS];
  for (u32 w = 0; w < nw; ++w) killed_by_all[w] = g_logic_mask[w] & ~g_search_sel[w];
  // Only the words [lo, hi) that still hold such a candidate are read; the
  // range only narrows.
  u32 lo = 0, hi = nw;
  auto narrow = [&] {
    while (lo < hi && !killed_by_all[lo]) ++lo;
    while (hi > lo && !killed_by_all[hi - 1]) --hi;
  };
  narrow();
  // A candidate's link peers are built once a call: they are current
  // while its stamp equals the call's.
  static u32 link_peers[MAX_EDIT_CANDS][MASK_WORDS];
  static u32 peers_stamp[MAX_EDIT_CANDS];
  static u32 stamp;
  if (++stamp == 0) {
    std::memset(peers_stamp, 0, sizeof(peers_stamp));
    stamp = 1;
  }
  for (u32 i = g_perm_first, left = g_perm_live; left && lo < hi; --left, i = perm_next(i)) {
    const u32* p = g_ring + static_cast<size_t>(i) * PERM_SLOT_WORDS;
    u32 killed[MASK_WORDS] = {};
    for (u32 w = 0; w < nw; ++w)
      for (u32 bits = p[w]; bits; bits &= bits - 1) {
        const u32 k = 32 * w + static_cast<u32>(__builtin_ctz(bits));
        if (k >= ncands) break;
        u32* peers = link_peers[k];
        if (peers_stamp[k] != stamp) {
          kept_link_peers(peers, k);
          peers_stamp[k] = stamp;
        }
        for (u32 v = 0; v < MASK_WORDS; ++v) killed[v] |= peers[v];
      }
    for (u32 w = lo; w < hi; ++w) killed_by_all[w] &= killed[w];
    narrow();
  }
  if (lo < hi) {
    for_mask_bits(killed_by_all, ncands, [&](u32 k) {
      const int cand = g_compact_to_cand[k];
      g_logic_results[cand] |= 0x01;
      list_elim(cand, k);
    });
  }
  // Truth candidates no permutation holds are false, those every one holds
  // true; both are read off the union and intersection word by word.
  live_union_and_intersection();
  u32 falses[MASK_WORDS] = {}, trues[MASK_WORDS] = {};
  for (u32 w = 0; w < nw; ++w) {
    falses[w] = g_search_sel[w] & ~g_perm_union[w];
    trues[w] = g_search_sel[w] & g_perm_union[w] & g_perm_inter[w];
  }
  for_mask_bits(falses, ncands, [&](u32 k) {
    const int cand = g_compact_to_cand[k];
    g_logic_results[cand] |= 0x03;
    list_elim(cand, k);
  });
  for_mask_bits(trues, ncands, [&](u32 k) {
    const int cand = g_compact_to_cand[k];
    g_logic_results[cand] |= 0x04;
    mask_set(g_assign_mask, k);
    if (g_assign_count < MAX_ASSIGN_LIST) g_assign_list[g_assign_count] = static_cast<u16>(cand);
    ++g_assign_count;
  });
  g_set_count[VSET_ELIM] = static_cast<u8>(std::min<u32>(g_elim_count, 255));
  if (n == 3333) return 0;
  if (n && g_removed_marks_held) {
    // Candidates already removed from the grid that this logic would also
    // remove: their peer mask is built from their four sets, since removed
    // candidates have none of their own.
    auto confirm_removed = [&](int cand) {
      if (g_grid[cand] & GB_PRESENT) return;
      int sets[4];
      sets_of(cand, sets);
      for (u32 w = 0; w < nw; ++w) peer[w] = 0;
      for (int s : sets)
        for (u32 w = 0; w < nw; ++w) peer[w] |= g_set_mask[s][w];
      if (!every_perm_meets(peer)) return;
      g_logic_results[cand] |= 0x09;
      ++g_removed_confirmed;
    };
    // Few marks carry 0x10 without 0x20.
    for_picked_results([](u64 m) { return m & ~(m >> 1) & 0x1010101010101010ull; }, confirm_removed);
  }
  u32 added = 0;
  if (g_elim_count) added |= PF_ELIMINATES;
  if (path) {
    path->result_counts[0] = static_cast<u16>(g_elim_count);
    path->result_counts[1] = static_cast<u16>(g_assign_count);
    path->result_counts[2] = static_cast<u16>(g_removed_confirmed);
    if (g_removed_confirmed) added |= PF_REMOVED_CONFIRMED;
    path->flags |= added;
  }
  return added;
}
