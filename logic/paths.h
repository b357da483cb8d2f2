#pragma once
// Logic paths and the edit buffer.
//
// A logic path is one piece of logic: its truths (strong sets, base sets)
// and links (weak sets, cover sets) as set bitmaps, the candidates it
// highlights, and the results the engine proves for it. The edit buffer
// holds up to MAX_PATH paths; g_cur_path names the current one, whose pair
// of bitmaps g_sets / g_lets normally point at.
#include "model/grid.h"
#include "model/path_words.h"
#include "platform/types.h"

// ---- Operations -------------------------------------------------------------------
// Set bitmaps (their layout: model/path_words.h).
void bm_zero(u8* bm);
bool bm_empty(const u8* bm);
// Gives record n its pair in the pool (n * 84) and its list starts, and marks
// the pool in use up to that pair; with wipe the record is emptied first.
void open_path_record(u32 n, bool wipe);
// Opens an empty path at index g_npaths and makes it current; 1 opened,
// 0 when the buffer is full.
u32 new_path(i32 clear);
void reset_paths();
void cleanup_edit_buffer();
// Rebuilds both lists of a path from its bitmaps; bit 28 of flags walks the
// sets descending; the low 16 bits of flags are ORed into g_set_flags of
// every link.
void sets_to_lists(logic_path* lp, u32 flags);
u32 select_path(logic_path* lp, u8 how);
void swap_path_base();
void load_path_sets(u32 path);
void reset_sets();
void reset_sets_undo(u32 redraw);
void clear_set_bitmaps(u32 which);
void drop_cand_sets(u32 cand);
void path_clear_result(u32 path);
// Clears the path's results and proves it (dlx_check_logic): 0 proved,
// -999999 failed or stopped, XC_REFUSED (-9) over the edit limit;
// g_xc_outcome tells which.
i32 path_recompute(u32 path, u32 reset_stop);
