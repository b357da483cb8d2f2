#pragma once
// Texts for the clipboard, built into one shared buffer.
#include "platform/types.h"

constexpr u32 CLIP_TEXT_SIZE = 8000;

extern char g_clip_text[CLIP_TEXT_SIZE];
// Appends text to the clipboard buffer; a null text empties it. Refuses a
// text that would pass 7999 characters ("add_cb:over\n").
i32 add_cb(const char* text);
// The 81-character puzzle (mode 1), the pencil-mark grid (2), both (3).
void copy_pm_grid_text(i32 unused, i32 mode);
char* format_logic_summary(u32 path, const i16* links, i32 nlinks, u32 flags);
void set_matrix_text();
void diagram_text(i32 notation);
