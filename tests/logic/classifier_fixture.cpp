#include "tests/logic/classifier_fixture.h"

#include "model/compact.h"
#include "model/nodes.h"
#include "model/set_names.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <functional>

using cand_set = std::bitset<NCANDS>;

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

namespace {

struct proof {
  cand_set elim, assign, never;
  long solutions = 0;
};

constexpr long MAX_SOLUTIONS = 200000;

cand_set members(int set) {
  cand_set b;
  const set_rec& r = g_set_recs[set];
  for (u32 m = 0; m < r.count; m++) b.set(r.present[m]);
  return b;
}

// Enumerates the solutions of truths against links and collects the
// results; false on no solution or too many.
bool enumerate(const std::vector<int>& truths, const std::vector<int>& links, proof& out) {
  cand_set truth_cands;
  std::vector<cand_set> truth_sets;
  for (int t : truths) {
    truth_sets.push_back(members(t));
    truth_cands |= truth_sets.back();
  }
  // Per candidate, the candidates that share a link with it.
  std::vector<cand_set> seen(NCANDS);
  for (int l : links) {
    cand_set m = members(l);
    for (int c = 0; c < NCANDS; c++)
      if (m.test(c)) seen[c] |= m;
  }
  cand_set all_seen, chosen_any, chosen_all;
  all_seen.set();
  chosen_all.set();
  cand_set chosen;
  long count = 0;
  bool overflow = false;
  // Depth-first over the truths: a truth already holding a chosen
  // candidate is passed over; a new choice may share no truth and no link
  // with an earlier one.
  std::vector<int> stack;
  auto conflicts = [&](int c) {
    for (int t = 0; t < static_cast<int>(truths.size()); t++)
      if (truth_sets[t].test(c) && (truth_sets[t] & chosen).any()) return true;
    return (seen[c] & chosen).any();
  };
  std::function<void(size_t)> walk = [&](size_t t) {
    if (overflow) return;
    if (t == truths.size()) {
      if (++count > MAX_SOLUTIONS) {
        overflow = true;
        return;
      }
      cand_set s;
      for (int c = 0; c < NCANDS; c++)
        if (chosen.test(c)) s |= seen[c];
      all_seen &= s;
      chosen_any |= chosen;
      chosen_all &= chosen;
      return;
    }
    if ((truth_sets[t] & chosen).any()) {
      walk(t + 1);
      return;
    }
    for (int c = 0; c < NCANDS; c++) {
      if (!truth_sets[t].test(c) || conflicts(c)) continue;
      chosen.set(c);
      walk(t + 1);
      chosen.reset(c);
    }
  };
  walk(0);
  if (overflow || count == 0) return false;
  out.solutions = count;
  out.elim.reset();
  out.assign.reset();
  for (int c = 0; c < NCANDS; c++) {
    if (!cand_present(c)) continue;
    if (truth_cands.test(c)) {
      if (!chosen_any.test(c)) out.elim.set(c);
      if (chosen_all.test(c)) out.assign.set(c);
    } else if (all_seen.test(c)) {
      out.elim.set(c);
    }
  }
  out.never = truth_cands & ~chosen_any;
  return true;
}

}  // namespace

bool prove_path(u32 path) {
  logic_path* lp = &g_paths[path];
  std::vector<int> truths;
  for (i32 t = 0; t < lp->ntruths; t++) truths.push_back(path_truth_list(lp)[t] & 0x1FF);
  cand_set truth_cands;
  for (int t : truths) truth_cands |= members(t);
  std::vector<int> links;
  for (int s = 0; s < NREALSETS; s++) {
    if (std::count(truths.begin(), truths.end(), s)) continue;
    if ((members(s) & truth_cands).any()) links.push_back(s);
  }
  proof full;
  if (!enumerate(truths, links, full)) return false;
  // Leave out each link in turn; it stays out when the result is the same.
  for (size_t i = 0; i < links.size();) {
    std::vector<int> fewer = links;
    fewer.erase(fewer.begin() + static_cast<long>(i));
    proof trial;
    if (enumerate(truths, fewer, trial) && trial.elim == full.elim && trial.assign == full.assign)
      links = fewer;
    else
      i++;
  }
  std::memset(g_logic_results, 0, sizeof g_logic_results);
  for (int c = 0; c < NCANDS; c++) {
    if (full.elim.test(c)) g_logic_results[c] = full.never.test(c) ? 3 : 1;
    if (full.assign.test(c)) g_logic_results[c] = 4;
  }
  for (int s = 0; s < NSETS; s++) g_set_flags[s] &= static_cast<u16>(~SETF_LINK);
  u8* lets = path_link_bitmap(path);
  bm_zero(lets);
  for (int l : links) bm_set(lets, static_cast<u32>(l));
  sets_to_lists(lp, SETF_LINK);
  lp->xc_links_kept = lp->nlinks;
  lp->xc_cover_check = 0;
  lp->result_counts[0] = static_cast<u16>(full.elim.count());
  lp->result_counts[1] = static_cast<u16>(full.assign.count());
  lp->solutions = static_cast<u32>(full.solutions);
  return true;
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
