#pragma once
// The solution store of the exact-cover tests and their stop scopes. Every
// enumeration, by dancing links or by the small walk, lists its solutions
// through here, so both keep the same reference test, limits and codes.
#include "model/mask_size.h"
#include "model/path_words.h"
#include "platform/types.h"

extern u32 g_xc_solutions;  // solutions of the last enumeration
// Reference of a mode-2 run: eliminated and assigned candidates.
extern u32 g_ref_elim[MASK_WORDS];
extern u32 g_ref_assign[MASK_WORDS];
// 1 when the last test was ended by the stop flag.
extern u32 g_xc_stopped;
// The working path and its lists while a test runs.
extern logic_path* g_xc_path;

// Stop scopes: a test can be stopped only when the outermost test started
// with the stop flag clear (the engine keeps it set while idle).
void xc_scope_enter();
void xc_scope_leave();
bool xc_stop_requested();

// One solution of an enumeration into the store, with the mode's reference
// test and limits: 0 go on, else the code that ends the enumeration.
i32 xc_store_solution(const u32* mask, u32 mode);
// What an enumeration that ran out of solutions comes to: 0 (stopped, with
// g_xc_stopped) or XC_NONE when it found none.
i32 xc_enumeration_end();
