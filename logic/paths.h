#pragma once
// Logic paths and the edit buffer: the words other subsystems read.
#include "platform/types.h"

// g_logic_opts: the logic option and drawing-mode word.
enum : u32 {
  LOPT_LOG_EDITS = 0x10,          // log every edit
  LOPT_VSET_FILTER = 0x200,       // permutations must meet the virtual set
  LOPT_TRUTHS = 0x8000,           // logic drawn as truths "[T]"
  LOPT_ALLOW_STRONG = 0x80000,    // "Allow Strong Links"
  LOPT_APPLY_AURS = 0x400000,     // "Apply AURs"
  LOPT_SCORE_RESULTS = 0x1000000, // scores count results / favour multi-elimination logic
  LOPT_SKIP_BOXLINE = 0x2000000,  // "Skip Identical Box/Line Constraints"
  LOPT_CANDIDATES = 0x4000000,    // candidate drawing "[C]"
  LOPT_COVER_GROUPS = 0x8000000,  // cover-group mode
  LOPT_REV = 0x10000000,          // "Rev" order / ignore singles in patterns
  LOPT_AUTO_LINKS = 0x20000000,   // automatic links "[A]"
};
extern u32 g_logic_opts;

extern u32 g_npaths;      // logic paths in the edit buffer
extern u32 g_cur_path;    // index of the current path
extern u32 g_logic_step;  // the logic step word of the current path
extern u32 g_elim_count;  // eliminations the current logic proves
extern u32 g_assign_count;  // assignments the current logic proves
extern u32 g_cover_group_count;  // cover-set groups of the current logic

constexpr u32 MAX_PATHS = 4999;  // logic paths in the edit buffer

// Appends an empty path and makes it current; 0 when the buffer is full.
u32 new_path(i32 clear);
void swap_path_base();
void reset_sets_undo(u32 redraw);
void path_clear_result(u32 path);
void reset_paths();
