// Retracing chaotic-search finds into set logic.
#include "solvers/chaos_logic.h"

#include "model/bitset.h"
#include "model/chaos_state.h"
#include "model/perms.h"
#include "model/perms_chaos.h"
#include "model/perms_rank.h"
#include "model/puzzle_settings.h"
#include "model/status_table.h"
#include "platform/window_services.h"
#include "platform/words.h"
#include "solvers/cand_results.h"
#include "solvers/chaos_run.h"
#include "solvers/chaos_text.h"
#include "solvers/search_store.h"

#include <algorithm>
#include <cstring>

// Grows a find's sets again from the candidates it eliminates and checks the sets that were added
// as truths. chaos_retrace_result first calls chaos_trace, which tries sizes through start_size
// and leaves the outcome in the two globals below; chaos_set_logic then repeats the start for a
// chosen size, runs the rank check and replaces the nodes of g_chaos_result. Each start reads its
// sets and selection from g_chaos_result, so that result has to be put back between sizes.
u32 g_chaos_trace_mask;
i32 g_chaos_trace_best = -1;

namespace {

constexpr u32 LOGIC_FILLS_MAX = 3500000;  // fillings the set-logic check may reach
constexpr u8 RESULT_TRUE = 4, RESULT_FALSE = 1;
constexpr u64 STATUS_REFRESH_MS = 1500;  // a slower check shows its figures in the status rows

// The candidates the result is about: a node path's start, else a set
// path's eliminations. Empty for a false start and for assignments only:
// those cannot be retraced by assuming candidates true.
u32 select_traced(u32* sel) {
  const chaos_result& r = g_chaos_result;
  std::memset(sel, 0, sizeof(u32) * MASK_WORDS);
  if (r.kind != 0) return 0;
  // A node path marks its start in true_mask even though the find eliminates it, so the start is
  // taken from first_elim instead of false_mask.
  if (r.result_class == 1 && !r.assigns && r.elims == 1) {
    mask_set(sel, r.first_elim);
    return 1;
  }
  std::memcpy(sel, r.false_mask, sizeof(u32) * MASK_WORDS);
  return bitset_popcount(sel);
}

u32 largest_fills() {
  u32 most = 0;
  for (u32 i = 0; i < g_added_count; ++i) most = std::max(most, g_added_perms[i]);
  return most;
}

// Fills the set list and the selection, then starts the fillings of size.
i32 start_size(i32 nodes, i32 size) {
  const chaos_result& r = g_chaos_result;
  const u32 n = std::min<u32>(static_cast<u32>(std::max(nodes, 0)), r.nnodes);
  for (u32 i = 0; i < n; ++i) g_cand_sets[i] = static_cast<i16>(r.nodes[i]);
  g_ncand_sets = n;
  if (!select_traced(g_search_sel)) return CHAOS_START_REFUSED;
  // The flag covers just this one start_perms call. Size 2 is passed on as 2 with the flag up,
  // while CHAOS_TRACE_ALL goes in as 0 with the flag down.
  g_chaos_single_start = size != CHAOS_TRACE_ALL;
  const i32 code = start_perms(std::max(size, 0), static_cast<i32>(n));
  g_chaos_single_start = 0;
  return code;
}

// Strict comparisons keep the earlier size on a tie. With 10 sets and 40 fillings against a best
// of 8 and 60, the product rule takes the new size (400 < 480) and so does the fillings rule (40 <
// 60), but the default rule keeps the old one (10 sets against 8). The products are 64-bit because
// two 32-bit counts can overflow 32 bits.
bool better(i32 size, u32 sets, u32 fills, u32 best_sets, u32 best_fills) {
  if (size < 0) return false;
  if (g_chaos_opts & COPT_BEST_PRODUCT) return u64{sets} * fills < u64{best_sets} * best_fills;
  if (g_chaos_opts & COPT_BEST_PERMS) return fills < best_fills;
  return sets < best_sets;
}

char size_letter(i32 size) { return size == CHAOS_TRACE_ALL ? '*' : static_cast<char>('a' + size); }

// The sizes a trace mode tries, in order.
u32 trace_sizes(i32 count, i32* sizes) {
  switch (g_chaos_retrace_mode) {
    case 0: sizes[0] = CHAOS_TRACE_ALL; return 1;
    case 1: sizes[0] = 0; return 1;
    default: {
      u32 n = 0;
      for (i32 s = 0; s < count && n < CHAOS_TRACE_SIZES; ++s) sizes[n++] = s;
      return n;
    }
  }
}

}  // namespace

i32 chaos_trace(u32 size_bits, i32 nodes) {
  g_chaos_trace_mask = 0;
  // Here -2 means that no size has worked yet; -1 cannot serve, because it is CHAOS_TRACE_ALL, a
  // valid best. The failure return turns it into -1.
  g_chaos_trace_best = -2;
  u32 sel[MASK_WORDS];
  i32 count = static_cast<i32>(select_traced(sel));
  // Modes 2 and 3 try each size below the count they are given, and no
  // more than the selection holds.
  if (g_chaos_retrace_mode >= 2) count = std::min(count, static_cast<i32>(size_bits));
  i32 sizes[CHAOS_TRACE_SIZES];
  const u32 nsizes = count > 0 ? trace_sizes(count, sizes) : 0;
  u32 best_sets = ~0u, best_fills = ~0u;
  const chaos_result& r = g_chaos_result;
  for (u32 i = 0; i < nsizes; ++i) {
    if (g_stop_search.load()) return CHAOS_STOPPED;
    const i32 size = sizes[i];
    const i32 code = start_size(nodes, size);
    const u32 sets = g_added_count, fills = largest_fills();
    if (code == 0) {
      g_chaos_trace_mask |= 1u << (size < 0 ? 31 : size);
      // The first size that works is taken without comparison. The whole selection depends on
      // this, since better() rejects its negative size.
      if (g_chaos_trace_best == -2 || better(size, sets, fills, best_sets, best_fills)) {
        g_chaos_trace_best = size;
        best_sets = sets;
        best_fills = fills;
      }
    }
    log_printf(LOG_PROGRESS, "\n%s%c %3d%c%-3d %d%c", chaos_set_name(r.nnodes ? r.nodes[0] : -1), size_letter(size),
               static_cast<int>(r.nnodes), r.kind ? ':' : '.', static_cast<int>(sets), static_cast<int>(fills),
               g_chaos_trace_best == -2 ? '-' : size_letter(g_chaos_trace_best));
  }
  if (g_chaos_trace_best == -2) {
    g_chaos_trace_best = -1;
    log_printf(LOG_SUCCESS, "Trace(%c)>\n", static_cast<char>(CHAOS_RANK_FAIL));
    return CHAOS_RANK_FAIL;
  }
  return 0;
}

i32 chaos_set_logic(i32 nodes, i32 size) {
  chaos_timer_start();
  auto fail = [](i32 code, i32 size_, u32 sets) {
    log_printf(LOG_FAULT, "\n%c S=%d L=%d %5d", static_cast<char>(code), size_, static_cast<int>(sets),
               static_cast<int>(chaos_timer_ms()));
    return code;
  };
  // The start is repeated because the added sets in the globals are those of the last size
  // chaos_trace tried, not necessarily of this one.
  if (start_size(nodes, size) != 0) return fail(CHAOS_START_REFUSED, size, 0);
  u32 sel[MASK_WORDS];
  std::memcpy(sel, g_search_sel, sizeof(sel));
  if (size != CHAOS_TRACE_ALL) {  // the one candidate the single start took
    u32 one[MASK_WORDS] = {};
    // Steps to the candidate at position size, counted from 0: with 5, 9 and 40 selected, size 2
    // passes 5 and 9 and takes 40.
    i32 k = bitset_first(sel);
    for (i32 i = 0; i < size && k >= 0; ++i) k = bitset_next(sel, k + 1);
    if (k < 0) return fail(CHAOS_START_REFUSED, size, 0);
    mask_set(one, static_cast<u32>(k));
    std::memcpy(sel, one, sizeof(sel));
  }
  i16 truths[NREALSETS];
  const u32 n = g_added_count;
  for (u32 i = 0; i < n; ++i) truths[i] = g_added_sets[i];
  if ((g_chaos_opts & COPT_LOGIC_SET_LIMIT) && n > g_chaos_retrace_len) return fail(CHAOS_SET_NODES, size, n);
  std::memcpy(g_rank_elims, sel, sizeof(sel));
  if (rank_check_elim(truths, static_cast<i32>(n)) != 0) return fail(CHAOS_RANK_FAIL, size, n);
  if (chaos_timer_ms() > STATUS_REFRESH_MS) {
    g_search_subpaths = n;
    set_status_values(1);
    gui_callback2(GUI_EVT_STATUS_LABELS, 1);
  }
  if (g_stop_search.load()) return fail(CHAOS_STOPPED, size, n);
  if (g_perm_live > LOGIC_FILLS_MAX) return fail(CHAOS_REFUSED, size, n);
  // The limit is in thousands, so 50 allows 50000 fillings; widening to 64 bits before multiplying
  // keeps a large setting from wrapping.
  if ((g_chaos_opts & COPT_LOGIC_FILL_LIMIT) && g_perm_live > u64{g_chaos_retrace_size} * 1000) return fail(CHAOS_SET_FILLS, size, n);
  if ((g_chaos_opts & COPT_LOGIC_TIME_LIMIT) && chaos_timer_ms() > chaos_logic_time_limit()) return fail(CHAOS_SET_TIME, size, n);
  // The truths alone must leave every traced candidate out of every filling.
  for (u32 w = 0; w < MASK_WORDS; ++w)
    if (sel[w] & ~g_perm_unheld[w]) return fail(CHAOS_RANK_FAIL, size, n);
  chaos_result& r = g_chaos_result;
  for (u32 i = 0; i < n; ++i) r.nodes[i] = static_cast<u16>(truths[i]);
  r.nnodes = n;
  const i32 first = bitset_first(sel);
  log_printf(LOG_SUCCESS, "\n%2dset %d:%d %s[%s] t%d", static_cast<int>(n), size, static_cast<int>(bitset_popcount(sel)),
             chaos_set_name(truths[0]), chaos_node_text(first), static_cast<int>(chaos_timer_ms()));
  return CHAOS_LOGIC_FOUND;
}

void chaos_retrace_result(const search_record& rec) {
  const i32 tag = rec.tag;
  const chaos_result& r = g_chaos_result;
  const i32 nodes = static_cast<i32>(r.nnodes);
  if (chaos_trace(r.elims, nodes) == 0) {
    const chaos_result kept = g_chaos_result;
    i32 sizes[CHAOS_TRACE_SIZES];
    u32 nsizes = 0;
    if (g_chaos_retrace_mode == 3) {
      // Takes the sizes that worked from high to low: a mask with bits 0 and 2 gives 2, then 0.
      // Starting at 30 leaves out bit 31, which chaos_trace sets for the whole selection.
      for (i32 s = static_cast<i32>(CHAOS_TRACE_SIZES) - 2; s >= 0; --s)
        if (g_chaos_trace_mask & (1u << s)) sizes[nsizes++] = s;
    } else {
      sizes[nsizes++] = g_chaos_trace_best;
    }
    for (u32 i = 0; i < nsizes && !g_stop_search.load(); ++i) {
      // chaos_set_logic overwrites the nodes and their count on success, and the next start reads
      // them, so each size begins from the saved copy.
      g_chaos_result = kept;
      if (chaos_set_logic(nodes, sizes[i]) == CHAOS_LOGIC_FOUND) store_chaos_path(tag);
    }
    g_chaos_result = kept;
  }
  u32 elims[MASK_WORDS], assigns[MASK_WORDS];
  // The candidate results come from the stored record, whether or not a trace worked. Eliminations
  // are written after assignments, so they win if a candidate is in both masks.
  search_record_found(rec, elims, assigns);
  for (u32 k = 0; k < g_ncands && k < MAX_EDIT_CANDS; ++k) {
    const i32 cand = g_compact_to_cand[k];
    if (mask_test(assigns, k)) g_cand_results[cand] = RESULT_TRUE;
    if (mask_test(elims, k)) g_cand_results[cand] = RESULT_FALSE;
  }
}
