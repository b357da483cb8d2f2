// The marks tests and the path listing of the chaotic search.
#include "solvers/chaos_marks.h"

#include "model/chaos_state.h"
#include "model/compact.h"
#include "model/grid.h"
#include "model/puzzle_settings.h"
#include "platform/window_services.h"
#include "platform/words.h"
#include "solvers/chaos_paths.h"
#include "solvers/chaos_run.h"
#include "solvers/chaos_select.h"
#include "solvers/chaos_text.h"

#include <algorithm>
#include <cstring>

namespace {

// Runs chaotic-search paths one after another and logs or counts the finds. The marks tests put
// the one selected candidate into g_chaos_marks, grow paths whose set choice prefers it, and clear
// the marks again; chaos_paths prints the set list of each path, and chaos_node_batch counts node
// finds under temporary settings. A path clears g_chaos_result when it starts, so whatever is
// logged about it has to be read before the next one.
constexpr u32 BATCH_OPTIONS = 0x80007;
constexpr u16 BATCH_MS = 1000, BATCH_NODES = 99;
constexpr u32 BATCH_FILLS = 999;
constexpr u32 SET_LIST_TEXT = 2000;

u32 compact_count() { return std::min(g_ncands, MAX_EDIT_CANDS); }

// The marks the set choice prefers: the selected candidate alone.
bool select_marks() {
  const chaos_pick pick = chaos_decode_code(g_chaos_only_1);
  std::memset(g_chaos_marks, 0, sizeof(g_chaos_marks));
  // A digit code leaves cand at -1 and is refused like an invalid one. The marks are already
  // cleared by now, so a refusal leaves none behind.
  if (pick.cand < 0 || !cand_present(pick.cand)) return false;
  mask_set(g_chaos_marks, g_cand_to_compact[pick.cand]);
  return true;
}

// chaos_node_path takes ONE_LEFT and GAP as a different test for a find; chaos_set_path uses
// ONE_LEFT just to keep its history and does not read GAP.
i32 marks_flags() {
  i32 flags = static_cast<i32>(g_chaos_order | CHAOS_ORDER_MARKS) | CHAOS_FLAG_ONE_LEFT | CHAOS_FLAG_QUIET;
  if (g_chaos_opts & COPT_MARKS_GAP) flags |= CHAOS_FLAG_GAP;
  return flags;
}

void log_find(i32 code, i32 lead) {
  if (code == CHAOS_FOUND)
    log_printf(LOG_RESULT, "\nP %s s%d <%d>", chaos_node_text(lead), static_cast<int>(g_chaos_result.nnodes),
               static_cast<int>(g_chaos_max_fills));
  else
    log_msg(".", LOG_PLAIN);
}

}  // namespace

i32 chaos_marks_node() {
  if (!select_marks()) {
    log_msg("\nMarks:Select 1 Node\n", LOG_RESULT);
    return -1;
  }
  i32 finds = 0;
  for (u32 k = 0; k < compact_count() && !g_stop_search.load(); ++k) {
    const i32 cand = g_compact_to_cand[k];
    // Paths start from the marked candidates; the selected one is what the set choice favours, so
    // it is no start itself.
    if (!g_cand_marks[cand] || mask_test(g_chaos_marks, k)) continue;
    const i32 code = chaos_node_path(static_cast<i32>(k), 1, marks_flags());
    log_find(code, static_cast<i32>(k));
    finds += code == CHAOS_FOUND;
  }
  std::memset(g_chaos_marks, 0, sizeof(g_chaos_marks));
  log_msg("\nMarks Cleared\n", LOG_RESULT);
  return finds;
}

i32 chaos_marks_set(i32 first) {
  if (g_chaos_start_set != g_chaos_end_set && !(g_chaos_opts & COPT_ALL_SETS)) {
    log_msg("\nMarks:Use only 1 set\n", LOG_RESULT);
    return -1;
  }
  if (!select_marks()) {
    log_msg("\nMarks:Select 1 Node\n", LOG_RESULT);
    return -1;
  }
  const i32 code = chaos_set_path(first, marks_flags());
  // A set path may force true candidates alone; first_elim is then not filled in, so the lead is
  // first_assign.
  log_find(code, g_chaos_result.elims ? g_chaos_result.first_elim : g_chaos_result.first_assign);
  std::memset(g_chaos_marks, 0, sizeof(g_chaos_marks));
  log_msg("\nMarks 2 Cleared\n", LOG_RESULT);
  return code == CHAOS_FOUND;
}

void chaos_paths(i32 first, i32 last) {
  char text[SET_LIST_TEXT];
  // Node mode goes through all compact candidates and ignores first and last.
  if (g_chaos_opts & COPT_NODE_MODE) {
    for (u32 k = 0; k < compact_count() && !g_stop_search.load(); ++k) {
      log_msg("\nNode Path", LOG_PROGRESS);
      const i32 code = chaos_node_path(static_cast<i32>(k), 1, g_chaos_order);
      print_set_list(text, sizeof(text), code == CHAOS_FOUND ? 'N' : code);
    }
    return;
  }
  for (i32 s = std::max(first, 0); s <= std::min(last, NREALSETS - 1) && !g_stop_search.load(); ++s) {
    if (!g_set_count[s]) continue;
    log_msg("\nSet Path", LOG_PROGRESS);
    const i32 code = chaos_set_path(s, g_chaos_order);
    print_set_list(text, sizeof(text), code == CHAOS_FOUND ? 'S' : code);
  }
}

i32 chaos_node_batch() {
  const u32 opts = g_chaos_opts;
  const u16 ms = g_chaos_search_ms, len = g_chaos_search_len;
  const u32 size = g_chaos_search_size;
  g_chaos_opts = BATCH_OPTIONS;
  g_chaos_search_ms = BATCH_MS;
  g_chaos_search_len = BATCH_NODES;
  g_chaos_search_size = BATCH_FILLS;
  // chaos_node_limit reads the options and the length, so it is called after both have been
  // replaced.
  g_chaos_node_limit = chaos_node_limit();
  i32 finds = 0;
  for (u32 k = 0; k < compact_count() && !g_stop_search.load(); ++k)
    finds += chaos_node_path(static_cast<i32>(k), 1, g_chaos_order) == CHAOS_FOUND;
  g_chaos_opts = opts;
  g_chaos_search_ms = ms;
  g_chaos_search_len = len;
  g_chaos_search_size = size;
  return finds;
}
