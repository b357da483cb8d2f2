// Drawing logic on the grid: mode switches and the edits of the current
// path that clicks and context-menu commands make.
#include "logic/drawing.h"

#include "logic/clicks.h"
#include "logic/path_grid.h"
#include "logic/path_store.h"
#include "logic/paths.h"
#include "model/compact.h"
#include "model/cursor.h"
#include "model/marks.h"
#include "model/puzzle_settings.h"
#include "model/set_names.h"
#include "model/undo.h"
#include "platform/engine_commands.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <cstring>

namespace {


void request_analysis() { g_engine_cmd.store(CMD_ANALYSE); }

bool have_path() { return g_npaths > 0 && g_cur_path < static_cast<u32>(g_npaths); }

bool logging_edits() { return (g_logic_opts & LOPT_LOG_EDITS) != 0; }

// Common start of the three mode switches; false while the buffer is empty.
bool start_mode_switch() {
  g_join_as_link = 0;
  update_mode_cursor(0);
  return have_path();
}

void rebuild_cands_on_grid() {
  path_cands_from_truths(g_cur_path);
  path_to_grid(g_cur_path);
}

// The sets of a plane through the cursor candidate, and the two sets that
// say whether the plane is on now.
u32 plane_sets(i32 kind, int row, int col, int digit, int* out, int* defining) {
  const int r = row_set(row, digit), c = col_set(col, digit), n = cell_set(row, col);
  u32 k = 0;
  switch (kind) {
    case CLICK_KIND_ROW:
    case CLICK_KIND_COL:
      for (int i = 0; i < 9; ++i) out[k++] = row_set(i, digit);
      for (int i = 0; i < 9; ++i) out[k++] = col_set(i, digit);
      if (kind == CLICK_KIND_COL)
        for (int i = 0; i < 9; ++i) out[k++] = box_set(i, digit);
      defining[0] = r;
      defining[1] = c;
      break;
    case CLICK_KIND_CELL:
      for (int i = 0; i < 9; ++i) out[k++] = row_set(row, i);
      for (int i = 0; i < 9; ++i) out[k++] = cell_set(row, i);
      defining[0] = r;
      defining[1] = n;
      break;
    default:
      for (int i = 0; i < 9; ++i) out[k++] = col_set(col, i);
      for (int i = 0; i < 9; ++i) out[k++] = cell_set(i, col);
      defining[0] = c;
      defining[1] = n;
      break;
  }
  return k;
}

void toggle_plane(i32 kind) {
  static const char* const names[4] = {"RC", "RCB", "RN", "CN"};
  int sets[27], defining[2];
  const int row = static_cast<int>(g_cur_row), col = static_cast<int>(g_cur_col), digit = static_cast<int>(g_cur_digit);
  const u32 n = plane_sets(kind, row, col, digit, sets, defining);
  const bool on = !(bm_test(g_sets, defining[0]) && bm_test(g_sets, defining[1]));
  history_push(1, 1);
  u16 members[9];
  for (u32 i = 0; i < n; ++i) {
    const int s = sets[i];
    if (set_present_cands(s, members, 9) == 0) continue;
    bm_clear(g_lets, s);
    if (on) bm_set(g_sets, s);
    else bm_clear(g_sets, s);
  }
  log_printf(LOG_PLAIN, "Set %s plane %d ", names[kind & 3], digit + 1);
  log_msg(on ? "on\n" : "off\n", on ? LOG_PLAIN : LOG_RESULT);
}

}  // namespace

i32 edit_flags() { return static_cast<i32>(g_logic_opts & LOPT_EDIT_MODES); }

i32 cand_set_of_kind(i32 cand, i32 kind) {
  const int r = cand_row(cand), c = cand_col(cand), d = cand_digit(cand);
  switch (kind) {
    case CLICK_KIND_ROW: return row_set(r, d);
    case CLICK_KIND_COL: return col_set(c, d);
    case CLICK_KIND_CELL: return cell_set(r, c);
    default: return box_set(box_of(r, c), d);
  }
}

void enter_cover_group_mode() {
  if (!start_mode_switch()) return;
  g_engine_cmd.store(CMD_COVER_GROUPS);
}

void enter_candidate_mode(u32 old_mode) {
  if (!start_mode_switch()) return;
  if (old_mode & LOPT_TRUTHS) {
    rebuild_cands_on_grid();
    history_push(1, 1);
  }
  if (old_mode & LOPT_COVER_GROUPS) {
    history_push(1, 1);
    rebuild_cands_on_grid();
  }
}

void enter_truth_mode(u32 old_mode) {
  if (!start_mode_switch()) return;
  logic_path* lp = &g_paths[g_cur_path];
  const i16* truths = path_truth_list(lp);
  i16* links = path_link_list(lp);
  const i32 nt = lp->ntruths < static_cast<i16>(MAX_LIST_SETS) ? lp->ntruths : static_cast<i32>(MAX_LIST_SETS);
  const i32 nl = lp->nlinks < static_cast<i16>(MAX_LIST_SETS) ? lp->nlinks : static_cast<i32>(MAX_LIST_SETS);
  if (old_mode & LOPT_TRUTHS) {
    // Between [T] and [A]: the automatic links become the drawn ones.
    history_push(1, 1);
    if (old_mode & LOPT_AUTO_LINKS) {
      for (i32 i = 0; i < nl; ++i) {
        const u32 s = static_cast<u32>(links[i]) & 0x1FF;
        if (s >= NSETS) continue;
        if (g_set_flags[s] & SETF_LINK) bm_set(g_lets, s);
        else bm_clear(g_lets, s);
      }
    }
    return;
  }
  if (!(old_mode & LOPT_CANDIDATES)) return;
  history_push(1, 1);
  bm_zero(g_sets);
  bm_zero(g_lets);
  for (i32 i = 0; i < nt; ++i) {
    const u32 s = static_cast<u32>(truths[i]) & 0x1FF;
    if (s < NSETS) bm_set(g_sets, s);
  }
  const bool all_links = (g_show_flags & SHOW_ALL_LINKS) != 0;
  i32 kept = 0;
  for (i32 i = 0; i < nl; ++i) {
    const u32 s = static_cast<u32>(links[i]) & 0x1FF;
    if (s >= NSETS) continue;
    if (!all_links && !(g_set_flags[s] & SETF_LINK)) continue;
    bm_set(g_lets, s);
    links[kept++] = links[i];
  }
  if (!all_links) lp->nlinks = static_cast<i16>(kept);
}

u32 cut_put_cand(i32 cand) {
  if (cand < 0 || cand >= NCANDS) return 0;
  history_push(1, 1);
  u32& word = g_cur_cand_mask[cand >> 5];
  const u32 bit = 1u << (cand & 31);
  const bool was_set = (word & bit) != 0;
  word ^= bit;
  if (logging_edits())
    log_printf(was_set ? LOG_RESULT : LOG_PLAIN, was_set ? "Cut (%d)r%dc%d\n" : "Put (%d)r%dc%d\n", cand_digit(cand) + 1,
               cand_row(cand) + 1, cand_col(cand) + 1);
  request_analysis();
  return 1;
}

u32 cut_put_set(i32 set, u32 pair_only) {
  u16 members[MAX_EDIT_CANDS];
  const u32 n = set_present_cands(set, members, MAX_EDIT_CANDS);
  if (n == 0) return 0;
  // The candidates that take part: all present members, or those of the
  // last two grid clicks.
  u16 chosen[MAX_EDIT_CANDS];
  u32 nchosen = 0;
  for (u32 i = 0; i < n; ++i) {
    const i32 c = members[i];
    if (!pair_only || c == g_click_cands[0] || c == g_click_cands[1]) chosen[nchosen++] = members[i];
  }
  u32 k = 0;
  for (u32 i = 0; i < nchosen; ++i) k += (g_cur_cand_mask[chosen[i] >> 5] >> (chosen[i] & 31)) & 1u;
  const bool cut = k > n / 2;
  for (u32 i = 0; i < nchosen; ++i) {
    const u32 bit = 1u << (chosen[i] & 31);
    if (cut) g_cur_cand_mask[chosen[i] >> 5] &= ~bit;
    else g_cur_cand_mask[chosen[i] >> 5] |= bit;
  }
  if (logging_edits()) {
    if (cut) log_printf(LOG_RESULT, "Cut %u Can. from %s\n", n, set_name(set));
    else log_printf(LOG_PLAIN, "Put %u Can. in %s\n", n, set_name(set));
  }
  return cut ? 1 : 0;
}

u32 add_sub_set(i32 set, u32 as_link) {
  if (g_logic_opts & LOPT_CANDIDATES) {
    cut_put_set(set, as_link);
    return 0;
  }
  if (set < 0 || set >= NSETS) return 0;
  u8* flip = as_link ? g_lets : g_sets;
  u8* other = as_link ? g_sets : g_lets;
  bm_clear(other, set);
  bm_flip(flip, set);
  g_set_flags[set] &= SETF_USER_MARK;
  const bool now_in = bm_test(flip, set);
  const char* name = as_link ? set_name_lower(set) : set_name(set);
  if (now_in) log_printf(LOG_PLAIN, as_link ? "Add Link %s\n" : "Add Truth %s\n", name);
  else log_printf(LOG_RESULT, as_link ? "Sub Link %s\n" : "Sub Truth %s\n", name);
  return now_in ? 1 : 0;
}

u32 refuse_unseen_set(i32 set, u32 as_link) {
  if ((g_logic_opts & LOPT_CANDIDATES) || set < 0 || set >= NSETS) return 0;
  if (bm_test(as_link ? g_lets : g_sets, set)) return 0;  // a removal is always seen
  u16 members[9];
  const char* name = as_link ? set_name_lower(set) : set_name(set);
  if (set != VSET_ELIM && set_present_cands(set, members, 9) == 0) {
    log_printf(LOG_RESULT, as_link ? "Link %s not added: it has no candidates\n" : "Truth %s not added: it has no candidates\n",
               name);
    return 1;
  }
  if (as_link && set != VSET_ELIM && !set_touches_truth(set)) {
    log_printf(LOG_RESULT, "Link %s not added: it touches no truth\n", name);
    return 1;
  }
  return 0;
}

u32 add_sub_set_clean(i32 set, u32 as_link) {
  // A set that the tidying would drop at once is refused before the undo
  // push: the path would not change, and an undo would take back nothing
  // the user saw.
  if (refuse_unseen_set(set, as_link)) return 0;
  history_push(1, 1);
  const u32 r = add_sub_set(set, as_link);
  clean_busets();
  return r;
}

void add_marked_sets(u32 kind, i32 as_link) {
  if (kind > 3) return;
  i32 sets[NCANDS];
  i32 n = 0;
  for (int c = 0; c < NCANDS; ++c) {
    if (!g_cand_marks[c]) continue;
    const i32 set = cand_set_of_kind(c, static_cast<i32>(kind));
    if (!refuse_unseen_set(set, as_link ? 1 : 0)) sets[n++] = set;
  }
  if (n == 0) return;
  history_push(1, 1);
  for (i32 i = 0; i < n; ++i) add_sub_set(sets[i], as_link ? 1 : 0);
  clean_busets();
}

void grid_click(i32 code) {
  if (code < 0) return;
  const i32 kind = code % 5, action = code / 5;
  const bool editing = edit_flags() != 0;
  if (kind == CLICK_KIND_LOGIC) {
    if (action == CLICK_MARK) {
      for (u16& f : g_set_flags) f &= static_cast<u16>(~SETF_USER_MARK);
    } else if (editing && (action == CLICK_TRUTH || action == CLICK_LINK)) {
      history_push(1, 1);
      clear_set_bitmaps(action == CLICK_TRUTH ? 3 : 2);
    }
    request_analysis();
    return;
  }
  const i32 marked = count_marked_cands();
  const i32 set = cand_set_of_kind(static_cast<i32>(g_cur_cand), kind);
  if (g_npaths == 0 && (action == CLICK_TRUTH || action == CLICK_LINK || action == 5)) {
    clear_set_bitmaps(3);
    std::memset(g_logic_results, 0, sizeof g_logic_results);
    path_from_marks(0, 1);
  }
  if (marked == 1) {
    if ((action == CLICK_TRUTH || action == CLICK_LINK) && editing) {
      add_sub_set_clean(set, action == CLICK_LINK ? 1 : 0);
    } else if (action == CLICK_MARK && set >= 0 && set < NSETS) {
      g_set_flags[set] ^= SETF_USER_MARK;
    } else if (action == CLICK_PLANE && editing) {
      toggle_plane(kind);
    }
  } else if (marked >= 2 && (action == CLICK_TRUTH || action == CLICK_LINK) && editing) {
    add_marked_sets(static_cast<u32>(kind), action);
  }
  request_analysis();
}

void toggle_cand(u32 row, u32 col, u32 digit) {
  if (row > 8 || col > 8 || digit > 8) return;
  toggle_cand_mark(static_cast<u32>(cand_index(static_cast<int>(row), static_cast<int>(col), static_cast<int>(digit))), 8);
  g_pick_count = 0;
}

void clear_cand_selection() {
  g_click_cands[0] = g_click_cands[1] = -1;
  clear_cand_marks();
  g_pick_count = 0;
}
