#pragma once
// The main window's background colour, packed into the engine's three
// colour words, and the Preferences menu's colour dialogs.
#include "platform/types.h"

class wxColour;

// Packs the colour into g_frame_colour, g_frame_colour_shade and
// g_frame_colour_ref; with redraw not 0 also colours the windows, rebuilds
// the engine's scheme and asks for a redraw.
void set_background_colour(const wxColour& colour, int redraw);
// Gives every control of the main window the frame colour.
void apply_colours();
// What the colour command of the id (128, 130, 131) does with the colour
// the user chose.
void take_chosen_colour(int id, const wxColour& colour);
