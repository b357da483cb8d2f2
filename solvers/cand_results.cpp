// Per-candidate result bytes of the chaotic search.
#include "solvers/cand_results.h"

#include "model/compact.h"
#include "platform/words.h"
#include "solvers/chaos_run.h"

#include <cstring>

u8 g_cand_results[729];

void clear_cand_results() { std::memset(g_cand_results, 0, sizeof(g_cand_results)); }

void mark_cand_results(const u32* mask, u8 value, i32 keep) {
  if (!keep) clear_cand_results();
  for (u32 k = 0; k < g_ncands && k < MAX_EDIT_CANDS; ++k) {
    if (!(mask[k / 32] & (1u << (k % 32)))) continue;
    const i32 cand = g_compact_to_cand[k];
    if (cand >= 0 && cand < 729) g_cand_results[cand] = value;
  }
  g_nav_mode.store(NAV_SCAN);
}
