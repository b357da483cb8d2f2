#pragma once
// The run buttons of the open step solver window, for the refresh that
// the engine asks for after a run.
#include "platform/types.h"

void solver_update_run_buttons(bool idle, bool apply);

// A window call (platform/window_call_list.h) that the bridge runs on the GUI thread.
void gui_show_linking_step(i32 step);
