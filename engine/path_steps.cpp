#include "engine/path_steps.h"

#include "model/path_words.h"
#include "model/puzzle_file.h"
#include "platform/window_services.h"
#include "platform/words.h"

void step_cur_path(i32 delta) {
  const i32 n = g_npaths;
  // With no path there is nothing to step to; index 0 is where the next
  // path opens.
  if (n <= 0) {
    g_cur_path = 0;
  } else {
    const i32 cur = static_cast<i32>(g_cur_path) < n ? static_cast<i32>(g_cur_path) : 0;
    g_cur_path = static_cast<u32>(((cur + delta) % n + n) % n);
  }
  g_redraw.store(1);
}

void case_step(i32 which) {
  i32 last = g_npuzzles - 1;
  if (last < 0) last = 0;
  if (which) g_case_restore = g_case_restore >= last ? 0 : g_case_restore + 1;
  else g_case_restore = g_case_restore <= 0 ? last : g_case_restore - 1;
  g_load_mode.store(1);
  g_reload_request.store(1);
  g_case_num = g_case_restore;
  fill_puzzle_list(9);
}

void prev_logic_path(u32 which) {
  if (which) case_step(0);
  else step_cur_path(-1);
}

void next_logic_path(u32 which) {
  if (which) case_step(1);
  else step_cur_path(1);
}
