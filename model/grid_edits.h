#pragma once
// Edits of the grid by the user: digits, candidates, marks and the virtual
// set. They run on the GUI thread under the engine lock, act on the cursor
// candidate (g_cur_row, g_cur_col, g_cur_digit) or on the user's marks,
// push an undo state before they change the grid and request a new
// analysis (CMD_ANALYSE in g_engine_cmd).
#include "model/cell_colours.h"
#include "platform/types.h"

// Places the cursor digit when it is a candidate ("Impossible Digit" in the
// candidate editor otherwise).
void assign_digit();
// Makes an absent cursor candidate present again; a placed digit stays.
void restore_candidate();
// Mode 1 toggles the chain mark; other modes remove the cursor candidate.
void clear_candidate(i32 mode);
// Mode 9 empties the selection; other modes hand each marked candidate to
// toggle_cand_mark (mode 0: just unmark).
void apply_candidate_marks(i32 mode);
// Mode 1 toggles the chain mark, mode 2 the rectangle-corner mark of every
// marked candidate; other modes remove them.
void edit_marked_candidates(i32 mode);
// 0 toggle the cursor candidate's virtual-set bit; 1 the marked candidates
// become the virtual set; 2 empty the virtual set; 3 clear rectangle corners.
void edit_virtual_set(i32 mode);
// Counts what the current logic eliminates, provided the cursor candidate is
// one of them (0 otherwise, and nothing requested); with do_remove nonzero
// also removes them (one undo state). Either way an analysis is requested.
i32 remove_eliminations(i32 do_remove);
