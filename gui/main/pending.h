#pragma once
// Functions of the main window that later work provides; until then their
// bodies in pending.cpp log one line and do nothing.
#include "platform/types.h"

class wxCursor;
class wxWindow;

// Puts a widened puzzle list back in its place (frame layout).
void restore_widened_puzzle_list();
// The open Puzzle File Explorer and step solver window follow
// g_interface_level.
void explorer_sync_interface_mode();
void solver_sync_interface_mode();
// The Puzzle File Explorer: its list refill; the end of its mode; the
// current puzzle's web address.
void explorer_fill_puzzle_list(i32 selection, i32 flag);
void explorer_mode_reset();
void explorer_goto_url();
// The tool windows: each new_* creates its window (shown by the caller) or
// gives null while the window is not built. The step solver window's
// refreshes come with its settings and navigation code.
void solver_reload_controls();
void solver_update_run_buttons(bool run, bool step);
// The explorer's page roots, mode word and page flags for mode 1..3.
void explorer_prepare_pages(int mode);
wxWindow* new_explorer_window(wxWindow* parent);
