// Functions whose real bodies have not landed yet. Each logs one line and
// refuses; none pretends to succeed.
#include "engine/pending.h"

#include "platform/window_services.h"

// Weak: the settings and puzzle-file code define the real words.
namespace {
u16 g_options_word;
}
__attribute__((weak)) u16& g_options = g_options_word;
__attribute__((weak)) u32 g_view_flags;
__attribute__((weak)) u32 g_3d_flags;
__attribute__((weak)) i32 g_case_restore;
__attribute__((weak)) i32 g_case_num;
__attribute__((weak)) i32 g_npuzzles;

i32 draw_square_border(u32) {
  log_msg("draw_square_border: grid pictures are not built yet\n", LOG_FAULT);
  return 1;
}

// --- Called by the mouse handlers (engine/mouse.cpp) ------------------------
void prev_logic_path(u32 which) { log_msg("prev_logic_path: case steps are not built yet\n", LOG_FAULT); }

void next_logic_path(u32 which) { log_msg("next_logic_path: case steps are not built yet\n", LOG_FAULT); }
