// The bit-mask searches on top95 after singles: one size-range run of the
// whip search and of the pattern search (until the first size that
// finds), and the native solver's search pass.
#include "logic/paths.h"
#include "model/compact.h"
#include "model/grid.h"
#include "model/nodes.h"
#include "platform/words.h"
#include "solvers/search_driver.h"
#include "solvers/search_pass.h"
#include "solvers/search_params.h"
#include "solvers/search_singles.h"
#include "solvers/search_state.h"
#include "solvers/step_solver.h"
#include "tests/corpus_reader/corpus.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Puzzle p after singles, in the candidate grid and the search model;
// false when singles solve it or the model is refused.
bool prepare(const corpus_puzzle& p) {
  load_corpus_grid(p);
  eliminate_peers_of_givens();
  load_search_cells();
  const i32 solved = apply_singles();
  if (solved < 0 || solved == 81) return false;
  search_cells_to_grid();
  build_candidate_nodes();
  build_set_records();
  build_links();
  edit_setup();
  if (init_search_state(2) != SEARCH_BUILT) return false;
  reset_paths();
  return true;
}

void BM_SearchPass(benchmark::State& state, u32 method) {
  const std::vector<corpus_puzzle> puzzles = read_corpus("top95.txt");
  if (puzzles.empty()) {
    state.SkipWithError("corpus missing");
    return;
  }
  init_search_tables();
  g_search_mode_bits = 0;
  g_truth_size_mask = 126;
  g_truth_kind_mask = 0;
  g_same_digit = 0;
  // The permutation limits of the solver's general runs.
  g_perms_min = 1;
  g_perms_max = 2;
  g_link_width = 2;
  g_forward_width = 1;
  g_adaptive_perms = 1;
  size_t i = 0;
  i64 paths = 0, runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    g_stop_search.store(0);
    const bool ready = prepare(puzzles[i++ % puzzles.size()]);
    state.ResumeTiming();
    if (!ready) continue;
    ++runs;
    if (method == SEARCH_PLAIN) {
      paths += path_search_step(0);
    } else {
      g_search_method = method;
      g_path_limit = 10;
      paths += run_pattern_searches(1, 30);
    }
  }
  g_stop_search.store(1);
  state.SetItemsProcessed(runs);
  state.counters["paths_per_run"] = runs ? static_cast<double>(paths) / static_cast<double>(runs) : 0.0;
}

BENCHMARK_CAPTURE(BM_SearchPass, whip, SEARCH_WHIP)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchPass, pattern, SEARCH_PATTERN)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchPass, permutation, SEARCH_PERMS)->Unit(benchmark::kMillisecond);
// SEARCH_PLAIN here stands for the native pass with its own schedule.
BENCHMARK_CAPTURE(BM_SearchPass, native_pass, SEARCH_PLAIN)->Unit(benchmark::kMillisecond);

}  // namespace
