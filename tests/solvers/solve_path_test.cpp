// The step solver's solve loop: puzzles end solved on their solution or
// with "No Path...", every step's changes agree with the solution, a stop
// ends a solve, and the maker's rating is reproducible.
#include "solvers/solve_path.h"

#include "logic/als.h"
#include "logic/exact_cover.h"
#include "logic/exact_cover_paths.h"
#include "logic/path_list.h"
#include "logic/paths.h"
#include "model/compact.h"
#include "model/grid.h"
#include "model/nodes.h"
#include "model/settings.h"
#include "model/undo.h"
#include "solvers/search_params.h"
#include "platform/words.h"
#include "solvers/solve_check.h"
#include "solvers/solve_setup.h"
#include "solvers/solve_steps.h"
#include "solvers/step_solver.h"
#include "tests/corpus_reader/corpus.h"
#include "tests/solvers/search_fixture.h"
#include "tests/support/soundness_oracle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class SolvePath : public SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    g_solver_type = 0;
    g_tough_flags = 0;
    g_settings.solver_flags = 1;  // auto mode
    g_settings.solver_flags2 = 0;
    g_settings.solver_truths_min = 1;
    g_settings.solver_truths_max = 10;
  }
  void TearDown() override {
    g_solution_known = 0;
    g_solver_win_open.store(0);
    g_solver_step_shown = 0;
    step_reset(0);
    SearchTest::TearDown();
  }
  static int placed_cells() {
    int n = 0;
    for (u8 b : g_grid) n += b == GB_PLACED;
    return n;
  }
  // Every path of the edit buffer proves only what the solution allows.
  static void expect_sound_paths(const std::string& solution) {
    for (i32 i = 0; i < g_npaths; ++i) {
      const int t = g_paths[i].target_cand;
      EXPECT_NE(solution[static_cast<size_t>(t / 9)] - '1', t % 9) << "target of path " << i;
      select_path(&g_paths[i], 1);
      if (compute_path_eliminations(static_cast<u32>(i), 0) == XC_FAIL) continue;
      EXPECT_EQ(oracle_violation(solution), "") << "path " << i;
    }
  }
  void load(const corpus_puzzle& p) {
    load_as_given(p);
    for (int cell = 0; cell < 81; ++cell) g_solution[cell] = static_cast<u8>(p.solution[static_cast<size_t>(cell)] - '0');
    g_solution_known = 1;
  }
  // The steps of the last solve, each checked (defined below).
  static std::vector<std::string> listed_steps(const std::string& solution);
  // No present candidate of the grid contradicts the solution.
  static std::string grid_violation(const std::string& solution) {
    for (int cell = 0; cell < 81; ++cell) {
      const int d = solution[static_cast<size_t>(cell)] - '1';
      const u8 b = g_grid[cell * 9 + d];
      if (!(b & (GB_PLACED | GB_PRESENT))) return "solution digit gone at cell " + std::to_string(cell);
      for (int o = 0; o < 9; ++o)
        if (o != d && g_grid[cell * 9 + o] == GB_PLACED) return "wrong digit placed at cell " + std::to_string(cell);
    }
    return "";
  }
};

// Solves each sample puzzle; the grid the solve leaves (the last state, the
// step list being closed) must still hold the solution, so no step removed
// a solution digit or placed a wrong one, and a finished solve must have
// placed every cell. The samples are the puzzles of each set that solve in
// well under a second (the benchmark runs the whole sets).
TEST_F(SolvePath, SolvesSamplesSoundlyOrSaysNoPath) {
  struct sample {
    const char* file;
    std::vector<int> picks;  // a list of indices, or {count, stride}
    bool strided;
  };
  const sample samples[] = {
      {"top95.txt",
       {0,  1,  2,  4,  5,  7,  9,  12, 13, 14, 16, 17, 18, 20, 21, 22, 23, 24, 25, 26, 28, 29, 31, 32, 33, 35,
        37, 42, 43, 46, 48, 52, 54, 56, 60, 61, 62, 66, 67, 69, 70, 71, 72, 73, 75, 76, 77, 78, 79, 83, 86, 89},
       false},
      {"qqwing-expert.txt", {50, 5}, true},
      {"qqwing-intermediate.txt", {10, 25}, true},
      {"qqwing-easy.txt", {5, 50}, true},
      {"qqwing-simple.txt", {5, 50}, true},
  };
  for (const sample& s : samples) {
    const std::vector<corpus_puzzle> all = read_corpus(s.file);
    ASSERT_FALSE(all.empty()) << s.file;
    std::vector<int> indices = s.picks;
    if (s.strided) {
      indices.clear();
      for (int i = 0; i < s.picks[0]; ++i) indices.push_back(i * s.picks[1]);
    }
    for (const int i : indices) {
      const corpus_puzzle& p = all[static_cast<size_t>(i) % all.size()];
      load(p);
      solve_path(1);
      ASSERT_TRUE(g_solve_outcome == SOLVE_OUT_SOLVED || g_solve_outcome == SOLVE_OUT_NO_PATH)
          << s.file << " " << i << " outcome " << g_solve_outcome;
      EXPECT_EQ(grid_violation(p.solution), "") << s.file << " " << i;
      if (g_solve_outcome == SOLVE_OUT_SOLVED) { EXPECT_EQ(placed_cells(), 81) << s.file << " " << i; }
      EXPECT_EQ(g_solver_busy.load(), 0u);
      EXPECT_EQ(g_stop_search.load(), 1u);
    }
  }
}

// Whatever the solve skipped on the way, it ends with the analysis of the
// grid it leaves (the solution, or the step on show with the step list
// open): the tables equal those a fresh analysis of that grid builds.
TEST_F(SolvePath, ASolveLeavesTheAnalysisOfTheGridOnShow) {
  struct analysis {
    std::vector<u8> recs, links, compact, als;
  };
  auto snapshot = [] {
    analysis a;
    auto add = [](std::vector<u8>& v, const void* p, size_t n) {
      const u8* b = static_cast<const u8*>(p);
      v.insert(v.end(), b, b + n);
    };
    add(a.recs, g_set_recs, sizeof g_set_recs);
    for (const cand_node& n : g_cand_nodes) {
      add(a.links, &n.nlinks, sizeof n.nlinks);
      add(a.links, n.link_cand, n.nlinks * sizeof(u16));
      add(a.links, n.link_set, n.nlinks * sizeof(u16));
    }
    add(a.compact, g_set_mask, sizeof g_set_mask);
    add(a.compact, g_set_count, sizeof g_set_count);
    add(a.compact, g_peer_mask, sizeof g_peer_mask);
    add(a.compact, g_inode, sizeof g_inode);
    add(a.als, &g_nals, sizeof g_nals);
    add(a.als, g_als, g_nals * sizeof(als_entry));
    return a;
  };
  const std::vector<corpus_puzzle> simple = read_corpus("qqwing-simple.txt");
  const std::vector<corpus_puzzle> middle = read_corpus("qqwing-intermediate.txt");
  for (const u32 window : {0u, 1u}) {
    for (const corpus_puzzle* p : {&simple[3], &middle[4], &middle[9]}) {
      load(*p);
      g_solver_win_open.store(window);
      g_solver_step_shown = 0;
      solve_path(1);
      ASSERT_EQ(g_solve_outcome, SOLVE_OUT_SOLVED);
      const analysis left = snapshot();
      solve_rebuild_analysis();
      const analysis fresh = snapshot();
      EXPECT_TRUE(left.recs == fresh.recs) << window << " " << p->givens;
      EXPECT_TRUE(left.links == fresh.links) << window << " " << p->givens;
      EXPECT_TRUE(left.compact == fresh.compact) << window << " " << p->givens;
      EXPECT_TRUE(left.als == fresh.als) << window << " " << p->givens;
    }
  }
}

// Find mode leaves sound paths in the edit buffer, the best one current.
TEST_F(SolvePath, FindLeavesSoundPathsAndAChoice) {
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  const corpus_puzzle& p = top[5];
  load(p);
  ASSERT_GT(singles_then_build(), 0);
  solve_path(0);
  EXPECT_EQ(g_solve_outcome, SOLVE_OUT_DONE);
  ASSERT_GT(g_npaths, 0);
  EXPECT_LT(g_cur_path, static_cast<u32>(g_npaths));
  expect_sound_paths(p.solution);
}

// The manual find walks the user's sizes by stages (or, with the loop
// methods favoured, by its widening runs) and leaves sound paths, as many
// as it reports.
TEST_F(SolvePath, ManualFindLeavesSoundPaths) {
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  for (const u32 tough : {0u, 0x4u}) {
    SCOPED_TRACE(tough);
    load(top[5]);
    g_stop_search.store(0);  // the last run ended with it set
    ASSERT_GT(singles_then_build(), 0);
    g_settings.solver_flags = 0;  // manual mode
    g_settings.solver_truths_max = 5;
    g_tough_flags = tough;
    const i32 r = solve_path(0);
    EXPECT_EQ(g_solve_outcome, SOLVE_OUT_DONE);
    EXPECT_GT(g_npaths, 0);
    EXPECT_EQ(r, g_npaths);
    EXPECT_EQ(g_paths_found, g_npaths);
    EXPECT_EQ(g_search_verbose, 0u);
    expect_sound_paths(top[5].solution);
  }
}

TEST_F(SolvePath, SolvedGridReturnsAtOnceWithStopSet) {
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  load_solved_with_open(top[0].solution, nullptr, 0);
  g_stop_search.store(0);
  EXPECT_EQ(solve_path(1), 0);
  EXPECT_EQ(g_stop_search.load(), 1u);
}

// Two open cells of one row that can only take the first one's digit:
// singles empty a cell, and the run ends with the grid as it was.
TEST_F(SolvePath, FailAtSinglesLeavesTheGridIntact) {
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  const std::string& sol = top[0].solution;
  const u16 only = static_cast<u16>(1u << (sol[0] - '1'));
  const open_cell cells[] = {{0, only}, {1, only}};
  load_solved_with_open(sol, cells, 2);
  load(top[0]);
  load_solved_with_open(sol, cells, 2);
  u8 before[NCANDS];
  std::memcpy(before, g_grid, sizeof before);
  solve_path(1);
  EXPECT_EQ(g_solve_outcome, SOLVE_OUT_FAIL_SINGLES);
  EXPECT_EQ(std::memcmp(before, g_grid, sizeof before), 0);
}

// A stop set from another thread ends a long solve at once with "Exit...",
// and a long find with 0 and a stop, not a full buffer.
TEST_F(SolvePath, StopFromAnotherThreadEndsALongRunPromptly) {
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  const corpus_puzzle& hard = top[34];  // takes seconds even in a release build
  load(hard);
  // The stop is polled between the search's levels; the bound leaves room
  // for a sanitizer build on a loaded machine, far below the whole solve.
  constexpr i64 prompt_ns = 10'000'000'000LL;
  i64 after_ns = run_job_and_stop_after(100, [] { solve_path(1); });
  EXPECT_EQ(g_solve_outcome, SOLVE_OUT_STOPPED);
  EXPECT_LT(after_ns, prompt_ns);
  EXPECT_EQ(grid_violation(hard.solution), "");
  load(hard);
  g_settings.solver_flags = 0;  // manual find over a wide size range
  g_settings.solver_truths_max = 20;
  i32 found = -1;
  after_ns = run_job_and_stop_after(100, [&found] { found = solve_path(0); });
  EXPECT_EQ(g_solve_outcome, SOLVE_OUT_STOPPED);
  EXPECT_EQ(found, 0);
  EXPECT_LT(after_ns, prompt_ns);
}

// A solve started from a late step stops before the step list overflows,
// its message written in the last slot.
TEST_F(SolvePath, ASolveFromALateStepStopsAtTheEndOfTheStepList) {
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  load(top[0]);
  g_solver_win_open.store(1);
  g_solver_step_shown = STEP_SLOTS - 6;
  solve_path(1);
  EXPECT_EQ(g_solve_outcome, SOLVE_OUT_STEP_LIMIT);
  EXPECT_TRUE(logged("Step list full: the solve stops here\n"));
  EXPECT_FALSE(logged("step list full\n"));  // no step was written over another
  EXPECT_GE(g_step_count, STEP_SLOTS - 2);
  EXPECT_LE(g_step_count, STEP_SLOTS - 1);
}

// Sets the logic results from a step's result text ("-5r1c3 +2r4c4 ..."),
// so that the soundness oracle can judge the step.
void results_from_text(const char* text) {
  std::memset(g_logic_results, 0, sizeof g_logic_results);
  int d = 0, r = 0, c = 0, n = 0;
  char sign = 0;
  while (std::sscanf(text, " %c%dr%dc%d%n", &sign, &d, &r, &c, &n) == 5) {
    g_logic_results[((r - 1) * 9 + c - 1) * 9 + d - 1] = sign == '+' ? 4 : 1;
    text += n;
  }
}

// The hardest known puzzles with the default settings: each solve ends on
// the solver's own limits, solved or with "No Path..." after the steps it
// found, and every listed step proves only what the solution allows. One
// case per puzzle, so that the three (each near the work bound of a step)
// run side by side.
class ExtremeSolve : public SolvePath, public ::testing::WithParamInterface<int> {};

TEST_P(ExtremeSolve, EndsOnItsOwnWithSoundSteps) {
  const std::vector<corpus_puzzle> extreme = read_corpus("extreme.txt");
  ASSERT_EQ(extreme.size(), 3u);
  const corpus_puzzle& p = extreme[static_cast<size_t>(GetParam())];
  const settings_record kept = g_settings;
  settings_defaults();
  load(p);
  g_solver_win_open.store(1);
  g_solver_step_shown = 0;
  solve_path(1);
  g_settings = kept;
  EXPECT_TRUE(g_solve_outcome == SOLVE_OUT_SOLVED || g_solve_outcome == SOLVE_OUT_NO_PATH)
      << "outcome " << g_solve_outcome;
  ASSERT_GE(g_step_last, 1u);
  for (u32 i = 0; i < g_step_last; ++i) {
    const u8* block = step_state_at(i);
    ASSERT_NE(block, nullptr) << "step " << i;
    step_record rec;
    std::memcpy(&rec, block, sizeof rec);
    results_from_text(rec.cands);
    EXPECT_EQ(oracle_violation(p.solution), "") << "step " << i + 1 << " " << rec.text;
    // Named as the main window names its logic: the 2012 puzzle's second
    // step was listed as "path[13] ----." (the classifier says "Rank 4
    // Logic, reduced").
    EXPECT_EQ(std::strstr(rec.text, "----"), nullptr) << "step " << i + 1 << " " << rec.text;
  }
  // The grid after the last step still holds the solution.
  step_goto(static_cast<i32>(g_step_last));
  EXPECT_EQ(grid_violation(p.solution), "");
}

INSTANTIATE_TEST_SUITE_P(EasterMonsterItsTransposeAndThe2012Hardest, ExtremeSolve, ::testing::Values(0, 1, 2));

// The steps the last solve listed, one line each: the whole record (kind,
// counts, rank, finds saved, results, text) and the grid the step leaves,
// read as the window's step buttons show them. On the way each step's
// results and grid are checked against the solution, and its kind against
// its text.
std::vector<std::string> SolvePath::listed_steps(const std::string& solution) {
  std::vector<step_record> recs;
  step_record rec;
  for (u32 i = 0; i < g_step_last && step_record_at(i, &rec); ++i) recs.push_back(rec);
  std::vector<std::string> lines;
  for (u32 i = 0; i < recs.size(); ++i) {
    const step_record& r = recs[i];
    const std::string text(r.text, strnlen(r.text, sizeof r.text));
    const std::string cands(r.cands, strnlen(r.cands, sizeof r.cands));
    const u32 kind = (text.find(" Singles....") != std::string::npos ? u32{STEP_KIND_SINGLES} : 0u) |
                     (text.find(" Solution.") != std::string::npos ? u32{STEP_KIND_SOLUTION} : 0u);
    EXPECT_EQ(r.kind, kind) << "step " << i + 1 << " " << text;
    results_from_text(r.cands);
    EXPECT_EQ(oracle_violation(solution), "") << "step " << i + 1 << " " << text;
    step_goto(static_cast<i32>(i));
    EXPECT_EQ(grid_violation(solution), "") << "after step " << i + 1 << " " << text;
    u64 grid = 1469598103934665603ull;
    for (const u8 b : g_grid) grid = (grid ^ b) * 1099511628211ull;
    char head[160];
    std::snprintf(head, sizeof head, "%u k%u n%u t%d o%u p%u/%u s%d r%d f%u e%u a%u g%016llx | ", i, r.kind, r.nodes,
                  r.truths, r.order_flags, r.path, r.npaths, r.step, r.rank, r.saves, r.elims, r.assigns,
                  static_cast<unsigned long long>(grid));
    lines.push_back(head + text + " | " + cands);
  }
  return lines;
}

// The first line where two step lists differ, or "".
std::string first_difference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (size_t i = 0; i < a.size() || i < b.size(); ++i) {
    const std::string x = i < a.size() ? a[i] : "(none)", y = i < b.size() ? b[i] : "(none)";
    if (x != y) return x + "\n  now: " + y;
  }
  return "";
}

// A solve depends on its puzzle alone. Solved first, again after another
// puzzle, and twice in a row, a puzzle lists the same steps, whole; the
// user looks through every step of each solve before the next, which
// leaves the last step on show. The puzzles need many permutation states,
// so a solve that went on from where the one before left the search's
// tables would show it. (The first step of every solve after another was
// listed as "singles and solution".)
TEST_F(SolvePath, APuzzleListsTheSameStepsWhateverWasSolvedBefore) {
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  const std::vector<corpus_puzzle> expert = read_corpus("qqwing-expert.txt");
  const std::vector<corpus_puzzle> easy = read_corpus("qqwing-easy.txt");
  struct order_case {
    const corpus_puzzle& solved;  // the puzzle compared
    const corpus_puzzle& between;
  };
  const order_case cases[] = {
      {easy[0], top[6]},
      {top[11], top[8]},
      {expert[60], top[19]},
  };
  g_solver_win_open.store(1);
  auto solve = [this](const corpus_puzzle& p) {
    load(p);
    g_solver_step_shown = 0;
    solve_path(1);
    EXPECT_EQ(g_solve_outcome, SOLVE_OUT_SOLVED) << p.givens;
    return listed_steps(p.solution);
  };
  for (const order_case& c : cases) {
    SCOPED_TRACE(c.solved.givens);
    const std::vector<std::string> first = solve(c.solved);
    ASSERT_GE(first.size(), 2u);
    const std::vector<std::string> between = solve(c.between);
    EXPECT_EQ(first_difference(between, solve(c.between)), "") << "the other puzzle, solved twice";
    EXPECT_EQ(first_difference(first, solve(c.solved)), "") << "after the other puzzle";
    EXPECT_EQ(first_difference(first, solve(c.solved)), "") << "solved a third time";
  }
}

// The paths of the edit buffer, one line each: target, flags, name and
// both set bitmaps.
std::vector<std::string> found_paths() {
  std::vector<std::string> lines;
  for (i32 p = 0; p < g_npaths; ++p) {
    char line[64];
    std::snprintf(line, sizeof line, "%d t%u f%x ", p, g_paths[p].target_cand, g_paths[p].flags);
    std::string sets;
    for (const u8* bm : {path_truth_bitmap(static_cast<u32>(p)), path_link_bitmap(static_cast<u32>(p))}) {
      for (u32 b = 0; b < SET_BITMAP_BYTES; ++b) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02x", bm[b]);
        sets += hex;
      }
      sets += ' ';
    }
    lines.push_back(line + sets + g_path_names[p]);
  }
  return lines;
}

// "Find in Grid" with the manual settings lists the same paths for a grid
// whatever was solved before it. The paths changed with the truth sizes
// the solve's last pass had set, and those that fill the buffer's last
// places with what it left in the permutation search's table of states.
TEST_F(SolvePath, AFindListsTheSamePathsWhateverWasSolvedBefore) {
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  g_settings.solver_truths_max = 12;
  auto find = [this](const corpus_puzzle& p) {
    load(p);
    g_stop_search.store(0);  // the last run ended with it set
    EXPECT_GT(singles_then_build(), 0);
    g_settings.solver_flags = 0;  // manual mode
    solve_path(0);
    EXPECT_EQ(g_solve_outcome, SOLVE_OUT_DONE);
    const std::vector<std::string> paths = found_paths();
    expect_sound_paths(p.solution);
    return paths;
  };
  const struct {
    const corpus_puzzle& found;
    const corpus_puzzle& solved;
  } cases[] = {{top[57], top[58]}, {top[63], top[64]}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.found.givens);
    const std::vector<std::string> first = find(c.found);
    EXPECT_GT(first.size(), 50u);
    load(c.solved);
    g_settings.solver_flags = 1;  // auto mode
    solve_path(1);
    EXPECT_EQ(g_solve_outcome, SOLVE_OUT_SOLVED);
    EXPECT_EQ(first_difference(first, find(c.found)), "");
  }
}

// The step path choice: unsigned scores, lower index on ties, dropped paths
// skipped.
TEST_F(SolvePath, ChoiceComparesScoresUnsigned) {
  reset_paths();
  g_npaths = 3;
  const u32 scores[] = {0x90000000u, 0x10000000u, 0x10000000u};
  for (int i = 0; i < 3; ++i) {
    g_paths[i].flags = PF_SCORED;
    g_paths[i].score = scores[i];
  }
  u8 dropped[PATH_RECORDS] = {};
  EXPECT_EQ(choose_step_path(dropped), 1);
  dropped[1] = 1;
  EXPECT_EQ(choose_step_path(dropped), 2);
  dropped[2] = 1;
  EXPECT_EQ(choose_step_path(dropped), 0);
  dropped[0] = 1;
  EXPECT_EQ(choose_step_path(dropped), -1);
}

TEST_F(SolvePath, HistogramAverageTakesTheHighestBuckets) {
  u32 h[32] = {};
  EXPECT_EQ(histogram_average(h, 3), 0.0);
  h[0] = 5;
  EXPECT_EQ(histogram_average(h, 3), 0.0);
  h[4] = 1;
  h[2] = 4;
  EXPECT_DOUBLE_EQ(histogram_average(h, 3), (4 + 2 + 2) / 3.0);
  EXPECT_DOUBLE_EQ(histogram_average(h, 1), 4.0);
}

// Ratings repeat exactly; singles-only grids rate 0.0, unknown solutions
// are not rated (a value below 0).
TEST_F(SolvePath, SolveCheckIsReproducibleAndTellsUnratedApart) {
  const std::vector<corpus_puzzle> easy = read_corpus("qqwing-easy.txt");
  const std::vector<corpus_puzzle> expert = read_corpus("qqwing-expert.txt");
  char solution[81];
  for (const corpus_puzzle* p : {&easy[0], &expert[0], &expert[3]}) {
    for (int c = 0; c < 81; ++c) solution[c] = static_cast<char>(p->solution[static_cast<size_t>(c)] - '0');
    load(*p);
    const double a = solve_check(0, solution);
    load(*p);
    const double b = solve_check(0, solution);
    EXPECT_EQ(a, b) << p->givens;
    EXPECT_NE(a, SOLVE_CHECK_STOPPED);
  }
  load(easy[0]);
  g_solution_known = 0;
  EXPECT_EQ(solve_check(0, solution), SOLVE_CHECK_UNRATED);
}

}  // namespace
