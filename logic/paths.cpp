// The edit buffer of logic paths: opening, selecting and emptying paths,
// the truth and link lists, and the current pair of set bitmaps.
#include "logic/paths.h"

#include "logic/exact_cover.h"
#include "model/au_words.h"
#include "model/compact.h"
#include "model/undo.h"
#include "platform/engine_commands.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <algorithm>
#include <cstring>

void bm_zero(u8* bm) { std::memset(bm, 0, SET_BITMAP_BYTES); }

bool bm_empty(const u8* bm) {
  for (u32 i = 0; i < SET_BITMAP_BYTES; ++i)
    if (bm[i]) return false;
  return true;
}

// Gives record n its pair in the pool and list starts, and marks the pool
// in use up to its pair. With wipe the record is emptied first.
void open_path_record(u32 n, bool wipe) {
  logic_path& p = g_paths[n];
  if (wipe) {
    std::memset(&p, 0, sizeof p);
    p.result_word = 0xFFFF;
  }
  p.truth_off = n * SET_PAIR_BYTES;
  p.link_off = p.truth_off + SET_BITMAP_BYTES;
  p.truth_start = PATH_LIST_START;
  p.link_start = PATH_LIST_START;
  g_path_pool_used = p.link_off + SET_BITMAP_BYTES;
}

namespace {

// Four flag words at a time: this runs for every path a search selects.
void clear_set_flags_except(u16 keep) {
  const u64 keep4 = u64{keep} * 0x0001000100010001ull;
  u32 s = 0;
  for (; s + 4 <= NSETS; s += 4) {
    u64 flags;
    std::memcpy(&flags, g_set_flags + s, sizeof flags);
    flags &= keep4;
    std::memcpy(g_set_flags + s, &flags, sizeof flags);
  }
  for (; s < NSETS; ++s) g_set_flags[s] &= keep;
}

// Puts the user's virtual set into a truth bitmap while it holds candidates
// and the mode word asks for it; removes it otherwise.
void apply_vset_rule(u8* truths) {
  if (g_vset_count && (g_logic_opts & LOPT_VSET_FILTER)) bm_set(truths, VSET_USER);
  else bm_clear(truths, VSET_USER);
}

void push_listed(i16* list, u32& count, int set, bool& overflow) {
  if (count < MAX_LIST_SETS) list[count++] = static_cast<i16>(set);
  else overflow = true;
}

void note_truth_overflow(bool overflow) {
  if (overflow) log_msg("GBg:sets>max sets\n", LOG_FAULT);
}

// The ascending truth list of a path from its truth bitmap.
void rebuild_truth_list(logic_path* lp, const u8* truths) {
  i16* list = path_truth_list(lp);
  u32 count = 0;
  bool overflow = false;
  for (int s = 0; s < NSETS; ++s)
    if (bm_test(truths, s)) push_listed(list, count, s, overflow);
  note_truth_overflow(overflow);
  lp->ntruths = static_cast<i16>(count);
}

}  // namespace

u32 new_path(i32 clear) {
  if (static_cast<u32>(g_npaths) >= MAX_PATHS) return 0;
  const u32 n = static_cast<u32>(g_npaths);
  g_cur_path = n;
  g_npaths = static_cast<i32>(n + 1);
  g_cur_cand_mask = g_paths[n].cand_mask;
  if (clear) open_path_record(n, true);
  else open_path_record(n, false);
  path_clear_result(n);
  g_sets = path_truth_bitmap(n);
  g_lets = path_link_bitmap(n);
  if (clear) {
    bm_zero(g_sets);
    bm_zero(g_lets);
    g_path_sig[n] = 0;
    g_path_names[n][0] = 0;
    if (g_solver_win_open.load() && n < STEP_NAME_SLOTS) g_step_names[n][0] = 0;
  }
  clear_set_flags_except(static_cast<u16>(~SETF_USER_MARK));
  g_engine_cmd.store(CMD_ANALYSE);
  return 1;
}

void reset_paths() {
  g_npaths = 0;
  g_cur_path = 0;
  g_path_pool_used = 0;
  g_cur_cand_mask = g_paths[0].cand_mask;
  std::memset(g_set_flags, 0, sizeof g_set_flags);
  g_logic_step = 0;
  g_elim_count = 0;
  g_assign_count = 0;
  g_cover_group_count = 0;
  // With no path the current bitmaps are the scratch pair; the pool's
  // pairs are stale from here on.
  std::memset(g_scratch_sets, 0, sizeof g_scratch_sets);
  g_sets = g_scratch_sets;
  g_lets = g_scratch_sets + SET_BITMAP_BYTES;
}

void cleanup_edit_buffer() {
  if (g_npaths <= 1) return;
  const u32 cur = g_cur_path < PATH_RECORDS ? g_cur_path : 0;
  u8 pair[SET_PAIR_BYTES];
  std::memcpy(pair, path_truth_bitmap(cur), SET_BITMAP_BYTES);
  std::memcpy(pair + SET_BITMAP_BYTES, path_link_bitmap(cur), SET_BITMAP_BYTES);
  if (cur != 0) {
    g_paths[0] = g_paths[cur];
    g_path_sig[0] = g_path_sig[cur];
    std::memcpy(g_path_names[0], g_path_names[cur], PATH_NAME_SIZE);
  }
  g_npaths = 1;
  g_cur_path = 0;
  g_paths[0].truth_off = 0;
  g_paths[0].link_off = SET_BITMAP_BYTES;
  std::memcpy(g_path_bitmaps, pair, SET_PAIR_BYTES);
  g_path_pool_used = SET_PAIR_BYTES;
  g_sets = path_truth_bitmap(0);
  g_lets = path_link_bitmap(0);
  g_cur_cand_mask = g_paths[0].cand_mask;
  g_redraw.store(1);
  log_msg("Cleaup Edit buffer\n", LOG_PLAIN);
}

void sets_to_lists(logic_path* lp, u32 flags) {
  const u32 p = path_index(lp);
  g_sets = path_truth_bitmap(p);
  g_lets = path_link_bitmap(p);
  apply_vset_rule(g_sets);
  i16* truths = path_truth_list(lp);
  i16* links = path_link_list(lp);
  u32 nt = 0, nl = 0;
  bool truth_overflow = false, link_overflow = false;
  const bool rev = (flags & LOPT_REV) != 0;
  auto list_set = [&](int s) {
    if (bm_test(g_sets, s)) push_listed(truths, nt, s, truth_overflow);
    else if (bm_test(g_lets, s)) push_listed(links, nl, s, link_overflow);
  };
  // A byte of both bitmaps without a set passes over its eight sets, and
  // eight such bytes are passed over at once.
  constexpr int LAST_BYTE = (NSETS - 1) / 8, LAST_GROUP = LAST_BYTE / 8;
  auto list_byte = [&](int b) {
    if (!(g_sets[b] | g_lets[b])) return;
    const int low = b * 8, high = std::min(b * 8 + 7, NSETS - 1);
    if (rev)
      for (int s = high; s >= low; --s) list_set(s);
    else
      for (int s = low; s <= high; ++s) list_set(s);
  };
  for (int i = 0; i <= LAST_GROUP; ++i) {
    const int g = rev ? LAST_GROUP - i : i;
    const int first = g * 8, last = std::min(first + 7, LAST_BYTE);
    if (last == first + 7) {
      u64 t, l;
      std::memcpy(&t, g_sets + first, sizeof t);
      std::memcpy(&l, g_lets + first, sizeof l);
      if (!(t | l)) continue;
    }
    if (rev)
      for (int b = last; b >= first; --b) list_byte(b);
    else
      for (int b = first; b <= last; ++b) list_byte(b);
  }
  note_truth_overflow(truth_overflow);
  if (link_overflow) log_msg("GBg:lets>max lets\n", LOG_FAULT);
  lp->ntruths = static_cast<i16>(nt);
  lp->nlinks = static_cast<i16>(nl);
  const u16 mark = static_cast<u16>(flags & 0xFFFF);
  for (u32 i = 0; i < nl; ++i) g_set_flags[links[i]] |= mark;
}

u32 select_path(logic_path* lp, u8 how) {
  g_cur_cand_mask = lp->cand_mask;
  clear_set_flags_except(SETF_USER_MARK);
  if (!(how & 1)) return 0;
  if (g_logic_opts & LOPT_TRUTHS) {
    sets_to_lists(lp, SETF_LINK);
    return 1;
  }
  const u32 p = path_index(lp);
  g_sets = path_truth_bitmap(p);
  g_lets = path_link_bitmap(p);
  apply_vset_rule(g_sets);
  rebuild_truth_list(lp, g_sets);
  return 0;
}

void swap_path_base() {
  log_msg("Swap path/base\n", LOG_TRACE);
  if (g_npaths == 0) {
    // Open a real path 0 for the logic drawn so far, then swap with it.
    u8 pair[SET_PAIR_BYTES];
    std::memcpy(pair, g_sets, SET_BITMAP_BYTES);
    std::memcpy(pair + SET_BITMAP_BYTES, g_lets, SET_BITMAP_BYTES);
    if (!new_path(1)) return;
    std::memcpy(g_sets, pair, SET_BITMAP_BYTES);
    std::memcpy(g_lets, pair + SET_BITMAP_BYTES, SET_BITMAP_BYTES);
  }
  u8 tmp[SET_BITMAP_BYTES];
  std::memcpy(tmp, g_sets, SET_BITMAP_BYTES);
  std::memcpy(g_sets, g_base_sets, SET_BITMAP_BYTES);
  std::memcpy(g_base_sets, tmp, SET_BITMAP_BYTES);
  std::memcpy(tmp, g_lets, SET_BITMAP_BYTES);
  std::memcpy(g_lets, g_base_sets + SET_BITMAP_BYTES, SET_BITMAP_BYTES);
  std::memcpy(g_base_sets + SET_BITMAP_BYTES, tmp, SET_BITMAP_BYTES);
}

void load_path_sets(u32 path) {
  if (g_npaths <= 0 || g_cur_path >= static_cast<u32>(g_npaths) || path >= static_cast<u32>(g_npaths)) return;
  u8* st = g_scratch_sets;
  u8* sl = g_scratch_sets + SET_BITMAP_BYTES;
  std::memset(g_scratch_sets, 0, sizeof g_scratch_sets);
  g_sets = st;
  g_lets = sl;
  const logic_path* lp = &g_paths[path];
  const i16* truths = path_truth_list(lp);
  for (i32 i = 0; i < lp->ntruths && i < static_cast<i32>(MAX_LIST_SETS); ++i) {
    const u32 s = static_cast<u32>(truths[i]) & 0x1FF;
    if (s < NSETS) bm_flip(st, s);
  }
  const i16* links = path_link_list(lp);
  for (i32 i = 0; i < lp->nlinks && i < static_cast<i32>(MAX_LIST_SETS); ++i) {
    const u32 s = static_cast<u32>(links[i]) & 0x1FF;
    if (s < NSETS && (g_set_flags[s] & SETF_LINK)) bm_flip(sl, s);
  }
  g_sets = path_truth_bitmap(path);
  g_lets = path_link_bitmap(path);
}

void reset_sets() {
  std::memset(g_scratch_sets, 0, sizeof g_scratch_sets);
  g_sets = g_scratch_sets;
  g_lets = g_scratch_sets + SET_BITMAP_BYTES;
  std::memset(g_logic_results, 0, sizeof g_logic_results);
  for (u8& b : g_grid) b &= static_cast<u8>(~GB_PATH);
  for (u16& f : g_set_flags) f &= static_cast<u16>(~SETF_USER_MARK);
}

void reset_sets_undo(u32 redraw) {
  history_push(1, 1);
  reset_sets();
  if (g_npaths <= 0 || g_cur_path >= static_cast<u32>(g_npaths)) return;
  if (redraw) g_engine_cmd.store(CMD_ANALYSE);
  logic_path& p = g_paths[g_cur_path];
  g_sets = path_truth_bitmap(g_cur_path);
  g_lets = path_link_bitmap(g_cur_path);
  bm_zero(g_sets);
  bm_zero(g_lets);
  std::memset(p.cand_mask, 0, sizeof p.cand_mask);
}

void clear_set_bitmaps(u32 which) {
  if (which & 1) bm_zero(g_sets);
  if (which & 2) bm_zero(g_lets);
}

void drop_cand_sets(u32 cand) {
  if (cand >= NCANDS) return;
  const int c = static_cast<int>(cand);
  const int r = cand_row(c), col = cand_col(c), d = cand_digit(c);
  const int sets[4] = {row_set(r, d), col_set(col, d), cell_set(r, col), box_set(box_of(r, col), d)};
  for (int s : sets) {
    bm_clear(g_sets, s);
    bm_clear(g_lets, s);
  }
}

void path_clear_result(u32 path) {
  if (path >= PATH_RECORDS) return;
  logic_path& p = g_paths[path];
  p.flags &= PF_CLEAR_KEEPS;
  p.result_counts[0] = p.result_counts[1] = p.result_counts[2] = 0;
  p.result_word = 0xFFFF;
  p.result_bits = 0;
}

i32 path_recompute(u32 path, u32 reset_stop) {
  if (path >= PATH_RECORDS) return -999999;
  if (reset_stop) g_stop_search.store(0);
  path_clear_result(path);
  for (u16& f : g_set_flags) f &= static_cast<u16>(~SETF_RECOMPUTE);
  return dlx_check_logic(path, reset_stop);
}
