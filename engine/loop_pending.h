#pragma once
// Functions and words the engine loop and the mouse handlers call whose own
// code has not landed.
// Their stand-ins live in the pending.cpp of the library that will own
// them; each logs one line (style 3) and returns its refusal value. Whoever
// lands the real one deletes its line here and its stand-in.
#include "platform/types.h"

// --- engine: keys, candidate editor, logic list, pictures, layers ----------
void draw_logic_list(u32 path, u32 flags);
void draw_grid_picture(i32 mode);
void draw_logic_picture();
void draw_3d_board();
void draw_3d_candidates();
extern u8 g_cand_projected[729];          // per-candidate flags of the projection

// --- logic: ALS ------------------------------------------------------------
extern u32 g_als_shown;                   // index of the ALS on show

// --- solvers: step solver, maker, chaotic search ---------------------------
u32 chaos_start();                        // 1 started
void clear_cand_results();
