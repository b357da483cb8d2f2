#pragma once
// Exact-cover tests of logic: what a set of truths and links proves.
//
// A truth (strong set) holds exactly one true candidate, a link (weak set)
// at most one. The truths and links are modelled on dancing links (a row
// per set, a column per truth candidate, and a slack column per link so it
// may stay empty); every way of making the truths true is enumerated into
// the permutation ring (model/perms.h), and derive_logic_results reads the
// eliminations and assignments off the stored solutions.
//
// Every test that fails (model limit, illegal logic, bad assumption, stop)
// returns XC_FAIL; any other value is a result. What the failure was is
// told beside it, in g_xc_outcome. Over the edit limit (more than
// MAX_EDIT_CANDS candidates) every test is refused before it reads a mask;
// dlx_check_logic then returns XC_REFUSED.
#include "logic/exact_cover_codes.h"
#include "logic/exact_cover_store.h"
#include "model/path_words.h"
#include "model/compact.h"
#include "platform/types.h"

struct dlx_matrix;

constexpr i32 XC_FAIL = -999999;
// dlx_check_logic (and path_recompute) over the edit limit: no proof ran.
constexpr i32 XC_REFUSED = -9;

// What the last test came to, beside its return value, so that a caller
// never reads a refusal as "no eliminations" or as "illegal".
enum xc_outcome : i32 {
  XC_OUT_RESULT = 0,         // proved: results (possibly none) derived
  XC_OUT_NO_RESULT = 1,      // nothing to prove, or the proof found no elimination
  XC_OUT_ILLEGAL = 2,        // "Illegal logic": the truths cannot all hold
  XC_OUT_REFUSED = 3,        // over the edit limit: refused, nothing read or changed
  XC_OUT_STOPPED = 4,        // ended by the stop flag
  XC_OUT_MODEL_LIMIT = 5,    // the model or the solution store was too big
  XC_OUT_BAD_ASSUMPTION = 6, // an assumed-true candidate could not be forced
};
extern i32 g_xc_outcome;

// g_set_marks of the tests.
enum : u8 {
  SM_TRUTH = 1,
  SM_LINK = 2,
  SM_KEPT = 8,       // a link taking part
  SM_TESTING = 16,   // has a column (minimum cover), or is under test
  SM_LEFT_OUT = 32,
};

constexpr u32 XC_MAX_REJECTED = 1000;
constexpr u16 XC_SLACK = 65535;  // column-to-candidate value of a slack column

// Model sizes and maps of the last model.
extern i32 d_rows, d_cols, d_sets, d_cans;
extern u32 g_truth_mask[MASK_WORDS];
extern u32 g_link_mask[MASK_WORDS];
// The size and counts of the reference of a mode-2 run (the reference
// itself: exact_cover_store.h).
extern u32 g_ref_size;
extern u32 g_ref_elim_count, g_ref_assign_count;
// 1 while the candidate selections count as assumptions (first = true,
// second = false).
extern u32 g_xc_assume;
// AUR-rejected solutions of the last enumeration (at most 1000 kept).
extern u32 g_aur_rejected_count;
extern u32 g_aur_rejected_overflow;

// Over the edit limit: logs that `what` is refused, clears what an earlier
// test left (solutions, result marks and counts), names the path (when
// path is a record) after the refusal, sets XC_OUT_REFUSED and returns
// true. Under the limit: false, nothing changed.
bool xc_refuse_over_limit(const char* what, u32 path);

i32 dlx_add_set_row(dlx_matrix* m, i32 set, u32 kind);
// For models built elsewhere from dlx_add_set_row: a fresh model of rows x
// cols (null when the sizes pass the maps), a slack column that lets a link
// row stay empty, and the true candidates of a solution (slack left out).
dlx_matrix* xc_new_model(i32 rows, i32 cols);
// Whether a model of rows x cols fits the tests' column and row maps.
bool model_fits_maps(i32 rows, i32 cols);
// Says when a model filled its rows or columns to the sizes it was made with.
void xc_log_model_fill();
bool xc_add_slack(dlx_matrix* m, i32 set);
void xc_solution_mask(const i32* sol, i32 len, u32* mask);
i32 dlx_enumerate(dlx_matrix* m, u32 mode);
i32 dlx_check_logic(u32 path, u32 mode);
i32 dlx_check_sets(u32 path, const i16* sets, i32 n, u32 mode);
// The results of the last test become the reference, as a mode-2 run
// stores them.
void xc_store_reference();
