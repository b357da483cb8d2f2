#pragma once
// The tool windows of the main window: one instance of each, kept in a
// process-wide pointer with its open flag or mode word; their openers and
// the refreshes the engine asks for.

#include "gui/main/tool_state.h"

class wxWindow;

// The explorer commands: mode 1 puzzle explorer, 2 sample library, 3
// library editor. Refuses a grid that is not from a puzzle file; with an
// explorer open it switches instead of opening a second one.
void open_explorer(wxWindow* parent, int mode);
// With an explorer open: raises it when it shows mode, else names the open
// one in a "Switch Windows" box. Nothing when none is open.
void switch_explorer_window(wxWindow* parent, int mode);
// Closes the open tool windows (explorer, navigator, step solver window, in
// this order), each only while its open flag is set, clearing the flag first.
void close_tool_windows();
// Raises the open step solver window or opens one.
void open_solver_window(wxWindow* parent);
// Raises the open navigator or opens one.
void open_navigator_window(wxWindow* parent);
// The outcome dialog of the kind, without parent; its result.
int run_outcome_dialog(int kind);
// The outcome dialog over parent with the kind as it is; its result goes
// into g_msg_answer.
void run_outcome_dialog_on(wxWindow* parent);

// The step solver's step list restarts from the current grid, and the last
// run's results are forgotten: engine data, so it runs on the thread that
// asks for the refresh.
void refresh_solver_display_data();
// The widget halves, on the GUI thread. Each does nothing for a closed window.
void refresh_navigator_window();
void refresh_solver_display();

// Window calls (platform/window_call_list.h) that the bridge runs on the GUI thread.
void gui_refresh_popups();
void gui_refresh_solver_window();
