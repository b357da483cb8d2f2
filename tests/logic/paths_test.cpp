// The edit buffer: opening and storing paths, the duplicate and covered
// tests, the lists, tidying and the candidate mask.
#include "logic/paths.h"

#include "logic/path_grid.h"
#include "logic/path_store.h"
#include "platform/engine_commands.h"
#include "tests/logic/paths_fixture.h"

#include <algorithm>
#include <random>
#include <vector>

namespace {

using PathsTest = PathsFixture;

u32 store(std::vector<u16> truths, std::vector<i16> links, i32 flags) {
  truths.push_back(0);  // the entry past the truths that a node path reads
  return store_path(truths.data(), links.data(), static_cast<i32>(truths.size()) - 1, static_cast<u32>(links.size()), flags);
}

TEST_F(PathsTest, TheBufferHolds4999PathsAndRefusesTheNext) {
  for (int i = 0; i < MAX_PATH; ++i) ASSERT_EQ(new_path(1), 1u) << i;
  EXPECT_EQ(g_npaths, 4999);
  EXPECT_EQ(g_cur_path, 4998u);
  EXPECT_EQ(g_path_pool_used, 4999u * 84u);
  g_engine_cmd.store(0);
  EXPECT_EQ(new_path(1), 0u);
  EXPECT_EQ(g_npaths, 4999);
  EXPECT_EQ(g_cur_path, 4998u);
  EXPECT_EQ(g_engine_cmd.load(), 0u);
}

TEST_F(PathsTest, NewPathPointsTheCurrentBitmapsAtItsClearedPair) {
  new_path(1);
  bm_set(g_sets, 7);
  g_paths[1].cand_mask[0] = 0xFF;  // stale content of the next slot
  g_set_flags[3] = SETF_USER_MARK | SETF_LINK;
  ASSERT_EQ(new_path(1), 1u);
  EXPECT_EQ(g_cur_path, 1u);
  EXPECT_EQ(g_sets, g_path_bitmaps + 84);
  EXPECT_EQ(g_lets, g_path_bitmaps + 126);
  EXPECT_TRUE(bm_empty(g_sets));
  EXPECT_EQ(g_paths[1].cand_mask[0], 0u);
  EXPECT_EQ(g_cur_cand_mask, g_paths[1].cand_mask);
  EXPECT_EQ(g_set_flags[3], SETF_LINK);
  EXPECT_EQ(g_engine_cmd.load(), CMD_ANALYSE);
  EXPECT_TRUE(bm_test(path_truth_bitmap(0), 7));
}

TEST_F(PathsTest, DuplicateAndCoveredCases) {
  EXPECT_EQ(store({1, 2}, {5}, 1), STORE_OK);
  EXPECT_EQ(store({1, 2}, {9, 10}, 1), STORE_DUPLICATE);  // links take no part
  EXPECT_EQ(store({1, 2, 3}, {}, 1), STORE_COVERED);
  EXPECT_EQ(g_npaths, 1);
  reset_paths();
  EXPECT_EQ(store({1, 2, 3}, {}, 1), STORE_OK);
  EXPECT_EQ(store({1, 2}, {}, 1), STORE_OK);
  EXPECT_EQ(g_npaths, 2);
  // Without the compare bits nothing is compared.
  EXPECT_EQ(store({1, 2}, {}, 0), STORE_OK);
  EXPECT_EQ(g_npaths, 3);
}

TEST_F(PathsTest, AnEmptyPathCoversNothing) {
  EXPECT_EQ(store({}, {4}, 1), STORE_OK);
  EXPECT_EQ(store({8, 9}, {}, 1), STORE_OK);
  EXPECT_EQ(store({}, {}, 1), STORE_DUPLICATE);
}

TEST_F(PathsTest, StoredRecordHoldsTruthsLinksRankAndFlags) {
  ASSERT_EQ(store({10, 20, 200}, {20, 30, static_cast<i16>(0x8000 | 40), 400, 325}, 0x10001), STORE_OK);
  const logic_path& p = g_paths[0];
  EXPECT_EQ(bitmap_sets(path_truth_bitmap(0)), (std::set<int>{10, 20, 200}));
  // 20 is a truth only; 0x8000 | 40 reads as 40; 400 names no set.
  EXPECT_EQ(bitmap_sets(path_link_bitmap(0)), (std::set<int>{30, 40, 325}));
  EXPECT_EQ(p.ntruths, 3);
  EXPECT_EQ(p.nlinks, 5);
  EXPECT_EQ(p.rank, 2);
  EXPECT_EQ(p.flags, PF_NODE_PATH | PF_STORED);  // the compare bits go
  EXPECT_EQ(p.nnodes, 3);
  EXPECT_EQ(p.nodes[2], 200);
  EXPECT_EQ(p.truth_start, PATH_LIST_START);
  EXPECT_EQ(p.link_start, PATH_LIST_START);
  EXPECT_EQ(g_path_pool_used, 84u);
}

// Brute force: the first earlier path, newest first, with no more truths
// decides; equal truths are a duplicate, a non-empty strict subset covers.
TEST_F(PathsTest, StoreAgreesWithABruteForceOracle) {
  std::mt19937 rng(12345);
  for (int round = 0; round < 20; ++round) {
    reset_paths();
    std::vector<std::set<int>> kept;
    for (int k = 0; k < 300; ++k) {
      // A narrow range of sets makes repeats and subsets common; a wide one
      // exercises every word of the bitmap.
      const int range = (k % 3 == 0) ? NSETS : 24;
      const int n = static_cast<int>(rng() % 6);
      std::set<int> t;
      while (static_cast<int>(t.size()) < n) t.insert(static_cast<int>(rng() % range));
      std::vector<u16> truths(t.begin(), t.end());
      std::vector<i16> links;
      for (int i = 0; i < 3; ++i) links.push_back(static_cast<i16>(rng() % NSETS));
      u32 expect = STORE_OK;
      for (size_t i = kept.size(); i-- > 0;) {
        const std::set<int>& e = kept[i];
        if (e.size() > t.size()) continue;
        if (e.size() == t.size()) {
          if (e == t) {
            expect = STORE_DUPLICATE;
            break;
          }
          continue;
        }
        if (!e.empty() && std::includes(t.begin(), t.end(), e.begin(), e.end())) {
          expect = STORE_COVERED;
          break;
        }
      }
      ASSERT_EQ(store(truths, links, 1), expect) << "round " << round << " store " << k;
      if (expect == STORE_OK) kept.push_back(t);
      ASSERT_EQ(g_npaths, static_cast<i32>(kept.size()));
    }
    for (size_t i = 0; i < kept.size(); ++i) ASSERT_EQ(bitmap_sets(path_truth_bitmap(static_cast<u32>(i))), kept[i]);
  }
}

TEST_F(PathsTest, StoringTheLastPathStopsTheSearchAndAFullBufferRefuses) {
  for (int i = 0; i < MAX_PATH - 1; ++i) ASSERT_EQ(store({static_cast<u16>(i % NSETS)}, {}, 0), STORE_OK);
  EXPECT_EQ(g_stop_search.load(), 0u);
  EXPECT_EQ(store({1}, {}, 0), STORE_OK);
  EXPECT_EQ(g_npaths, 4999);
  EXPECT_EQ(g_stop_search.load(), 1u);
  EXPECT_EQ(count_calls("log 3 MAX_PATHa"), 1);
  EXPECT_EQ(store({2}, {}, 0), STORE_FULL);
  EXPECT_EQ(path_from_marks(0, 1), 0u);
  EXPECT_EQ(g_npaths, 4999);
  EXPECT_EQ(count_calls("log 3 MAX_PATHa"), 3);
}

TEST_F(PathsTest, ListsRunAscendingOrWithRevDescending) {
  new_path(1);
  for (int s : {3, 50, 324, 7}) bm_set(g_sets, s);
  for (int s : {3, 90, 12}) bm_set(g_lets, s);
  logic_path* lp = &g_paths[0];
  sets_to_lists(lp, SETF_LINK);
  const i16* t = path_truth_list(lp);
  const i16* l = path_link_list(lp);
  // No virtual set is defined, so 324 leaves the truths.
  ASSERT_EQ(lp->ntruths, 3);
  EXPECT_EQ((std::vector<int>{t[0], t[1], t[2]}), (std::vector<int>{3, 7, 50}));
  ASSERT_EQ(lp->nlinks, 2);
  EXPECT_EQ((std::vector<int>{l[0], l[1]}), (std::vector<int>{12, 90}));
  EXPECT_EQ(g_set_flags[12], SETF_LINK);
  EXPECT_EQ(g_set_flags[3], 0);
  sets_to_lists(lp, LOPT_REV | 0x20);
  EXPECT_EQ((std::vector<int>{t[0], t[1], t[2]}), (std::vector<int>{50, 7, 3}));
  EXPECT_EQ((std::vector<int>{l[0], l[1]}), (std::vector<int>{90, 12}));
  EXPECT_EQ(g_set_flags[90], SETF_LINK | 0x20);
}

TEST_F(PathsTest, TheVirtualSetJoinsTheTruthsWhileDefinedAndAsked) {
  new_path(1);
  g_vset_count = 3;
  g_logic_opts |= LOPT_VSET_FILTER;
  sets_to_lists(&g_paths[0], 0);
  EXPECT_TRUE(bm_test(g_sets, VSET_USER));
  EXPECT_EQ(path_truth_list(&g_paths[0])[0], VSET_USER);
  g_logic_opts &= ~LOPT_VSET_FILTER;
  sets_to_lists(&g_paths[0], 0);
  EXPECT_FALSE(bm_test(g_sets, VSET_USER));
}

TEST_F(PathsTest, MoreThan200TruthsOrLinksAreCut) {
  new_path(1);
  for (int s = 0; s < 201; ++s) bm_set(g_sets, s);
  for (int s = 201; s < 324; ++s) bm_set(g_lets, s);
  sets_to_lists(&g_paths[0], 0);
  EXPECT_EQ(g_paths[0].ntruths, 200);
  EXPECT_EQ(g_paths[0].nlinks, 123);
  EXPECT_TRUE(logged("GBg:sets>max sets\n"));
  EXPECT_FALSE(logged("GBg:lets>max lets\n"));
  EXPECT_TRUE(bm_test(g_sets, 200));  // the bitmaps keep them
}

TEST_F(PathsTest, SelectPathInCandidateModeRebuildsOnlyTheTruthList) {
  new_path(1);
  bm_set(g_sets, 40);
  bm_set(g_lets, 41);
  g_paths[0].nlinks = 0;
  g_set_flags[5] = SETF_USER_MARK | SETF_LINK;
  g_logic_opts = LOPT_CANDIDATES;
  EXPECT_EQ(select_path(&g_paths[0], 1), 0u);
  EXPECT_EQ(g_set_flags[5], SETF_USER_MARK);
  EXPECT_EQ(g_paths[0].ntruths, 1);
  EXPECT_EQ(g_paths[0].nlinks, 0);
  g_logic_opts = LOPT_TRUTHS;
  EXPECT_EQ(select_path(&g_paths[0], 1), 1u);
  EXPECT_EQ(g_paths[0].nlinks, 1);
  EXPECT_EQ(g_set_flags[41], SETF_LINK);
}

TEST_F(PathsTest, CleanupWithOnePathChangesNothing) {
  new_path(1);
  bm_set(g_sets, 9);
  clear_recorded_calls();
  cleanup_edit_buffer();
  EXPECT_EQ(g_npaths, 1);
  EXPECT_TRUE(recorded_calls().empty());
}

TEST_F(PathsTest, CleanupKeepsTheCurrentPathAsPathZero) {
  for (int i = 0; i < 3; ++i) {
    new_path(1);
    bm_set(g_sets, 10 + i);
    bm_set(g_lets, 100 + i);
  }
  g_cur_path = 1;
  g_paths[1].flags = PF_STORED;
  cleanup_edit_buffer();
  EXPECT_EQ(g_npaths, 1);
  EXPECT_EQ(g_cur_path, 0u);
  EXPECT_EQ(g_paths[0].flags, PF_STORED);
  EXPECT_EQ(bitmap_sets(g_sets), (std::set<int>{11}));
  EXPECT_EQ(bitmap_sets(g_lets), (std::set<int>{101}));
  EXPECT_EQ(g_sets, g_path_bitmaps);
  EXPECT_EQ(g_path_pool_used, 84u);
  EXPECT_TRUE(logged("Cleaup Edit buffer\n"));
}

TEST_F(PathsTest, CleanBusetsDropsLinksAwayFromTheTruthsAndEmptySets) {
  // Remove every candidate of column set c1 digit 1, so that set is empty.
  for (int r = 0; r < 9; ++r) g_grid[cand_index(r, 0, 0)] = 0;
  analyse_grid();
  new_path(1);
  const int truth = row_set(1, 4);  // digit 5 in row 2
  bm_set(g_sets, truth);
  bm_set(g_lets, truth);                   // both: stays a truth only
  bm_set(g_lets, col_set(3, 4));           // meets the truth at r2c4
  bm_set(g_lets, row_set(6, 4));           // parallel row: touches no truth candidate
  bm_set(g_sets, col_set(0, 0));           // no candidates left
  bm_set(g_lets, col_set(0, 0));
  clean_busets();
  EXPECT_EQ(bitmap_sets(g_sets), (std::set<int>{truth}));
  EXPECT_EQ(bitmap_sets(g_lets), (std::set<int>{col_set(3, 4)}));
}

TEST_F(PathsTest, PathToGridMarksOnlyPresentCandidates) {
  new_path(1);
  const int gone = cand_index(0, 0, 0), here = cand_index(0, 0, 1), other = cand_index(4, 4, 4);
  g_grid[gone] = 0;
  g_grid[other] |= GB_PATH;
  g_cur_cand_mask[gone >> 5] |= 1u << (gone & 31);
  g_cur_cand_mask[here >> 5] |= 1u << (here & 31);
  path_to_grid(0);
  EXPECT_EQ(g_grid[gone], 0);  // no highlight on a removed candidate
  EXPECT_FALSE((g_cur_cand_mask[gone >> 5] >> (gone & 31)) & 1u);
  EXPECT_EQ(g_grid[here], GB_PRESENT | GB_PATH);
  EXPECT_EQ(g_grid[other], GB_PRESENT);
  path_mask_from_grid(0);
  EXPECT_TRUE((g_cur_cand_mask[here >> 5] >> (here & 31)) & 1u);
}

TEST_F(PathsTest, CandidatesFromTruthsAreTheirPresentMembers) {
  g_grid[cand_index(2, 5, 3)] = 0;
  analyse_grid();
  new_path(1);
  bm_set(g_sets, row_set(2, 3));
  path_cands_from_truths(0);
  int n = 0;
  for (int c = 0; c < NCANDS; ++c) n += (g_paths[0].cand_mask[c >> 5] >> (c & 31)) & 1;
  EXPECT_EQ(n, 8);
  EXPECT_FALSE((g_paths[0].cand_mask[cand_index(2, 5, 3) >> 5] >> (cand_index(2, 5, 3) & 31)) & 1u);
}

TEST_F(PathsTest, SwapWithNoPathOpensOneAndKeepsTheDrawnLogic) {
  bm_set(g_sets, 33);  // the scratch pair: no path yet
  swap_path_base();
  EXPECT_EQ(g_npaths, 1);
  EXPECT_TRUE(bm_empty(g_sets));
  EXPECT_TRUE(bm_test(g_base_sets, 33));
  swap_path_base();
  EXPECT_EQ(bitmap_sets(g_sets), (std::set<int>{33}));
  EXPECT_TRUE(logged("Swap path/base\n"));
}

TEST_F(PathsTest, PathFromMarksCopiesTheScratchPairAndTheHighlights) {
  bm_set(g_scratch_sets, 5);
  bm_set(g_scratch_sets + SET_BITMAP_BYTES, 6);
  g_grid[100] |= GB_PATH;
  EXPECT_EQ(path_from_marks(0, 1), 1u);
  EXPECT_EQ(g_npaths, 1);
  EXPECT_EQ(g_paths[0].flags, PF_STORED);
  EXPECT_EQ(g_paths[0].rank, RANK_UNSET);
  EXPECT_EQ(g_paths[0].ntruths, 1);
  EXPECT_EQ(g_paths[0].nlinks, 1);
  EXPECT_TRUE((g_paths[0].cand_mask[100 >> 5] >> (100 & 31)) & 1u);
  g_paths[0].rank = 3;
  EXPECT_EQ(path_from_marks(0, 0), 1u);
  EXPECT_EQ(g_paths[0].rank, RANK_UNSET);
}

TEST_F(PathsTest, LoadPathSetsCopiesTruthsAndFlaggedLinksToScratch) {
  new_path(1);
  bm_set(g_sets, 1);
  bm_set(g_lets, 2);
  bm_set(g_lets, 3);
  sets_to_lists(&g_paths[0], 0);
  g_set_flags[3] = SETF_LINK;
  load_path_sets(0);
  EXPECT_EQ(bitmap_sets(g_scratch_sets), (std::set<int>{1}));
  EXPECT_EQ(bitmap_sets(g_scratch_sets + SET_BITMAP_BYTES), (std::set<int>{3}));
  EXPECT_EQ(g_sets, path_truth_bitmap(0));
}

TEST_F(PathsTest, ResetSetsUndoPushesAndClearsTheCurrentPath) {
  new_path(1);
  bm_set(g_sets, 8);
  g_grid[20] |= GB_PATH;
  g_cur_cand_mask[0] = 1;
  g_set_flags[4] = SETF_USER_MARK;
  g_engine_cmd.store(0);
  reset_sets_undo(1);
  EXPECT_EQ(g_undo_depth, 1u);
  EXPECT_TRUE(bm_empty(g_sets));
  EXPECT_EQ(g_sets, path_truth_bitmap(0));
  EXPECT_EQ(g_cur_cand_mask[0], 0u);
  EXPECT_EQ(g_grid[20], GB_PRESENT);
  EXPECT_EQ(g_set_flags[4], 0);
  EXPECT_EQ(g_engine_cmd.load(), CMD_ANALYSE);
  history_back();
  EXPECT_TRUE(bm_test(g_sets, 8));
}

TEST_F(PathsTest, DropCandSetsRemovesItsFourSets) {
  new_path(1);
  const int c = cand_index(3, 7, 2);
  for (int s : {row_set(3, 2), col_set(7, 2), cell_set(3, 7), box_set(5, 2), 0}) {
    bm_set(g_sets, s);
    bm_set(g_lets, s);
  }
  drop_cand_sets(static_cast<u32>(c));
  EXPECT_EQ(bitmap_sets(g_sets), (std::set<int>{0}));
  EXPECT_EQ(bitmap_sets(g_lets), (std::set<int>{0}));
}

TEST_F(PathsTest, ClearResultKeepsOnlyTheNodePathBits) {
  new_path(1);
  g_paths[0].flags = 0xFFFFFFFF;
  g_paths[0].result_counts[0] = 5;
  g_paths[0].result_bits = 3;
  path_clear_result(0);
  EXPECT_EQ(g_paths[0].flags, PF_NODE_PATH | PF_KEEP);
  EXPECT_EQ(g_paths[0].result_counts[0], 0);
  EXPECT_EQ(g_paths[0].result_word, 0xFFFF);
  EXPECT_EQ(g_paths[0].result_bits, 0u);
}

}  // namespace
