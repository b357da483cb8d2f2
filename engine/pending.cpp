// Functions whose real bodies have not landed yet. Each logs one line and
// refuses; none pretends to succeed.
#include "engine/loop_pending.h"

#include "platform/window_services.h"

// --- Called by the engine loop (engine/loop_pending.h) ---------------------
u8 g_cand_projected[729];

i32 engine_key_action(i32) {
  log_msg("engine_key_action: keys are not built yet\n", LOG_FAULT);
  return 0;
}

i32 puzzle_edit_mode(i32) {
  log_msg("puzzle_edit_mode: the candidate editor is not built yet\n", LOG_FAULT);
  return 0;
}

// --- Called by the mouse handlers (engine/mouse.cpp) ------------------------
void prev_logic_path(u32 which) { log_msg("prev_logic_path: case steps are not built yet\n", LOG_FAULT); }

void next_logic_path(u32 which) { log_msg("next_logic_path: case steps are not built yet\n", LOG_FAULT); }
