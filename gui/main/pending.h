#pragma once
// Functions of the main window that later work provides; until then their
// bodies in pending.cpp log one line and do nothing.
#include "platform/types.h"

class wxColour;
class wxWindow;

// Puts a widened puzzle list back in its place (frame layout).
void restore_widened_puzzle_list();
// Saves a picture of the grid or a region, asking for the name.
void save_grid_image(wxWindow* parent, int mode);
// Packs the frame background colour; with redraw also applies it.
void set_background_colour(const wxColour& colour, int redraw);
// The button bar and the filter buttons with their bitmaps.
void load_bitmaps();
void create_button_bar();
void create_filter_buttons();
// Closes the open tool windows (explorer, navigator, step solver window).
void close_tool_windows();
