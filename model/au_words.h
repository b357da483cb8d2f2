#pragma once
// The words that describe the almost unique rectangles and the user's
// virtual set (set 324). The status table shows them and the permutation
// builder filters by them; the logic engine's AU code (logic/aur.h) fills them.
#include "platform/types.h"

constexpr u32 MAX_AU_SETS = 32;
constexpr u32 MAX_AU_CORNERS = 64;

// AU kinds of the status word: 0 none, 1 rectangles found, 2 multi-filling
// group, 3 PMUG group, 4 group over some unsolved cells, 5 over all of them;
// AU_NO_FILLING is added when the group has no filling of its own.
enum : u32 { AU_NONE = 0, AU_RECTS = 1, AU_MUG = 2, AU_PMUG = 3, AU_BUG_LITE = 4, AU_BUG = 5, AU_NO_FILLING = 0x100 };

extern u32 g_au_count;    // AU sets stored
// Each stored AU set's extent, 0-based: lowest row, column, digit, then the
// highest; kept here so that texts of the model can name the rectangles.
extern u8 g_au_bounds[MAX_AU_SETS][6];
extern u32 g_au_status;   // the AU kind word
extern u32 g_vset_count;  // candidates of the user's virtual set (0 = none)

// Forgets the stored AU sets (their count goes to 0), as edit set-up does
// when the grid has too many candidates to look for them.
void clear_aur_count();
