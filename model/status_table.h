#pragma once
// The status table beside the grid: eleven rows of a label and a value. The
// engine writes both columns into two text tables and marks which changed
// (g_status_dirty); the main window relabels its controls from them.
#include "platform/types.h"

constexpr int STATUS_ROWS = 11;
constexpr int STATUS_TEXT = 40;

// Layouts of the table.
enum : i32 { STATUS_SOLVING = 0, STATUS_SEARCH = 1, STATUS_MAKER = 2 };

extern char g_status_labels[STATUS_ROWS][STATUS_TEXT];
extern char g_status_values[STATUS_ROWS][STATUS_TEXT];
extern u32 g_status_mode;  // layout of the labels, 0xFFFFFFFF before the first call

// The counters the search and maker layouts show.
extern u32 g_search_runs, g_search_dups, g_search_rejects, g_search_subpaths;
extern u32 g_search_elims, g_search_assigns;
extern u32 g_maker_loops, g_maker_grid_no, g_maker_cands, g_maker_assigned;
extern double g_maker_difficulty;

// Writes the labels of a layout (nothing when it already stands) and asks
// the main window to relabel.
void set_status_labels(i32 mode);
// Writes the values of a layout; the caller posts the relabel request.
void set_status_values(i32 mode);
