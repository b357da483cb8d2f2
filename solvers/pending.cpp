// Functions whose real bodies have not landed yet. Each logs one line and
// refuses; none pretends to succeed.
#include "platform/types.h"
#include "platform/window_services.h"

// --- Called by the engine loop (engine/loop_pending.h) ---------------------
u32 chaos_start() {
  log_msg("chaos_start: the chaotic search is not built yet\n", LOG_FAULT);
  return 0;
}

void clear_cand_results() { log_msg("clear_cand_results: the search result store is not built yet\n", LOG_FAULT); }
