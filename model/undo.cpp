#include "model/undo.h"

u32 g_undo_depth;
u32 g_saved_undo_depth;
u32 g_undo_span;
u32 g_step;
u32 g_step_count;
u32 g_step_last;
u32 g_solver_step_shown;
