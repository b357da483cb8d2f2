// Functions whose real bodies have not landed yet. Each logs one line and
// refuses; none pretends to succeed.
#include "engine/pending.h"

#include "model/undo.h"
#include "platform/window_services.h"

u32 g_options;
u32 g_view_flags;
u32 g_3d_flags;
i32 g_case_restore;
i32 g_case_num;
i32 g_npuzzles;

i32 draw_square_border(u32) {
  log_msg("draw_square_border: grid pictures are not built yet\n", LOG_FAULT);
  return 1;
}

void history_reset(u32) { log_msg("history_reset: the undo ring is not built yet\n", LOG_FAULT); }
