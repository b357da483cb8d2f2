#pragma once
// Functions of the main window that later work provides; until then their
// bodies in pending.cpp log one line and do nothing.
#include "platform/types.h"

class wxColour;
class wxCursor;
class wxWindow;

// Puts a widened puzzle list back in its place (frame layout).
void restore_widened_puzzle_list();
// Saves a picture of the grid or a region, asking for the name.
void save_grid_image(wxWindow* parent, int mode);
// Packs the frame background colour; with redraw also applies it.
void set_background_colour(const wxColour& colour, int redraw);
// The open Puzzle File Explorer follows g_interface_level.
void explorer_sync_interface_mode();
// Lets the user choose the image folder.
void choose_image_dir(wxWindow* parent);
// The Puzzle File Explorer: its list refill; the end of its mode; the
// current puzzle's web address.
void explorer_fill_puzzle_list(i32 selection, i32 flag);
void explorer_mode_reset();
void explorer_goto_url();
// The tool windows: each new_* creates its window (shown by the caller) or
// gives null while the window is not built.
// The explorer's page roots, mode word and page flags for mode 1..3.
void explorer_prepare_pages(int mode);
wxWindow* new_explorer_window(wxWindow* parent);
wxWindow* new_navigator_window(wxWindow* parent);
void navigator_show_settings();
// Creates the outcome dialog with the parent (may be null), runs it
// modally, destroys it and returns its result.
int run_outcome_box(wxWindow* parent);
