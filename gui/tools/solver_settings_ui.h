#pragma once
// The step solver window's settings code beside its D_POP members: the
// controls read as plain values, the method panel's toggle, and the calls
// that other windows make into the open solver window.
#include "gui/tools/solver_settings.h"

class D_POP;

solver_controls read_solver_controls(const D_POP* w);
// Shows or hides the method-tree panel, widening or narrowing the window.
void toggle_method_panel(D_POP* w);
// The open window follows g_interface_level (the simple interface switch).
void solver_sync_interface_mode();
// The open window's controls from the settings (the refresh the engine
// asks for).
void solver_reload_controls();
