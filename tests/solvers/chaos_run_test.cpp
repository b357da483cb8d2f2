// Chaotic-search runs on corpus grids: every stored find and every retraced
// mark agrees with the solution, the node cap holds, a path that ends on a
// limit records nothing, a solved grid ends the run with a log line, and the
// stop flag ends a run promptly.
#include "solvers/chaos.h"

#include "logic/paths.h"
#include "model/chaos_state.h"
#include "model/grid.h"
#include "model/puzzle_settings.h"
#include "platform/window_services.h"
#include "platform/words.h"
#include "solvers/cand_results.h"
#include "solvers/chaos_logic.h"
#include "solvers/chaos_paths.h"
#include "solvers/chaos_run.h"
#include "solvers/search_store.h"
#include "tests/corpus_reader/corpus.h"
#include "tests/support/grid_fixture.h"
#include "tests/support/soundness_oracle.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

constexpr u32 OPTS_LIST = COPT_ALLOW_ONE | COPT_ALLOW_N;

class ChaosRun : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    puzzle_settings_defaults();
    g_chaos_opts = 0;
    g_chaos_start_set = 0;
    g_chaos_end_set = NREALSETS - 1;
    g_chaos_retrace_mode = 0;
    reset_paths();
  }
  void TearDown() override {
    g_solution_known = 0;
    g_nav_mode.store(0);
    g_stop_search.store(1);
    clear_search_results();
    puzzle_settings_defaults();
    GridTest::TearDown();
  }
  static void load(const corpus_puzzle& p, u32 seed, u32 max_cands) {
    std::mt19937 rng(seed);
    oracle_load_grid(p, rng, max_cands);
    for (int cell = 0; cell < 81; ++cell) g_solution[cell] = static_cast<u8>(p.solution[static_cast<size_t>(cell)] - '0');
    g_solution_known = 1;
  }
  static bool is_solution(const std::string& solution, u32 k) {
    const i32 cand = g_compact_to_cand[k];
    return solution[static_cast<size_t>(cand / 9)] - '1' == cand % 9;
  }
  // The first stored find or retraced mark that contradicts the solution.
  // (Before a retrace a node path's byte is its figure, not a mark.)
  static std::string violation(const std::string& solution, bool retraced) {
    for (u32 i = 0; i < g_search_count; ++i) {
      u32 elims[MASK_WORDS], assigns[MASK_WORDS];
      search_record_found(g_search_store[i], elims, assigns);
      for (u32 k = 0; k < g_ncands; ++k) {
        if (mask_test(elims, k) && is_solution(solution, k)) return "record " + std::to_string(i) + " eliminates " + std::to_string(g_compact_to_cand[k]);
        if (mask_test(assigns, k) && !is_solution(solution, k)) return "record " + std::to_string(i) + " assigns " + std::to_string(g_compact_to_cand[k]);
      }
    }
    for (u32 k = 0; k < g_ncands && retraced; ++k) {
      const u8 mark = g_cand_results[g_compact_to_cand[k]];
      if (mark == 1 && is_solution(solution, k)) return "marked false: " + std::to_string(g_compact_to_cand[k]);
      if (mark == 4 && !is_solution(solution, k)) return "marked true: " + std::to_string(g_compact_to_cand[k]);
    }
    return "";
  }
  static u32 run(u32 mode, u32 opts) {
    g_nav_mode.store(mode);
    g_chaos_opts = opts;
    return chaos_start();
  }
};

// Node and set runs, with true and false starts, searched and retraced, on
// grids thinned to the edit limit: every find is sound.
TEST_F(ChaosRun, FindsOnCorpusGridsAgreeWithTheSolution) {
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  const std::vector<corpus_puzzle> expert = read_corpus("qqwing-expert.txt");
  ASSERT_GE(top.size(), 4u);
  ASSERT_GE(expert.size(), 2u);
  const corpus_puzzle* puzzles[] = {&top[0], &top[3], &expert[0], &expert[1]};
  const struct {
    u32 mode;
    u32 opts;
    u8 trace;
    bool from_path = false;  // set paths start from a random path's sets
  } runs[] = {
      {NAV_TRACE_RETRACE, OPTS_LIST | COPT_NODE_MODE, 0},
      {NAV_TRACE_RETRACE, OPTS_LIST | COPT_NODE_MODE, 3},
      {NAV_SCAN, OPTS_LIST | COPT_NODE_MODE | COPT_SOLVE_TRUE | COPT_SOLVE_FALSE, 0},
      {NAV_TRACE_RETRACE, OPTS_LIST | COPT_ALL_SETS, 2},
      {NAV_SCAN, OPTS_LIST | COPT_ALL_SETS | COPT_SET_PATH_VARIANT, 0},
      {NAV_SCAN, OPTS_LIST | COPT_SOLVE_FALSE, 0, true},  // a retrace would empty the edit buffer first
  };
  u32 finds = 0, paths = 0;
  u32 seed = 1;
  for (const corpus_puzzle* p : puzzles) {
    for (const auto& r : runs) {
      load(*p, seed++, 150);
      g_chaos_retrace_mode = r.trace;
      if (r.from_path) {
        std::mt19937 rng(seed);
        const std::vector<int> truths = oracle_random_truths(rng, 3);
        oracle_make_path(truths, oracle_links_of(truths, 2));
      }
      EXPECT_EQ(run(r.mode, r.opts), 1u);
      EXPECT_EQ(violation(p->solution, r.mode & NAV_LIST_BIT), "") << p->givens << " mode " << r.mode << " opts " << r.opts;
      EXPECT_EQ(g_stop_search.load(), 1u);
      finds += g_search_count;
      paths += g_npaths;
    }
  }
  EXPECT_GT(finds, 20u);  // the runs do find something to check
  EXPECT_GT(paths, 0u);   // and retrace some of it into logic paths
}

TEST_F(ChaosRun, TheNodeLimitNeverPassesWhatAResultHolds) {
  const struct {
    u32 opts;
    u16 len;
    u32 limit;
  } cases[] = {{0, 0, 199}, {COPT_NODE_LIMIT, 250, 199}, {COPT_NODE_LIMIT, 200, 199}, {COPT_NODE_LIMIT, 12, 12}};
  for (const auto& c : cases) {
    g_chaos_opts = c.opts;
    g_chaos_search_len = c.len;
    EXPECT_EQ(chaos_node_limit(), c.limit) << c.opts << " " << c.len;
  }
}

// A path that a limit ends proves nothing: no find is stored and no
// candidate gets a result byte.
TEST_F(ChaosRun, PathsEndedByALimitRecordNothing) {
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  load(top[0], 7, 150);
  g_chaos_search_len = 0;
  run(NAV_SCAN, OPTS_LIST | COPT_NODE_MODE | COPT_NODE_LIMIT);
  EXPECT_EQ(g_search_count, 0u);
  for (u8 b : g_cand_results) ASSERT_EQ(b, 0);
  EXPECT_EQ(g_chaos_stop_code, CHAOS_NODE_LIMIT);
}

// With "All Sets" the run covers every set whatever the range says; without
// it only the range's sets start a path.
TEST_F(ChaosRun, AllSetsOverridesTheRange) {
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  load(top[1], 11, 150);
  g_chaos_start_set = g_chaos_end_set = 162;  // a cell
  run(NAV_SCAN, OPTS_LIST);
  for (u32 i = 0; i < g_search_count; ++i) EXPECT_EQ(g_search_store[i].tag, -163);
  run(NAV_SCAN, OPTS_LIST | COPT_ALL_SETS);
  bool other = false;
  for (u32 i = 0; i < g_search_count; ++i) other = other || g_search_store[i].tag != -163;
  EXPECT_TRUE(other);
}

// A run refuses a grid over the edit limit and a restriction to a code that
// selects nothing, storing nothing; a valid code runs.
TEST_F(ChaosRun, RefusalsAreToldApartFromRuns) {
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  const struct {
    u32 max_cands;
    i16 code;
    u32 outcome;
  } cases[] = {
      {0, 0, CHAOS_RUN_REFUSED},  // the empty grid: 729 candidates
      {150, 999, CHAOS_RUN_REFUSED},
      {150, -12, CHAOS_RUN_REFUSED},
      {150, 730, CHAOS_RUN_REFUSED},
      {150, -3, CHAOS_RUN_DONE},
  };
  for (const auto& c : cases) {
    if (c.max_cands) {
      load(top[0], 5, c.max_cands);
    } else {
      reset_empty_grid();
      analyse_grid();
    }
    g_chaos_only_1 = c.code;
    run(NAV_SCAN, OPTS_LIST | COPT_NODE_MODE | COPT_ONLY_ONE);
    EXPECT_EQ(g_chaos_outcome, c.outcome) << c.max_cands << " " << c.code;
    if (c.outcome == CHAOS_RUN_REFUSED) {
      EXPECT_EQ(g_search_count, 0u);
    }
    for (u32 i = 0; i < g_search_count; ++i)
      EXPECT_EQ(g_compact_to_cand[g_search_store[i].tag - 1] % 9, 2) << "only digit 3 starts";
  }
}

// "Solve" lists the path of every start of the range and leaves the mode
// for the navigator's answer.
TEST_F(ChaosRun, PathListingCoversTheRangeAndWaitsForTheNavigator) {
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  load(top[0], 9, 150);
  g_chaos_start_set = 0;
  g_chaos_end_set = 8;
  int nonempty = 0;
  for (int s = 0; s <= 8; ++s) nonempty += g_set_count[s] != 0;
  run(NAV_PATHS, 0);
  int listed = 0;
  for (const std::string& line : logged_with_style(LOG_PROGRESS)) listed += line == "\nSet Path";
  EXPECT_EQ(listed, nonempty);
  EXPECT_EQ(g_nav_mode.load(), NAV_PATHS_WAIT);
  EXPECT_EQ(g_search_count, 0u);
}

// The marks tests refuse without one selected candidate, and the set test
// without a one-set range.
TEST_F(ChaosRun, MarksTestsNeedOneCandidateAndOneSet) {
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  const struct {
    u32 opts;
    i16 code;
    i16 first, last;
    const char* refusal;
  } cases[] = {
      {COPT_NODE_MODE, -4, 0, 0, "\nMarks:Select 1 Node\n"},
      {COPT_NODE_MODE, 999, 0, 0, "\nMarks:Select 1 Node\n"},
      {0, 13, 0, 5, "\nMarks:Use only 1 set\n"},
      {0, 999, 3, 3, "\nMarks:Select 1 Node\n"},
      {COPT_NODE_MODE, -1, 0, 0, nullptr},
  };
  for (const auto& c : cases) {
    load(top[0], 2, 150);
    clear_recorded_calls();
    g_chaos_only_1 = c.code;
    if (!c.refusal) g_chaos_only_1 = static_cast<i16>(g_compact_to_cand[0]);
    g_chaos_start_set = c.first;
    g_chaos_end_set = c.last;
    run(NAV_MARKS, c.opts);
    if (c.refusal) {
      EXPECT_EQ(logged(c.refusal), 1) << c.refusal;
    } else {
      EXPECT_EQ(logged("\nMarks Cleared\n"), 1);
    }
    EXPECT_EQ(g_search_count, 0u);
  }
}

// The trace of a stored find tries, in modes 2 and 3, each size below the
// count it is given: none for 0 (a "Trace(&)" refusal), only the first for 1.
TEST_F(ChaosRun, TheTraceTriesOnlyTheSizesBelowItsCount) {
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  bool checked = false;
  for (size_t i = 0; i < 6 && !checked; ++i) {
    load(top[i], 40 + static_cast<u32>(i), 150);
    run(NAV_SCAN, OPTS_LIST | COPT_ALL_SETS);
    order_search_results();
    for (u32 j = 0; j < g_search_ordered && !checked; ++j) {
      const search_record* rec = get_search_result(static_cast<i32>(j));
      if (!rec || rec->kind != 0 || rec->elims < 2) continue;
      const i32 nodes = rec->nnodes;
      for (u8 mode : {2, 3}) {
        g_chaos_retrace_mode = mode;
        clear_recorded_calls();
        EXPECT_EQ(chaos_trace(0, nodes), CHAOS_RANK_FAIL);
        EXPECT_EQ(g_chaos_trace_mask, 0u);
        EXPECT_EQ(logged("Trace(&)>\n"), 1);
        chaos_trace(1, nodes);
        EXPECT_EQ(g_chaos_trace_mask & ~1u, 0u) << "mode " << int(mode);
        chaos_trace(rec->elims, nodes);
        EXPECT_EQ(g_chaos_trace_mask >> rec->elims, 0u);
      }
      checked = true;
    }
  }
  EXPECT_TRUE(checked) << "no set-path find with two eliminations";
}

// A node path that keeps its history ("Marks 2X" or one filling left) logs
// no line for a find; its history holds one entry per node.
TEST_F(ChaosRun, NodePathHistoryAndQuietFinds) {
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  load(top[0], 5, 150);
  g_chaos_opts = 0;
  g_stop_search.store(0);
  i32 found = -1;
  for (u32 k = 0; k < g_ncands && found < 0; ++k)
    if (chaos_node_path(static_cast<i32>(k), 1, 0) == CHAOS_FOUND) found = static_cast<i32>(k);
  ASSERT_GE(found, 0);
  EXPECT_FALSE(is_solution(top[0].solution, static_cast<u32>(found)));  // a find eliminates its start
  EXPECT_EQ(g_chaos_history.count, 0u);
  const struct {
    i32 flags;
    bool line, history;
  } cases[] = {{0, true, false},
               {CHAOS_FLAG_GAP, false, true},
               {CHAOS_FLAG_QUIET, false, false}};
  for (const auto& c : cases) {
    clear_recorded_calls();
    ASSERT_EQ(chaos_node_path(found, 0, c.flags), CHAOS_FOUND) << c.flags;
    int lines = 0;
    for (const std::string& l : logged_with_style(LOG_PROGRESS)) lines += l.rfind("\n", 0) == 0 && l.find(" p") != std::string::npos;
    EXPECT_EQ(lines, c.line ? 1 : 0) << c.flags;
    EXPECT_EQ(g_chaos_history.count, c.history ? g_chaos_result.nnodes : 0u) << c.flags;
    if (c.history) { EXPECT_EQ(g_chaos_history.fills[g_chaos_history.count - 1], 0u); }
  }
}

// "Marks 2X": a one-left find needs several fillings over more than one
// node; the history shows it. A set path keeps its history too, and the
// candidates it found false are among those its history saw newly forced.
TEST_F(ChaosRun, MarksTwoXNeedsAGapAndSetPathsKeepTheirHistory) {
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  load(top[3], 8, 150);
  g_chaos_opts = 0;
  g_stop_search.store(0);
  const u32 n = std::min(g_ncands, MAX_EDIT_CANDS);
  u32 plain = 0, gapped = 0;
  for (u32 k = 0; k < n; ++k) {
    if (chaos_node_path(static_cast<i32>(k), 1, CHAOS_FLAG_ONE_LEFT) == CHAOS_FOUND) ++plain;
    if (chaos_node_path(static_cast<i32>(k), 1, CHAOS_FLAG_ONE_LEFT | CHAOS_FLAG_GAP) != CHAOS_FOUND) continue;
    ++gapped;
    u32 several = 0;
    for (u32 i = 0; i < g_chaos_history.count; ++i) several += g_chaos_history.fills[i] > 1;
    EXPECT_GT(several, 1u) << k;
    EXPECT_EQ(g_chaos_history.fills[g_chaos_history.count - 1], 1u) << k;
  }
  EXPECT_GT(plain, gapped);
  EXPECT_GT(gapped, 0u);

  u32 finds = 0;
  for (i32 s = 0; s < NREALSETS; ++s) {
    if (!g_set_count[s] || chaos_set_path(s, CHAOS_FLAG_ONE_LEFT) != CHAOS_FOUND) continue;
    ++finds;
    const chaos_history& h = g_chaos_history;
    EXPECT_EQ(h.count, g_chaos_result.nnodes) << s;
    for (u32 k = 0; k < n; ++k) {
      if (!mask_test(g_chaos_result.false_mask, k)) continue;
      bool seen = false;
      for (u32 i = 0; i < h.nfalse; ++i) seen = seen || h.new_false[i] == k;
      EXPECT_TRUE(seen) << s << " " << k;
    }
  }
  EXPECT_GT(finds, 0u);
}

// A solved grid ends the run with "puzzle solved" and the process goes on.
TEST_F(ChaosRun, ASolvedGridEndsTheRunNotTheProcess) {
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  corpus_puzzle solved = top[0];
  solved.givens = solved.solution;
  load(solved, 1, 729);
  EXPECT_EQ(run(NAV_SCAN, OPTS_LIST | COPT_NODE_MODE), 1u);
  EXPECT_EQ(logged("puzzle solved\n"), 1);
  EXPECT_EQ(g_chaos_outcome, CHAOS_RUN_SOLVED);
  EXPECT_EQ(g_stop_search.load(), 1u);
}

TEST_F(ChaosRun, TheStopFlagEndsARunPromptly) {
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  load(top[2], 3, 320);
  g_nav_mode.store(NAV_TRACE_RETRACE);
  g_chaos_opts = OPTS_LIST | COPT_NODE_MODE | COPT_SOLVE_TRUE;  // every candidate starts a path
  g_chaos_retrace_mode = 3;
  const i64 after_ns = run_job_and_stop_after(30, [] { chaos_start(); });
  EXPECT_GE(after_ns, 0);  // the run was still going when the flag was set
  EXPECT_LT(after_ns, 2'000'000'000LL);
  EXPECT_EQ(g_chaos_outcome, CHAOS_RUN_STOPPED);
  EXPECT_EQ(g_stop_search.load(), 1u);
  EXPECT_GE(logged("done\n"), 1);
}

}  // namespace
