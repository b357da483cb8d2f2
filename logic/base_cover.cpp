// The base/cover set commands. The exact-cover tests leave their answer in
// the per-set scratch marks (bit 3: the set ends as a link); the commands
// write it into the path's bitmaps with one undo step, and leave the path
// untouched when a test fails or is stopped.
#include "logic/base_cover.h"

#include "logic/cover_groups.h"
#include "logic/exact_cover.h"
#include "logic/exact_cover_min.h"
#include "logic/exact_cover_paths.h"
#include "logic/paths.h"
#include "logic/view_words.h"
#include "model/nodes.h"
#include "model/undo.h"
#include "platform/engine_commands.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr u32 BUSY_TRUTHS = 13;  // from this many truths the busy cursor shows
constexpr u32 REV_LISTS = 0x10000000;

// The path's bitmaps and link flags as they were before a test, so that a
// failed test, or the undo push, sees the path as drawn.
struct path_snapshot {
  u8 pair[SET_PAIR_BYTES];
  u16 flags[NSETS];
  i16 ntruths, nlinks;
};

void take(const logic_path* lp, path_snapshot& s) {
  std::memcpy(s.pair, path_truth_bitmap(path_index(lp)), SET_BITMAP_BYTES);
  std::memcpy(s.pair + SET_BITMAP_BYTES, path_link_bitmap(path_index(lp)), SET_BITMAP_BYTES);
  for (int i = 0; i < NSETS; ++i) s.flags[i] = g_set_flags[i];
  s.ntruths = lp->ntruths;
  s.nlinks = lp->nlinks;
}

void put_back(logic_path* lp, const path_snapshot& s) {
  std::memcpy(path_truth_bitmap(path_index(lp)), s.pair, SET_BITMAP_BYTES);
  std::memcpy(path_link_bitmap(path_index(lp)), s.pair + SET_BITMAP_BYTES, SET_BITMAP_BYTES);
  for (int i = 0; i < NSETS; ++i) g_set_flags[i] = s.flags[i];
  lp->ntruths = s.ntruths;
  lp->nlinks = s.nlinks;
}

bool failed(i32 r) { return r == XC_FAIL || g_xc_stopped; }

// The sets the test was handed: truths then links.
i32 handed_sets(const logic_path* lp, i16* out) {
  i32 n = 0;
  const i16* t = path_truth_list(lp);
  const i16* l = path_link_list(lp);
  for (i32 i = 0; i < std::min<i32>(lp->ntruths, MAX_LIST_SETS); ++i) out[n++] = static_cast<i16>(t[i] & 0x1FF);
  for (i32 i = 0; i < std::min<i32>(lp->nlinks, MAX_LIST_SETS); ++i) out[n++] = static_cast<i16>(l[i] & 0x1FF);
  return n;
}

// A converted answer: a listed set without mark bit 3 is a truth, with it a link.
void apply_conversion(logic_path* lp, const i16* sets, i32 n) {
  u8* tb = path_truth_bitmap(path_index(lp));
  u8* lb = path_link_bitmap(path_index(lp));
  for (i32 i = 0; i < n; ++i) {
    const u32 s = static_cast<u32>(sets[i]);
    if (s >= static_cast<u32>(NSETS)) continue;
    if (g_set_marks[s] & SM_KEPT) {
      bm_set(lb, s);
      bm_clear(tb, s);
      g_set_flags[s] |= SETF_LINK;
    } else if (g_set_marks[s] & SM_TRUTH) {
      bm_set(tb, s);
      bm_clear(lb, s);
      g_set_flags[s] &= static_cast<u16>(~SETF_LINK);
    }
  }
}

// A reduced answer: links keep their bit only with mark bit 3; truths stay.
void apply_reduction(logic_path* lp, const i16* sets, i32 n) {
  u8* lb = path_link_bitmap(path_index(lp));
  for (i32 i = 0; i < n; ++i) {
    const u32 s = static_cast<u32>(sets[i]);
    if (s >= static_cast<u32>(NSETS) || (g_set_marks[s] & SM_TRUTH)) continue;
    if (g_set_marks[s] & SM_KEPT) {
      bm_set(lb, s);
      g_set_flags[s] |= SETF_LINK;
    } else {
      bm_clear(lb, s);
      g_set_flags[s] &= static_cast<u16>(~SETF_LINK);
    }
  }
}

// The link flag of each handed set follows its mark bit 3.
void mark_kept_links(const i16* sets, i32 n) {
  for (i32 i = 0; i < n; ++i) {
    const u32 s = static_cast<u32>(sets[i]);
    if (s >= static_cast<u32>(NSETS)) continue;
    if (g_set_marks[s] & SM_KEPT) g_set_flags[s] |= SETF_LINK;
    else g_set_flags[s] &= static_cast<u16>(~SETF_LINK);
  }
}

bool busy_on(const logic_path* lp) {
  const bool busy = static_cast<u32>(lp->ntruths) >= BUSY_TRUTHS;
  if (busy) update_mode_cursor(1);
  return busy;
}

void busy_off(bool busy) {
  if (busy) update_mode_cursor(2);
}

// Runs a test on the marked path; on success the answer replaces the
// drawn path with one undo step (when undo is set), else the path stays.
i32 run_and_apply(u32 path, i32 (*test)(u32), void (*apply)(logic_path*, const i16*, i32), bool undo) {
  logic_path* lp = &g_paths[path];
  i16 sets[2 * MAX_LIST_SETS];
  const i32 n = handed_sets(lp, sets);
  path_snapshot before;
  take(lp, before);
  const i32 r = test(path);
  path_snapshot after;
  take(lp, after);
  put_back(lp, before);
  if (!failed(r)) {
    if (undo) history_push(1, 1);
    lp->ntruths = after.ntruths;
    lp->nlinks = after.nlinks;
    apply(lp, sets, n);
  }
  return r;
}

i32 convert_or_find(u32 path, i32 code) {
  logic_path* lp = &g_paths[path];
  const bool shift = (g_key_modifiers.load() & 1) != 0;
  if (code == BC_CONVERT_TRUTHS) log_msg(shift ? "Convert Un-Truths, Rev\n" : "Convert Unused Truths\n", LOG_TRACE);
  else log_msg(shift ? "Find Base/Cover Sets, Rev\n" : "Find Base/Cover Sets\n", LOG_TRACE);
  sets_to_lists(lp, shift ? REV_LISTS | SETF_LINK : static_cast<u32>(SETF_LINK));
  mark_path_sets(lp);
  if (code == BC_FIND_BASE_COVER && merge_links_into_truths(lp) != 0) return XC_FAIL;
  g_stop_search.store(0);
  const bool busy = busy_on(lp);
  const i32 r = run_and_apply(path, convert_unused_truths, apply_conversion, true);
  busy_off(busy);
  g_stop_search.store(1);
  return r;
}

}  // namespace

void mark_path_sets(logic_path* lp) {
  std::memset(g_set_marks, 0, sizeof(g_set_marks));
  set_logic_list_pointers(path_index(lp));
  const i16* t = path_truth_list(lp);
  const i16* l = path_link_list(lp);
  for (i32 i = 0; i < std::min<i32>(lp->ntruths, MAX_LIST_SETS); ++i) g_set_marks[t[i] & 0x1FF] = SM_TRUTH;
  for (i32 i = 0; i < std::min<i32>(lp->nlinks, MAX_LIST_SETS); ++i) g_set_marks[l[i] & 0x1FF] = SM_LINK | SM_KEPT;
}

i32 merge_links_into_truths(logic_path* lp) {
  if (lp->ntruths + lp->nlinks > static_cast<i32>(MAX_LIST_SETS)) {
    log_msg("GBg:sets>max sets\n", LOG_FAULT);
    return BC_OVER_LIST;
  }
  i16* t = path_truth_list(lp);
  const i16* l = path_link_list(lp);
  for (i32 i = 0; i < lp->nlinks; ++i) {
    const i16 s = static_cast<i16>(l[i] & 0x1FF);
    t[lp->ntruths + i] = s;
    g_set_marks[s] = SM_TRUTH;
  }
  lp->ntruths = static_cast<i16>(lp->ntruths + lp->nlinks);
  lp->nlinks = 0;
  return 0;
}

i32 collect_path_sets(u16* out, i32 max, i32 which) {
  i32 n = 0;
  for (u32 s = 0; s < static_cast<u32>(NSETS); ++s) {
    const bool present = s >= static_cast<u32>(NREALSETS) ? g_set_count[s] > 0 : g_set_recs[s].count > 0;
    if (!present) {
      bm_clear(g_sets, s);
      bm_clear(g_lets, s);
      continue;
    }
    if (bm_test(g_sets, s) && bm_test(g_lets, s)) {
      bm_clear(g_lets, s);
      log_msg("GBS:clear\n", LOG_FAULT);
    }
    const bool take = ((which & 1) && bm_test(g_sets, s)) || ((which & 2) && bm_test(g_lets, s));
    if (take && n < max) out[n++] = static_cast<u16>(s);
  }
  return n;
}

i32 remove_excess_links(u32 path, u32) {
  logic_path* lp = &g_paths[path];
  log_msg("Remove Excess Links\n", LOG_TRACE);
  mark_path_sets(lp);
  g_stop_search.store(0);
  const bool busy = busy_on(lp);
  const i32 r = run_and_apply(path, drop_excess_links, apply_reduction, true);
  busy_off(busy);
  g_stop_search.store(1);
  return r;
}

i32 get_cover_set_groups(u32 path) {
  logic_path* lp = &g_paths[path];
  log_msg("Get Cover Set Groups\n", LOG_TRACE);
  g_stop_search.store(0);
  // A combination chosen among the old groups means nothing for the new
  // ones; left set, the drawing step would keep applying it.
  g_cover_group_shown = 0;
  g_cover_group_count = 0;
  const bool busy = busy_on(lp);
  mark_path_sets(lp);
  // The groups are found on the links the test keeps, marked by their link
  // flag; the user's path stays as drawn.
  i16 sets[2 * MAX_LIST_SETS];
  const i32 n = handed_sets(lp, sets);
  path_snapshot before;
  take(lp, before);
  const i32 r = drop_excess_links(path);
  put_back(lp, before);
  if (!failed(r)) {
    mark_kept_links(sets, n);
    load_path_sets(path);
    if (cover_set_groups(path, 3, 0, r) == 0) {
      log_msg("No cover found\n", LOG_TRACE);
      g_logic_opts = (g_logic_opts & ~static_cast<u32>(LOPT_EDIT_MODES | LOPT_COVER_GROUPS)) | LOPT_TRUTHS;
      g_engine_cmd.store(CMD_ANALYSE);
    }
  }
  busy_off(busy);
  dlx_min_cover_of(lp, r);
  g_stop_search.store(1);
  return r;
}

i32 find_all_eliminations(u32 path) {
  logic_path* lp = &g_paths[path];
  log_msg("Find All Eliminations\n", LOG_TRACE);
  g_stop_search.store(0);
  history_push(1, 1);
  const bool busy = busy_on(lp);
  const i32 r = compute_path_eliminations(path, 0);
  if (r == XC_FAIL) {
    log_msg("None found\n", LOG_RESULT);
    history_restore(1, 1);
    history_drop_last();
  }
  busy_off(busy);
  g_stop_search.store(1);
  return r;
}

void base_cover_command(i32 code) {
  if (g_npaths <= 0 || g_cur_path >= PATH_RECORDS) return;
  const u32 path = g_cur_path;
  logic_path* lp = &g_paths[path];
  g_sets = path_truth_bitmap(path);
  g_lets = path_link_bitmap(path);
  switch (code) {
    case BC_CONVERT_TRUTHS:
    case BC_FIND_BASE_COVER: convert_or_find(path, code); break;
    case BC_REMOVE_LINKS: remove_excess_links(path, 0); break;
    case BC_COVER_GROUPS: get_cover_set_groups(path); break;
    case BC_ALL_ELIMINATIONS: find_all_eliminations(path); break;
    default: break;
  }
  lp->flags &= ~static_cast<u32>(PF_RESULTS);
  g_redraw.store(1);
}

i32 update_path_eliminations(u32 path, u32 how, i32 keep) {
  if (path >= PATH_RECORDS) return XC_FAIL;
  logic_path* lp = &g_paths[path];
  select_path(lp, 1);
  i32 r = compute_path_eliminations(path, static_cast<u32>(keep));
  if (how == 0 || r == XC_FAIL) return how == 0 && r != XC_FAIL ? 0 : r;
  if (how & 1) r = run_and_apply(path, convert_unused_truths, apply_conversion, false);
  if ((how & 2) && r != XC_FAIL) r = run_and_apply(path, drop_excess_links, apply_reduction, false);
  return r;
}
