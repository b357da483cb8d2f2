// The step solver window's shared words, below the window's class so that
// its parts read them without including the window.
#include "gui/tools/solver_state.h"

u32 g_solver_win_built = 0;
u32 g_run_state = 1;
u32 g_tree_panel_shown = 0;
u32 g_settings_slot = 0;
i32 g_max_solver_choice = 3;
u32 g_solver_win_colour = 0;
u32 g_solver_run_started = 0;
bool g_shown_solved;

PTree* method_trees[SOLVER_SLOTS] = {};

PTree* method_tree_of_slot(int slot) { return slot >= 0 && slot < SOLVER_SLOTS ? method_trees[slot] : nullptr; }
