// The two growths of the chaotic search: a node path assumes one candidate
// true (or false) and adds sets until no filling of them is left, which
// proves the assumption wrong; a set path adds sets from a start set until
// their fillings force candidates false (or true).
#include "solvers/chaos_paths.h"

#include "logic/drawing.h"
#include "model/bitset.h"
#include "model/chaos_state.h"
#include "model/path_words.h"
#include "model/perms.h"
#include "model/perms_rank.h"
#include "model/puzzle_settings.h"
#include "platform/window_services.h"
#include "platform/words.h"
#include "solvers/cand_results.h"
#include "solvers/chaos_run.h"
#include "solvers/chaos_text.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr u32 NODE_FILLS_MAX = 500000;  // fillings a listing node path may reach
constexpr u32 SET_FORCED_MAX = 20;      // forced candidates a set-path find may have
constexpr u8 SET_IN_PATH = SETF_EXCLUDED;  // the set is a node of the path

bool timed_out(u32 option, u32 limit_ms) { return (g_chaos_opts & option) && chaos_timer_ms() > limit_ms; }

// Appends a set as the next node and extends the fillings by it.
bool add_node(i32 set) {
  g_set_perm_flags[set] |= SET_IN_PATH;
  g_chaos_result.nodes[g_chaos_result.nnodes++] = static_cast<u16>(set);
  if (make_perms(set)) return false;
  g_chaos_max_fills = std::max(g_chaos_max_fills, g_perm_live);
  return true;
}

i32 end_path(i32 code) {
  if (code != CHAOS_FOUND) {
    g_chaos_result.result_class = 0;
    g_chaos_result.elims = g_chaos_result.assigns = 0;
    g_chaos_stop_code = code;
    char text[2] = {static_cast<char>(code > ' ' ? code : '0' + code), 0};
    log_msg(text, LOG_FAULT);
  }
  return code;
}

// The node path's limits after a step; 0 when none is passed.
i32 node_limits(i32 mode) {
  const u32 n = g_chaos_result.nnodes;
  if (mode != 0 && mode != 3 && g_perm_live > NODE_FILLS_MAX) return CHAOS_REFUSED;
  if ((g_chaos_opts & COPT_STEP_LIMIT) && g_perm_live > g_chaos_search_size) return CHAOS_STEP_LIMIT;
  if (timed_out(COPT_TIME_LIMIT, g_chaos_search_ms)) return CHAOS_TIME;
  if ((g_chaos_opts & COPT_NODE_LIMIT) && n > chaos_node_limit()) return CHAOS_NODE_LIMIT;
  if ((g_chaos_opts & COPT_MOVING_LIMIT) && n > g_chaos_node_limit) return CHAOS_MOVING_LIMIT;
  return 0;
}

u32 count_bits(const u32* m) { return bitset_popcount(m); }

// The candidates every live filling holds among those the path covers.
void forced_true_mask(u32* trues) {
  for (u32 w = 0; w < MASK_WORDS; ++w) trues[w] = g_perm_live ? g_perm_inter[w] & g_perm_covered[w] : 0;
}

// Appends the newly set bits of now to list (at most CHAOS_HISTORY_MAX) and
// remembers them in seen.
void note_new(const u32* now, u32* seen, u16* list, u32& n) {
  for (u32 w = 0; w < MASK_WORDS; ++w) {
    u32 fresh = now[w] & ~seen[w];
    seen[w] |= fresh;
    for (; fresh && n < CHAOS_HISTORY_MAX; fresh &= fresh - 1)
      list[n++] = static_cast<u16>(w * 32 + static_cast<u32>(__builtin_ctz(fresh)));
  }
}

// One node's entry of the history: the fillings and what they force now.
struct history_marks {
  u32 seen_true[MASK_WORDS] = {};
  u32 seen_false[MASK_WORDS] = {};
};
void note_history(history_marks& marks, const u32* trues, const u32* falses) {
  chaos_history& h = g_chaos_history;
  if (h.count >= CHAOS_HISTORY_MAX) return;
  h.fills[h.count] = g_perm_live;
  h.forced_true[h.count] = static_cast<u16>(count_bits(trues));
  h.forced_false[h.count] = static_cast<u16>(count_bits(falses));
  ++h.count;
  note_new(trues, marks.seen_true, h.new_true, h.ntrue);
  note_new(falses, marks.seen_false, h.new_false, h.nfalse);
}

// Nodes of the history after which more than one filling was left.
u32 nodes_with_several_fills() {
  u32 n = 0;
  for (u32 i = 0; i < g_chaos_history.count; ++i) n += g_chaos_history.fills[i] > 1;
  return n;
}

}  // namespace

chaos_history g_chaos_history;

void begin_chaos_path() {
  clear_chaos_result();
  g_chaos_max_fills = 0;
  for (u32 s = 0; s < NSETS; ++s)
    g_set_perm_flags[s] = static_cast<u8>((g_set_perm_flags[s] & CHAOS_KEPT_SET_FLAG) | (g_set_count[s] ? 0 : SETF_EMPTY));
  perm_store_clear();
  std::memset(g_perm_covered, 0, sizeof(g_perm_covered));
  g_chaos_history.count = g_chaos_history.ntrue = g_chaos_history.nfalse = 0;
  chaos_timer_start();
}

u32 chaos_node_limit() {
  const u32 limit = (g_chaos_opts & COPT_NODE_LIMIT) ? g_chaos_search_len : CHAOS_DEFAULT_NODE_LIMIT;
  return std::min(limit, CHAOS_NODE_CAP);
}

i32 chaos_node_path(i32 cand, i32 mode, i32 size_and_flags) {
  begin_chaos_path();
  if (cand < 0 || static_cast<u32>(cand) >= std::min(g_ncands, MAX_EDIT_CANDS)) return end_path(CHAOS_REFUSED);
  const bool false_start = (g_chaos_opts & COPT_SOLVE_TRUE) && (g_chaos_opts & COPT_SOLVE_FALSE);
  const bool one_left = (size_and_flags & CHAOS_FLAG_ONE_LEFT) != 0;
  chaos_result& r = g_chaos_result;
  r.kind = false_start ? 2 : 0;
  r.first_elim = r.first_assign = static_cast<u16>(cand);
  u32 start[MASK_WORDS] = {};
  if (!false_start) mask_set(start, static_cast<u32>(cand));
  mask_set(false_start ? r.false_mask : r.true_mask, static_cast<u32>(cand));
  if (!perm_push(start)) return end_path(CHAOS_REFUSED);
  mask_set(g_perm_covered, static_cast<u32>(cand));
  const bool keep_history = (size_and_flags & CHAOS_FLAGS_NODE_HISTORY) != 0;
  // "Marks 2X": several fillings must have stood for more than one node.
  const bool gap = (size_and_flags & CHAOS_FLAG_GAP) != 0;
  history_marks marks;
  bool many_seen = false;
  while (r.nnodes < CHAOS_NODE_CAP) {
    if (g_stop_search.load()) return end_path(CHAOS_STOPPED);
    const i32 set = pick_next_set(SETF_EMPTY | SET_IN_PATH, static_cast<u32>(size_and_flags) & CHAOS_SIZE_MASK);
    if (set < 0) return end_path(CHAOS_NO_SET);
    if (!add_node(set)) return end_path(CHAOS_REFUSED);
    if (keep_history) {
      u32 trues[MASK_WORDS];
      forced_true_mask(trues);
      note_history(marks, trues, g_perm_unheld);
    }
    const bool found = one_left ? (many_seen && g_perm_live == 1 && (!gap || nodes_with_several_fills() > 1))
                                : g_perm_live == 0;
    many_seen = many_seen || g_perm_live > 1;
    if (found) {
      r.result_class = 1;
      r.elims = false_start ? 0 : 1;
      r.assigns = false_start ? 1 : 0;
      const i32 index = g_compact_to_cand[cand];
      g_cand_results[index] = static_cast<u8>(std::min<u32>(254, r.nnodes + g_chaos_max_fills / 100));
      if (mode == 0 && !(size_and_flags & CHAOS_FLAGS_NO_LINE))
        log_printf(LOG_PROGRESS, "\n%s (%d) p%d", chaos_node_text(cand), static_cast<int>(r.nnodes),
                   static_cast<int>(g_chaos_max_fills));
      return CHAOS_FOUND;
    }
    if (const i32 code = node_limits(mode)) return end_path(code);
  }
  return end_path(CHAOS_NO_FIND);
}

i32 chaos_set_path(i32 set, i32 size_and_flags) {
  begin_chaos_path();
  if (set < 0 || set >= NREALSETS) return end_path(CHAOS_REFUSED);
  perm_store_reset(1);
  chaos_result& r = g_chaos_result;
  // The start list: the current path's sets when asked and present, else the start set.
  // With the logic option instead, the path's sets are preferred by the choice.
  i16 list[NREALSETS];
  u32 nlist = 0;
  const bool from_path = (g_chaos_opts & COPT_SOLVE_FALSE) != 0;
  const bool prefer_path = !from_path && (g_logic_opts & LOPT_PREFER_PATH_SETS);
  if ((from_path || prefer_path) && g_sets && g_lets) {
    for (i32 s = 0; s < NREALSETS; ++s) {
      if (!(bm_test(g_sets, static_cast<u32>(s)) || bm_test(g_lets, static_cast<u32>(s))) || !g_set_count[s]) continue;
      if (from_path) list[nlist++] = static_cast<i16>(s);
      else g_set_perm_flags[s] |= SETF_SCORE1;
    }
  }
  if (!nlist) list[nlist++] = static_cast<i16>(set);
  const bool count_false = !(g_chaos_opts & COPT_SET_PATH_VARIANT);
  const bool keep_history = (size_and_flags & CHAOS_FLAGS_SET_HISTORY) != 0;
  history_marks marks;
  const u32 no_falses[MASK_WORDS] = {};
  u32 next = 0;
  while (r.nnodes < CHAOS_NODE_CAP) {
    if ((g_chaos_opts & COPT_NODE_LIMIT) && r.nnodes > chaos_node_limit()) return end_path(CHAOS_SET_NODES);
    if ((g_chaos_opts & COPT_MOVING_LIMIT) && r.nnodes > g_chaos_node_limit) return end_path(CHAOS_SET_MOVING);
    const i32 s = next < nlist ? list[next++]
                               : pick_next_set(SETF_EMPTY | SETF_ADDED | RANKF_NOT_NEEDED | SET_IN_PATH,
                                               static_cast<u32>(size_and_flags) & CHAOS_SIZE_MASK);
    if (s < 0) return end_path(CHAOS_NO_SET_SET);
    if (g_set_perm_flags[s] & SET_IN_PATH) continue;
    if (!add_node(s) || !g_perm_live) return end_path(CHAOS_REFUSED);
    if ((g_chaos_opts & COPT_STEP_LIMIT) && g_perm_live > g_chaos_search_size) return end_path(CHAOS_SET_FILLS);
    if (timed_out(COPT_TIME_LIMIT, g_chaos_search_ms)) return end_path(CHAOS_SET_TIME);
    if (g_stop_search.load()) return end_path(CHAOS_STOPPED);
    const u32 falses = count_false ? count_bits(g_perm_unheld) : 0;
    u32 trues[MASK_WORDS];
    forced_true_mask(trues);
    const u32 ntrue = count_bits(trues);
    if (keep_history) note_history(marks, trues, count_false ? g_perm_unheld : no_falses);
    if (!falses && !ntrue) continue;
    if (falses + ntrue > SET_FORCED_MAX) return end_path(CHAOS_TOO_MANY);
    if (falses) {
      std::memcpy(r.false_mask, g_perm_unheld, sizeof(r.false_mask));
      r.first_elim = static_cast<u16>(bitset_first(r.false_mask));
      r.elims = static_cast<u16>(falses);
    }
    if (ntrue) {
      std::memcpy(r.true_mask, trues, sizeof(r.true_mask));
      r.first_assign = static_cast<u16>(bitset_first(r.true_mask));
      r.assigns = static_cast<u16>(ntrue);
    }
    r.result_class = falses + ntrue == 1 ? 1 : 2;
    return CHAOS_FOUND;
  }
  return end_path(CHAOS_NO_FIND);
}
