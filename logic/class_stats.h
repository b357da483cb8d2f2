#pragma once
// What the classifier knows of the path in hand: the statistics get_gstats
// gathers, the result flags and picture marks, and the naming and trace
// helpers that the staged classifiers call. The stages read this, never
// the classifier itself, which calls them.
#include "logic/methods.h"
#include "logic/paths.h"
#include "model/compact.h"
#include "platform/types.h"
#include "platform/window_services.h"

// g_class_flags: result flags of the last classification.
enum : u32 {
  CF_GROUPED = 0x2,            // grouped logic
  CF_ALS = 0x4,                // uses ALS records
  CF_AHS = 0x8,                // uses AHS records
  CF_STATS = 0x40,             // the statistics were computed
  CF_FRANKEN = 0x80,           // the name holds "Frank"
  CF_MUTANT = 0x100,           // "Mutant"
  CF_FINNED = 0x200,           // "Finned"
  CF_SASHIMI = 0x400,          // "Sashim"
  CF_ONE_DIGIT = 0x800,        // single-digit logic
  CF_CHAIN_END = 0x1000,
  CF_DIGIT_ONLY = 0x2000,      // all truth candidates hold one digit
  CF_ALC3 = 0x8000,
  CF_M_RING = 0x20000,         // M-rings and ALC-2
  CF_UNCOVERED = 0x40000,      // uncovered candidates
  CF_XY_RING = 0x1000000,
  CF_COMPLEX = 0x4000000,      // complex fish, box/line subsets
  CF_OVERLAP = 0x20000000,     // the truths overlap
  CF_UNKNOWN_ALS = 0x80000000, // "Unknown ALS Logic"
};

// Path flags the classifier sets.
enum : u32 {
  PF_RANKED = 0x40000,       // the rank was computed
  PF_CLASSIFIED = 0x100000,  // classified
};

// Bits of the per-set marks of g_class_stats.
enum : u8 {
  CSM_TRUTH = 0x1,
  CSM_NEEDED = 0x2,
  CSM_SELF_JOIN = 0x4,   // a needed link holding two candidates of one truth (and that truth)
  CSM_CROSS_JOIN = 0x8,  // a needed link that joins a truth to another truth
};

// The classifier's per-call work word (cleared by get_gstats).
enum : u32 {
  CW_ALS_COVERS = 0x1,  // ALS covers found for the current kind mask
  CW_ALS_BEST = 0x2,    // best ALS cover chosen
  CW_END_ANALYSIS = 0x10,
  CW_FINS = 0x20,       // get_fins ran
  CW_BAND = 0x40,       // the band test ran
};

constexpr u32 HIST_BINS = 16;
constexpr u8 ELIM_HITS_NONE = 99;

struct class_stats {
  i32 ntruths;      // the path's truth count
  i32 nlinks;       // the path's link count
  i32 nneeded;      // the links its proof needs (the path's count)
  i32 cover_check;  // the path's cover-check count
  // Needed links found again here, in path order.
  u16 needed[MAX_LIST_SETS];
  i32 nneeded_found;
  // Truths taken into the statistics (the virtual set 324 is left out).
  u16 truths[MAX_LIST_SETS];
  u8 truth_size[MAX_LIST_SETS];
  i32 ntruths_used;
  i32 first_truth;
  u8 truth_kind[4];    // row, column, cell, box truths
  u8 link_kind[4];     // row, column, cell, box needed links
  u8 size_hist[10];    // truths with n present candidates
  u8 kind_size_hist[4][10];
  u8 link_hist[10];    // needed links holding n truth candidates (9 = 9 or more)
  u8 bivalue_cells;    // cell truths with two candidates
  u32 truth_mask[MASK_WORDS];
  u16 row_mask, col_mask, box_mask;
  u8 nrows, ncols, nboxes;
  u8 one_line;         // truth candidates in one column, row or box
  u8 ndigits;
  u16 digit_mask;
  u8 truth_overlap;    // truth candidates in two truths
  u8 link_overlap;     // most needed links on one truth candidate, less one
  u32 overlap_mask[MASK_WORDS];  // truth candidates in two or more needed links
  u8 link_cands[NSETS];          // truth candidates per needed link
  u8 elim_min, elim_max;         // needed links on an eliminated candidate
  u16 elim_digits;
  i32 nelims;
  u16 elims[NCANDS];             // the eliminated candidates
  u8 set_marks[NSETS];           // CSM_*
  u8 hist_u[HIST_BINS], hist_r[HIST_BINS], hist_b[HIST_BINS], hist_l[HIST_BINS], hist_q[HIST_BINS];
  u8 truths_one_kind;  // every truth of one kind
  u8 links_one_kind;   // every needed link of one kind
  i32 rank;
  u8 mincover_failed;
  u32 mv;              // 26-bit summary
  u8 r1_chain;         // rank-1 chain flag
  // The band test: truth candidates' rows in one band, columns in one stack.
  u8 rows_in_band, cols_in_stack;
  u8 band_result;
  // Fins (get_fins).
  u8 fins_found;
  u32 fin_mask[MASK_WORDS];
};

extern class_stats g_class_stats;
extern u32 g_class_flags;
extern i16 g_class_marker;   // chosen ALS cover, -1 (0xFFFF) none
extern u32 g_class_work;     // CW_*
constexpr i16 CLASS_MARKER_NONE = -1;

// Picture marks of the classified logic: per cell (indexed column * 9 +
// row) and per set, the colour number of the ALS record that holds them.
extern u8 g_class_cell_marks[NCELLS];
extern u8 g_class_set_marks[NSETS];

// The band test: 0 when the truth candidates lie in one band and one
// stack or in neither, else 2 when exactly one box has them in two lines
// and the other boxes agree on one line, 1 otherwise. Once per call.
i32 oneshoot();
// On while the classification in hand traces its stages (set by get_gstats).
extern bool g_class_trace;
// Writes the stage trace line when the trace is on.
inline void class_trace(const char* stage) {
  if (g_class_trace) log_printf(LOG_TRACE, "%s\n", stage);
}
// Sets g_method_id and g_logic_name.
void class_name(u32 id, const char* name);
void class_name_printf(u32 id, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
