#pragma once
// The request bits of the two engine command words (platform/words.h). A
// writer stores one bit, the engine's wait serves the first set bit in its
// own order and clears the word; the bits that start a run stay set until
// the run has read them.
#include "platform/types.h"

// g_engine_cmd
constexpr u32 CMD_PASTE_NICE_LOOP = 0x1;
constexpr u32 CMD_BACKTRACK_COUNT = 0x2;        // backtrack up to 100 solutions, count them
constexpr u32 CMD_SOLVE_SHOWN = 0x4;            // solve from the step on show
constexpr u32 CMD_COVER_GROUPS = 0x8;           // enter the cover-group view
constexpr u32 CMD_NO_SINGLES = 0x10;            // with CMD_ANALYSE: no singles scan this time
constexpr u32 CMD_PASTE_SETS = 0x20;            // a truth/link set list
constexpr u32 CMD_PASTE_RIBBON = 0x40;          // a ribbon/permutation chain
constexpr u32 CMD_PASTE_NRCZT = 0x80;           // an nrczt-type chain
constexpr u32 CMD_EDIT_PUZZLE = 0x100;          // the candidate editor on the current puzzle
constexpr u32 CMD_EDIT_NEW_PUZZLE = 0x200;      // clear the grid, then the candidate editor
constexpr u32 CMD_EDIT_ACCEPT = 0x400;          // editor: save and exit
constexpr u32 CMD_EDIT_CANCEL = 0x800;          // editor: abort and exit
constexpr u32 CMD_ANALYSE = 0x1000;             // re-analyse the grid
constexpr u32 CMD_PASTE_EUREKA = 0x4000;        // a Eureka chain, cleaned up; the next three bits
constexpr u32 CMD_PASTE_EUREKA_AS_IS = 0x8000;  //   follow the same order as the paste codes
constexpr u32 CMD_ADD_EUREKA = 0x10000;
constexpr u32 CMD_ADD_EUREKA_AS_IS = 0x20000;
constexpr u32 CMD_SOLVE_ALL = 0x40000;          // solve from the first step
constexpr u32 CMD_PICK_ASSUMPTIONS = 0x80000;   // manual assumption-toggling mode
constexpr u32 CMD_PASTE_PUZZLE = 0x100000;      // a puzzle or pencil-mark grid
constexpr u32 CMD_EDIT_FINISH = 0x1000000;      // editor: add candidates, save and exit
constexpr u32 CMD_CONVERT_TRUTHS = 0x2000000;   // convert truths to links
constexpr u32 CMD_BACKTRACK_SAVE = 0x4000000;   // backtrack up to 100 solutions, save them as paths
constexpr u32 CMD_FIND = 0x8000000;             // find logic for the grid on show
constexpr u32 CMD_CHAOS_SEARCH = 0x40000000;    // chaotic search in the mode of g_nav_mode

// g_engine_cmd2
constexpr u32 CMD2_REFRESH = 0x1;                // re-analyse, the step solver's redisplay
constexpr u32 CMD2_MAKE_PUZZLE = 0x2;
constexpr u32 CMD2_UNDO = 0x20;
constexpr u32 CMD2_CLEAR_CELL_COLOURS = 0x40;
constexpr u32 CMD2_UNANSWERED = 0x80;            // stored by one command; no job of the engine answers it
constexpr u32 CMD2_SINGLES = 0x100;              // solve all singles once
constexpr u32 CMD2_REDO = 0x200;
constexpr u32 CMD2_CLEAR_CAND_MARKS = 0x400;
constexpr u32 CMD2_FILL_GROUP = 0x800;           // cover-group edit: apply the shown group
constexpr u32 CMD2_TRUTH_MODE = 0x1000;          // cover-group edit: back to editing truths
constexpr u32 CMD2_FILL_ALL = 0x2000;            // cover-group edit: one new path per group
constexpr u32 CMD2_REMOVE_LINKS = 0x4000;        // remove unused links
constexpr u32 CMD2_FIND_BASE_COVER = 0x8000;
constexpr u32 CMD2_ALL_ELIMS = 0x40000;          // find all eliminations
constexpr u32 CMD2_CLEANUP = 0x80000;            // clean up the edit buffer
constexpr u32 CMD2_CLEAR_USER_MARKS = 0x200000;  // those of g_user_mark_clear_mask
constexpr u32 CMD2_ORIGINAL = 0x400000;          // restore the original puzzle
