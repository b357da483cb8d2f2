// The truth/link model on dancing links, its enumeration into the
// permutation ring, and the two tests built on them: the check of a path's
// logic and the check of an explicit set list.
#include "logic/exact_cover.h"

#include "logic/au_store.h"
#include "logic/dlx.h"
#include "logic/exact_cover_small.h"
#include "logic/methods.h"
#include "logic/view_words.h"
#include "model/nodes.h"
#include "model/path_words.h"
#include "model/perms.h"
#include "model/puzzle_settings.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Tests what a group of truths and links proves by listing every way the truths can hold and
// reading eliminations and assignments off the stored solutions. One entry takes its sets from a
// path's lists, the other from an explicit list sorted by g_set_marks. Both clear the last test's
// state, fill g_truth_mask, try a compact bit-mask walk and otherwise build a dancing-links
// matrix; a closing step turns the enumeration code into results or a failure with g_xc_outcome.
// The model lives in file-wide state, so one test runs at a time. Truths must come before links,
// because link rows and slack columns are decided by the finished g_truth_mask.
i32 d_rows, d_cols, d_sets, d_cans;
u32 g_truth_mask[MASK_WORDS];
u32 g_link_mask[MASK_WORDS];
u32 g_ref_size;
u32 g_ref_elim_count, g_ref_assign_count;
u32 g_xc_assume = 1;
u32 g_aur_rejected_count;
u32 g_aur_rejected_overflow;
i32 g_xc_outcome;

namespace {

// Column ids start at 1 and stay below d_cols, so with at most 4096 columns the largest id is 4095
// and the two column maps below hold it.
constexpr i32 XC_MAX_COLS = 4096;
constexpr i32 XC_MAX_ROWS = 1024;

// Column ids per candidate are valid while the candidate's stamp equals
// the model's; the stamp is 32 bits so it never wraps within a session.
u32 g_col_stamp;
u32 g_cand_stamp[NCANDS];
u16 g_cand_col[NCANDS];
u16 g_col_cand[XC_MAX_COLS];
u16 g_col_set[XC_MAX_COLS];
// Row of each set in the current model. It is not cleared between models, so an entry means
// something only after dlx_add_set_row has placed that set in this one.
u16 g_set_row[NSETS];
u32 g_model_mode;  // mode of the model being built (reference columns)
// Solutions thrown out by the AUR test, as compact masks; the first g_aur_rejected_count entries
// belong to the last enumeration.
u32 g_rejected[XC_MAX_REJECTED][MASK_WORDS];

// The clamp keeps mask loops inside their arrays when the puzzle has more candidates than a mask
// can hold.
u32 nwords() { return std::min(g_nwords, MASK_WORDS); }

u32 mask_count(const u32* m) {
  u32 n = 0;
  for (u32 w = 0, nw = nwords(); w < nw; ++w) n += static_cast<u32>(__builtin_popcount(m[w]));
  return n;
}

// An all-zero first mask counts as inside.
bool mask_inside(const u32* a, const u32* b) {
  for (u32 w = 0, nw = nwords(); w < nw; ++w)
    if (a[w] & ~b[w]) return false;
  return true;
}

bool mask_meets(const u32* a, const u32* b) {
  for (u32 w = 0, nw = nwords(); w < nw; ++w)
    if (a[w] & b[w]) return true;
  return false;
}

void mask_or(u32* dst, const u32* src) {
  for (u32 w = 0, nw = nwords(); w < nw; ++w) dst[w] |= src[w];
}

bool vset_active() { return g_vset_count > 0 && (g_logic_opts & LOPT_VSET_FILTER); }
// The virtual-set byte of the puzzle's settings: how many of its
// candidates are true.
u32 vset_required() { return g_vset_truths & 15u; }

bool assumptions_on() { return g_xc_assume && g_assume_flags != 0; }

// Looks at the second selection only. A candidate without a compact index below MAX_EDIT_CANDS is
// never assumed false, since the selection mask has no bit for it.
bool assumed_false(int cand) {
  if (!assumptions_on() || !(g_assume_flags & ASSUME_SECOND)) return false;
  const u32 k = g_cand_to_compact[cand];
  return k < MAX_EDIT_CANDS && mask_test(g_sel_mask[SEL_SECOND], k);
}

i32 stop_hook(u32, i32, const i32*) { return xc_stop_requested() ? 0 : 1; }

// The sizes and maps of a new model of rows x cols.
void begin_model(i32 rows, i32 cols, u32 mode) {
  d_rows = rows;
  d_cols = cols;
  d_sets = d_cans = 0;
  g_model_mode = mode;
  // Raising the stamp drops every candidate's column at once without clearing the maps. Zero is
  // what a cleared stamp array holds, so a wrap clears the array and restarts at 1.
  if (++g_col_stamp == 0) {
    std::memset(g_cand_stamp, 0, sizeof(g_cand_stamp));
    g_col_stamp = 1;
  }
}

// Starts a model of rows x cols; null when the sizes pass the maps.
dlx_matrix* new_model(i32 rows, i32 cols, u32 mode) {
  // The sizes and the stamp are replaced even when the model is then refused, so d_rows and d_cols
  // tell what was asked for.
  begin_model(rows, cols, mode);
  if (!model_fits_maps(rows, cols)) return nullptr;
  return dlx_new(rows, cols);
}

// A column that covers only the row of a link, so the link may stay empty.
bool add_slack(dlx_matrix* m, i32 set) {
  // The set's row must already exist, because the entry goes to g_set_row[set]. The slack column
  // stands for "none of the modelled candidates is true", which also covers a link whose true
  // candidate lies outside the truths.
  if (d_cans + 1 >= d_cols) return false;
  const i32 id = ++d_cans;
  if (dlx_declare_col(m, id, 1) != DLX_OK) return false;
  g_col_cand[id] = XC_SLACK;
  g_col_set[id] = static_cast<u16>(set);
  return dlx_set_entry(m, g_set_row[set], id) == DLX_OK;
}

// The solution's true candidates (slack columns left out).
void solution_mask(const i32* sol, i32 len, u32* mask) {
  // The solution lists column ids, not candidates, so each goes back through g_col_cand. The whole
  // mask is cleared first, and the caller may pass uninitialised storage.
  std::memset(mask, 0, MASK_WORDS * sizeof(u32));
  for (i32 i = 0; i < len; ++i) {
    const u16 cand = g_col_cand[sol[i]];
    if (cand == XC_SLACK) continue;
    const u32 k = g_cand_to_compact[cand];
    if (k < MAX_EDIT_CANDS) mask_set(mask, k);
  }
}

// Clears what the last test left: solutions, masks, counts, results.
void clear_test_state() {
  clear_perm_results();
  std::memset(g_truth_mask, 0, sizeof(g_truth_mask));
  std::memset(g_link_mask, 0, sizeof(g_link_mask));
  g_xc_solutions = 0;
  g_xc_stopped = 0;
  g_aur_rejected_count = 0;
  g_aur_rejected_overflow = 0;
  g_elim_count = 0;
  g_assign_count = 0;
  clear_logic_result_bits();
}

// The live solutions become the search selection of the results step.
void publish_selection() {
  std::memcpy(g_search_sel, g_truth_mask, sizeof(g_search_sel));
  std::memcpy(g_logic_mask, g_link_mask, sizeof(g_logic_mask));
  g_search_active = 1;
}

bool wholly_inside_truths(i32 set) { return mask_inside(g_set_mask[set], g_truth_mask); }

// A link normally gets a slack column and so holds at most one true candidate. With
// LOPT_ALLOW_STRONG, a link whose candidates all lie in truths gets none and must hold exactly
// one, like a truth. The answer is right only once g_truth_mask has every truth in it.
bool needs_slack(i32 set) { return !((g_logic_opts & LOPT_ALLOW_STRONG) && wholly_inside_truths(set)); }

// What an enumeration starts from: no solution, rejection or stop.
void start_enumeration() {
  g_dlx_depth_limit = 0;
  g_aur_rejected_count = 0;
  g_aur_rejected_overflow = 0;
  g_xc_solutions = 0;
  g_xc_stopped = 0;
}

// The model of the last test as masks, when it may be walked without a
// matrix: no assumption, AUR test or virtual set changes its rows or its
// solutions, every set is a real one and none comes twice, and its walk
// is short. Reads the finished g_truth_mask.
xc_small_model g_small;

// False sends the caller on to the matrix, and g_small may then be partly filled. On true, its
// rows, slack flags and extra columns describe the same model the matrix would.
bool fill_small_model(const i16* truths, i32 nt, const i16* links, i32 nl, u32 mode) {
  if (assumptions_on() || vset_active() || (g_au_count > 0 && (g_logic_opts & LOPT_APPLY_AURS))) return false;
  if (nt > XC_SMALL_TRUTHS || nl > NSETS) return false;
  // One bit per set, shared by truths and links, so a set that is in both lists is refused as well
  // as a plain repeat. Set 70 is bit 6 of word 1. The range test comes first because it guards the
  // index.
  u64 seen[(NSETS + 63) / 64] = {};
  auto once = [&seen](i32 s) {
    if (s < 0 || s >= NREALSETS || (seen[s / 64] >> (s % 64) & 1)) return false;
    seen[s / 64] |= u64{1} << (s % 64);
    return true;
  };
  for (i32 i = 0; i < nt; ++i)
    if (!once(truths[i])) return false;
  for (i32 i = 0; i < nl; ++i)
    if (!once(links[i])) return false;
  const u32 nw = nwords();
  u32 cols[MASK_WORDS];
  std::memcpy(cols, g_truth_mask, sizeof(cols));
  // As in dlx_add_set_row, a link candidate outside the truths gets a column only when the
  // reference eliminates or assigns it.
  if (mode & XC_MODE_CHECK_REF) {
    for (i32 i = 0; i < nl; ++i)
      for (u32 w = 0; w < nw; ++w) cols[w] |= g_set_mask[links[i]][w] & (g_ref_elim[w] | g_ref_assign[w]);
  }
  if (!xc_small_columns(g_small, cols)) return false;
  g_small.ntruths = nt;
  for (i32 i = 0; i < nt; ++i) g_small.truths[i] = xc_small_row(g_small, g_set_mask[truths[i]]);
  g_small.nlinks = nl;
  for (i32 i = 0; i < nl; ++i) {
    g_small.links[i] = xc_small_row(g_small, g_set_mask[links[i]]);
    g_small.slack[i] = needs_slack(links[i]);
  }
  // The columns that no truth covers. With 5 columns the full mask is 31, and a truth row of 15
  // leaves 16. A full 64 columns is a case of its own, because shifting a 64-bit value by 64 is
  // undefined.
  g_small.extra = ~xc_small_row(g_small, g_truth_mask) & (g_small.ncolumns == 64 ? ~u64{0} : (u64{1} << g_small.ncolumns) - 1);
  return xc_small_fits(g_small);
}

// Walks the filled small model as dlx_enumerate would run its matrix,
// leaving the model sizes a matrix would have had.
i32 enumerate_small(i32 rows, i32 cols, u32 mode) {
  // No rows are declared on this route, so the set and column counts are worked out from the small
  // model, with one column for each link that has slack.
  begin_model(rows, cols, mode);
  d_sets = g_small.ntruths + g_small.nlinks;
  d_cans = g_small.ncolumns;
  for (i32 i = 0; i < g_small.nlinks; ++i) d_cans += g_small.slack[i];
  xc_log_model_fill();
  start_enumeration();
  return xc_small_enumerate(g_small, mode);
}


void picture_marks_of(const i16* truths, i32 nt, const i16* links, i32 nl) {
  // Links are marked first and truths second, so a candidate in both ends with the truth value 32.
  for (i32 i = 0; i < nl; ++i)
    for (u16 cand : g_set_recs[links[i]].members)
      if (links[i] < NREALSETS && (g_grid[cand] & GB_PRESENT)) g_picture_marks[cand] = 16;
  for (i32 i = 0; i < nt; ++i)
    for (u32 k = 0; k < g_ncands && k < MAX_EDIT_CANDS; ++k)
      if (mask_test(g_set_mask[truths[i]], k)) g_picture_marks[g_compact_to_cand[k]] = 32;
}

}  // namespace

bool model_fits_maps(i32 rows, i32 cols) { return rows <= XC_MAX_ROWS && cols <= XC_MAX_COLS; }

// A full model is only logged; the callers here still enumerate it.
void xc_log_model_fill() {
  if (d_cans >= d_cols) log_msg("d_cans>=d_cols", LOG_FAULT);
  if (d_sets >= d_rows) log_msg("d_sets>=d_rows", LOG_FAULT);
}

bool xc_refuse_over_limit(const char* what, u32 path) {
  if (!refuse_over_limit(what)) return false;
  clear_test_state();
  g_xc_outcome = XC_OUT_REFUSED;
  // An index that is no path record still gets the refusal and the cleared state, only no name.
  if (path < PATH_RECORDS) {
    std::snprintf(g_path_names[path], PATH_NAME_SIZE, "Refused, %d cand. > %d", static_cast<int>(g_ncands),
                  static_cast<int>(MAX_EDIT_CANDS));
    std::snprintf(g_logic_name, LOGIC_NAME_SIZE, "%s", g_path_names[path]);
  }
  return true;
}

// ---- The model -------------------------------------------------------------------

dlx_matrix* xc_new_model(i32 rows, i32 cols) { return new_model(rows, cols, 0); }
bool xc_add_slack(dlx_matrix* m, i32 set) { return add_slack(m, set); }
void xc_solution_mask(const i32* sol, i32 len, u32* mask) { solution_mask(sol, len, mask); }

// Rows are constraints and columns are candidates: choosing a column makes its candidate true in
// every row it enters. Kind 8 is a link; other kinds may open a column for each member. Returns 0
// when the row is in and 1 on failure, which can leave a half-filled row, so the callers here free
// the matrix.
i32 dlx_add_set_row(dlx_matrix* m, i32 set, u32 kind) {
  // Over the edit limit a row could hold only some of the set's candidates.
  if (!m || set < 0 || set >= NSETS || over_edit_limit()) return 1;
  u32 mult = 1;
  // The virtual set's row asks for several true candidates: with a requirement of 3 it is declared
  // with multiplicity 3. A requirement of 0 leaves it at 1.
  if (set == VSET_USER && vset_active() && vset_required() > 0) mult = vset_required();
  const i32 row = ++d_sets;
  if (dlx_declare_row(m, row, mult) != DLX_OK) {
    log_msg("DLX:decl row\n", LOG_FAULT);
    return 1;
  }
  g_set_row[set] = static_cast<u16>(row);
  // The members: the virtual set's are its compact mask, a real set's its
  // present members in member order.
  u16 members[MAX_EDIT_CANDS];
  u32 nmembers = 0;
  if (set >= NREALSETS) {
    if (kind == 8) log_msg("DLX with VSET link\n", LOG_FAULT);
    for (u32 k = 0; k < g_ncands && k < MAX_EDIT_CANDS; ++k)
      if (mask_test(g_set_mask[set], k)) members[nmembers++] = static_cast<u16>(g_compact_to_cand[k]);
  } else {
    for (u16 cand : g_set_recs[set].members)
      if (g_cand_to_compact[cand] < MAX_EDIT_CANDS) members[nmembers++] = cand;
  }
  for (u32 i = 0; i < nmembers; ++i) {
    const u16 cand = members[i];
    const u32 k = g_cand_to_compact[cand];
    // Without an entry in any row the candidate cannot be part of a solution, which is how an
    // assumed-false candidate is enforced.
    if (assumed_false(cand)) {
      g_picture_marks[cand] = 3;
      continue;
    }
    i32 col;
    // A candidate has one column however many sets hold it. If it is in the truth of row 1 and the
    // link of row 3, the second call only adds an entry in row 3, and choosing the column fills
    // both.
    if (g_cand_stamp[cand] == g_col_stamp) {
      col = g_cand_col[cand];
    } else {
      // A link opens no column for a candidate outside the truths, since its slack already allows
      // for that one being true. Reference candidates are the exception, so that solutions can
      // show them true.
      if (kind == 8 && !mask_test(g_truth_mask, k)) {
        const bool reference = (g_model_mode & XC_MODE_CHECK_REF) &&
                               (mask_test(g_ref_elim, k) || mask_test(g_ref_assign, k));
        if (!reference) continue;
      }
      if (d_cans + 1 >= d_cols) {
        log_msg("Bdlxadd\n", LOG_FAULT);
        return 1;
      }
      col = ++d_cans;
      if (dlx_declare_col(m, col, 1) != DLX_OK) {
        log_msg("DLX:decl col\n", LOG_FAULT);
        return 1;
      }
      g_cand_stamp[cand] = g_col_stamp;
      g_cand_col[cand] = static_cast<u16>(col);
      g_col_cand[col] = cand;
      g_col_set[col] = static_cast<u16>(set);
    }
    if (dlx_set_entry(m, row, col) != DLX_OK) {
      log_msg("DLX:entry\n", LOG_FAULT);
      return 1;
    }
  }
  return 0;
}

// Returns -1 when an assumed-true candidate cannot be forced, the code of xc_store_solution when
// that ends the walk early, and otherwise what xc_enumeration_end makes of the stored solutions.
i32 dlx_enumerate(dlx_matrix* m, u32 mode) {
  start_enumeration();
  if (assumptions_on() && (g_assume_flags & ASSUME_FIRST)) {
    for (u32 i = 0; i < g_sel_count[SEL_FIRST]; ++i) {
      const u32 cand = g_sel_list[SEL_FIRST][i];
      if (cand >= static_cast<u32>(NCANDS)) continue;
      const u32 k = g_cand_to_compact[cand];
      // An assumption on a candidate that has no column in this model has no effect on it and is
      // passed over. The stamp test matters because g_cand_col may still hold an id from an
      // earlier model.
      if (k >= MAX_EDIT_CANDS || !mask_test(g_truth_mask, k) || g_cand_stamp[cand] != g_col_stamp) continue;
      if (dlx_force_col(m, g_cand_col[cand]) != DLX_OK) return -1;
    }
  }
  dlx_set_level_hook(m, stop_hook, 0);
  const bool au = g_au_count > 0 && (g_logic_opts & LOPT_APPLY_AURS);
  const u32 k = vset_active() ? vset_required() : 0;
  u32 mask[MASK_WORDS];
  i32 len = 0;
  while (const i32* sol = dlx_search(m, &len)) {
    // A solution found as the stop request arrives is not stored.
    if (xc_stop_requested()) break;
    solution_mask(sol, len, mask);
    // Rejected solutions are kept apart so that derive_with_aurs can tell what the rejection
    // changed. Past 1000 only the overflow flag records them.
    if (au && aur_test(mask)) {
      if (g_aur_rejected_count < XC_MAX_REJECTED) std::memcpy(g_rejected[g_aur_rejected_count++], mask, sizeof(mask));
      else g_aur_rejected_overflow = 1;
      continue;
    }
    // Drops solutions with fewer true virtual-set candidates than required; more are accepted.
    // With 2 required, a solution holding one is skipped.
    if (k > 0) {
      u32 held = 0;
      for (u32 w = 0; w < nwords(); ++w) held += static_cast<u32>(__builtin_popcount(mask[w] & g_set_mask[VSET_USER][w]));
      if (held < k) continue;
    }
    if (const i32 code = xc_store_solution(mask, mode)) return code;
  }
  return xc_enumeration_end();
}

// ---- The check of a path's logic ---------------------------------------------------

namespace {

// The results of the stored solutions, and whether they rest on the
// solutions that almost unique rectangles rejected.
void derive_with_aurs(logic_path* lp) {
  publish_selection();
  // The result marks are still clear from the start of the test.
  const bool aurs = g_au_count > 0 && (g_logic_opts & LOPT_APPLY_AURS) && g_aur_rejected_count > 0;
  u32 elims_all = 0, assigns_all = 0;
  // Results are derived twice: first with the rejected solutions pushed back into the ring, then,
  // with head and live count restored, without them. Only the second set stays. It goes through
  // derive_logic_results because the first pass has left marks behind.
  if (aurs) {
    const u32 head = g_perm_head, live = g_perm_live;
    for (u32 i = 0; i < g_aur_rejected_count; ++i)
      if (!perm_push(g_rejected[i])) break;
    derive_onto_clear_results(lp, 3333);
    elims_all = g_elim_count;
    assigns_all = g_assign_count;
    g_perm_head = head;
    g_perm_live = live;
    derive_logic_results(lp, 1);
  } else {
    derive_onto_clear_results(lp, 1);
  }
  if (aurs) {
    // Bit 1 says the eliminations rest on AURs, bit 2 the assignments. If all solutions give 2
    // eliminations and the accepted ones 5, bit 1 is set. After an overflow the comparison is
    // incomplete, so both are set.
    if (g_aur_rejected_overflow) lp->result_bits |= 3;
    if (g_elim_count != elims_all) lp->result_bits |= 1;
    if (g_assign_count != assigns_all) lp->result_bits |= 2;
  }
}

i32 model_limit(logic_path* lp) {
  lp->flags |= PF_MODEL_LIMIT | PF_RESULTS;
  g_xc_outcome = XC_OUT_MODEL_LIMIT;
  return XC_FAIL;
}

// The failure value with its outcome.
i32 fail_as(i32 outcome) {
  g_xc_outcome = outcome;
  return XC_FAIL;
}

i32 logic_result(u32 path, logic_path* lp, i32 r, const i16* truths, i32 nt, const i16* links, i32 nl, u32 mode);

// Returns 0 when results were derived, the path's flags when it has no truths, and XC_FAIL
// otherwise.
i32 check_logic(u32 path, u32 mode) {
  if (path >= PATH_RECORDS) return fail_as(XC_OUT_NO_RESULT);
  logic_path* lp = &g_paths[path];
  g_xc_path = lp;
  clear_test_state();
  // This test writes its own marks as it places sets, whereas check_sets takes the marks as its
  // input and must not clear them.
  std::memset(g_set_marks, 0, sizeof(g_set_marks));
  lp->xc_truth_cands = lp->xc_links_kept = lp->xc_cover_check = 0;
  lp->solutions = 0;
  const i16* truth_list = path_truth_list(lp);
  const i16* link_list = path_link_list(lp);
  const i32 ntruths = std::clamp<i32>(lp->ntruths, 0, MAX_LIST_SETS);
  const i32 nlinks = std::clamp<i32>(lp->nlinks, 0, MAX_LIST_SETS);
  if (ntruths == 0) {
    lp->flags |= PF_RESULTS;
    g_xc_outcome = XC_OUT_NO_RESULT;
    return static_cast<i32>(lp->flags);
  }
  i16 truths[MAX_LIST_SETS], links[MAX_LIST_SETS];
  i32 nt = 0, nl = 0;
  // The low nine bits of a list entry are the set number: 522 gives set 10. Numbers from NSETS up
  // are dropped, and so are links without SETF_LINK.
  for (i32 i = 0; i < ntruths; ++i)
    if ((truth_list[i] & 0x1FF) < NSETS) truths[nt++] = static_cast<i16>(truth_list[i] & 0x1FF);
  for (i32 i = 0; i < nlinks; ++i) {
    const i32 s = link_list[i] & 0x1FF;
    if (s < NSETS && (g_set_flags[s] & SETF_LINK)) links[nl++] = static_cast<i16>(s);
  }
  // Big paths leave out truths that touch no link and no other truth.
  bool keep[MAX_LIST_SETS];
  std::fill(keep, keep + nt, true);
  // A truth that meets nothing else proves nothing but multiplies the solutions, three times over
  // if it has three candidates. The test uses the link count before filtering: 10 truths with 4
  // listed links are thinned, with 5 they are not. With AURs applied all truths stay.
  if (nt > 7 && nt - nlinks > 5 && !(g_au_count > 0 && (g_logic_opts & LOPT_APPLY_AURS))) {
    u32 lmask[MASK_WORDS] = {};
    for (i32 i = 0; i < nl; ++i) mask_or(lmask, g_set_mask[links[i]]);
    i32 kept = 0;
    for (i32 i = 0; i < nt; ++i) {
      bool touches = mask_meets(g_set_mask[truths[i]], lmask);
      for (i32 j = 0; j < nt && !touches; ++j) touches = j != i && mask_meets(g_set_mask[truths[i]], g_set_mask[truths[j]]);
      keep[i] = touches;
      kept += touches;
    }
    if (kept + nl < 2) return model_limit(lp);
  }
  // An upper bound, since shared candidates take one column. Truths of 3 and 4 candidates with 5
  // links give 14 columns for at most 7 candidates and 5 slacks; the spare two keep the bound
  // checks from firing.
  i32 cols = nl + 2;
  for (i32 i = 0; i < nt; ++i) cols += g_set_count[truths[i]];
  const i32 rows = nt + nl + 2;
  if (model_fits_maps(rows, cols)) {
    i16 kept[MAX_LIST_SETS];
    i32 nk = 0;
    for (i32 i = 0; i < nt; ++i)
      if (keep[i]) {
        kept[nk++] = truths[i];
        // If the small model is refused, the matrix route below ORs the same masks in again, which
        // changes nothing.
        mask_or(g_truth_mask, g_set_mask[truths[i]]);
      }
    if (fill_small_model(kept, nk, links, nl, 0)) {
      for (i32 i = 0; i < nk; ++i) g_set_marks[kept[i]] = SM_TRUTH;
      for (i32 i = 0; i < nl; ++i) {
        mask_or(g_link_mask, g_set_mask[links[i]]);
        g_set_marks[links[i]] = SM_LINK | SM_KEPT;
        ++lp->xc_links_kept;
      }
      return logic_result(path, lp, enumerate_small(rows, cols, 0), truths, nt, links, nl, mode);
    }
  }
  dlx_matrix* m = new_model(rows, cols, 0);
  if (!m) return model_limit(lp);
  bool refused = false;
  for (i32 i = 0; i < nt && !refused; ++i) {
    if (!keep[i]) continue;
    mask_or(g_truth_mask, g_set_mask[truths[i]]);
    g_set_marks[truths[i]] = SM_TRUTH;
    refused = dlx_add_set_row(m, truths[i], 4) != 0;
  }
  for (i32 i = 0; i < nl && !refused; ++i) {
    mask_or(g_link_mask, g_set_mask[links[i]]);
    g_set_marks[links[i]] = SM_LINK | SM_KEPT;
    ++lp->xc_links_kept;
    refused = dlx_add_set_row(m, links[i], 8) != 0;
  }
  // Slack comes last because it needs both the finished truth mask and the row numbers of the
  // links.
  for (i32 i = 0; i < nl && !refused; ++i)
    if (needs_slack(links[i])) refused = !add_slack(m, links[i]);
  if (refused) {
    dlx_free(m);
    return model_limit(lp);
  }
  xc_log_model_fill();
  const i32 r = dlx_enumerate(m, 0);
  dlx_free(m);
  return logic_result(path, lp, r, truths, nt, links, nl, mode);
}

// What check_logic's enumeration came to, told on the path.
i32 logic_result(u32 path, logic_path* lp, i32 r, const i16* truths, i32 nt, const i16* links, i32 nl, u32 mode) {
  // The stop is tested first, because a stopped walk has seen only some of the solutions and
  // nothing may be derived from them.
  if (g_xc_stopped) return fail_as(XC_OUT_STOPPED);
  if (r == XC_TOO_MANY) {
    log_msg("DLX A limit\n", LOG_RESULT);
    return model_limit(lp);
  }
  lp->xc_truth_cands = static_cast<i16>(mask_count(g_truth_mask));
  if (r < 0) {
    log_msg("Bad Assumption\n", LOG_RESULT);
    lp->flags |= PF_BAD_ASSUMPTION;
    return fail_as(XC_OUT_BAD_ASSUMPTION);
  }
  if (r == XC_NONE) {
    log_msg("Illegal logic\n", LOG_RESULT);
    std::snprintf(g_path_names[path], PATH_NAME_SIZE, "%s", "Illegal Logic");
    std::snprintf(g_logic_name, LOGIC_NAME_SIZE, "%s", "Illegal Logic");
    lp->flags |= PF_ILLEGAL;
    return fail_as(XC_OUT_ILLEGAL);
  }
  derive_with_aurs(lp);
  // The picture uses the full truth list, including truths left out of the model.
  if ((mode & 1) && (g_view_flags & VF_ELIM_ZONES)) {
    picture_marks_of(truths, nt, links, nl);
    if (!(g_view_flags & VF_CELL_COLOURS)) set_in_selection(VSET_USER);  // no virtual-set test with the colours on
  }
  if (mode) lp->xc_cover_check = static_cast<i16>(cands_cover_check(links, nl));
  lp->flags |= PF_RESULTS;
  g_xc_outcome = XC_OUT_RESULT;
  return 0;
}

i32 sets_result(logic_path* lp, i32 r, u32 mode);

// The caller sets g_set_marks beforehand. A path index past the records is allowed: the test then
// runs with a null path and reports only through its return value and the globals.
i32 check_sets(u32 path, const i16* sets, i32 n, u32 mode) {
  g_xc_outcome = XC_OUT_NO_RESULT;
  if (n <= 0 || !sets) return XC_EMPTY_LIST;
  logic_path* lp = path < PATH_RECORDS ? &g_paths[path] : nullptr;
  g_xc_path = lp;
  clear_test_state();
  i16 truths[NSETS], links[NSETS];
  i32 nt = 0, nl = 0;
  for (i32 i = 0; i < n; ++i) {
    const i32 s = sets[i] & 0x1FF;
    if (s >= NSETS || (g_set_marks[s] & SM_LEFT_OUT)) continue;
    // The truth mark wins when a set has both marks, and a set with neither takes no part.
    if (g_set_marks[s] & SM_TRUTH) {
      if (nt < NSETS) truths[nt++] = static_cast<i16>(s);
    } else if (g_set_marks[s] & SM_LINK) {
      if (nl < NSETS) links[nl++] = static_cast<i16>(s);
    }
  }
  // Reference candidates outside the truths may need columns of their own: 3 links, a reference of
  // 4 and two truths of 3 give 15.
  i32 cols = nl + 2 + ((mode & XC_MODE_CHECK_REF) ? static_cast<i32>(g_ref_size) : 0);
  for (i32 i = 0; i < nt; ++i) cols += g_set_count[truths[i]];
  auto fail_limit = [lp](const char* text) {
    log_msg(text, LOG_RESULT);
    if (lp) lp->flags |= PF_MODEL_LIMIT;
    return fail_as(XC_OUT_MODEL_LIMIT);
  };
  i32 r;
  if (model_fits_maps(n + 2, cols)) {
    for (i32 i = 0; i < nt; ++i) mask_or(g_truth_mask, g_set_mask[truths[i]]);
    if (fill_small_model(truths, nt, links, nl, mode)) {
      for (i32 i = 0; i < nl; ++i) mask_or(g_link_mask, g_set_mask[links[i]]);
      // With XC_MODE_NEED_LINKS every truth candidate must lie in some link, or nothing is
      // enumerated. The outcome then stays XC_OUT_NO_RESULT from the start of the test.
      // begin_model still runs, so that the sizes and stamp move on as on the matrix route.
      if ((mode & XC_MODE_NEED_LINKS) && !mask_inside(g_truth_mask, g_link_mask)) {
        begin_model(n + 2, cols, mode);
        return XC_OUTSIDE_LINKS;
      }
      r = enumerate_small(n + 2, cols, mode);
      return sets_result(lp, r, mode);
    }
  }
  dlx_matrix* m = new_model(n + 2, cols, mode);
  if (!m) return fail_limit("DLX limit2\n");
  for (i32 i = 0; i < nt; ++i) mask_or(g_truth_mask, g_set_mask[truths[i]]);
  bool refused = false;
  for (i32 i = 0; i < nt && !refused; ++i) refused = dlx_add_set_row(m, truths[i], 4) != 0;
  for (i32 i = 0; i < nl && !refused; ++i) {
    mask_or(g_link_mask, g_set_mask[links[i]]);
    refused = dlx_add_set_row(m, links[i], 8) != 0;
  }
  if (refused) {
    dlx_free(m);
    return fail_limit("DLX limit2\n");
  }
  for (i32 i = 0; i < nl; ++i)
    if (needs_slack(links[i]) && !add_slack(m, links[i])) {
      dlx_free(m);
      return fail_limit("DLX limitr\n");
    }
  if ((mode & XC_MODE_NEED_LINKS) && !mask_inside(g_truth_mask, g_link_mask)) {
    dlx_free(m);
    return XC_OUTSIDE_LINKS;
  }
  xc_log_model_fill();
  r = dlx_enumerate(m, mode);
  dlx_free(m);
  return sets_result(lp, r, mode);
}

// What check_sets' enumeration came to: its code, results and reference.
i32 sets_result(logic_path* lp, i32 r, u32 mode) {
  if (g_xc_stopped) return fail_as(XC_OUT_STOPPED);
  if (r < 0) {
    log_msg("Bad assumption\n", LOG_RESULT);
    if (lp) lp->flags |= PF_BAD_ASSUMPTION;
    return fail_as(XC_OUT_BAD_ASSUMPTION);
  }
  // XC_MODE_BIG lets the caller tell too many solutions from other failures by the return value;
  // without it both are XC_FAIL.
  if (r == XC_TOO_MANY) {
    if (!(mode & XC_MODE_BIG)) {
      log_msg("DLX too big\n", LOG_RESULT);
      return fail_as(XC_OUT_MODEL_LIMIT);
    }
    g_xc_outcome = XC_OUT_MODEL_LIMIT;
    return XC_TOO_MANY;
  }
  g_xc_outcome = XC_OUT_RESULT;
  if (r == XC_REF_BROKEN) return XC_REF_BROKEN;
  if (r == XC_NONE) {
    if (lp) lp->flags |= PF_ILLEGAL;
    return fail_as(XC_OUT_ILLEGAL);
  }
  publish_selection();
  // The marks were cleared with the test's state and nothing has set them since.
  const u32 result = derive_onto_clear_results(lp, 0);
  // Must follow the derivation, since it copies the masks and counts that were just produced.
  if (mode & XC_MODE_STORE_REF) xc_store_reference();
  return static_cast<i32>(result);
}

}  // namespace

void xc_store_reference() {
  std::memcpy(g_ref_elim, g_elim_mask, sizeof(g_ref_elim));
  std::memcpy(g_ref_assign, g_assign_mask, sizeof(g_ref_assign));
  g_ref_elim_count = g_elim_count;
  g_ref_assign_count = g_assign_count;
  // A later XC_MODE_CHECK_REF run adds this many columns to its model: 3 eliminations and 1
  // assignment make 4.
  g_ref_size = mask_count(g_ref_elim) + mask_count(g_ref_assign);
}

i32 dlx_check_logic(u32 path, u32 mode) {
  // The refusal comes before the scope is entered, so there is nothing to leave. The test itself
  // sits in its own function so that each of its early returns still reaches xc_scope_leave.
  if (xc_refuse_over_limit("Proof", path)) return XC_REFUSED;
  xc_scope_enter();
  const i32 r = check_logic(path, mode);
  xc_scope_leave();
  return r;
}

i32 dlx_check_sets(u32 path, const i16* sets, i32 n, u32 mode) {
  // Unlike dlx_check_logic, a refusal here returns the common XC_FAIL, and only g_xc_outcome tells
  // it apart.
  if (xc_refuse_over_limit("Proof of sets", path)) return XC_FAIL;
  xc_scope_enter();
  const i32 r = check_sets(path, sets, n, mode);
  xc_scope_leave();
  return r;
}
