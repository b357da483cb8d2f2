/*
 * Turns one key into changes of the shared view state: the current path, the ALS on show, the
 * cover group or the pick mode. Path stepping comes first and lets the key run on. ALS stepping
 * then shuts out the cover-group keys, and common_key takes what they leave.
 */
#include "engine/keys.h"

#include "engine/path_steps.h"
#include "engine/view_state.h"
#include "logic/als.h"
#include "model/path_words.h"
#include "model/puzzle_settings.h"
#include "platform/engine_commands.h"
#include "platform/window_services.h"
#include "platform/words.h"

u32 g_layer_highlight;
u32 g_als_shown;

namespace {

constexpr i32 BIG_STEP = 50;

bool is_enter(i32 key) { return key == KEY_LF || key == KEY_CR; }

void step_als(i32 delta) {
  const i32 n = static_cast<i32>(g_nals);
  // C++ remainders keep the sign, so n is added before the second one: index 0, delta -1, n 5
  // gives -1, then 4. The caller ensures n is not 0.
  g_als_shown = static_cast<u32>(((static_cast<i32>(g_als_shown) + delta) % n + n) % n);
  g_redraw.store(1);
}

// The keys of cover-group mode; true when the key is used up here.
bool cover_group_key(i32 key) {
  if (key == KEY_UP) prev_cover_group();
  else if (key == KEY_DOWN) next_cover_group();
  if (key == KEY_ESC) {
    set_cover_edit_flags(CMD2_TRUTH_MODE);
    return true;
  }
  if (is_enter(key)) {
    set_cover_edit_flags((g_key_modifiers.load() & 1) ? CMD2_FILL_ALL : CMD2_FILL_GROUP);
    return true;
  }
  // Up and Down also end here; common_key ignores them.
  return false;
}

i32 common_key(i32 key) {
  switch (key) {
    case KEY_ESC:
      if (g_pick_mode.load() == 1) {
        g_pick_mode.store(0);
        g_redraw.store(1);
        update_mode_cursor(0);
      }
      g_stop_search.store(1);
      return KEY_ESC;
    case 'R': g_layer_highlight ^= 1; break;
    case 'S': step_cur_path(BIG_STEP); break;
    case 'A': step_cur_path(-BIG_STEP); break;
    case 'M': g_anim_step = g_anim_step > 0.5f ? 0.5f : 1.0f; break;
    default: break;
  }
  return 0;
}

}  // namespace

i32 engine_key_action(i32 key) {
  if (g_logic_opts & (LOPT_TRUTHS | LOPT_CANDIDATES)) {
    if (key == KEY_RIGHT) step_cur_path(1);
    else if (key == KEY_LEFT) step_cur_path(-1);
  }
  settle_als();
  if ((g_perm_flags & PERM_SHOW_ALS) && g_nals != 0) {
    if (key == KEY_UP) step_als(1);
    else if (key == KEY_DOWN) step_als(-1);
  } else if ((g_logic_opts & LOPT_COVER_GROUPS) && cover_group_key(key)) {
    // ESC used up here neither ends a pick nor stops the search.
    return 0;
  }
  return common_key(key);
}

i32 filter_edit_key(i32 key) {
  if (is_enter(key)) return (g_key_modifiers.load() & 1) ? 'S' : 's';
  if (key >= '0' && key <= '9') return key;
  if (key == KEY_ESC) return KEY_ESC;
  return 0;
}
