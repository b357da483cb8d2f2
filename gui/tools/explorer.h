#pragma once
// What the main window calls of the Puzzle File Explorer.
#include "platform/types.h"

class wxWindow;

// Sets the page roots, g_explorer_mode and the page flags for opening mode
// 1 (puzzle explorer), 2 (sample library) or 3 (library editor).
void explorer_prepare_pages(int mode);
// Creates and builds the window (shown by the caller).
wxWindow* new_explorer_window(wxWindow* parent);
// Refills the current page's list; select_case -1 keeps g_list_sel; with
// take_count the page takes g_npuzzles as its count.
void explorer_fill_puzzle_list(i32 select_case, i32 take_count);
// g_explorer_mode back to 0 once the explorer has closed.
void explorer_mode_reset();
// Opens the current puzzle's web address in the stored browser.
void explorer_goto_url();
// "Set Browser" follows g_interface_level.
void explorer_sync_interface_mode();
