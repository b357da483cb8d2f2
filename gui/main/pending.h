#pragma once
// Functions of the main window that later work provides; until then their
// bodies in pending.cpp log one line and do nothing.
#include "platform/types.h"

class wxCursor;
class wxWindow;

// Puts a widened puzzle list back in its place (frame layout).
void restore_widened_puzzle_list();
// The open step solver window follows g_interface_level.
void solver_sync_interface_mode();
// The tool windows: each new_* creates its window (shown by the caller) or
// gives null while the window is not built. The step solver window's
// refreshes come with its settings and navigation code.
void solver_reload_controls();
void solver_update_run_buttons(bool run, bool step);
