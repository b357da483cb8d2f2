#pragma once
// The run buttons of the open step solver window, for the refresh that
// the engine asks for after a run.
void solver_update_run_buttons(bool idle, bool apply);
