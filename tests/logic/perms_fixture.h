#pragma once
// The permutation tests' fixture and a brute-force enumeration of truth
// choices to check the live permutations against.
#include "logic/paths.h"
#include "model/compact.h"
#include "model/nodes.h"
#include "model/perms.h"
#include "tests/support/grid_fixture.h"

#include <set>
#include <vector>

using perm_set = std::set<std::vector<u32>>;

class Perms : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    g_logic_opts = LOPT_TRUTHS;
    perm_store_clear();
  }
};

inline std::vector<u32> bits_of(const u32* mask) {
  std::vector<u32> out;
  for (u32 k = 0; k < 32 * g_nwords; ++k)
    if (mask_test(mask, k)) out.push_back(k);
  return out;
}

inline perm_set live_perms() {
  perm_set out;
  for (u32 i = g_perm_first, left = g_perm_live; left; --left, i = perm_next(i)) out.insert(bits_of(perm_slot(i)));
  return out;
}

inline std::vector<u32> compact_members(int set) {
  std::vector<u32> out;
  for (u16 c : g_set_recs[set].members)
    if (g_cand_to_compact[c] < MAX_EDIT_CANDS) out.push_back(g_cand_to_compact[c]);
  return out;
}

// Every set of candidates that holds exactly one candidate of each truth
// (given by its compact members) and nothing outside them.
inline perm_set brute_force_choices(const std::vector<std::vector<u32>>& tm) {
  perm_set out;
  std::vector<size_t> pick(tm.size(), 0);
  for (const auto& m : tm)
    if (m.empty()) return out;
  while (true) {
    std::set<u32> chosen;
    for (size_t t = 0; t < tm.size(); ++t) chosen.insert(tm[t][pick[t]]);
    bool ok = true;
    for (const auto& m : tm) {
      int n = 0;
      for (u32 k : m) n += chosen.count(k) ? 1 : 0;
      ok = ok && n == 1;
    }
    if (ok) out.insert(std::vector<u32>(chosen.begin(), chosen.end()));
    size_t t = 0;
    while (t < pick.size() && ++pick[t] == tm[t].size()) pick[t++] = 0;
    if (t == pick.size()) break;
  }
  return out;
}

// The same for truths given as sets.
inline perm_set brute_force_perms(const std::vector<int>& truths) {
  std::vector<std::vector<u32>> tm;
  for (int t : truths) tm.push_back(compact_members(t));
  return brute_force_choices(tm);
}
