#pragma once
// The step solver window's status, built where the call comes from and
// applied to the widgets on the GUI thread.
#include "platform/types.h"

// A window call (platform/window_call_list.h) that splits itself: the
// bridge calls it directly on the calling thread.
void gui_draw_solver_status(i32 what, i32 flag);
