// Functions whose real bodies have not landed yet. Each logs one line and
// refuses; none pretends to succeed.
#include "platform/types.h"
#include "platform/window_services.h"

// --- Called by the engine loop (engine/loop_pending.h) ---------------------
void make_puzzle() { log_msg("make_puzzle: the puzzle maker is not built yet\n", LOG_FAULT); }
