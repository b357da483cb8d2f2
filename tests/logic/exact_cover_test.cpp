// Exact-cover tests of logic on small hand-made candidate grids: textbook
// patterns give exactly their known eliminations; the edge cases of the
// model (illegal logic, strong links, assumptions, limits).
#include "logic/exact_cover.h"
#include "logic/exact_cover_min.h"
#include "logic/exact_cover_paths.h"

#include "logic/methods.h"
#include "logic/paths.h"
#include "model/compact.h"
#include "model/nodes.h"
#include "model/perms.h"
#include "model/puzzle_settings.h"
#include "engine/raster/view.h"
#include "logic/aur.h"
#include "platform/words.h"
#include "tests/support/grid_fixture.h"
#include "tests/support/soundness_oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// "5r1c3" style names (digit first), 1-based.
int cand(const char* name) {
  const int d = name[0] - '1', r = name[2] - '1', c = name[4] - '1';
  return cand_index(r, c, d);
}

std::string name_of(int c) {
  char t[8];
  std::snprintf(t, sizeof t, "%dr%dc%d", cand_digit(c) + 1, cand_row(c) + 1, cand_col(c) + 1);
  return t;
}

int R(int row, int digit) { return row_set(row - 1, digit - 1); }
int C(int col, int digit) { return col_set(col - 1, digit - 1); }
int N(int row, int col) { return cell_set(row - 1, col - 1); }
int B(int box, int digit) { return box_set(box - 1, digit - 1); }

class ExactCover : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    g_logic_opts = LOPT_TRUTHS;
    g_stop_search.store(1);
    g_xc_assume = 1;
  }
  void TearDown() override {
    g_logic_opts = LOPT_TRUTHS;
    GridTest::TearDown();
  }

  // A grid holding exactly the named candidates.
  void grid_of(std::initializer_list<const char*> names) {
    std::memset(g_grid, 0, sizeof(g_grid));
    for (const char* n : names) g_grid[cand(n)] = GB_PRESENT;
    analyse_grid();
  }

  std::set<std::string> marked(u8 bits) {
    std::set<std::string> out;
    for (int c = 0; c < NCANDS; ++c)
      if (g_logic_results[c] & bits) out.insert(name_of(c));
    return out;
  }

  // Proves the truths and links as the current path; returns the result.
  i32 prove(const std::vector<int>& truths, const std::vector<int>& links) {
    const u32 p = oracle_make_path(truths, links);
    return dlx_check_logic(p, 1);
  }
};

struct pattern {
  const char* what;
  std::vector<const char*> cands;
  std::vector<int> truths, links;
  std::set<std::string> eliminated, assigned;
};

std::vector<pattern> textbook_patterns() {
  return {
      {"pointing", {"5r1c1", "5r1c2", "5r1c5", "5r1c8", "5r4c1"}, {B(1, 5)}, {R(1, 5)}, {"5r1c5", "5r1c8"}, {}},
      {"claiming", {"3r2c4", "3r2c5", "3r1c6", "3r3c4", "3r7c4"}, {R(2, 3)}, {B(2, 3)}, {"3r1c6", "3r3c4"}, {}},
      {"naked pair",
       {"1r1c1", "2r1c1", "1r1c2", "2r1c2", "1r1c5", "3r1c5", "2r1c7", "4r1c7"},
       {N(1, 1), N(1, 2)},
       {R(1, 1), R(1, 2)},
       {"1r1c5", "2r1c7"},
       {}},
      {"hidden pair",
       {"1r1c1", "2r1c1", "5r1c1", "1r1c2", "2r1c2", "7r1c2", "5r1c6", "7r1c8"},
       {R(1, 1), R(1, 2)},
       {N(1, 1), N(1, 2)},
       {"5r1c1", "7r1c2"},
       {}},
      {"x-wing",
       {"1r1c1", "1r1c5", "1r5c1", "1r5c5", "1r3c1", "1r8c5", "1r7c7"},
       {R(1, 1), R(5, 1)},
       {C(1, 1), C(5, 1)},
       {"1r3c1", "1r8c5"},
       {}},
      {"swordfish",
       {"1r1c1", "1r1c4", "1r4c4", "1r4c7", "1r7c1", "1r7c7", "1r2c1", "1r5c4", "1r9c7", "1r3c3"},
       {R(1, 1), R(4, 1), R(7, 1)},
       {C(1, 1), C(4, 1), C(7, 1)},
       {"1r2c1", "1r5c4", "1r9c7"},
       {}},
      {"skyscraper",
       {"1r1c1", "1r1c5", "1r4c1", "1r4c6", "1r2c6", "1r3c6", "1r7c1"},
       {R(1, 1), R(4, 1)},
       {C(1, 1), B(2, 1), C(6, 1)},
       {"1r2c6", "1r3c6"},
       {}},
      {"xy-wing",
       {"1r1c1", "2r1c1", "1r1c5", "3r1c5", "2r3c2", "3r3c2", "3r3c5", "4r3c5"},
       {N(1, 1), N(1, 5), N(3, 2)},
       {R(1, 1), B(1, 2), C(5, 3), R(3, 3)},
       {"3r3c5"},
       {}},
      {"naked single in a cell",
       {"4r5c5", "4r5c1", "4r2c5"},
       {N(5, 5)},
       {R(5, 4), C(5, 4)},
       {"4r5c1", "4r2c5"},
       {"4r5c5"}},
  };
}

TEST_F(ExactCover, TextbookPatternsGiveExactlyTheirEliminations) {
  for (const pattern& p : textbook_patterns()) {
    std::memset(g_grid, 0, sizeof(g_grid));
    for (const char* n : p.cands) g_grid[cand(n)] = GB_PRESENT;
    analyse_grid();
    ASSERT_EQ(prove(p.truths, p.links), 0) << p.what;
    EXPECT_EQ(marked(0x03), p.eliminated) << p.what;
    EXPECT_EQ(marked(0x04), p.assigned) << p.what;
    EXPECT_EQ(g_elim_count, p.eliminated.size()) << p.what;
    EXPECT_TRUE(g_paths[0].flags & PF_RESULTS) << p.what;
    EXPECT_EQ(static_cast<bool>(g_paths[0].flags & PF_ELIMINATES), !p.eliminated.empty()) << p.what;
  }
}

TEST_F(ExactCover, TextbookPatternsFoundWithAutomaticLinks) {
  for (const pattern& p : textbook_patterns()) {
    std::memset(g_grid, 0, sizeof(g_grid));
    for (const char* n : p.cands) g_grid[cand(n)] = GB_PRESENT;
    analyse_grid();
    const u32 path = oracle_make_path(p.truths, {});
    const i32 rank = compute_path_eliminations(path, 0);
    ASSERT_NE(rank, XC_FAIL) << p.what;
    EXPECT_EQ(marked(0x03), p.eliminated) << p.what;
    EXPECT_EQ(marked(0x04), p.assigned) << p.what;
    // The links kept are the ones the proof needs.
    std::set<int> kept;
    for (int i = 0; i < g_paths[path].nlinks; ++i) kept.insert(path_link_list(&g_paths[path])[i]);
    for (int s : kept) EXPECT_TRUE(g_set_flags[s] & SETF_LINK) << p.what;
    EXPECT_GT(kept.size(), 0u) << p.what;
    // Proving the kept lists again gives the same results.
    ASSERT_EQ(path_recompute(path, 1), 0) << p.what;
    EXPECT_EQ(marked(0x03), p.eliminated) << p.what;
  }
}

TEST_F(ExactCover, OneTruthOfTwoCandidatesProvesNothing) {
  grid_of({"1r1c1", "1r1c2"});
  ASSERT_EQ(prove({R(1, 1)}, {}), 0);
  EXPECT_EQ(g_xc_outcome, XC_OUT_RESULT);
  EXPECT_EQ(g_xc_solutions, 2u);
  EXPECT_TRUE(marked(0x07).empty());
  // The automatic links find nothing either: a failure that says so.
  EXPECT_EQ(compute_path_eliminations(0, 0), XC_FAIL);
  EXPECT_EQ(g_xc_outcome, XC_OUT_NO_RESULT);
}

TEST_F(ExactCover, TruthsThatCannotHoldTogetherAreIllegal) {
  // Both rows need digit 1 in column 1 or nowhere else: one column.
  grid_of({"1r1c1", "1r2c1"});
  clear_recorded_calls();
  EXPECT_EQ(prove({R(1, 1), R(2, 1)}, {C(1, 1)}), XC_FAIL);
  EXPECT_EQ(g_xc_outcome, XC_OUT_ILLEGAL);
  EXPECT_TRUE(logged("Illegal logic\n"));
  EXPECT_TRUE(g_paths[0].flags & PF_ILLEGAL);
  EXPECT_STREQ(g_logic_name, "Illegal Logic");
  EXPECT_STREQ(g_path_names[0], "Illegal Logic");
}

TEST_F(ExactCover, LinkInsideTheTruthsIsWeakUnlessStrongLinksAreAllowed) {
  // Cell r1c1 {1,2}; row 1 digit 1 only in r1c1 and r1c2; the link R11
  // holds only truth candidates. As a weak link it may stay empty, so 2r1c1
  // and 1r1c2 ... nothing is forced; as a strong link one of its two
  // candidates is true, which rules out the pairing with neither.
  grid_of({"1r1c1", "2r1c1", "1r1c2", "2r1c2"});
  ASSERT_EQ(prove({N(1, 1), N(1, 2)}, {R(1, 1)}), 0);
  const u32 weak = g_xc_solutions;
  g_logic_opts |= LOPT_ALLOW_STRONG;
  ASSERT_EQ(prove({N(1, 1), N(1, 2)}, {R(1, 1)}), 0);
  EXPECT_EQ(weak, 3u);  // {1,2}, {2,1}, {2,2}
  EXPECT_EQ(g_xc_solutions, 2u);  // {1,2}, {2,1}
}

TEST_F(ExactCover, ConflictingAssumptionsAreABadAssumption) {
  grid_of({"1r1c1", "1r1c2", "2r1c1", "2r2c2"});
  toggle_cand_mark(cand("1r1c1"), -1);
  toggle_cand_mark(cand("1r1c2"), -1);
  clear_recorded_calls();
  EXPECT_EQ(prove({R(1, 1)}, {}), XC_FAIL);
  EXPECT_EQ(g_xc_outcome, XC_OUT_BAD_ASSUMPTION);
  EXPECT_TRUE(logged("Bad Assumption\n"));
  EXPECT_TRUE(g_paths[0].flags & PF_BAD_ASSUMPTION);
  // With assumptions off the same path is fine.
  g_xc_assume = 0;
  EXPECT_EQ(prove({R(1, 1)}, {}), 0);
  g_xc_assume = 1;
  clear_cand_marks();
}

TEST_F(ExactCover, AssumedFalseCandidatesGetNoColumn) {
  grid_of({"1r1c1", "1r1c2", "1r1c3"});
  toggle_cand_mark(cand("1r1c3"), 1);  // the second selection: assumed false
  ASSERT_EQ(prove({R(1, 1)}, {}), 0);
  EXPECT_EQ(g_xc_solutions, 2u);
  clear_cand_marks();
}

TEST_F(ExactCover, VirtualSetIsATruthOfItsRequiredCount) {
  std::memset(g_grid, 0, sizeof(g_grid));
  for (const char* n : {"1r1c1", "1r1c2", "1r1c3"}) g_grid[cand(n)] = GB_PRESENT | GB_VSET;
  g_grid[cand("1r4c1")] = GB_PRESENT;
  analyse_grid();
  ASSERT_EQ(g_vset_count, 3u);
  g_logic_opts |= LOPT_VSET_FILTER;
  g_vset_truths = 1;
  ASSERT_EQ(prove({}, {R(1, 1), C(1, 1)}), 0);  // the virtual set joins the truths
  EXPECT_EQ(g_xc_solutions, 3u);
  EXPECT_EQ(marked(0x03), (std::set<std::string>{}));
  // Two true candidates in one row cannot be.
  g_vset_truths = 2;
  clear_recorded_calls();
  EXPECT_EQ(prove({}, {R(1, 1)}), XC_FAIL);
  EXPECT_TRUE(logged("Illegal logic\n"));
  // Without the row link, pairs of the three.
  EXPECT_EQ(prove({}, {C(1, 1)}), 0);
  EXPECT_EQ(g_xc_solutions, 3u);
  g_vset_truths = 0;
}

TEST_F(ExactCover, PictureMarksOfTruthsAndLinks) {
  grid_of({"1r1c1", "1r1c5", "1r5c1", "1r5c5", "1r3c1", "1r8c5"});
  std::memset(g_picture_marks, 0, sizeof(g_picture_marks));
  const u32 view = g_view_flags;
  g_view_flags = 1u << 3;
  ASSERT_EQ(prove({R(1, 1), R(5, 1)}, {C(1, 1), C(5, 1)}), 0);
  EXPECT_EQ(g_picture_marks[cand("1r1c1")], 32);
  EXPECT_EQ(g_picture_marks[cand("1r3c1")], 16);
  EXPECT_EQ(g_picture_marks[cand("1r8c5")], 16);
  g_view_flags = view;
}

TEST_F(ExactCover, RemovedCandidatesTheLogicWouldAlsoRemoveAreShown) {
  grid_of({"1r1c1", "1r1c5", "1r5c1", "1r5c5", "1r8c5"});
  const u32 p = oracle_make_path({R(1, 1), R(5, 1)}, {C(1, 1), C(5, 1)});
  // 1r3c1 was removed earlier; the X-wing would remove it too.
  g_logic_results[cand("1r3c1")] = 0x10;
  g_logic_results[cand("1r7c7")] = 0x10;  // a removed candidate the X-wing does not see
  ASSERT_EQ(dlx_check_logic(p, 0), 0);
  EXPECT_EQ(g_logic_results[cand("1r3c1")], 0x19);
  EXPECT_EQ(g_logic_results[cand("1r7c7")], 0x10);
  EXPECT_EQ(g_paths[0].result_counts[2], 1);
  EXPECT_TRUE(g_paths[0].flags & PF_REMOVED_CONFIRMED);
}

// Twelve cells of four candidates, loosely linked: millions of ways, far
// past what a test should enumerate. A stop ends the check at once, as a
// failure that leaves the path unevaluated.
TEST_F(ExactCover, StopEndsALongCheckAsAFailure) {
  std::memset(g_grid, 0, sizeof(g_grid));
  std::vector<int> truths;
  for (int i = 0; i < 12; ++i) {
    const int r = i % 9, c = (i * 4) % 9;
    if (std::find(truths.begin(), truths.end(), N(r + 1, c + 1)) != truths.end()) continue;
    truths.push_back(N(r + 1, c + 1));
    for (int d = 0; d < 4; ++d) g_grid[cand_index(r, c, (d + 2 * i) % 9)] = GB_PRESENT;
  }
  analyse_grid();
  const u32 p = oracle_make_path(truths, oracle_links_of(truths, 1));
  i32 r = 0;
  const i64 after_stop = run_and_stop_after(30, [&r, p] { r = dlx_check_logic(p, 0); });
  EXPECT_EQ(r, XC_FAIL);
  EXPECT_EQ(g_xc_outcome, XC_OUT_STOPPED);
  EXPECT_EQ(g_xc_stopped, 1u);
  EXPECT_FALSE(g_paths[p].flags & PF_RESULTS);
  // The stop is polled often enough to end within a few milliseconds; the
  // bound leaves room for a sanitizer build on a loaded machine.
  EXPECT_LT(after_stop, 2'000'000'000);
  EXPECT_EQ(oracle_eliminations(), 0);
}

TEST_F(ExactCover, PathWithoutTruthsIsEvaluatedWithoutAModel) {
  grid_of({"1r1c1", "1r1c2"});
  const i32 r = prove({}, {R(1, 1)});
  EXPECT_NE(r, XC_FAIL);
  EXPECT_EQ(g_xc_outcome, XC_OUT_NO_RESULT);
  EXPECT_TRUE(g_paths[0].flags & PF_RESULTS);
  EXPECT_EQ(g_xc_solutions, 0u);
}

TEST_F(ExactCover, LongNodePathFallsBackToMarks) {
  // 26 cell truths, each of two candidates.
  std::vector<int> truths;
  for (int r = 1; r <= 9 && truths.size() < 26; ++r)
    for (int c = 1; c <= 3 && truths.size() < 26; ++c) {
      g_grid[cand_index(r - 1, c - 1, 0)] = GB_PRESENT;
      truths.push_back(N(r, c));
    }
  std::memset(g_grid, 0, sizeof(g_grid));
  for (int t : truths) {
    const int r = (t - SET_BASE_CELL) / 9, c = (t - SET_BASE_CELL) % 9;
    g_grid[cand_index(r, c, (r + c) % 9)] = GB_PRESENT;
    g_grid[cand_index(r, c, (r + c + 1) % 9)] = GB_PRESENT;
  }
  analyse_grid();
  const u32 p = oracle_make_path(truths, {});
  g_paths[p].flags |= PF_NODE_PATH;
  g_xc_solutions = 0;  // an earlier test's count: no model may count here
  EXPECT_EQ(compute_path_eliminations(p, 0), 0);
  EXPECT_TRUE(g_paths[p].flags & PF_MARKS_ONLY);
  EXPECT_EQ(g_xc_solutions, 0u);
}

TEST_F(ExactCover, MinCoverOfTwoBaseSetsByOneCoverSet) {
  // Digit 1 of rows 1 and 2 lies only in box 1: the box covers both.
  grid_of({"1r1c1", "1r1c2", "1r2c3", "1r3c3"});
  i16 base[] = {static_cast<i16>(R(1, 1)), static_cast<i16>(R(2, 1))};
  i16 cover[] = {static_cast<i16>(C(1, 1)), static_cast<i16>(B(1, 1))};
  // The box also holds 1r3c3, which is no base candidate: still one set.
  EXPECT_EQ(dlx_min_cover(base, 2, cover, 2, 0), 1);
  i16 cover2[] = {static_cast<i16>(C(1, 1)), static_cast<i16>(C(2, 1)), static_cast<i16>(C(3, 1))};
  EXPECT_EQ(dlx_min_cover(base, 2, cover2, 3, 1), 3);
  // The depth limit is the base count plus the extra sets.
  EXPECT_EQ(dlx_min_cover(base, 2, cover2, 3, 0), 0);
  // Without column 3 the candidate 1r2c3 is covered by nothing.
  EXPECT_EQ(dlx_min_cover(base, 2, cover2, 2, 5), 0);
}

TEST_F(ExactCover, CheckSetsCodes) {
  grid_of({"1r1c1", "1r1c2", "1r3c1"});
  std::memset(g_set_marks, 0, sizeof(g_set_marks));
  EXPECT_EQ(dlx_check_sets(0, nullptr, 0, 0), XC_EMPTY_LIST);
  const i16 list[] = {static_cast<i16>(R(1, 1)), static_cast<i16>(C(1, 1))};
  g_set_marks[R(1, 1)] = SM_TRUTH;
  g_set_marks[C(1, 1)] = SM_LINK | SM_KEPT;
  reset_paths();
  new_path(1);
  // 1r1c2 lies in no link.
  EXPECT_EQ(dlx_check_sets(0, list, 2, XC_MODE_NEED_LINKS), XC_OUTSIDE_LINKS);
  EXPECT_EQ(dlx_check_sets(0, list, 2, XC_MODE_STORE_REF), 0);
  EXPECT_EQ(g_ref_size, 0u);  // nothing is eliminated: r1c2 may hold the 1
  // Leaving the truth out leaves no row that needs a choice.
  g_set_marks[R(1, 1)] |= SM_LEFT_OUT;
  EXPECT_EQ(dlx_check_sets(0, list, 2, 0), 0);
  EXPECT_EQ(g_xc_solutions, 1u);
}

TEST_F(ExactCover, DropExcessLinksKeepsOnlyWhatTheProofNeeds) {
  // X-wing with two extra links that add nothing.
  grid_of({"1r1c1", "1r1c5", "1r5c1", "1r5c5", "1r3c1", "1r8c5", "1r7c7", "2r1c1", "2r3c1"});
  const u32 p = oracle_make_path({R(1, 1), R(5, 1)}, {C(1, 1), C(5, 1), B(1, 1), N(1, 1)});
  ASSERT_EQ(dlx_check_logic(p, 0), 0);
  std::memset(g_set_marks, 0, sizeof(g_set_marks));
  g_set_marks[R(1, 1)] = g_set_marks[R(5, 1)] = SM_TRUTH;
  for (int s : {C(1, 1), C(5, 1), B(1, 1), N(1, 1)}) g_set_marks[s] = SM_LINK | SM_KEPT;
  g_xc_path = &g_paths[p];
  EXPECT_EQ(drop_excess_links(p), 0);  // two links kept, two truths
  EXPECT_EQ(g_paths[p].xc_links_kept, 2);
  EXPECT_TRUE(g_set_marks[C(1, 1)] & SM_KEPT);
  EXPECT_TRUE(g_set_marks[C(5, 1)] & SM_KEPT);
  EXPECT_FALSE(g_set_marks[N(1, 1)] & SM_KEPT);
  EXPECT_EQ(marked(0x03), (std::set<std::string>{"1r3c1", "1r8c5"}));
}

TEST_F(ExactCover, ConvertUnusedTruths) {
  // A pointing pair proved with an extra truth that could as well be a link.
  grid_of({"5r1c1", "5r1c2", "5r1c5", "5r1c8", "5r4c1", "3r1c1"});
  const u32 p = oracle_make_path({B(1, 5), N(1, 1)}, {R(1, 5)});
  std::memset(g_set_marks, 0, sizeof(g_set_marks));
  g_set_marks[B(1, 5)] = g_set_marks[N(1, 1)] = SM_TRUTH;
  g_set_marks[R(1, 5)] = SM_LINK | SM_KEPT;
  g_xc_path = &g_paths[p];
  EXPECT_EQ(convert_unused_truths(p), 1);
  EXPECT_EQ(g_paths[p].ntruths, 1);
  EXPECT_EQ(path_truth_list(&g_paths[p])[0], B(1, 5));
  EXPECT_EQ(marked(0x03), (std::set<std::string>{"5r1c5", "5r1c8"}));
}

TEST_F(ExactCover, DerivePathSetsFromHighlightedCandidates) {
  grid_of({"1r1c1", "1r1c5", "1r5c1", "1r5c5", "1r3c1", "1r8c5", "1r7c7"});
  for (const char* n : {"1r1c1", "1r1c5", "1r5c1", "1r5c5"}) g_grid[cand(n)] |= GB_PATH;
  // Sets of one candidate do not count as truths.
  g_logic_opts |= LOPT_REV;
  reset_paths();
  new_path(1);
  EXPECT_EQ(derive_path_sets(0), 1);
  EXPECT_EQ(g_stop_search.load(), 1u);
  EXPECT_EQ(marked(0x03), (std::set<std::string>{"1r3c1", "1r8c5"}));
  // Two truths (rows or columns: the X-wing is symmetric) and two links.
  EXPECT_EQ(g_paths[0].ntruths, 2);
  EXPECT_EQ(g_paths[0].nlinks, 2);
}

TEST_F(ExactCover, LinkListOfTruthsIsCappedAt200) {
  // 26 truths whose candidates reach more than 200 sets.
  auto puzzles = read_corpus("top95.txt");
  std::mt19937 rng(3);
  oracle_load_grid(puzzles[1], rng, MAX_EDIT_CANDS);
  std::vector<int> truths;
  for (int s = SET_BASE_CELL; s < SET_BASE_BOX && truths.size() < 60; ++s)
    if (g_set_count[s] >= 2) truths.push_back(s);
  const u32 p = oracle_make_path(truths, {});
  g_xc_path = &g_paths[p];
  std::memset(g_set_marks, 0, sizeof(g_set_marks));
  for (int t : truths) g_set_marks[t] = SM_TRUTH;
  clear_recorded_calls();
  links_from_truths(1);
  EXPECT_LE(g_paths[p].nlinks, 200);
  if (g_paths[p].nlinks == 200) {
    EXPECT_TRUE(logged("GBg:lets>max lets\n"));
  }
}

}  // namespace

// On random groups of truths of corpus grids, the automatic links keep the
// results of all the truths' links, and each link kept is needed: without
// it the other kept links lose a result or admit a solution that breaks one.
TEST_F(ExactCover, AutomaticLinksKeepTheResultsAndOnlyNeededLinks) {
  std::mt19937 rng(4302);
  const auto puzzles = read_corpus("qqwing-expert.txt");
  ASSERT_FALSE(puzzles.empty());
  g_xc_assume = 0;
  int proved = 0, links_tested = 0;
  for (size_t i = 0; i < puzzles.size() && i < 60; ++i) {
    oracle_load_grid(puzzles[i], rng, i % 2 ? 160 : 320);
    for (int trial = 0; trial < 40; ++trial) {
      const std::vector<int> truths = oracle_random_truths(rng, 1 + static_cast<int>(rng() % 3));
      // What all the truths' links prove.
      std::vector<int> all_links = oracle_links_of(truths, 1);
      std::vector<i16> list(truths.begin(), truths.end());
      list.insert(list.end(), all_links.begin(), all_links.end());
      std::memset(g_set_marks, 0, sizeof(g_set_marks));
      for (int t : truths) g_set_marks[t] = SM_TRUTH;
      for (int l : all_links) g_set_marks[l] = SM_LINK | SM_KEPT;
      const i32 full = dlx_check_sets(PATH_RECORDS, list.data(), static_cast<i32>(list.size()), 0);
      if (full == XC_FAIL || full == XC_TOO_MANY || (g_elim_count == 0 && g_assign_count == 0)) continue;
      const std::set<std::string> eliminated = marked(0x03), assigned = marked(0x04);

      const u32 path = oracle_make_path(truths, {});
      ASSERT_NE(compute_path_eliminations(path, 0), XC_FAIL) << "puzzle " << i << " trial " << trial;
      ++proved;
      EXPECT_EQ(marked(0x03), eliminated) << "puzzle " << i << " trial " << trial;
      EXPECT_EQ(marked(0x04), assigned) << "puzzle " << i << " trial " << trial;
      const logic_path& lp = g_paths[path];
      const std::vector<i16> kept(path_link_list(&lp), path_link_list(&lp) + lp.nlinks);
      std::vector<i16> sets(path_truth_list(&lp), path_truth_list(&lp) + lp.ntruths);
      sets.insert(sets.end(), kept.begin(), kept.end());
      std::memset(g_set_marks, 0, sizeof(g_set_marks));
      for (int t : truths) g_set_marks[t] = SM_TRUTH;
      for (i16 l : kept) g_set_marks[l] = SM_LINK | SM_KEPT;
      ASSERT_NE(dlx_check_sets(path, sets.data(), static_cast<i32>(sets.size()), XC_MODE_STORE_REF), XC_FAIL);
      for (i16 l : kept) {
        g_set_marks[l] = SM_LINK | SM_LEFT_OUT;
        const i32 r = dlx_check_sets(path, sets.data(), static_cast<i32>(sets.size()), XC_MODE_CHECK_REF);
        const bool same = r != XC_FAIL && !(r & XC_REF_BROKEN) && g_elim_count == g_ref_elim_count &&
                          g_assign_count == g_ref_assign_count;
        EXPECT_FALSE(same) << "puzzle " << i << " trial " << trial << ": link " << l << " is not needed";
        g_set_marks[l] = SM_LINK | SM_KEPT;
        ++links_tested;
      }
    }
  }
  g_xc_assume = 1;
  EXPECT_GT(proved, 150);
  EXPECT_GT(links_tested, 150);
}

// A find whose logic is checked again right after is reduced without the
// trials whose outcome is known: it keeps the same links and results as the
// full reduction, and the check that follows proves the same.
TEST_F(ExactCover, FindReductionKeepsWhatTheFullReductionKeeps) {
  std::mt19937 rng(4303);
  const auto puzzles = read_corpus("qqwing-expert.txt");
  ASSERT_FALSE(puzzles.empty());
  struct outcome {
    i32 rank, check;
    std::vector<i16> truths, links;
    u16 counts[3];
    i16 kept, cover_check;
    u32 flags, solutions;
    std::set<std::string> eliminated, assigned;
  };
  auto reduce = [this](const std::vector<int>& truths, bool find) {
    const u32 path = oracle_make_path(truths, {});
    outcome o{};
    o.rank = find ? compute_find_eliminations(path) : compute_path_eliminations(path, 0);
    const logic_path& lp = g_paths[path];
    o.truths.assign(path_truth_list(&lp), path_truth_list(&lp) + lp.ntruths);
    o.links.assign(path_link_list(&lp), path_link_list(&lp) + lp.nlinks);
    o.kept = lp.xc_links_kept;
    o.check = o.rank == XC_FAIL ? XC_FAIL : dlx_check_logic(path, 9);
    std::memcpy(o.counts, lp.result_counts, sizeof o.counts);
    o.cover_check = lp.xc_cover_check;
    o.flags = lp.flags;
    o.solutions = lp.solutions;
    o.eliminated = marked(0x03);
    o.assigned = marked(0x04);
    return o;
  };
  int compared = 0;
  for (size_t i = 0; i < puzzles.size() && i < 60; ++i) {
    oracle_load_grid(puzzles[i], rng, i % 2 ? 160 : 320);
    for (int trial = 0; trial < 40; ++trial) {
      const std::vector<int> truths = oracle_random_truths(rng, 1 + static_cast<int>(rng() % 3));
      const outcome full = reduce(truths, false), find = reduce(truths, true);
      const std::string at = "puzzle " + std::to_string(i) + " trial " + std::to_string(trial);
      ASSERT_EQ(find.rank, full.rank) << at;
      EXPECT_EQ(find.truths, full.truths) << at;
      EXPECT_EQ(find.links, full.links) << at;
      EXPECT_EQ(find.kept, full.kept) << at;
      EXPECT_EQ(find.check, full.check) << at;
      EXPECT_TRUE(std::equal(find.counts, find.counts + 3, full.counts)) << at;
      EXPECT_EQ(find.cover_check, full.cover_check) << at;
      EXPECT_EQ(find.flags, full.flags) << at;
      EXPECT_EQ(find.solutions, full.solutions) << at;
      EXPECT_EQ(find.eliminated, full.eliminated) << at;
      EXPECT_EQ(find.assigned, full.assigned) << at;
      compared += full.rank != XC_FAIL && !full.links.empty();
    }
  }
  EXPECT_GT(compared, 150);
}
