#pragma once
// Drawing logic on the grid: the drawing modes of g_logic_opts, their
// switches (which convert the current path between its candidate form and
// its truth/link form), and the edits a click or a context-menu command
// makes to the current path. They run on the GUI thread under the engine
// lock and end by asking the engine to re-analyse (g_engine_cmd = CMD_ANALYSE).
#include "platform/types.h"

// Non-zero in candidate mode or truth mode; set edits are refused otherwise.
i32 edit_flags();

// Mode switches, called right after the main window changed the mode bits,
// with the mode word as it was before.
void enter_candidate_mode(u32 old_mode);
void enter_truth_mode(u32 old_mode);
void enter_cover_group_mode();

// Flips a candidate in the current candidate mask; 0 when out of range.
u32 cut_put_cand(i32 cand);
// Cuts a set's present candidates from the current candidate mask when more
// than half of them are in it, else puts them in; with pair_only only the
// candidates of the last two grid clicks. 1 cut, 0 put (or no candidates).
u32 cut_put_set(i32 set, u32 pair_only);
// Toggles a set as a truth or a link of the current path (in candidate mode:
// cut_put_set). Non-zero when the set is now in.
u32 add_sub_set(i32 set, u32 as_link);
// In truth mode, refuses adding a set that clean_busets would drop at once
// (one without candidates, or a link that touches no truth), with a log line
// that says why. 1 refused, 0 not.
u32 refuse_unseen_set(i32 set, u32 as_link);
// add_sub_set after an undo push, then tidies the current bitmaps; a set
// refuse_unseen_set refuses changes nothing and pushes no undo state.
u32 add_sub_set_clean(i32 set, u32 as_link);
// For each marked candidate in grid order, toggles its set of the kind
// (0 row, 1 column, 2 cell, 3 box); refused sets are left out, and nothing
// is pushed when all are.
void add_marked_sets(u32 kind, i32 as_link);

// Context-menu commands: code = action * 5 + kind. Kind 0 row, 1 column,
// 2 cell, 3 box set through the cursor candidate, 4 the whole logic.
// Action 0 truth, 1 link, 2 set mark, 4 a plane of truths.
enum : i32 {
  CLICK_KIND_ROW = 0,
  CLICK_KIND_COL = 1,
  CLICK_KIND_CELL = 2,
  CLICK_KIND_BOX = 3,
  CLICK_KIND_LOGIC = 4,
  CLICK_TRUTH = 0,
  CLICK_LINK = 1,
  CLICK_MARK = 2,
  CLICK_PLANE = 4,
};
void grid_click(i32 code);

// The set of a kind (0..3) through a candidate.
i32 cand_set_of_kind(i32 cand, i32 kind);

// Moves a candidate one step through the selection cycle.
void toggle_cand(u32 row, u32 col, u32 digit);
// Clears the candidate selections and the mouse handler's picks.
void clear_cand_selection();
