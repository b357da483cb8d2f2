#pragma once
// Words and functions of other parts of the program that the renderer
// needs before their own code has landed. The words are weak definitions
// with their documented defaults, so the owner's definition replaces them
// without a clash; each function logs one line and refuses. Whoever lands
// the real thing deletes it here.
#include "platform/types.h"

// The main option word of the settings (Warn On Errors, compact layout, ...).
extern u16& g_options;
// The view option word and the 3-D view flags, saved with each puzzle.
extern u32 g_view_flags;
extern u32 g_3d_flags;
// The puzzle file: the entry to load next, the case on show, the entries.
extern i32 g_case_restore;
extern i32 g_case_num;
extern i32 g_npuzzles;

// The square image's border now lives with the grid pictures.
#include "engine/grid_picture.h"
