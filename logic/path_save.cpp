// Finds of the pattern searches become paths of the edit buffer: proved,
// named and scored like drawn logic, or dropped again when a filter of the
// search does not want them. A dropped find must not stay current: the
// slot it used is beyond g_npaths and is overwritten by the next find.
#include "logic/path_save.h"

#include "logic/path_list.h"
#include "logic/path_store.h"
#include "logic/paths.h"

#include "logic/class_stats.h"
#include "logic/classifier.h"
#include "logic/exact_cover.h"
#include "logic/exact_cover_paths.h"
#include "logic/methods.h"
#include "logic/path_score.h"
#include "logic/result_marks.h"
#include "logic/search_words.h"
#include "logic/unnamed_finds.h"
#include "model/text_out.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr u32 FIND_NODE_PATH = 0x10002;   // a node path, not kept when it covers an earlier path
constexpr u32 FIND_HAS_VALUE = 0x4000;
constexpr u32 FIND_KEPT_FLAGS = 0x7000;
constexpr u32 FIND_BIG_FLAGS = 0x3000;
constexpr i32 BIG_TRUTHS = 9, HUGE_TRUTHS = 15;
constexpr i32 QUIET_AFTER = 500;          // paths after which saves are no longer logged one by one
constexpr i16 MID_COMPLEX = 99;

struct current_path {
  u32 path;
  u8* sets;
  u8* lets;
  u32* mask;
};

current_path remember_current() { return {g_cur_path, g_sets, g_lets, g_cur_cand_mask}; }

void restore_current(const current_path& c) {
  g_cur_path = c.path;
  g_sets = c.sets;
  g_lets = c.lets;
  g_cur_cand_mask = c.mask;
}

u32 drop_find(const current_path& before) {
  --g_npaths;
  restore_current(before);
  return 0;
}

bool too_big_to_classify(const logic_path& lp) {
  if (!(g_search_mode_bits & SMODE_BIG_IS_COMPLEX) || lp.ntruths <= BIG_TRUTHS) return false;
  return !(lp.flags & FIND_HAS_VALUE) || lp.ntruths >= HUGE_TRUTHS || (lp.flags & FIND_BIG_FLAGS);
}

// Proves and names the find; false when it is not wanted.
bool classify_find(u32 path) {
  logic_path& lp = g_paths[path];
  select_path(&lp, 1);
  if (compute_find_eliminations(path) == XC_FAIL) return false;
  if (dlx_check_logic(path, 9) == XC_FAIL) return false;
  if (keep_unnamed(path)) return true;
  const i32 named = get_gstats(path, 99, 2);
  if (g_search_method == SEARCH_PLAIN && named <= 0) return false;
  if (g_skip_unchecked && method_state(static_cast<u32>(lp.method_id)) == 0) return false;
  if (g_rank_filter && lp.rank != 0) return false;
  score_path(&lp);
  copy_cut(g_path_names[path], PATH_NAME_SIZE, g_logic_name);
  return true;
}

void log_save(u32 path, i32 count) {
  if (g_npaths == QUIET_AFTER && !g_log_quiet.load()) log_msg("Saving 500+ paths...\n", LOG_RESULT);
  if (!g_search_verbose || g_npaths >= QUIET_AFTER) return;
  char n[16];
  format_save_count(n, sizeof n, g_paths_saved);
  log_printf(LOG_PLAIN, "(%d)save[%d]%c %s\n", static_cast<int>(path) + 1, count + 1, static_cast<int>(g_search_tag), n);
}

}  // namespace

void format_save_count(char* out, u32 size, u32 n) {
  if (n > 100000000u) std::snprintf(out, size, "%um", n / 1000000u);
  else if (n >= 100001u) std::snprintf(out, size, "%uk", n / 1000u);
  else std::snprintf(out, size, "%u", n);
}

u32 save_paths(const u16* nodes, i32 flags, u32 value, i32 count, u16 e, u16 f) {
  if (g_npaths >= MAX_PATH) {
    log_printf(LOG_RESULT, "Paths limit is %d\n", MAX_PATH);
    g_stop_search.store(1);
    return 0;
  }
  const current_path before = remember_current();
  const u32 path = static_cast<u32>(g_npaths);
  const u32 uflags = static_cast<u32>(flags);
  if (store_path(nodes, nullptr, count, 0, static_cast<i32>(uflags | FIND_NODE_PATH)) != STORE_OK) {
    restore_current(before);
    return 0;
  }
  logic_path& lp = g_paths[path];
  g_cur_path = path;
  g_cur_cand_mask = lp.cand_mask;
  lp.search_words[0] = static_cast<u16>(g_search_method);
  lp.search_words[1] = e;
  lp.search_words[2] = f;
  if (uflags & FIND_HAS_VALUE) lp.search_value = value;
  lp.flags |= uflags & FIND_KEPT_FLAGS;
  if (!too_big_to_classify(lp)) {
    if (!classify_find(path)) return drop_find(before);
  } else {
    if (g_rank_filter) return drop_find(before);
    std::snprintf(g_path_names[path], PATH_NAME_SIZE, "Complex Logic");
    lp.method_id = MID_COMPLEX;
  }
  // The slot's step texts belong to this find alone: a solve writes none,
  // and an earlier find's texts (of another grid) must not name its steps.
  if (path < STEP_NAME_SLOTS) {
    g_step_names[path][0] = 0;
    g_step_cands[path][0] = 0;
  }
  if (g_find_mode) {
    if (path < STEP_NAME_SLOTS) {
      copy_cut(g_step_names[path], STEP_NAME_SIZE, g_step_text);
      result_cands_text(g_step_cands[path], STEP_CANDS_SIZE);
    }
    keep_result_marks();
    if (!g_step_display_lock) add_path_step(nullptr, 0, 0);
  }
  ++g_paths_saved;
  log_save(path, count);
  return 1;
}
