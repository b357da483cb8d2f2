#pragma once
// Applying the results of the current logic. The main window calls these
// on the GUI thread with the engine in hand.
#include "platform/types.h"

// Eliminations of the current logic clear their candidates, assignments
// place theirs. The caller pushes the undo state and requests analysis.
void apply_logic_results();
// 1 when the edit buffer holds more than one path or its one path has truths.
u32 edit_buffer_has_logic();
