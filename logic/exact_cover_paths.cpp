// Exact-cover work on whole paths: the links a group of truths needs, the
// eliminations of a path, links that add nothing, truths that may be links,
// and a path from the candidates highlighted in the grid.
#include "logic/exact_cover_paths.h"

#include "logic/exact_cover.h"
#include "logic/paths.h"
#include "logic/trace_view.h"

#include "model/nodes.h"
#include "model/path_words.h"
#include "model/perms.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <algorithm>
#include <cstring>

namespace {

// The stamped candidates of the path under work, as a compact mask: truth
// candidates and the candidates its logic eliminates or assigns.
u32 g_stamped[MASK_WORDS];

// The compact candidates a stamp may hold: those the masks number.
u32 stamp_limit() { return std::min(g_ncands, MAX_EDIT_CANDS); }

void raise_stamp() { std::memset(g_stamped, 0, sizeof(g_stamped)); }

void stamp(int cand) {
  const u32 k = g_cand_to_compact[cand];
  if (k < stamp_limit()) mask_set(g_stamped, k);
}

// The present candidates of a set (the virtual sets through their masks).
u32 present_members(i32 set, u16* out) {
  u32 n = 0;
  if (set >= NREALSETS) {
    for (u32 k = 0; k < g_ncands && k < MAX_EDIT_CANDS; ++k)
      if (mask_test(g_set_mask[set], k)) out[n++] = static_cast<u16>(g_compact_to_cand[k]);
  } else {
    for (u16 cand : g_set_recs[set].members)
      if (g_cand_to_compact[cand] < MAX_EDIT_CANDS) out[n++] = cand;
  }
  return n;
}

// The bits of word w of a compact mask that number candidates.
u32 stamp_word_bits(u32 w) {
  const u32 n = stamp_limit();
  if (32 * w >= n) return 0;
  return n - 32 * w >= 32 ? ~0u : (1u << (n - 32 * w)) - 1;
}

void stamp_set(i32 set) {
  for (u32 w = 0; w < MASK_WORDS; ++w) g_stamped[w] |= g_set_mask[set][w] & stamp_word_bits(w);
}

u32 stamped_in_set(i32 set) {
  u32 count = 0;
  for (u32 w = 0, nw = (stamp_limit() + 31) / 32; w < nw; ++w)
    count += static_cast<u32>(__builtin_popcount(g_set_mask[set][w] & g_stamped[w]));
  return count;
}

// What count_logic_results(4) finds right after a test whose results were
// derived: its eliminations and assignments are the derived masks.
u32 count_derived_results() {
  u32 elims = 0, assigns = 0;
  for (u32 w = 0; w < MASK_WORDS; ++w) {
    const u32 bits = stamp_word_bits(w);
    elims += static_cast<u32>(__builtin_popcount(g_elim_mask[w] & bits));
    assigns += static_cast<u32>(__builtin_popcount(g_assign_mask[w] & bits));
    g_stamped[w] |= (g_elim_mask[w] | g_assign_mask[w]) & bits;
  }
  return (assigns << 16) + elims;
}

u8* link_bitmap(const logic_path* lp) { return path_link_bitmap(path_index(lp)); }
u8* truth_bitmap(const logic_path* lp) { return path_truth_bitmap(path_index(lp)); }

void make_link(logic_path* lp, i32 set, bool kept) {
  if (kept) {
    g_set_marks[set] = SM_LINK | SM_KEPT;
    g_set_flags[set] |= SETF_LINK;
    bm_set(link_bitmap(lp), static_cast<u32>(set));
  } else {
    g_set_marks[set] = static_cast<u8>((g_set_marks[set] | SM_LINK) & ~SM_KEPT);
    g_set_flags[set] &= static_cast<u16>(~SETF_LINK);
    bm_clear(link_bitmap(lp), static_cast<u32>(set));
  }
}

// Appends a set to a list of at most 200, with the list's limit message.
void list_append(i16* list, i16& count, i32 set, bool truth, bool& overflow) {
  if (count < static_cast<i16>(MAX_LIST_SETS)) {
    list[count++] = static_cast<i16>(set);
  } else if (!overflow) {
    overflow = true;
    log_msg(truth ? "GBg:sets>max sets\n" : "GBg:lets>max lets\n", LOG_FAULT);
  }
}

// Appends a kept link to a link list of at most 200.
void append_link(logic_path* lp, i16* links, i16& n, i32 set, bool& overflow) {
  const i16 before = n;
  list_append(links, n, set, false, overflow);
  if (n != before) make_link(lp, set, true);
}

// The path's lists and bitmaps from the marks: truths (mark 1) and kept
// links (mark 2 and 8, not left out) among the given sets, in their order.
void lists_from_marks(logic_path* lp, const i16* sets, i32 n) {
  i16 truths[MAX_LIST_SETS], links[MAX_LIST_SETS];
  i16 nt = 0, nl = 0;
  bool over_t = false, over_l = false;
  for (i32 i = 0; i < n; ++i) {
    const i32 s = sets[i] & 0x1FF;
    const u8 m = g_set_marks[s];
    if (m & SM_TRUTH) list_append(truths, nt, s, true, over_t);
    else if ((m & SM_LINK) && (m & SM_KEPT) && !(m & SM_LEFT_OUT)) list_append(links, nl, s, false, over_l);
  }
  u8* tb = truth_bitmap(lp);
  u8* lb = link_bitmap(lp);
  const bool vset = bm_test(tb, VSET_USER);
  bm_zero(tb);
  bm_zero(lb);
  if (vset) bm_set(tb, VSET_USER);
  for (u16& f : g_set_flags) f &= static_cast<u16>(~SETF_LINK);
  for (i16 i = 0; i < nt; ++i) bm_set(tb, static_cast<u32>(truths[i]));
  for (i16 i = 0; i < nl; ++i) {
    bm_set(lb, static_cast<u32>(links[i]));
    g_set_flags[links[i]] |= SETF_LINK;
  }
  std::memcpy(path_truth_list(lp), truths, static_cast<size_t>(nt) * sizeof(i16));
  std::memcpy(path_link_list(lp), links, static_cast<size_t>(nl) * sizeof(i16));
  lp->ntruths = nt;
  lp->nlinks = nl;
}

// Truths of the working path then its links (kept or all), as one list.
i32 truths_then_links(const logic_path* lp, i16* out, bool kept_only) {
  i32 n = 0;
  const i16* t = path_truth_list(lp);
  const i16* l = path_link_list(lp);
  for (i32 i = 0; i < lp->ntruths && i < static_cast<i32>(MAX_LIST_SETS); ++i) out[n++] = static_cast<i16>(t[i] & 0x1FF);
  for (i32 i = 0; i < lp->nlinks && i < static_cast<i32>(MAX_LIST_SETS); ++i) {
    const i32 s = l[i] & 0x1FF;
    if (!kept_only || ((g_set_marks[s] & SM_KEPT) && !(g_set_marks[s] & SM_LEFT_OUT))) out[n++] = static_cast<i16>(s);
  }
  return n;
}

// 1 for a result that names eliminations or assignments of a good run.
bool good_run(i32 r) { return r != XC_FAIL && r != XC_TOO_MANY && r != XC_REF_BROKEN && r != XC_OUTSIDE_LINKS && r != XC_EMPTY_LIST; }

// A reference run that proved nothing to compare with, or failed (its
// outcome already told).
i32 no_reference(i32 ref) {
  if (good_run(ref)) g_xc_outcome = XC_OUT_NO_RESULT;
  return XC_FAIL;
}

struct saved_results {
  u8 marks[NCANDS];
  u32 elims, assigns;
};

void save_results(saved_results& s) {
  std::memcpy(s.marks, g_logic_results, sizeof(s.marks));
  s.elims = g_ref_elim_count;
  s.assigns = g_ref_assign_count;
}

void restore_results(const saved_results& s) {
  std::memcpy(g_logic_results, s.marks, sizeof(s.marks));
  g_elim_count = s.elims;
  g_assign_count = s.assigns;
  if (g_xc_path) {
    g_xc_path->result_counts[0] = static_cast<u16>(s.elims);
    g_xc_path->result_counts[1] = static_cast<u16>(s.assigns);
  }
}

bool same_counts_as_reference() { return g_elim_count == g_ref_elim_count && g_assign_count == g_ref_assign_count; }

// A trial run of mode 4 (reference check) on the list.
i32 trial(u32 path, const i16* list, i32 n, u32 extra) {
  return dlx_check_sets(path, list, n, XC_MODE_CHECK_REF | extra);
}

// With the trace option on, each trial is shown on the grid; the strip of
// trials is laid out for the whole loop and taken down on every exit.
enum : i32 { TRACE_LINKS = 0, TRACE_TRUTHS = 2 };
enum : u32 { SHOW_TRACE_TRUTHS = 2, SHOW_TRACE_LINKS = 3 };

bool trace_start(i32 first, i32 count) {
  const bool on = trace_view_on();
  if (on) trace_view_begin(first, count);
  return on;
}

void trace_trial(bool on, i32 trial, i32 set, u32 mode) {
  if (on) trace_view_show(g_set_marks, static_cast<u32>(trial), static_cast<u32>(set), mode);
}

i32 trace_stop(bool on, i32 result) {
  if (on) trace_view_end();
  return result;
}

// Whether leaving out link i of the list strands a result of the
// reference: an elimination outside the truths that no other remaining link
// holds gets no column, so it cannot stay a result and the link is needed.
bool strands_a_result(const i16* list, i32 nlinks, i32 i, const u32* truths) {
  const u32 nw = std::min(g_nwords, MASK_WORDS);
  u32 alone[MASK_WORDS];
  u32 any = 0;
  for (u32 w = 0; w < nw; ++w) any |= alone[w] = g_ref_elim[w] & ~truths[w] & g_set_mask[list[i]][w];
  for (i32 j = 0; j < nlinks && any; ++j) {
    if (j == i || (g_set_marks[list[j]] & SM_LEFT_OUT)) continue;
    any = 0;
    for (u32 w = 0; w < nw; ++w) any |= alone[w] &= ~g_set_mask[list[j]][w];
  }
  return any != 0;
}

// Whether no trial on the truths can pass the solution limit (and so fail
// other than by a stop): one candidate of each real truth, and each
// reference candidate chosen or not.
bool trials_within_limit(const i16* truths, i32 nt) {
  u64 bound = u64{1} << std::min<u32>(g_ref_size, 32);
  for (i32 i = 0; i < nt && bound <= XC_MAX_SOLUTIONS; ++i) {
    if (truths[i] >= NREALSETS) return false;  // the virtual set may hold more than one
    bound *= std::max<u32>(g_set_count[truths[i]], 1);
  }
  return bound <= XC_MAX_SOLUTIONS;
}

// Set while a find is reduced whose logic is checked again right after:
// nothing reads what the reduction's last trial leaves in the store.
bool g_last_trial_unread;

// Whether every trial on the list (links, then truths) fits the model
// maps, so that no trial can end on the model limit.
bool trials_fit(const i16* list, i32 nlinks, i32 n) {
  i32 cols = nlinks + 2 + static_cast<i32>(g_ref_size);
  for (i32 i = nlinks; i < n; ++i) cols += g_set_count[list[i]];
  return model_fits_maps(n + 2, cols);
}

// With results_hold, the results of the last test hold for the kept links
// and are taken as the reference without running it again.
i32 drop_links(u32 path, bool results_hold) {
  logic_path* lp = &g_paths[path];
  g_xc_path = lp;
  // Kept links then truths.
  i16 list[2 * MAX_LIST_SETS];
  i32 n = 0, nlinks = 0;
  const i16* l = path_link_list(lp);
  for (i32 i = 0; i < lp->nlinks && i < static_cast<i32>(MAX_LIST_SETS); ++i) {
    const i32 s = l[i] & 0x1FF;
    if ((g_set_marks[s] & SM_KEPT) && !(g_set_marks[s] & SM_LEFT_OUT)) list[n++] = static_cast<i16>(s);
  }
  nlinks = n;
  const i16* t = path_truth_list(lp);
  for (i32 i = 0; i < lp->ntruths && i < static_cast<i32>(MAX_LIST_SETS); ++i) list[n++] = static_cast<i16>(t[i] & 0x1FF);
  i32 ref = 0;
  if (results_hold && nlinks > 0) xc_store_reference();
  else ref = dlx_check_sets(path, list, n, XC_MODE_STORE_REF);
  if (!good_run(ref) || g_ref_size == 0) return no_reference(ref);
  saved_results saved;
  save_results(saved);
  const u32 extra = (lp->flags & PF_NODE_PATH) ? static_cast<u32>(XC_MODE_NEED_LINKS) : 0u;
  const bool traced = trace_start(TRACE_LINKS, nlinks);
  // A link that strands a result is kept without its trial, but for the
  // last one: the last trial's test is what the reduction leaves, unless
  // nobody reads it and no trial can end on a limit.
  u32 truths[MASK_WORDS] = {};
  for (i32 i = nlinks; i < n; ++i)
    if (list[i] < NSETS)
      for (u32 w = 0; w < MASK_WORDS; ++w) truths[w] |= g_set_mask[list[i]][w];
  const bool may_skip = !traced && trials_within_limit(list + nlinks, n - nlinks);
  const bool may_skip_last = may_skip && g_last_trial_unread && trials_fit(list, nlinks, n);
  i32 kept = 0;
  bool last_failed = false;
  for (i32 i = 0; i < nlinks; ++i) {
    const i32 s = list[i];
    if (may_skip && (i + 1 < nlinks || may_skip_last) && strands_a_result(list, nlinks, i, truths)) {
      g_set_marks[s] = static_cast<u8>((g_set_marks[s] | SM_KEPT) & ~(SM_TESTING | SM_LEFT_OUT));
      ++kept;
      last_failed = true;
      continue;
    }
    g_set_marks[s] = static_cast<u8>((g_set_marks[s] | SM_TESTING | SM_LEFT_OUT) & ~SM_KEPT);
    const i32 r = trial(path, list, n, extra);
    if (r == XC_FAIL || g_xc_stopped) {
      g_set_marks[s] = static_cast<u8>((g_set_marks[s] | SM_KEPT) & ~(SM_TESTING | SM_LEFT_OUT));
      restore_results(saved);
      return trace_stop(traced, XC_FAIL);
    }
    trace_trial(traced, i, s, SHOW_TRACE_LINKS);
    const bool out = !(r & XC_REF_BROKEN) && !(r & XC_OUTSIDE_LINKS) && same_counts_as_reference();
    if (out) {
      g_set_marks[s] &= static_cast<u8>(~SM_TESTING);
      make_link(lp, s, false);
      g_set_marks[s] |= SM_LEFT_OUT;
    } else {
      g_set_marks[s] = static_cast<u8>((g_set_marks[s] | SM_KEPT) & ~(SM_TESTING | SM_LEFT_OUT));
      ++kept;
    }
    last_failed = !out;
  }
  lp->xc_links_kept = static_cast<i16>(kept);
  if (last_failed) restore_results(saved);
  return trace_stop(traced, kept - lp->ntruths);
}

i32 convert_truths(u32 path) {
  logic_path* lp = &g_paths[path];
  g_xc_path = lp;
  i16 list[2 * MAX_LIST_SETS];
  const i32 n = truths_then_links(lp, list, true);
  const i32 nt = std::min<i32>(lp->ntruths, MAX_LIST_SETS);
  const i32 ref = dlx_check_sets(path, list, n, XC_MODE_STORE_REF);
  if (!good_run(ref) || g_ref_size == 0) return no_reference(ref);
  saved_results saved;
  save_results(saved);
  const bool traced = trace_start(TRACE_TRUTHS, nt);
  i32 converted = 0;
  bool last_failed = false;
  for (i32 i = 0; i < nt; ++i) {
    const i32 s = list[i];
    if (s >= NREALSETS) continue;  // the virtual set stays what it is
    g_set_marks[s] = static_cast<u8>((g_set_marks[s] | SM_LINK | SM_KEPT | SM_TESTING) & ~SM_TRUTH);
    const i32 r = trial(path, list, n, 0);
    if (r == XC_FAIL || g_xc_stopped) {
      g_set_marks[s] = static_cast<u8>((g_set_marks[s] | SM_TRUTH) & ~(SM_LINK | SM_KEPT | SM_TESTING));
      restore_results(saved);
      return trace_stop(traced, XC_FAIL);
    }
    trace_trial(traced, i, s, SHOW_TRACE_TRUTHS);
    const bool link = !(r & XC_REF_BROKEN) && same_counts_as_reference();
    if (link) {
      g_set_marks[s] &= static_cast<u8>(~SM_TESTING);
      ++converted;
    } else {
      g_set_marks[s] = static_cast<u8>((g_set_marks[s] | SM_TRUTH) & ~(SM_LINK | SM_KEPT | SM_TESTING));
    }
    last_failed = !link;
  }
  if (last_failed) restore_results(saved);
  if (converted) lists_from_marks(lp, list, n);
  return trace_stop(traced, converted);
}

i32 drop_links_after_check(u32 path, bool results_hold) {
  if (path >= PATH_RECORDS) return XC_FAIL;
  if (xc_refuse_over_limit("Link reduction", path)) return XC_FAIL;
  xc_scope_enter();
  const i32 r = drop_links(path, results_hold);
  xc_scope_leave();
  return r;
}

void clear_count_words(logic_path* lp) {
  g_elim_count = g_assign_count = 0;
  lp->result_counts[0] = lp->result_counts[1] = lp->result_counts[2] = 0;
}

void clear_counts(logic_path* lp) {
  clear_count_words(lp);
  clear_logic_result_bits();
}

void stamp_truth_cands(const logic_path* lp) {
  const i16* t = path_truth_list(lp);
  for (i32 i = 0; i < lp->ntruths && i < static_cast<i32>(MAX_LIST_SETS); ++i) stamp_set(t[i] & 0x1FF);
}

i32 compute_eliminations(u32 path) {
  logic_path* lp = &g_paths[path];
  g_xc_path = lp;
  // A path that falls back to marks runs no enumeration: it shows no count
  // left by the path computed before it.
  g_xc_solutions = 0;
  raise_stamp();
  std::memset(g_set_marks, 0, sizeof(g_set_marks));
  const i16* t = path_truth_list(lp);
  const i32 nt = std::clamp<i32>(lp->ntruths, 0, MAX_LIST_SETS);
  for (i32 i = 0; i < nt; ++i) g_set_marks[t[i] & 0x1FF] = SM_TRUTH;
  u16 saved_counts[3];
  std::memcpy(saved_counts, lp->result_counts, sizeof(saved_counts));
  bool marks_only = nt > 25 && (lp->flags & PF_NODE_PATH);
  if (!marks_only) {
    stamp_truth_cands(lp);
    // The result marks are cleared by the test, or below when it does not run.
    clear_count_words(lp);
    links_from_truths(1);
    i16 list[2 * MAX_LIST_SETS];
    const i32 n = truths_then_links(lp, list, false);
    const i32 r = dlx_check_sets(path, list, n, XC_MODE_BIG);
    if (r == XC_TOO_MANY) {
      marks_only = true;
    } else if (good_run(r) && count_derived_results() != 0) {
      links_from_truths(2);
      // A link left out here holds at most one truth or result candidate:
      // it neither narrows the solutions nor joins a result to a truth
      // candidate, so the results stand for the kept links. Not so for a
      // strong link of one candidate, which makes it true.
      const i32 rank = drop_links_after_check(path, !(g_logic_opts & LOPT_ALLOW_STRONG));
      if (rank != XC_FAIL) {
        i16 all[2 * MAX_LIST_SETS];
        const i32 m = truths_then_links(lp, all, false);
        lists_from_marks(lp, all, m);
        lp->flags |= PF_RESULTS;
        return rank;
      }
      clear_counts(lp);
      return XC_FAIL;
    } else {
      clear_counts(lp);
      links_from_truths(2);
      return no_reference(r);
    }
  }
  // Marks only: no proof, links for the picture.
  g_xc_outcome = XC_OUT_MODEL_LIMIT;
  clear_counts(lp);
  stamp_truth_cands(lp);
  mark_links_of_truths();
  lp->flags |= PF_MARKS_ONLY;
  std::memcpy(lp->result_counts, saved_counts, sizeof(saved_counts));
  return 0;
}

i32 derive_sets(u32 path) {
  logic_path* lp = &g_paths[path];
  g_xc_path = lp;
  raise_stamp();
  std::memset(g_set_marks, 0, sizeof(g_set_marks));
  for (u16& f : g_set_flags) f &= static_cast<u16>(~SETF_LINK);
  const u32 need = (g_logic_opts & LOPT_REV) ? 2 : 1;
  i16 list[2 * MAX_LIST_SETS];
  i16 truths[MAX_LIST_SETS], links[MAX_LIST_SETS];
  i16 nt = 0, nl = 0;
  bool over_t = false, over_l = false;
  for (i32 set = 0; set < NREALSETS; ++set) {
    u32 present = 0, lit = 0;
    for (u16 cand : g_set_recs[set].members) {
      if (!(g_grid[cand] & GB_PRESENT)) continue;
      ++present;
      lit += (g_grid[cand] & GB_PATH) != 0;
    }
    if (present && lit == present && lit >= need) {
      g_set_marks[set] = SM_TRUTH;
      list_append(truths, nt, set, true, over_t);
    } else if (lit && lit < present) {
      g_set_marks[set] = SM_LINK | SM_KEPT;
      list_append(links, nl, set, false, over_l);
    }
  }
  i32 n = 0;
  for (i16 i = 0; i < nt; ++i) list[n++] = truths[i];
  for (i16 i = 0; i < nl; ++i) list[n++] = links[i];
  lists_from_marks(lp, list, n);
  if (!nt) {
    g_xc_outcome = XC_OUT_NO_RESULT;
    return 1;
  }
  const i32 r = dlx_check_sets(path, list, n, 0);
  stamp_truth_cands(lp);
  if (good_run(r) && count_derived_results() != 0) {
    links_from_truths(2);
    drop_excess_links(path);
    if (!(g_logic_opts & LOPT_ALLOW_STRONG) && convert_unused_truths(path) > 0) drop_excess_links(path);
    n = truths_then_links(lp, list, false);
    lists_from_marks(lp, list, n);
  } else {
    clear_counts(lp);
    links_from_truths(2);
    if (good_run(r)) g_xc_outcome = XC_OUT_NO_RESULT;
  }
  return 1;
}

}  // namespace

u32 count_logic_results(u32 flags) {
  u32 elims = 0, assigns = 0;
  for (u32 k = 0; k < g_ncands && k < MAX_EDIT_CANDS; ++k) {
    const int cand = g_compact_to_cand[k];
    const u8 r = g_logic_results[cand];
    if (r & 0x03) ++elims;
    else if (r & 0x04) ++assigns;
    else continue;
    if (flags & 4) stamp(cand);
  }
  return (assigns << 16) + elims;
}

i32 links_from_truths(i32 mode) {
  logic_path* lp = g_xc_path;
  // Over the edit limit the truths' members cannot be told: no link is made.
  if (!lp || over_edit_limit()) return 1;
  i16* links = path_link_list(lp);
  if (mode == 1) {
    for (i32 i = 0; i < lp->nlinks && i < static_cast<i32>(MAX_LIST_SETS); ++i) {
      const i32 s = links[i] & 0x1FF;
      if (s < NSETS) g_set_flags[s] &= static_cast<u16>(~SETF_LINK);
    }
    bm_zero(link_bitmap(lp));
    i16 n = 0;
    bool overflow = false;
    const i16* t = path_truth_list(lp);
    u16 members[MAX_EDIT_CANDS];
    for (i32 i = 0; i < lp->ntruths && i < static_cast<i32>(MAX_LIST_SETS); ++i) {
      const u32 nm = present_members(t[i] & 0x1FF, members);
      for (u32 j = 0; j < nm; ++j) {
        const cand_node& node = g_cand_nodes[members[j]];
        const i32 sets[4] = {row_set(cand_row(node.cand), cand_digit(node.cand)),
                             col_set(cand_col(node.cand), cand_digit(node.cand)),
                             cell_set(cand_row(node.cand), cand_col(node.cand)),
                             box_set(cand_box(node.cand), cand_digit(node.cand))};
        for (i32 s : sets)
          if (!(g_set_marks[s] & (SM_TRUTH | SM_LINK))) append_link(lp, links, n, s, overflow);
      }
    }
    lp->nlinks = n;
  } else {
    for (i32 i = 0; i < lp->nlinks && i < static_cast<i32>(MAX_LIST_SETS); ++i) {
      const i32 s = links[i] & 0x1FF;
      if (s < NSETS && !(g_set_marks[s] & SM_TRUTH)) make_link(lp, s, stamped_in_set(s) > 1);
    }
  }
  return 1;
}

void mark_links_of_truths() {
  logic_path* lp = g_xc_path;
  if (!lp || over_edit_limit()) return;
  i16* links = path_link_list(lp);
  i16 n = 0;
  bool overflow = false;
  bm_zero(link_bitmap(lp));
  for (u16& f : g_set_flags) f &= static_cast<u16>(~SETF_LINK);
  for (i32 s = 0; s < NREALSETS; ++s)
    if (!(g_set_marks[s] & SM_TRUTH) && stamped_in_set(s) >= 2) append_link(lp, links, n, s, overflow);
  lp->nlinks = n;
}

i32 drop_excess_links(u32 path) { return drop_links_after_check(path, false); }

i32 convert_unused_truths(u32 path) {
  if (path >= PATH_RECORDS) return XC_FAIL;
  if (xc_refuse_over_limit("Truth conversion", path)) return XC_FAIL;
  xc_scope_enter();
  const i32 r = convert_truths(path);
  xc_scope_leave();
  return r;
}

i32 compute_path_eliminations(u32 path, u32 keep_assumptions) {
  if (path >= PATH_RECORDS) return XC_FAIL;
  if (xc_refuse_over_limit("Automatic links", path)) return XC_FAIL;
  const u32 assume = g_xc_assume;
  if (!keep_assumptions) g_xc_assume = 0;
  xc_scope_enter();
  const i32 r = compute_eliminations(path);
  xc_scope_leave();
  g_xc_assume = assume;
  return r;
}

i32 compute_find_eliminations(u32 path) {
  g_last_trial_unread = true;
  const i32 r = compute_path_eliminations(path, 0);
  g_last_trial_unread = false;
  return r;
}

i32 derive_path_sets(u32 path) {
  if (path >= PATH_RECORDS) return 1;
  if (xc_refuse_over_limit("Highlighted candidates", path)) return 1;
  g_stop_search.store(0);
  xc_scope_enter();
  derive_sets(path);
  xc_scope_leave();
  if (g_xc_stopped) g_paths[path].flags |= PF_RESULTS;
  g_stop_search.store(1);
  return 1;
}
