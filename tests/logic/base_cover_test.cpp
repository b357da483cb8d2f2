// The base/cover set commands on an X-wing: digit 1 in rows 1 and 5 only in
// columns 2 and 8, so the X-wing eliminates 1 from the rest of those columns.
#include "logic/base_cover.h"

#include "engine/seams.h"
#include "logic/exact_cover.h"
#include "logic/paths.h"
#include "logic/trace_view.h"
#include "logic/view_words.h"
#include "model/settings.h"
#include "model/path_words.h"
#include "model/undo.h"
#include "platform/words.h"
#include "tests/support/grid_fixture.h"
#include "tests/support/soundness_oracle.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

constexpr int D = 0, R1 = 0, R2 = 4, C1 = 1, C2 = 7;
constexpr int cand(int r, int c) { return (r * 9 + c) * 9 + D; }

class BaseCover : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    g_logic_opts = LOPT_TRUTHS;
    g_stop_search.store(1);
    // Under the edit limit: digit 1 only, and one other digit in each cell.
    for (int c = 0; c < NCANDS; ++c)
      if (c % 9 > 1) g_grid[c] = 0;
    for (int r : {R1, R2})
      for (int col = 0; col < 9; ++col)
        if (col != C1 && col != C2) g_grid[cand(r, col)] = 0;
    analyse_grid();
  }
  void TearDown() override {
    g_key_modifiers.store(0);
    GridTest::TearDown();
  }
  // The eliminations the X-wing is known to make.
  std::set<int> known() {
    std::set<int> out;
    for (int r = 0; r < 9; ++r)
      if (r != R1 && r != R2)
        for (int c : {C1, C2}) out.insert(cand(r, c));
    return out;
  }
  std::set<int> eliminated() {
    std::set<int> out;
    for (int c = 0; c < NCANDS; ++c)
      if (g_logic_results[c] & 3) out.insert(c);
    return out;
  }
  std::set<int> links_of(u32 path) {
    std::set<int> out;
    for (int s = 0; s < NSETS; ++s)
      if (bm_test(path_link_bitmap(path), static_cast<u32>(s))) out.insert(s);
    return out;
  }
  std::set<int> truths_of(u32 path) {
    std::set<int> out;
    for (int s = 0; s < NSETS; ++s)
      if (bm_test(path_truth_bitmap(path), static_cast<u32>(s))) out.insert(s);
    return out;
  }
  const std::vector<int> rows_{row_set(R1, D), row_set(R2, D)};
  const std::set<int> cols_{col_set(C1, D), col_set(C2, D)};
};

TEST_F(BaseCover, RemoveExcessLinksDropsExactlyTheExcess) {
  std::vector<int> links(cols_.begin(), cols_.end());
  for (int r : {R1, R2})
    for (int c : {C1, C2}) links.push_back(cell_set(r, c));
  links.push_back(box_set(0, D));
  const u32 path = oracle_make_path(rows_, links);
  base_cover_command(BC_REMOVE_LINKS);
  EXPECT_EQ(links_of(path), cols_);
  EXPECT_EQ(truths_of(path), std::set<int>(rows_.begin(), rows_.end()));
  EXPECT_FALSE(g_paths[path].flags & PF_RESULTS);
}

TEST_F(BaseCover, ConvertUnusedTruthsKeepsTheEliminations) {
  std::vector<int> truths = rows_;
  truths.push_back(cell_set(8, 4));  // touches no link: it adds nothing
  const u32 path = oracle_make_path(truths, std::vector<int>(cols_.begin(), cols_.end()));
  ASSERT_EQ(dlx_check_logic(path, 1), 0);
  const std::set<int> before = eliminated();
  EXPECT_EQ(before, known());
  base_cover_command(BC_CONVERT_TRUTHS);
  EXPECT_FALSE(truths_of(path).count(cell_set(8, 4)));
  sets_to_lists(&g_paths[path], SETF_LINK);
  ASSERT_EQ(path_recompute(path, 1), 0);
  EXPECT_EQ(eliminated(), before);
}

TEST_F(BaseCover, FindAllEliminationsEqualsTheKnownOnes) {
  const u32 path = oracle_make_path(rows_, {});
  EXPECT_NE(find_all_eliminations(path), XC_FAIL);
  EXPECT_EQ(eliminated(), known());
}

TEST_F(BaseCover, MergedListOverTwoHundredIsRefused) {
  const u32 path = oracle_make_path(rows_, std::vector<int>(cols_.begin(), cols_.end()));
  logic_path* lp = &g_paths[path];
  const i16 nt = lp->ntruths;
  lp->ntruths = static_cast<i16>(MAX_LIST_SETS - 1);
  EXPECT_EQ(merge_links_into_truths(lp), BC_OVER_LIST);
  EXPECT_TRUE(logged("GBg:sets>max sets"));
  EXPECT_EQ(lp->nlinks, 2);
  lp->ntruths = nt;
  EXPECT_EQ(merge_links_into_truths(lp), 0);
  EXPECT_EQ(lp->ntruths, 4);
  EXPECT_EQ(lp->nlinks, 0);
}

// Up to 12 truths the commands run without the busy cursor; from 13 it is
// switched on before the test and off after it, once each.
TEST_F(BaseCover, TheBusyCursorShowsFromThirteenTruths) {
  const i32 codes[] = {BC_CONVERT_TRUTHS, BC_FIND_BASE_COVER, BC_REMOVE_LINKS, BC_COVER_GROUPS, BC_ALL_ELIMINATIONS};
  for (const int n : {12, 13})
    for (const i32 code : codes) {
      std::vector<int> truths;
      for (int k = 0; k < n; ++k) truths.push_back(cell_set(1 + k / 9, k % 9));
      // No links, so that the merge of "Find Base/Cover Sets" adds no truths.
      oracle_make_path(truths, {});
      clear_recorded_calls();
      base_cover_command(code);
      const int busy = n >= 13 ? 1 : 0;
      EXPECT_EQ(count_calls("update_mode_cursor 1"), busy) << "code " << code << ", " << n << " truths";
      EXPECT_EQ(count_calls("update_mode_cursor 2"), busy) << "code " << code << ", " << n << " truths";
    }
}

// The groups of the last command replace any combination chosen among the
// groups found before, even when the new command finds none.
TEST_F(BaseCover, GetCoverSetGroupsClearsTheChosenCombination) {
  std::vector<int> links(cols_.begin(), cols_.end());
  links.push_back(box_set(0, D));
  for (const bool xwing : {true, false}) {
    if (xwing) {
      oracle_make_path(rows_, links);
    } else {
      oracle_make_path({}, {});
    }
    g_cover_group_count = 5;
    g_cover_group_shown = 3;
    get_cover_set_groups(g_cur_path);
    EXPECT_EQ(g_cover_group_shown, 0) << xwing;
    if (!xwing) {
      EXPECT_EQ(g_cover_group_count, 0u);
    }
  }
  g_cover_group_count = 0;
}

// The groups are found on the links the test keeps; the user's path keeps
// every link drawn, and no undo step is added.
TEST_F(BaseCover, GetCoverSetGroupsLeavesThePathAsDrawn) {
  std::vector<int> links(cols_.begin(), cols_.end());
  links.push_back(box_set(0, D));
  const u32 path = oracle_make_path(rows_, links);
  const std::set<int> drawn = links_of(path);
  ASSERT_EQ(drawn.size(), 3u);
  const u32 depth = g_undo_depth;
  base_cover_command(BC_COVER_GROUPS);
  EXPECT_EQ(links_of(path), drawn);
  EXPECT_EQ(truths_of(path), std::set<int>(rows_.begin(), rows_.end()));
  EXPECT_EQ(g_paths[path].nlinks, 3);
  EXPECT_EQ(g_undo_depth, depth);
  // The excess link is marked as not kept, the two columns as kept.
  EXPECT_FALSE(g_set_flags[box_set(0, D)] & SETF_LINK);
  for (int c : cols_) EXPECT_TRUE(g_set_flags[c] & SETF_LINK) << c;
}

TEST_F(BaseCover, UpdateWithHowZeroReportsAFailedProof) {
  const u32 path = oracle_make_path({}, {});
  EXPECT_EQ(update_path_eliminations(path, 0, 0), XC_FAIL);
  const u32 xwing = oracle_make_path(rows_, {});
  EXPECT_EQ(update_path_eliminations(xwing, 0, 0), 0);
}

// ---- The trace view -------------------------------------------------------

struct trace_call {
  char kind;  // 'b' begin, 's' show, 'e' end
  i32 a, b;   // begin: first, count; show: forced set, mode
};
std::vector<trace_call> g_trace_calls;
const trace_view_hooks g_recording_trace = {
    [](i32 first, i32 count) { g_trace_calls.push_back({'b', first, count}); },
    [](const u8*, u32, u32 forced, u32 mode) {
      g_trace_calls.push_back({'s', static_cast<i32>(forced), static_cast<i32>(mode)});
      return 0;
    },
    [] { g_trace_calls.push_back({'e', 0, 0}); },
};

class BaseCoverTrace : public BaseCover {
 protected:
  void SetUp() override {
    BaseCover::SetUp();
    g_trace_calls.clear();
    install_trace_view(&g_recording_trace);
    g_settings.reserved[514 - SR_RESERVED] |= 0x40;
  }
  void TearDown() override {
    g_settings.reserved[514 - SR_RESERVED] &= static_cast<u8>(~0x40);
    install_engine_seams();
    BaseCover::TearDown();
  }
  // The shows between one begin and its end: their forced sets.
  std::vector<int> shown(i32 mode) {
    std::vector<int> out;
    for (const trace_call& c : g_trace_calls)
      if (c.kind == 's') {
        EXPECT_EQ(c.b, mode);
        out.push_back(c.a);
      }
    return out;
  }
};

TEST_F(BaseCoverTrace, EachLinkTestedIsShownOnceBetweenBeginAndEnd) {
  std::vector<int> links(cols_.begin(), cols_.end());
  links.push_back(box_set(0, D));
  const u32 path = oracle_make_path(rows_, links);
  base_cover_command(BC_REMOVE_LINKS);
  EXPECT_EQ(links_of(path), cols_);
  ASSERT_GE(g_trace_calls.size(), 2u);
  EXPECT_EQ(g_trace_calls.front().kind, 'b');
  EXPECT_EQ(g_trace_calls.front().a, 0);
  EXPECT_EQ(g_trace_calls.back().kind, 'e');
  const std::vector<int> sets = shown(3);
  EXPECT_EQ(static_cast<i32>(sets.size()), g_trace_calls.front().b);
  EXPECT_EQ(std::set<int>(sets.begin(), sets.end()), std::set<int>(links.begin(), links.end()));
}

TEST_F(BaseCoverTrace, EachTruthTriedIsShownAndTheOptionOffShowsNothing) {
  std::vector<int> truths = rows_;
  truths.push_back(cell_set(8, 4));
  const u32 path = oracle_make_path(truths, std::vector<int>(cols_.begin(), cols_.end()));
  base_cover_command(BC_CONVERT_TRUTHS);
  EXPECT_FALSE(truths_of(path).count(cell_set(8, 4)));
  ASSERT_GE(g_trace_calls.size(), 2u);
  EXPECT_EQ(g_trace_calls.front().kind, 'b');
  EXPECT_EQ(g_trace_calls.front().a, 2);
  EXPECT_EQ(g_trace_calls.front().b, 3);
  EXPECT_EQ(g_trace_calls.back().kind, 'e');
  EXPECT_EQ(shown(2).size(), 3u);
  g_trace_calls.clear();
  g_settings.reserved[514 - SR_RESERVED] &= static_cast<u8>(~0x40);
  oracle_make_path(truths, std::vector<int>(cols_.begin(), cols_.end()));
  base_cover_command(BC_CONVERT_TRUTHS);
  EXPECT_TRUE(g_trace_calls.empty());
}

}  // namespace
