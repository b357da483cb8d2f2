#pragma once
// Drawing logic on the grid: truths, links and candidates by mouse, and the
// three drawing modes of g_logic_opts.
#include "platform/types.h"

// code = action * 5 + kind: kind 0 row, 1 column, 2 cell, 3 box set through
// the cursor candidate; action 0 truth, 1 link; kind 4 clears; action 4
// places a plane of truths.
void grid_click(i32 code);
void enter_candidate_mode(u32 old_mode);
void enter_truth_mode(u32 old_mode);
void enter_cover_group_mode();
void clear_cand_selection();
void toggle_cand(i32 row, i32 col, i32 digit, i32 mode);
