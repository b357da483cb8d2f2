#pragma once
// The truth/link interconnect diagram of the current logic: one row per
// truth, one column per link (or per truth candidate that lies in no link),
// and in each cell the candidates the two share.
#include "logic/paths.h"
#include "platform/types.h"

constexpr i32 DIAGRAM_MAX_TRUTHS = 161;   // more truths give no diagram
constexpr i32 DIAGRAM_MAX_COLS = 161;     // more columns give no diagram
constexpr i32 DIAGRAM_CHAIN_ROWS = 80;    // a long chain shows its first nodes
// 161 truths, the row of the elimination set 325 and a spare row that
// serves as the exchange buffer when a saved order is applied.
constexpr i32 DIAGRAM_ROWS = DIAGRAM_MAX_TRUTHS + 2;
constexpr i32 DIAGRAM_COLS = DIAGRAM_MAX_COLS + 1;
constexpr i32 DIAGRAM_CELL_ENTRIES = 3;
constexpr u16 DIAGRAM_CAND_COLUMN = 0x1000;  // column entry: candidate + this

// Outline flags of a cell: the span of its row and of its column from the
// first to the last non-empty cell.
enum : u8 {
  DOUT_ROW_SPAN = 0x01, DOUT_COL_SPAN = 0x02,
  DOUT_ROW_FIRST = 0x04, DOUT_COL_FIRST = 0x08,
  DOUT_ROW_LAST = 0x10, DOUT_COL_LAST = 0x20,
};

// build_diagram results.
enum : u32 { DIAGRAM_NONE = 0, DIAGRAM_BUILT = 1, DIAGRAM_TOO_BIG = 2 };

extern u32 g_diagram_state;  // non-zero when a diagram of the current logic exists
extern u16 g_diagram_rows[DIAGRAM_ROWS];  // truth set of each row
extern i32 g_diagram_nrows;
extern u16 g_diagram_cols[DIAGRAM_COLS];  // link set, or candidate + DIAGRAM_CAND_COLUMN
extern i32 g_diagram_ncols;
// Cell entries: candidate + 1, 0 empty.
extern u16 g_diagram_cells[DIAGRAM_ROWS][DIAGRAM_COLS][DIAGRAM_CELL_ENTRIES];
extern u8 g_diagram_outline[DIAGRAM_ROWS][DIAGRAM_COLS];
// Indexed by candidate + 1: ' ' in no cell, '*' in one, then 'A'..'Z',
// 'a'..'z' for the candidates in two or more cells, '#' once the letters
// are used up.
extern char g_diagram_labels[NCANDS + 1];
extern u8 g_diagram_uses[NCANDS];       // cells holding each candidate
extern u32 g_diagram_builds;            // build counter
extern u32 g_diagram_dropped;           // entries the last build found no room for

// Builds the diagram of lp (its truth list or node path must be loaded):
// DIAGRAM_BUILT, DIAGRAM_NONE (simple interface, no truths) or
// DIAGRAM_TOO_BIG (truths or columns over the limits; the counts are 0).
u32 build_diagram(logic_path* lp);
// Fills row `row` from truth_set; -1 when the columns pass their limit.
i32 diagram_row(u32 truth_set, u32 row, i32 n_rows);
// The index in truths of the truth to place at row.
i32 next_diagram_truth(const i16 truths[], i32 n, i32 row);
// Entries of row whose candidate carries label.
i32 diagram_count_label(i32 label, u32 row);
// Recomputes the outline flags (g_diagram_outline) from the cells.
void diagram_mark_spans();
bool diagram_label_is_letter(char label);

