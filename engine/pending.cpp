// Functions whose real bodies have not landed yet. Each logs one line and
// refuses; none pretends to succeed.
#include "engine/pending.h"
#include "engine/loop_pending.h"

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

// --- Called by the engine loop (engine/loop_pending.h) ---------------------
// The drawing step calls the picture functions for every frame, so they
// report once only.
namespace {
void refuse_once(bool& said, const char* line) {
  if (said) return;
  said = true;
  log_msg(line, LOG_FAULT);
}
}  // namespace

u8 g_cand_projected[729];

i32 engine_key_action(i32) {
  log_msg("engine_key_action: keys are not built yet\n", LOG_FAULT);
  return 0;
}

i32 puzzle_edit_mode(i32) {
  log_msg("puzzle_edit_mode: the candidate editor is not built yet\n", LOG_FAULT);
  return 0;
}

void view_from_mouse(i32) {
  static bool said;
  refuse_once(said, "view_from_mouse: turning the view is not built yet\n");
}

i32 apply_drag() {
  log_msg("apply_drag: dragging rows and columns is not built yet\n", LOG_FAULT);
  return 0;
}

// --- Called by the mouse handlers (engine/mouse.cpp) ------------------------
void prev_logic_path(u32 which) { log_msg("prev_logic_path: case steps are not built yet\n", LOG_FAULT); }

void next_logic_path(u32 which) { log_msg("next_logic_path: case steps are not built yet\n", LOG_FAULT); }
