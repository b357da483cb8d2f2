// Steps and paths of the step solver window, picked in its solution text
// or by the arrow keys. The text's line tables come from the status on
// show, so a pick always matches the text the user sees.
#include "gui/tools/solver_nav.h"

#include "gui/main/engine_access.h"
#include "gui/tools/solver_state.h"
#include "model/path_words.h"
#include "model/undo.h"
#include "platform/engine_commands.h"
#include "platform/words.h"

#include <wx/defs.h>

#include <algorithm>

// Maps offsets in the displayed text to steps and paths, and turns picks into engine requests.
// select_solver_list_line asks path_at first and falls back to step_at, then changes engine state
// under the engine lock. For the arrow keys, solver_key_action picks the action and
// line_move_target computes the new offset. solver_remember_opening must run before
// solver_restore_on_close, which compares against the state it saved.
u32 g_solver_applied;
status_lines g_shown_lines;
std::string g_shown_text;
i32 g_shown_step;

namespace {
u32 g_opening_undo;  // g_undo_current after the opening's push
}  // namespace

i32 step_at(const status_lines& lines, long pos) {
  const i32 n = std::clamp(lines.step_count, 0, static_cast<i32>(STATUS_STEP_LINES));
  // Counts the lines starting at or before pos. With step_count 2 and starts 0, 20, 45, position
  // 30 gives step 1, and so does 50, because the third start is not counted.
  i32 k = 0;
  while (k < n && lines.step_starts[k] <= pos) ++k;
  return k == 0 ? 0 : k - 1;
}

i32 path_at(const status_lines& lines, long pos, i32 npaths) {
  const i32 n = std::clamp(lines.path_count, 0, static_cast<i32>(STATUS_PATH_LINES));
  if (n == 0 || pos < lines.path_starts[0] || pos >= lines.path_end) return -1;
  i32 k = 0;
  while (k < n && lines.path_starts[k] <= pos) ++k;
  if (k == 0 || k > npaths) return -1;
  // The table maps a line to a path number, which need not equal the line's index; the number is
  // checked again because the path buffer may have changed since the text was drawn.
  const i32 path = lines.path_paths[k - 1];
  return path >= 0 && path < npaths ? path : -1;
}

i32 select_solver_list_line(long pos) {
  engine_access hold;
  if (!hold.ok) {
    log_engine_busy("step not shown");
    return PICK_REFUSED;
  }
  const i32 path = path_at(g_shown_lines, pos, g_npaths);
  if (path >= 0) {
    g_cur_path = static_cast<u32>(path);
    g_list_pick.store(1);
    g_redraw.store(1);
    return PICK_PATH;
  }
  i32 step = step_at(g_shown_lines, pos);
  // The step already listed is left alone, so a repeated click neither stops a search nor asks for
  // a refresh.
  if (step == g_step_listed) return PICK_NOTHING;
  step = std::min(step, static_cast<i32>(g_step_last));
  step_goto(step);
  step_path_copy();
  g_step_listed = step;
  g_stop_search.store(1);
  g_list_pick.store(1);
  g_engine_cmd2.store(CMD2_REFRESH);
  return PICK_STEP;
}

i32 solver_key_action(i32 key_code, bool solving, i32 direction_out[1]) {
  direction_out[0] = 0;
  switch (key_code) {
    // During a solve the arrows are swallowed, not passed on, so the caret stays put too.
    case WXK_LEFT: return solving ? KEY_IGNORED : KEY_PREV_PATH;
    case WXK_RIGHT: return solving ? KEY_IGNORED : KEY_NEXT_PATH;
    case WXK_UP:
    case WXK_DOWN:
      if (solving) return KEY_IGNORED;
      direction_out[0] = key_code == WXK_UP ? -1 : 1;
      return g_list_pick.load() ? KEY_REFRESH : KEY_LINE;
    default: return KEY_PASS;
  }
}

long line_move_target(const std::string& text, long stop, long pos, i32 dir) {
  if (pos < 0 || static_cast<size_t>(pos) > text.size()) return -1;
  const long lines = static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1;
  // Searching from pos - 1 keeps a caret on a line break with the line it ends. When nothing is
  // found, npos + 1 wraps to 0, the start of the text.
  const size_t line_start = pos == 0 ? 0 : text.rfind('\n', static_cast<size_t>(pos) - 1) + 1;
  const long line = static_cast<long>(std::count(text.begin(), text.begin() + static_cast<long>(line_start), '\n'));
  const long column = pos - static_cast<long>(line_start);
  const long target = line + dir;
  if (target < 0 || target >= lines) return -1;
  size_t start = 0;
  for (long l = 0; l < target; ++l) start = text.find('\n', start) + 1;
  if (static_cast<long>(start) >= stop) return -1;
  const size_t end = text.find('\n', start);
  const long length = static_cast<long>((end == std::string::npos ? text.size() : end) - start);
  // A shorter target line caps the column: in "abcd\nef", moving down from 3 gives 5 + min(3, 2) =
  // 7.
  return static_cast<long>(start) + std::min(column, length);
}

void solver_remember_opening() {
  g_solver_run_started = 0;
  g_solver_applied = 0;
  g_step_listed = -1;
  g_shown_solved = false;  // until the first status tells
  g_opening_undo = g_undo_current;
}

bool solver_restore_on_close() {
  // An unchanged undo position is the sign that no edit was recorded since the opening.
  if (g_solver_run_started || g_solver_applied || g_undo_current != g_opening_undo) return false;
  engine_access hold;
  if (!hold.ok) {
    log_engine_busy("the grid of the opening is not restored");
    return false;
  }
  history_restore(1, 1);
  return true;
}
