#pragma once
// The undo ring of grid states and the step list of the step solver window.
// Both keep, beside the grid, the current logic path's sets, so that a
// restored state shows the logic that went with it.
#include "platform/types.h"

struct grid_identity;

constexpr u32 UNDO_SLOTS = 256;
constexpr u32 STEP_SLOTS = 256;
constexpr u32 SOLVER_STATE_BYTES = 1888;  // the step solver's state block

extern u32 g_undo_depth;        // undoable states, oldest slot to the current one
extern u32 g_saved_undo_depth;  // the undo depth at the last save of the puzzle
extern u32 g_undo_span;         // states from the oldest slot to the newest one
// Ring indices: current (where the next save goes), oldest and newest; the
// ring is empty when current == oldest.
extern u32 g_undo_current, g_undo_oldest, g_undo_newest;
extern u32 g_undo_enabled, g_redo_enabled;  // mirror of the menu state

// Saves the live state in slot current and, with push, advances; with push
// 0 it overwrites slot current in place. A push is dropped when the live
// state equals the newest saved slot (grid under 0xB3 and the path's sets).
void history_push(i32 update_buttons, u32 push);
// Copies slot current back (after stepping back one slot with step_back).
void history_restore(u32 update_buttons, u32 step_back);
void history_back();     // undo
void history_forward();  // redo
// Forgets the last save: the indices go back to what they were before it.
void history_drop_last();
// Takes back the newest push whole, for a run that saved the state before
// it began and is then abandoned: the state that push saved is live again,
// and the ring, a redo state the push wrote over and both buttons are as
// before it. With pushed 0 (the push was dropped as equal to the newest
// slot) only that slot's state comes back.
void history_take_back(u32 pushed);
void history_reset(u32 update_buttons);
// The grid became another entry (saved, resaved or inserted): every saved
// state that was the puzzle from is now the puzzle the grid is.
void history_retie(const grid_identity& from);
// 1 when the live state equals the newest saved slot.
u32 history_same();
// Rebuilds the grid from the stored givens; 1 when it has one solution,
// else 0 with the state before restored.
u32 load_original();

// Step list: active while the step solver window is open.
extern u32 g_step;               // current step
extern u32 g_step_count;         // stored steps
extern u32 g_step_last;          // the displayed count
extern u32 g_solver_step_shown;  // the displayed step
extern i32 g_step_listed;        // the step last shown through the solution text, -1 none
extern u8 g_solver_state[SOLVER_STATE_BYTES];  // the step solver's state block

// Stores the live state into the current step's slot; with advance moves to
// the next step and drops the later ones. Returns the step count, 0 when
// the list is inactive or full.
u32 step_save(u32 advance);
u32 step_load(u32 back);
void step_goto(i32 step);
void step_store_current();
void step_next();
void step_reset(u32 v);
u32 step_set_flags(u32 v);
void step_path_copy();
// A stored step's solver state block (SOLVER_STATE_BYTES) and its logic's
// set pair (truths, then links); null when the step was never written.
const u8* step_state_at(u32 step);
const u8* step_sets_at(u32 step);
// Compares the first n * 42 bytes of the current path's sets with the
// displayed step's (1 truths, 2 truths and links); 1 when equal.
u32 step_path_same(u32 n);
u32 step_path_same_copy(u32 n);
void nop();
