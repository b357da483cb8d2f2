// The solution store of the exact-cover tests: the reference test and the
// limits every enumeration applies to a solution, and the stop scopes.
#include "logic/exact_cover_store.h"

#include "logic/exact_cover_codes.h"
#include "model/compact.h"
#include "model/perms.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <algorithm>

u32 g_xc_solutions;
u32 g_ref_elim[MASK_WORDS];
u32 g_ref_assign[MASK_WORDS];
u32 g_xc_stopped;
logic_path* g_xc_path;

namespace {

int g_scope_depth;
bool g_stoppable;

// Whether a solution takes an eliminated candidate of the reference or
// leaves out an assigned one.
bool breaks_reference(const u32* mask) {
  for (u32 w = 0, nw = std::min(g_nwords, MASK_WORDS); w < nw; ++w)
    if ((mask[w] & g_ref_elim[w]) || (g_ref_assign[w] & ~mask[w])) return true;
  return false;
}

}  // namespace

void xc_scope_enter() {
  if (g_scope_depth++ == 0) g_stoppable = g_stop_search.load() == 0;
}
void xc_scope_leave() {
  if (g_scope_depth > 0) --g_scope_depth;
}
bool xc_stop_requested() { return g_stoppable && g_stop_search.load(std::memory_order_relaxed) != 0; }

i32 xc_store_solution(const u32* mask, u32 mode) {
  if (!perm_push(mask)) return XC_TOO_MANY;
  if ((mode & XC_MODE_CHECK_REF) && breaks_reference(mask)) return XC_REF_BROKEN;
  if (++g_xc_solutions > XC_MAX_SOLUTIONS) return XC_TOO_MANY;
  if ((mode & XC_MODE_BIG) && g_xc_solutions > XC_BIG_SOLUTIONS) {
    log_msg("very big\n", LOG_TRACE);
    return XC_TOO_MANY;
  }
  return 0;
}

i32 xc_enumeration_end() {
  if (xc_stop_requested()) {
    g_xc_stopped = 1;
    return 0;
  }
  if (!g_xc_solutions) return XC_NONE;
  if (g_xc_path) g_xc_path->solutions = g_xc_solutions;
  return 0;
}
