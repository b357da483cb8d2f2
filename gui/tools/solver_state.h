#pragma once
// The step solver window's shared words: what its parts (the fields, the
// navigation, the settings, the method trees) read of the window's state
// without knowing the window's class. The window and its handlers set them.
#include "platform/types.h"

class PTree;

constexpr int SOLVER_SLOTS = 3;       // User 1, User 2, Default

extern u32 g_solver_win_built;    // 0 while Build runs; handlers do nothing then
extern u32 g_run_state;           // bit 0: no search runs
extern u32 g_tree_panel_shown;    // 1: the method-tree panel (wide window)
extern u32 g_settings_slot;       // 0 User 1, 1 User 2, 2 Default
extern i32 g_max_solver_choice;   // highest solver choice offered
extern u32 g_solver_win_colour;   // the window colour as 0x00BBGGRR
extern u32 g_solver_run_started;  // 1 once Find or Solve started a run
extern bool g_shown_solved;       // the grid on show is solved: no find or solve can start on it

// The method tree of each settings slot.
extern PTree* method_trees[SOLVER_SLOTS];
// The tree of a settings slot in the open step solver window, or null.
PTree* method_tree_of_slot(int slot);
