#pragma once
// The tool windows' instances and open words: one of each window, kept in a
// process-wide pointer. The windows themselves set them; the main window's
// openers (tool_windows.h) and the puzzle list read them.
#include "platform/types.h"

class wxWindow;

extern wxWindow* g_solver_window;     // the step solver window; g_solver_win_open says it is open
extern wxWindow* g_explorer_window;   // the Puzzle File Explorer
extern u32 g_explorer_open;           // 0 closed, 1 puzzle explorer, 2 sample library, 3 library editor
extern wxWindow* g_navigator_window;  // the Chaotic Search Navigator
extern u32 g_navigator_open;          // 1 while the navigator is open
extern u32 g_outcome_kind;            // the question the outcome dialog asks

// The explorer's mode word (g_explorer_open) for those who only read it.
u32 explorer_open_state();
