// The mask walk of small truth/link models against dancing links: on
// random groups of truths and links of corpus grids, with and without
// strong links and reference candidates, both list the same solutions and
// end with the same code.
#include "logic/dlx.h"
#include "logic/exact_cover.h"
#include "logic/exact_cover_small.h"

#include "logic/paths.h"
#include "model/compact.h"
#include "model/perms.h"
#include "model/puzzle_settings.h"
#include "platform/words.h"
#include "tests/logic/perms_fixture.h"
#include "tests/support/soundness_oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {

u32 nw() { return std::min(g_nwords, MASK_WORDS); }

bool inside(const u32* a, const u32* b) {
  for (u32 w = 0; w < nw(); ++w)
    if (a[w] & ~b[w]) return false;
  return true;
}

struct run {
  i32 code;
  u32 solutions;
  perm_set found;
};

class SmallModel : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    opts_ = g_logic_opts;
    assume_ = g_xc_assume;
    g_xc_assume = 0;
    g_xc_path = nullptr;
    // The walks run in a test scope that no stop can end, as the checks
    // run while the engine is idle.
    stop_ = g_stop_search.load();
    g_stop_search.store(1);
    xc_scope_enter();
    std::memcpy(ref_elim_, g_ref_elim, sizeof ref_elim_);
    std::memcpy(ref_assign_, g_ref_assign, sizeof ref_assign_);
  }
  void TearDown() override {
    xc_scope_leave();
    g_stop_search.store(stop_);
    clear_perm_results();
    std::memset(g_truth_mask, 0, sizeof g_truth_mask);
    std::memcpy(g_ref_elim, ref_elim_, sizeof ref_elim_);
    std::memcpy(g_ref_assign, ref_assign_, sizeof ref_assign_);
    g_logic_opts = opts_;
    g_xc_assume = assume_;
    GridTest::TearDown();
  }

  bool strong_link(int set) const {
    return (g_logic_opts & LOPT_ALLOW_STRONG) && inside(g_set_mask[set], truth_mask_);
  }

  // The model as check_sets builds it: truth rows, link rows over the
  // truth candidates (and, with a reference, its candidates), a slack
  // for every link that may stay empty.
  run by_matrix(const std::vector<int>& truths, const std::vector<int>& links, const u32* columns, u32 mode) {
    clear_perm_results();
    i32 cols = static_cast<i32>(links.size()) + 2 + 2 * NCANDS / 3;
    dlx_matrix* m = xc_new_model(static_cast<i32>(truths.size() + links.size()) + 2, cols);
    EXPECT_NE(m, nullptr);
    if (!m) return {};
    // Link rows give columns to the candidates of the truth mask.
    std::memcpy(g_truth_mask, columns, sizeof g_truth_mask);
    for (int t : truths) EXPECT_EQ(dlx_add_set_row(m, t, 4), 0);
    for (int l : links) EXPECT_EQ(dlx_add_set_row(m, l, 8), 0);
    std::memcpy(g_truth_mask, truth_mask_, sizeof g_truth_mask);
    for (int l : links) {
      if (!strong_link(l)) {
        EXPECT_TRUE(xc_add_slack(m, l));
      }
    }
    const i32 code = dlx_enumerate(m, mode);
    dlx_free(m);
    return {code, g_xc_solutions, live_perms()};
  }

  run by_masks(const std::vector<int>& truths, const std::vector<int>& links, const u32* columns, u32 mode) {
    clear_perm_results();
    static xc_small_model model;
    model = {};
    if (!xc_small_columns(model, columns)) return {-1, 0, {}};
    model.ntruths = static_cast<i32>(truths.size());
    for (size_t i = 0; i < truths.size(); ++i) model.truths[i] = xc_small_row(model, g_set_mask[truths[i]]);
    model.nlinks = static_cast<i32>(links.size());
    for (size_t i = 0; i < links.size(); ++i) {
      model.links[i] = xc_small_row(model, g_set_mask[links[i]]);
      model.slack[i] = !strong_link(links[i]);
    }
    for (i32 j = 0; j < model.ncolumns; ++j)
      if (!mask_test(truth_mask_, model.column[j])) model.extra |= u64{1} << j;
    if (!xc_small_fits(model)) return {-1, 0, {}};
    g_xc_solutions = 0;
    g_xc_stopped = 0;
    const i32 code = xc_small_enumerate(model, mode);
    return {code, g_xc_solutions, live_perms()};
  }

  u32 truth_mask_[MASK_WORDS] = {};

 private:
  u32 opts_ = 0, assume_ = 0, stop_ = 0;
  u32 ref_elim_[MASK_WORDS] = {}, ref_assign_[MASK_WORDS] = {};
};

}  // namespace

TEST_F(SmallModel, ListsTheSameSolutionsAsDancingLinks) {
  std::mt19937 rng(43);
  const auto puzzles = read_corpus("qqwing-expert.txt");
  ASSERT_FALSE(puzzles.empty());
  int compared = 0, broken = 0, strong = 0, with_extra = 0;
  for (size_t i = 0; i < puzzles.size() && i < 40; ++i) {
    oracle_load_grid(puzzles[i], rng, i % 2 ? 150 : 300);
    for (int trial = 0; trial < 12; ++trial) {
      const std::vector<int> truths = oracle_random_truths(rng, 1 + static_cast<int>(rng() % 4));
      std::vector<int> links = oracle_links_of(truths, 1);
      // Some links left out, as the link reduction tries.
      std::erase_if(links, [&rng](int) { return rng() % 4 == 0; });
      g_logic_opts = rng() % 2 ? (LOPT_TRUTHS | LOPT_ALLOW_STRONG) : LOPT_TRUTHS;
      std::memset(truth_mask_, 0, sizeof truth_mask_);
      for (int t : truths)
        for (u32 w = 0; w < MASK_WORDS; ++w) truth_mask_[w] |= g_set_mask[t][w];
      // A reference: some candidates of the links eliminated, now and then
      // a truth candidate assigned; or, with no reference test, columns for
      // some link candidates outside the truths.
      u32 mode = (trial % 4 == 0) ? static_cast<u32>(XC_MODE_BIG) : 0u;
      u32 columns[MASK_WORDS];
      std::memcpy(columns, truth_mask_, sizeof columns);
      std::memset(g_ref_elim, 0, sizeof g_ref_elim);
      std::memset(g_ref_assign, 0, sizeof g_ref_assign);
      auto some_outside = [&](u32* mask) {
        for (int l : links)
          for (u32 k = 0; k < g_ncands && k < MAX_EDIT_CANDS; ++k)
            if (mask_test(g_set_mask[l], k) && !mask_test(truth_mask_, k) && rng() % 3 == 0) mask_set(mask, k);
      };
      if (trial % 4 == 1) {
        mode = XC_MODE_CHECK_REF;
        some_outside(g_ref_elim);
        for (u32 k = 0; k < g_ncands && k < MAX_EDIT_CANDS; ++k)
          if (mask_test(truth_mask_, k) && rng() % 9 == 0) mask_set(g_ref_assign, k);
        for (u32 w = 0; w < MASK_WORDS; ++w) columns[w] |= g_ref_elim[w] | g_ref_assign[w];
      } else if (trial % 4 == 2) {
        some_outside(columns);
      }
      const run masks = by_masks(truths, links, columns, mode);
      if (masks.code == -1) continue;
      const run matrix = by_matrix(truths, links, columns, mode);
      ++compared;
      ASSERT_EQ(masks.code, matrix.code) << "puzzle " << i << " trial " << trial;
      if (masks.code == XC_REF_BROKEN) {
        ++broken;
        continue;
      }
      EXPECT_EQ(masks.solutions, matrix.solutions) << "puzzle " << i << " trial " << trial;
      EXPECT_EQ(masks.found, matrix.found) << "puzzle " << i << " trial " << trial;
      for (int l : links) strong += strong_link(l);
      for (const auto& s : masks.found)
        for (u32 k : s) with_extra += !mask_test(truth_mask_, k);
    }
  }
  // The cases that matter were met: many models, broken references,
  // strong links and reference candidates in solutions.
  EXPECT_GT(compared, 300);
  EXPECT_GT(broken, 10);
  EXPECT_GT(strong, 0);
  EXPECT_GT(with_extra, 0);
}
