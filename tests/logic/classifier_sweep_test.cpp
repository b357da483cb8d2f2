// The classifier over many random proved paths: ids from the table, names
// that fit a path's name slot, the scratch marks left as they were, a
// rank equal to a brute-force minimum cover, and ALS covers equal to a
// brute-force list of exact covers.
#include "logic/als.h"
#include "logic/class_als.h"
#include "logic/class_stats.h"
#include "logic/classifier.h"
#include "logic/exact_cover_limited.h"
#include "model/compact.h"
#include "model/nodes.h"
#include "tests/logic/classifier_fixture.h"
#include "tests/support/soundness_oracle.h"

#include <algorithm>
#include <bitset>
#include <functional>
#include <cstring>
#include <random>
#include <set>
#include <vector>

namespace {

using cand_bits = std::bitset<MAX_EDIT_CANDS>;

cand_bits bits_of(int set) {
  cand_bits b;
  for (u32 k = 0; k < MAX_EDIT_CANDS; k++)
    if (mask_test(g_set_mask[set], k)) b.set(k);
  return b;
}

// Smallest number of links covering the truth candidates, exactly (each
// once) or at least once; -1 when none is at most max_size.
int min_cover(const cand_bits& truth, const std::vector<cand_bits>& links, bool exact, int max_size) {
  const int n = static_cast<int>(links.size());
  int best = -1;
  std::vector<int> pick;
  std::function<void(int, cand_bits)> walk = [&](int from, cand_bits covered) {
    if (covered == truth) {
      if (best < 0 || static_cast<int>(pick.size()) < best) best = static_cast<int>(pick.size());
      return;
    }
    if (static_cast<int>(pick.size()) >= max_size || (best >= 0 && static_cast<int>(pick.size()) + 1 >= best)) return;
    for (int i = from; i < n; i++) {
      cand_bits m = links[i] & truth;
      if (m.none() || (exact && (m & covered).any())) continue;
      pick.push_back(i);
      walk(i + 1, covered | m);
      pick.pop_back();
    }
  };
  walk(0, cand_bits());
  return best;
}

std::set<i32> table_ids() {
  std::set<i32> ids = {0, static_cast<i32>(METHOD_UNKNOWN)};
  for (u32 r = 0; r <= METHOD_ROWS; r++) ids.insert(static_cast<i32>(g_method_table[r].id));
  return ids;
}

class ClassifierSweep : public GridTest {};

// Checks what every classification must leave: an id from the table, a
// name that fits a path's name slot, the scratch marks as they were.
i32 classify_checked(u32 path, u32 mode, std::mt19937& rng, const std::set<i32>& ids) {
  u8 marks[NSETS];
  for (int s = 0; s < NSETS; s++) marks[s] = g_set_marks[s] = static_cast<u8>(rng());
  i32 r = get_gstats(path, 99, mode);
  EXPECT_EQ(std::memcmp(marks, g_set_marks, sizeof marks), 0) << path_text(path) << " " << g_logic_name;
  EXPECT_TRUE(ids.count(g_method_id)) << g_method_id << " " << g_logic_name;
  EXPECT_LT(std::strlen(g_logic_name), PATH_NAME_SIZE);
  return r;
}

TEST_F(ClassifierSweep, RandomProvedPaths) {
  std::vector<corpus_puzzle> puzzles = read_corpus("top95.txt");
  ASSERT_FALSE(puzzles.empty());
  const std::set<i32> ids = table_ids();
  std::mt19937 rng(2024);
  int proved = 0;
  for (int round = 0; round < 12000 && proved < 2500; round++) {
    const corpus_puzzle& p = puzzles[(round / 20) % puzzles.size()];
    if (round % 20 == 0) {
      oracle_load_grid(p, rng, 90 + static_cast<u32>(rng() % 120));
      find_als();  // as the engine does after every analysis
    }
    std::vector<int> truths = oracle_random_truths(rng, 1 + static_cast<int>(rng() % 6));
    if (truths.empty()) continue;
    u32 path = oracle_make_path(truths, {});
    if (!prove_path(path)) continue;
    ASSERT_EQ(oracle_violation(p.solution), "") << path_text(path);
    proved++;
    classify_checked(path, (round & 1) ? 1 : 2, rng, ids);
    if (::testing::Test::HasFailure()) return;
  }
  EXPECT_GE(proved, 2000);
}

TEST_F(ClassifierSweep, RankIsTheMinimumCover) {
  // Truths with the sets that hold two or more of their candidates as
  // needed links, and one elimination outside the truths: the rank the
  // classifier finds against a brute-force cover.
  std::vector<corpus_puzzle> puzzles = read_corpus("top95.txt");
  ASSERT_FALSE(puzzles.empty());
  const std::set<i32> ids = table_ids();
  std::mt19937 rng(77);
  int ranked = 0;
  for (int round = 0; round < 20000 && ranked < 400; round++) {
    const corpus_puzzle& p = puzzles[(round / 20) % puzzles.size()];
    if (round % 20 == 0) oracle_load_grid(p, rng, 60 + static_cast<u32>(rng() % 80));
    std::vector<int> truths = oracle_random_truths(rng, 2 + static_cast<int>(rng() % 4));
    if (truths.size() < 2) continue;
    // Sets holding two truth candidates, and one more set for each truth
    // candidate they miss.
    std::vector<int> links = oracle_links_of(truths, 2);
    for (int t : truths) {
      const set_rec& r = g_set_recs[t];
      for (u32 m = 0; m < r.count; m++) {
        const cand_node& n = g_cand_nodes[r.present[m]];
        bool held = false;
        for (int l : links) held = held || l == n.row_set || l == n.col_set || l == n.cell_set || l == n.box_set;
        int extra = static_cast<int>(rng() % 2 ? n.col_set : n.box_set);
        if (!held && extra != t && !std::count(truths.begin(), truths.end(), extra)) links.push_back(extra);
      }
    }
    if (links.size() > 24) continue;
    u32 path = oracle_make_path(truths, links);
    logic_path* lp = &g_paths[path];
    lp->xc_links_kept = lp->nlinks;
    lp->result_counts[0] = 1;
    u32 truth_mask[MASK_WORDS];
    sets_mask(truths, truth_mask);
    for (int c = 0; c < NCANDS; c++) {
      u32 k = g_cand_to_compact[c];
      if (cand_present(c) && k < MAX_EDIT_CANDS && !mask_test(truth_mask, k)) {
        g_logic_results[c] = 1;
        break;
      }
    }
    if (!classify_checked(path, 1, rng, ids)) continue;
    const class_stats& s = g_class_stats;
    if (!(lp->flags & PF_RANKED) || s.ntruths_used < 2) continue;
    cand_bits truth;
    for (int t = 0; t < s.ntruths_used; t++) truth |= bits_of(s.truths[t]);
    std::vector<cand_bits> needed;
    for (int l = 0; l < s.nneeded_found; l++) needed.push_back(bits_of(s.needed[l]));
    const int nt = s.ntruths_used, d = s.nneeded - nt;
    int exact = min_cover(truth, needed, true, nt + d);
    int expect;
    if (d == 0) {
      expect = 0;
    } else if (exact > 0) {
      expect = exact - nt;
    } else {
      int any = min_cover(truth, needed, false, nt + d);
      expect = any < 0 ? d : std::max(any - nt, 0);
    }
    EXPECT_EQ(lp->rank, expect) << path_text(path) << " " << g_logic_name;
    if (::testing::Test::HasFailure()) return;
    ranked++;
  }
  EXPECT_GE(ranked, 300);
}

// Every exact cover of the truth candidates by the truths, the needed
// links and the records found inside the truths that uses a record, as
// sorted entry lists; stops past cap covers.
std::multiset<std::vector<i16>> brute_als_covers(size_t cap) {
  const class_stats& s = g_class_stats;
  cand_bits truth;
  for (int t = 0; t < s.ntruths_used; t++) truth |= bits_of(s.truths[t]);
  std::vector<std::pair<i16, cand_bits>> pieces;
  for (int t = 0; t < s.ntruths_used; t++) pieces.emplace_back(s.truths[t], bits_of(s.truths[t]) & truth);
  for (int l = 0; l < s.nneeded_found; l++) pieces.emplace_back(s.needed[l], bits_of(s.needed[l]) & truth);
  for (int i = 0; i < g_als_covers.nfound; i++) {
    cand_bits b;
    for (u32 k = 0; k < MAX_EDIT_CANDS; k++)
      if (mask_test(g_als[g_als_covers.found[i]].cand_mask, k)) b.set(k);
    pieces.emplace_back(static_cast<i16>(ALS_ENTRY_RECORD + i), b);
  }
  std::multiset<std::vector<i16>> out;
  std::vector<i16> pick;
  std::function<void(const cand_bits&)> walk = [&](const cand_bits& open) {
    if (out.size() > cap) return;
    if (open.none()) {
      std::vector<i16> cover = pick;
      std::sort(cover.begin(), cover.end());
      if (cover.back() & ALS_ENTRY_RECORD) out.insert(cover);
      return;
    }
    u32 first = 0;
    while (!open.test(first)) first++;
    for (const auto& [entry, bits] : pieces) {
      if (!bits.test(first) || (bits & ~open).any()) continue;
      pick.push_back(entry);
      walk(open & ~bits);
      pick.pop_back();
    }
  };
  walk(truth);
  return out;
}

// Truths made of the items of two or three ALS (or AHS) records, proved
// and checked against the solution: the covers that the classifier's ALS
// search keeps are exactly the exact covers that use a record, and the best
// of them is one of the fewest pieces.
TEST_F(ClassifierSweep, AlsCoversAreTheExactCoversWithARecord) {
  std::vector<corpus_puzzle> puzzles = read_corpus("top95.txt");
  ASSERT_FALSE(puzzles.empty());
  const std::set<i32> ids = table_ids();
  std::mt19937 rng(4242);
  int checked = 0, with_links = 0;
  for (int round = 0; round < 6000 && checked < 150; round++) {
    const corpus_puzzle& p = puzzles[(round / 30) % puzzles.size()];
    if (round % 30 == 0) {
      oracle_load_grid(p, rng, 90 + static_cast<u32>(rng() % 90));
      find_als();
    }
    if (g_nals < 2) continue;
    const u32 first = static_cast<u32>(rng() % g_nals);
    const bool ahs = g_als[first].rec.pass >= 3;
    std::vector<int> truths;
    for (int r = 0, n = 2 + static_cast<int>(rng() % 2); r < n; r++) {
      const als_entry& e = g_als[r == 0 ? first : rng() % g_nals];
      if ((e.rec.pass >= 3) != ahs) continue;
      for (u32 i = 0; i < e.size; i++)
        if (!std::count(truths.begin(), truths.end(), e.items[i])) truths.push_back(e.items[i]);
    }
    if (truths.size() > 8) continue;  // larger ones take long to prove
    u32 path = oracle_make_path(truths, {});
    if (!prove_path(path) || g_paths[path].result_counts[0] == 0) continue;
    ASSERT_EQ(oracle_violation(p.solution), "") << path_text(path);
    if (!classify_checked(path, 1, rng, ids) || !(g_class_flags & CF_STATS)) continue;
    if (!find_als_covers(0)) continue;
    const std::multiset<std::vector<i16>> want = brute_als_covers(XC_LIMITED_COVERS);
    if (want.size() >= XC_LIMITED_COVERS) continue;
    std::multiset<std::vector<i16>> got;
    bool link = false;
    for (i32 i = 0; i < g_als_covers.ncovers; i++) {
      u32 n = 0;
      const i16* e = limited_cover(i, &n);
      std::vector<i16> cover(e, e + n);
      std::sort(cover.begin(), cover.end());
      for (i16 x : cover) link = link || (!(x & ALS_ENTRY_RECORD) && (g_class_stats.set_marks[x] & CSM_NEEDED));
      got.insert(cover);
    }
    ASSERT_EQ(got, want) << path_text(path) << " " << g_logic_name;
    // The best cover has the fewest pieces among those that qualify.
    const i16 best = best_als_cover();
    if (best >= 0) {
      u32 nbest = 0;
      limited_cover(best, &nbest);
      for (const std::vector<i16>& c : want) {
        // A lone record of twice as many candidates as items is passed over.
        if (c.size() == 1) {
          const als_record& r = g_als[g_als_covers.found[c[0] - ALS_ENTRY_RECORD]].rec;
          if (r.cand_sum == 2 * r.size) continue;
        }
        EXPECT_LE(nbest, c.size()) << path_text(path);
      }
    }
    with_links += link ? 1 : 0;
    checked++;
    if (::testing::Test::HasFailure()) return;
  }
  EXPECT_GE(checked, 100);
  EXPECT_GE(with_links, 10);
}

}  // namespace
