#include "tests/logic/classifier_fixture.h"

#include "logic/exact_cover.h"
#include "logic/exact_cover_paths.h"
#include "logic/paths.h"
#include "model/compact.h"
#include "model/nodes.h"
#include "model/set_names.h"

#include <algorithm>
#include <cstring>

void load_candidate_grid(const corpus_puzzle& p) {
  load_corpus_grid(p);
  eliminate_peers_of_givens();
  analyse_grid();
}

int solution_digit(const corpus_puzzle& p, int cell) { return p.solution[cell] - '1'; }

int solution_cand(const corpus_puzzle& p, int set) {
  const set_rec& r = g_set_recs[set];
  for (int m = 0; m < 9; m++) {
    int c = r.members[m];
    if (solution_digit(p, cand_cell(c)) == cand_digit(c)) return cand_present(c) ? c : -1;
  }
  return -1;
}

bool keep_only(const corpus_puzzle& p, int set, const std::vector<int>& keep) {
  for (int c : keep)
    if (!cand_present(c)) return false;
  int sc = solution_cand(p, set);
  if (sc < 0 || std::find(keep.begin(), keep.end(), sc) == keep.end()) return false;
  const set_rec& r = g_set_recs[set];
  for (int m = 0; m < 9; m++) {
    int c = r.members[m];
    if (cand_present(c) && std::find(keep.begin(), keep.end(), c) == keep.end()) g_grid[c] = 0;
  }
  return true;
}

u32 make_path(const std::vector<int>& truths, const std::vector<int>& links) {
  std::memset(g_logic_results, 0, sizeof g_logic_results);
  reset_paths();
  new_path(1);
  for (int s : truths) bm_set(g_sets, static_cast<u32>(s));
  for (int s : links) bm_set(g_lets, static_cast<u32>(s));
  sets_to_lists(&g_paths[g_cur_path], SETF_LINK);
  return g_cur_path;
}

void sets_mask(const std::vector<int>& sets, u32* mask) {
  std::memset(mask, 0, MASK_WORDS * sizeof(u32));
  for (int s : sets)
    for (u32 w = 0; w < MASK_WORDS; w++) mask[w] |= g_set_mask[s][w];
}

bool prove_path(u32 path) {
  // As the drawing step does: links from the truths, the links the result
  // needs, then the check of the kept lists.
  if (compute_path_eliminations(path, 0) == XC_FAIL) return false;
  return path_recompute(path, 1) == 0;
}

std::string path_text(u32 path) {
  const logic_path* lp = &g_paths[path];
  std::string t;
  for (i32 i = 0; i < lp->ntruths; i++) t += std::string(set_name(path_truth_list(lp)[i])) + " ";
  t += "/";
  for (i32 i = 0; i < lp->nlinks; i++) t += std::string(" ") + set_name_lower(path_link_list(lp)[i]);
  return t;
}

bool results_agree(const corpus_puzzle& p) {
  for (int c = 0; c < NCANDS; c++) {
    bool is_solution = solution_digit(p, cand_cell(c)) == cand_digit(c);
    if ((g_logic_results[c] & 3) && is_solution) return false;
    if ((g_logic_results[c] & 4) && !is_solution) return false;
  }
  return true;
}
