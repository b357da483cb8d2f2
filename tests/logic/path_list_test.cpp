// The path list: step texts of known paths, the finds a search keeps
// (and the current path when one is dropped), and a step applied to the grid.
#include "logic/path_list.h"
#include "logic/path_save.h"

#include "logic/methods.h"
#include "logic/result_marks.h"
#include "logic/search_words.h"
#include "tests/logic/paths_fixture.h"
#include "tests/support/soundness_oracle.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

class PathListTest : public PathsFixture {
 protected:
  void SetUp() override {
    PathsFixture::SetUp();
    g_search_mode_bits = SMODE_BIG_IS_COMPLEX;
    g_search_method = SEARCH_PERMS;
    g_search_tag = '.';
    g_search_verbose = 0;
    g_find_mode = 0;
    g_rank_filter = 0;
    g_skip_unchecked = 0;
    g_step_display_lock = 0;
    g_pass_npaths = 0;
    g_paths_saved = 0;
    g_log_quiet.store(0);
  }
  void TearDown() override {
    g_search_mode_bits = 0;
    g_search_method = SEARCH_PLAIN;
    g_solver_win_open.store(0);
    PathsFixture::TearDown();
  }
  // A find of n distinct real sets from the seed, plus its end node.
  static std::vector<u16> find_nodes(std::mt19937& rng, int n) {
    std::set<u16> picked;
    while (static_cast<int>(picked.size()) < n) picked.insert(static_cast<u16>(rng() % NREALSETS));
    std::vector<u16> nodes(picked.begin(), picked.end());
    nodes.push_back(0);
    return nodes;
  }
  // The step list open at step 0 and path 0 of the pass open with n truths.
  static void open_step_list(i16 truths) {
    g_solver_win_open.store(1);
    step_reset(0);
    g_pass_npaths = 0;
    new_path(1);
    g_paths[0].ntruths = truths;
  }
  static std::string state_text() {
    step_record r;
    std::memcpy(&r, g_solver_state, sizeof r);
    return r.text;
  }
};

TEST_F(PathListTest, StepTextsOfKnownPaths) {
  struct Case {
    u16 method;
    u32 flags;
    i16 truths;
    const char* step_name;
    const char* text;
    u16 kind;
  } cases[] = {
      {SEARCH_WHIP, 0, 4, "  1 whip[4] r1c1 <> 5", "whip[4] Skyscraper.   1 whip[4] r1c1 <> 5", 0},
      {SEARCH_PERMS, 0, 2, "", "path[2] Skyscraper. ", 0},
      {SEARCH_PERMS, PF_SINGLES, 6, "", "path[1] Skyscraper. ", STEP_KIND_SINGLES},
      {SEARCH_WHIP, PF_SOLUTION, 6, "x", "whip[0] Skyscraper. x", STEP_KIND_SOLUTION},
      {9, 0, 3, "", "path[3] Skyscraper. ", 0},  // an unknown method reads as "path"
  };
  set_logic_name("Skyscraper");
  for (const Case& c : cases) {
    new_path(1);
    logic_path& lp = g_paths[g_cur_path];
    lp.search_words[0] = c.method;
    lp.ntruths = c.truths;
    std::snprintf(g_step_names[g_cur_path], STEP_NAME_SIZE, "%s", c.step_name);
    EXPECT_STREQ(format_path_step(g_cur_path, c.flags, 7), c.text);
    EXPECT_EQ(state_text(), c.text);
    EXPECT_EQ(g_step_record.kind, c.kind);
    EXPECT_EQ(g_step_record.step, 7);
    EXPECT_EQ(g_step_record.path, g_cur_path);
  }
  // Step -1 keeps the number of the record.
  format_path_step(g_cur_path, 0, -1);
  EXPECT_EQ(g_step_record.step, 7);
}

TEST_F(PathListTest, CandidateTextOnlyForNodePathsWithResults) {
  new_path(1);
  std::memset(g_logic_results, 0, sizeof g_logic_results);  // what earlier tests proved
  g_logic_results[cand_index(0, 2, 4)] = 1;
  g_logic_results[cand_index(8, 8, 0)] = 4;
  format_path_step(g_cur_path, PF_NODE_PATH, 0);
  EXPECT_STREQ(g_step_record.cands, "-5r1c3 +1r9c9 ");
  format_path_step(g_cur_path, PF_NODE_PATH | 0x40000000u, 0);
  EXPECT_STREQ(g_step_record.cands, "");
  format_path_step(g_cur_path, 0, 0);
  EXPECT_STREQ(g_step_record.cands, "");
}

TEST_F(PathListTest, DroppedFindsLeaveTheEarlierPathCurrent) {
  std::mt19937 rng(17);
  // Two finds kept unclassified: big and without a value.
  const std::vector<u16> first = find_nodes(rng, 12);
  ASSERT_EQ(save_paths(first.data(), 0, 0, 12, 5, 6), 1u);
  ASSERT_EQ(g_npaths, 1);
  EXPECT_EQ(g_cur_path, 0u);
  EXPECT_STREQ(g_path_names[0], "Complex Logic");
  EXPECT_EQ(g_paths[0].method_id, 99);
  EXPECT_EQ(g_paths[0].search_words[0], SEARCH_PERMS);
  EXPECT_EQ(g_paths[0].search_words[1], 5);
  EXPECT_EQ(g_paths[0].search_words[2], 6);
  EXPECT_EQ(g_paths[0].nnodes, 12);
  const u8* kept_sets = g_sets;
  ASSERT_EQ(kept_sets, path_truth_bitmap(0));

  struct Case {
    const char* why;
    u32 rank_filter;
    bool duplicate;
  } cases[] = {{"rank filter drops a Complex Logic find", 1, false}, {"a duplicate is not kept", 0, true}};
  for (const Case& c : cases) {
    g_rank_filter = c.rank_filter;
    const std::vector<u16> nodes = c.duplicate ? first : find_nodes(rng, 12);
    EXPECT_EQ(save_paths(nodes.data(), 0, 0, 12, 0, 0), 0u) << c.why;
    EXPECT_EQ(g_npaths, 1) << c.why;
    EXPECT_EQ(g_cur_path, 0u) << c.why;
    EXPECT_EQ(g_sets, path_truth_bitmap(0)) << c.why;
    EXPECT_EQ(g_lets, path_link_bitmap(0)) << c.why;
    EXPECT_EQ(g_cur_cand_mask, g_paths[0].cand_mask) << c.why;
  }
  g_rank_filter = 0;
  // Flag bits 0x7000 and the value go with the find.
  const std::vector<u16> third = find_nodes(rng, 16);
  ASSERT_EQ(save_paths(third.data(), 0x4000 | 0x2000, 1234, 16, 0, 0), 1u);
  EXPECT_EQ(g_cur_path, 1u);
  EXPECT_EQ(g_paths[1].search_value, 1234u);
  EXPECT_TRUE(g_paths[1].flags & 0x6000u);
}

TEST_F(PathListTest, FullBufferStopsTheSearch) {
  g_npaths = MAX_PATH;
  g_stop_search.store(0);
  const u16 nodes[3] = {1, 2, 0};
  EXPECT_EQ(save_paths(nodes, 0, 0, 2, 0, 0), 0u);
  EXPECT_EQ(g_stop_search.load(), 1u);
  EXPECT_EQ(logged("Paths limit is 4999\n"), 1);
  g_npaths = 0;
}

TEST_F(PathListTest, SaveLinesAndTheFiveHundredNotice) {
  std::mt19937 rng(500);
  g_search_verbose = 1;
  for (int i = 0; i < 501; ++i) {
    const std::vector<u16> nodes = find_nodes(rng, 10);
    ASSERT_EQ(save_paths(nodes.data(), 0, 0, 10, 0, 0), 1u) << i;
  }
  EXPECT_EQ(logged("Saving 500+ paths...\n"), 1);
  EXPECT_EQ(logged("(1)save[11]. 1\n"), 1);
  EXPECT_EQ(logged("(499)save[11]. 499\n"), 1);
  EXPECT_EQ(logged("(500)save[11]. 500\n"), 0);
  EXPECT_EQ(logged("(501)save[11]. 501\n"), 0);
  struct Case {
    u32 n;
    const char* text;
  } cases[] = {{100000, "100000"}, {100001, "100k"}, {150000, "150k"}, {100000000, "100000k"}, {200000000, "200m"}};
  for (const Case& c : cases) {
    char out[16];
    format_save_count(out, sizeof out, c.n);
    EXPECT_STREQ(out, c.text) << c.n;
  }
}

// Finds proved and classified on corpus grids: every kept find's results
// agree with the solution, and its name and score are kept with it.
TEST_F(PathListTest, ClassifiedFindsAreSound) {
  std::vector<corpus_puzzle> puzzles = read_corpus("top95.txt");
  ASSERT_FALSE(puzzles.empty());
  std::mt19937 rng(2106);
  g_search_mode_bits = 0;
  int kept = 0, with_results = 0;
  for (int i = 0; i < 300; ++i) {
    const corpus_puzzle& p = puzzles[rng() % puzzles.size()];
    oracle_load_grid(p, rng, 120 + rng() % 150);
    reset_paths();
    const std::vector<int> truths = oracle_random_truths(rng, 1 + static_cast<int>(rng() % 5));
    std::vector<u16> nodes(truths.begin(), truths.end());
    nodes.push_back(0);
    if (!save_paths(nodes.data(), 0, 0, static_cast<i32>(truths.size()), 0, 0)) {
      EXPECT_EQ(g_npaths, 0);
      continue;
    }
    ++kept;
    const logic_path& lp = g_paths[0];
    ASSERT_EQ(oracle_violation(p.solution), "") << p.givens;
    EXPECT_TRUE(lp.flags & PF_SCORED);
    EXPECT_STREQ(g_path_names[0], g_logic_name);
    if (oracle_eliminations() + oracle_assignments() > 0) ++with_results;
  }
  EXPECT_GT(kept, 30);
  EXPECT_GT(with_results, 10);
}

TEST_F(PathListTest, PrintPathListAppliesTheStepToTheGrid) {
  open_step_list(2);
  std::snprintf(g_path_names[0], PATH_NAME_SIZE, "Naked Pair");
  std::snprintf(g_step_cands[0], STEP_CANDS_SIZE, "-5r1c3 ");
  const int gone = cand_index(0, 2, 4), placed = cand_index(4, 4, 6), kept = cand_index(4, 4, 7);
  g_logic_results[gone] = 2;
  g_logic_results[placed] = 4;
  EXPECT_EQ(print_path_list(0), 1u);
  EXPECT_EQ(state_text(), "path[2] Naked Pair. ");
  EXPECT_STREQ(g_step_record.cands, "-5r1c3 ");
  EXPECT_EQ(g_grid[gone], 0);
  EXPECT_EQ(g_grid[placed], 1);
  EXPECT_EQ(g_grid[kept], GB_PRESENT);
  // The pass's paths are dropped and a fresh path is open.
  EXPECT_EQ(g_npaths, 1);
  EXPECT_EQ(g_cur_path, 0u);
  EXPECT_EQ(g_paths[0].ntruths, 0);
  // Beyond the named paths the text is left blank.
  g_pass_npaths = 120;
  g_npaths = 120;
  new_path(1);
  g_paths[120].ntruths = 3;
  print_path_list(1);
  EXPECT_EQ(state_text(), "path[3] *** ");
  EXPECT_STREQ(g_step_record.cands, "");
}

TEST_F(PathListTest, AddPathStepEndsTheStep) {
  open_step_list(1);
  clear_recorded_calls();
  EXPECT_EQ(add_path_step("Single assignments", PF_SINGLES, 1), 1u);
  EXPECT_EQ(state_text(), "path[1] Single assignments. ");
  EXPECT_EQ(g_step_record.kind, STEP_KIND_SINGLES);
  EXPECT_EQ(count_calls("draw_solver_status 7 0"), 1);
  EXPECT_EQ(g_npaths, 1);
  EXPECT_EQ(g_paths[0].flags & PF_SINGLES, 0u);  // the fresh path
  add_path_step(nullptr, 0, 0);
  EXPECT_EQ(count_calls("draw_solver_status 3 0"), 1);
}

}  // namespace
