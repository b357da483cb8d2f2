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

// Results of dlx_enumerate and codes of dlx_check_sets.
enum : i32 {
  XC_OUTSIDE_LINKS = 0x8000,     // a truth candidate lies in no link (mode 16)
  XC_EMPTY_LIST = 0x1000000,     // nothing to test
  XC_NONE = 0x4000000,           // no solution
  XC_REF_BROKEN = 0x8000000,     // a solution breaks the reference (mode 4)
  XC_TOO_MANY = 0x20000000,
};

// Mode bits of dlx_check_sets.
enum : u32 {
  XC_MODE_STORE_REF = 2,
  XC_MODE_CHECK_REF = 4,
  XC_MODE_NEED_LINKS = 16,
  XC_MODE_BIG = 32,
};

// g_set_marks of the tests.
enum : u8 {
  SM_TRUTH = 1,
  SM_LINK = 2,
  SM_KEPT = 8,       // a link taking part
  SM_TESTING = 16,   // has a column (minimum cover), or is under test
  SM_LEFT_OUT = 32,
};

constexpr u32 XC_MAX_SOLUTIONS = 4194302;
constexpr u32 XC_BIG_SOLUTIONS = 89999;
constexpr u32 XC_MAX_REJECTED = 1000;
constexpr u16 XC_SLACK = 65535;  // column-to-candidate value of a slack column

// Model sizes and maps of the last model.
extern i32 d_rows, d_cols, d_sets, d_cans;
extern u32 g_xc_solutions;          // solutions of the last enumeration
extern u32 g_truth_mask[MASK_WORDS];
extern u32 g_link_mask[MASK_WORDS];
// Reference of a mode-2 run: eliminated and assigned candidates.
extern u32 g_ref_elim[MASK_WORDS];
extern u32 g_ref_assign[MASK_WORDS];
extern u32 g_ref_size;
extern u32 g_ref_elim_count, g_ref_assign_count;
// 1 while the candidate selections count as assumptions (first = true,
// second = false).
extern u32 g_xc_assume;
// AUR-rejected solutions of the last enumeration (at most 1000 kept).
extern u32 g_aur_rejected_count;
extern u32 g_aur_rejected_overflow;
// 1 when the last test was ended by the stop flag.
extern u32 g_xc_stopped;
// The working path and its lists while a test runs.
extern logic_path* g_xc_path;

// Stop scopes: a test can be stopped only when the outermost test started
// with the stop flag clear (the engine keeps it set while idle).
void xc_scope_enter();
void xc_scope_leave();
bool xc_stop_requested();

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
// One solution of an enumeration into the store, with the mode's reference
// test and limits: 0 go on, else the code that ends the enumeration.
i32 xc_store_solution(const u32* mask, u32 mode);
// What an enumeration that ran out of solutions comes to: 0 (stopped, with
// g_xc_stopped) or XC_NONE when it found none.
i32 xc_enumeration_end();

// A small model as bit masks: its columns (at most 64 candidates, the
// truths' and the reference candidates in its links) numbered afresh, and
// per row of a truth or link (each holding at most one true candidate; a
// truth exactly one, a link without a slack too) the columns it holds.
constexpr i32 XC_SMALL_TRUTHS = 24;
struct xc_small_model {
  u32 columns[MASK_WORDS];
  u32 first_word, end_word;  // the words of columns that hold any
  u16 column[64];  // compact candidate of each column
  i32 ncolumns;
  u64 truths[XC_SMALL_TRUTHS];
  i32 ntruths;
  u64 links[NSETS];
  bool slack[NSETS];
  i32 nlinks;
  u64 extra;  // the columns outside the truths
};
// Numbers the candidates of the mask as the model's columns; false when
// there are more than 64.
bool xc_small_columns(xc_small_model& m, const u32* columns);
// The columns of the model among the candidates of a mask.
u64 xc_small_row(const xc_small_model& m, const u32* mask);
// Whether a model is small enough to walk.
bool xc_small_fits(const xc_small_model& m);
// Lists the model's solutions into the store as dlx_enumerate does (the
// same solutions, results and codes, for the modes without assumptions,
// AUR tests or a virtual set).
i32 xc_small_enumerate(const xc_small_model& m, u32 mode);
i32 dlx_check_logic(u32 path, u32 mode);
i32 dlx_check_sets(u32 path, const i16* sets, i32 n, u32 mode);
// The results of the last test become the reference, as a mode-2 run
// stores them.
void xc_store_reference();
