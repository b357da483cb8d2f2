#pragma once
// Stepping through the logic paths of the edit buffer and the cases of the
// puzzle file: the buttons, the menu and the mouse wheel on the GUI thread,
// the arrow keys on the engine thread. Each only stores words the engine polls.
#include "platform/types.h"

// Moves g_cur_path by delta with wrap-around; with no path it stays 0.
void step_cur_path(i32 delta);
// Steps the case of the puzzle file (which non-zero: the next, else the
// previous, wrapping around) and asks the engine to load it.
void case_step(i32 which);
// which 0: the previous / next path; else the previous / next case.
void prev_logic_path(u32 which);
void next_logic_path(u32 which);
