#pragma once
// Where a tool window opens: wholly on the screen that holds the main
// window. A remembered place that would leave part of the window off that
// screen is moved onto it; a window without one is centred on the main
// window.
#include <wx/gdicmn.h>

class wxTopLevelWindow;

// The work area of the screen that holds the main window (the first
// screen while there is no main window).
wxRect main_screen_area();
// The top-left corner that puts a window of the given outer size wholly
// inside area, as near to the wanted corner as it can.
wxPoint fit_on_screen(const wxPoint& wanted, const wxSize& size, const wxRect& area);
// Moves the window: to the remembered corner, or centred on the main window
// with wxDefaultPosition; in both cases wholly onto the main window's screen.
// The window is held there while it is being shown (hold_place).
void place_tool_window(wxTopLevelWindow* w, const wxPoint& remembered = wxDefaultPosition);
// Keeps a window that is about to be shown at the place it now has. A window
// manager may map it elsewhere (openbox at times puts it in the screen's
// corner, ignoring the place the window asked for, and then again once the
// window is back): until the window is first activated, which the window
// manager does after placing it, the window is moved back, a few times at
// most, so that a later move by the user stays.
void hold_place(wxTopLevelWindow* w);
