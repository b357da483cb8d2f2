#pragma once
// Edits of the grid by the user: digits, candidates, marks, the virtual set
// and cell colours. They run on the GUI thread under the engine lock, act on
// the cursor candidate (g_cur_cand, g_cur_row, g_cur_col, g_cur_digit), push
// an undo state first and request a new analysis (g_engine_cmd 0x1000).
#include "platform/types.h"

void apply_candidate_marks(i32 mode);
void assign_digit();
void restore_candidate();
void clear_candidate(i32 mode);
void edit_marked_candidates(i32 mode);
void edit_virtual_set(i32 mode);
// Counts (and with do_remove non-zero removes) what the current logic
// eliminates, provided the cursor candidate is one of them.
i32 remove_eliminations(i32 do_remove);
void set_marked_colour(i32 colour);
void colour_marked_houses(i32 colour);
void clear_marked_colour();
void clear_cursor_colour();
// Marks cells whose solution digit was removed ('F') or that hold a wrong digit.
void check_against_solution(i32 mode);
