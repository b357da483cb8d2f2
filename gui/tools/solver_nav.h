#pragma once
// Walking through the steps and paths of the step solver window: what a
// position in the solution text names, what a key does, and the engine
// requests that show a step or a path. The window's handlers call these;
// none touches a widget.
#include "gui/tools/solver_state.h"
#include "gui/tools/solver_status.h"
#include "platform/types.h"

#include <string>

extern u32 g_solver_applied;      // a path was applied since the window opened
extern status_lines g_shown_lines;  // the line tables of the text on show
extern std::string g_shown_text;    // the text on show
extern i32 g_shown_step;            // the step on show in that text

// The step whose line holds pos: a position on the last listed line gives
// the step before it; 0 before the first line.
i32 step_at(const status_lines& lines, long pos);
// The logic path whose path line holds pos (the line's first character
// included), or -1 outside the path list or for a path not in the buffer.
i32 path_at(const status_lines& lines, long pos, i32 npaths);

enum : i32 { PICK_REFUSED = -1, PICK_NOTHING = 0, PICK_PATH = 1, PICK_STEP = 2 };
// Shows what the line at pos names: a path becomes current, or the step
// is shown. PICK_REFUSED while the engine is busy with a long job.
i32 select_solver_list_line(long pos);

// The arrow keys; every other key goes on to the control.
enum : i32 { KEY_PASS = 0, KEY_IGNORED, KEY_PREV_PATH, KEY_NEXT_PATH, KEY_REFRESH, KEY_LINE };
i32 solver_key_action(i32 key_code, bool solving, i32 direction_out[1]);
// The position one line up (dir -1) or down (+1) in the same column, or -1
// when that line is outside the step and path lines: before the text, or
// starting at or after stop (where the line of the grid after the last step
// starts).
long line_move_target(const std::string& text, long stop, long pos, i32 dir);

// Closing: remember the undo position at opening; the grid of the opening
// comes back only when no run, apply or edit happened since.
void solver_remember_opening();
bool solver_restore_on_close();
