#pragma once
// A path against the grid: its candidate mask and the highlight bit 0x80,
// and tidying the current bitmaps after the grid changed.
#include "platform/types.h"

// The present candidates of a set (the user's virtual set through its
// compact mask), at most max of them; returns how many were written.
u32 set_present_cands(int set, u16* out, u32 max);
void clean_busets();
// True when a present candidate of set lies in the current logic's truths
// (other than set itself) or in the user's virtual set: a link that
// clean_busets keeps.
bool set_touches_truth(int set);
void clean_path_busets(u32 path);
void path_to_grid(u32 path);
void path_mask_from_grid(u32 path);
void path_cands_from_truths(u32 path);
