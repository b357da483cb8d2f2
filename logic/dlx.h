#pragma once
// Dancing links: an exact-cover solver over a sparse 0/1 matrix. It knows
// nothing of Sudoku. Rows are the constraints that must be covered (each as
// often as its multiplicity says) and columns are the choices (each may be
// chosen as often as its multiplicity says); a solution is the list of
// column ids chosen. The caller declares rows and columns by small ids, sets
// the entries, then draws the solutions one at a time with dlx_search.
//
// Refusals are errno-style codes; nothing is logged.
#include "platform/types.h"

struct dlx_matrix;

enum : i32 {
  DLX_OK = 0,
  DLX_ENOENT = 2,   // id not declared (or nothing forced)
  DLX_ENOMEM = 12,  // more declared than the matrix was made for
  DLX_EBUSY = 16,   // not editable, or a search is under way
  DLX_EEXIST = 17,  // id or entry exists already
  DLX_EINVAL = 22,  // id out of range, zero multiplicity, column not forceable
};

// Head words of dlx_build: kind in bits 16-17, id in the low 16 bits.
enum : u32 { DLX_HEAD_ROW = 0x10000, DLX_HEAD_COL = 0x20000 };

// Called on entering each search level; 0 abandons the branch.
using dlx_level_hook = i32 (*)(u32 data, i32 level, const i32* solution);
// Called after each choice for every still-available column; 0 removes the
// column until the search returns above this level.
using dlx_col_filter = i32 (*)(u32 data, i32 level, const i32* solution, i32 col);

// Module-wide depth limit (0 = none): a branch whose level (number of
// columns chosen, forced ones included) exceeds it is abandoned.
extern i32 g_dlx_depth_limit;

// A matrix for row ids 0..rows-1 and column ids 0..cols-1; null when the
// sizes are negative or memory is short.
dlx_matrix* dlx_new(i32 rows, i32 cols);
void dlx_free(dlx_matrix* m);
// Empties a used matrix without giving its memory back.
i32 dlx_clear(dlx_matrix* m);

i32 dlx_declare_row(dlx_matrix* m, i32 id, u32 mult);
i32 dlx_declare_col(dlx_matrix* m, i32 id, u32 mult);
i32 dlx_set_entry(dlx_matrix* m, i32 row, i32 col);
i32 dlx_build(dlx_matrix* m, i32 n_heads, const u32* heads, i32 n_entries, const u32* entries);

i32 dlx_get_entry(const dlx_matrix* m, i32 row, i32 col);
i32 dlx_row_declared(const dlx_matrix* m, i32 id);
i32 dlx_col_declared(const dlx_matrix* m, i32 id);
i32 dlx_row_count(const dlx_matrix* m);
i32 dlx_col_count(const dlx_matrix* m);
// Ids of the rows still uncovered / columns still available, in ring order.
i32 dlx_open_rows(const dlx_matrix* m, i32* out);
i32 dlx_open_cols(const dlx_matrix* m, i32* out);
i32 dlx_is_editable(const dlx_matrix* m);
i32 dlx_is_idle(const dlx_matrix* m);

// Chooses a column before any search; it heads every solution.
i32 dlx_force_col(dlx_matrix* m, i32 col);
i32 dlx_unforce_col(dlx_matrix* m);
i32 dlx_forced_count(const dlx_matrix* m);
i32 dlx_forced_cols(const dlx_matrix* m, i32* out);

i32 dlx_set_level_hook(dlx_matrix* m, dlx_level_hook fn, u32 data);
i32 dlx_set_col_filter(dlx_matrix* m, dlx_col_filter fn, u32 data);

// The next solution (forced ids first, then the chosen ones; its length
// through *length), or null when there are no more. Successive calls return
// every solution once, depth first. Null at once when re-entered from a hook.
i32* dlx_search(dlx_matrix* m, i32* length);
// Ends a search early and restores the matrix to its forced state.
i32 dlx_stop(dlx_matrix* m);
