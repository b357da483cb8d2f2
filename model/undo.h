#pragma once
// The undo ring of grid states and the step list of the step solver window.
#include "platform/types.h"

constexpr u32 UNDO_SLOTS = 256;
constexpr u32 STEP_SLOTS = 256;

extern u32 g_undo_depth;        // undoable states, oldest slot to the current one
extern u32 g_saved_undo_depth;  // the undo depth at the last save of the puzzle
extern u32 g_undo_span;         // states from the oldest slot to the newest one

// Saves the live state in the next slot; with push 0 it overwrites the
// current slot; the push is dropped when the state equals the newest slot.
void history_push(i32 update_buttons, u32 push);
void history_restore(u32 update_buttons, u32 step_back);
void history_back();
void history_forward();
void history_reset(u32 update_buttons);
u32 load_original();

// Step list: active while the step solver window is open.
extern u32 g_step;               // current step
extern u32 g_step_count;         // stored steps
extern u32 g_step_last;          // the displayed count
extern u32 g_solver_step_shown;  // the step on show, 0 = the grid at opening

u32 step_save(u32 advance);
u32 step_load(u32 back);
void step_goto(i32 step);
void step_store_current();
void step_next();
void step_reset(u32 v);
void step_path_copy();
u32 step_path_same(u32 n);
