// The tool windows' shared words, below both the windows and the main
// window's openers so that neither has to include the other for them.
#include "gui/main/tool_state.h"

wxWindow* g_solver_window = nullptr;
wxWindow* g_explorer_window = nullptr;
u32 g_explorer_open = 0;
wxWindow* g_navigator_window = nullptr;
u32 g_navigator_open = 0;
u32 g_outcome_kind = 0;

u32 explorer_open_state() { return g_explorer_open; }
