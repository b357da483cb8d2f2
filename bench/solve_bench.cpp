// Step solves of whole corpora with the default settings (native solver,
// auto mode): median and mean time per puzzle and the share solved.
#include "model/grid.h"
#include "model/settings.h"
#include "platform/words.h"
#include "solvers/solve_path.h"
#include "solvers/step_solver.h"
#include "tests/corpus_reader/corpus.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void BM_SolveCorpus(benchmark::State& state, const char* file) {
  const std::vector<corpus_puzzle> puzzles = read_corpus(file);
  g_solver_type = 0;
  g_tough_flags = 0;
  g_settings.solver_flags = 1;
  g_settings.solver_truths_min = 1;
  // KEMRA_SOLVE_ONLY=n solves only the n-th puzzle (1-based), for profiling.
  const char* only = std::getenv("KEMRA_SOLVE_ONLY");
  const size_t pick = only ? static_cast<size_t>(std::atoi(only)) : 0;
  std::vector<double> ms;
  int solved = 0;
  for (auto _ : state) {
    ms.clear();
    solved = 0;
    for (size_t i = 0; i < puzzles.size(); ++i) {
      if (pick && i + 1 != pick) continue;
      const corpus_puzzle& p = puzzles[i];
      load_corpus_grid(p);
      eliminate_peers_of_givens();
      for (int c = 0; c < 81; ++c) g_solution[c] = static_cast<u8>(p.solution[static_cast<size_t>(c)] - '0');
      g_solution_known = 1;
      const auto t0 = std::chrono::steady_clock::now();
      solve_path(1);
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      solved += g_solve_outcome == SOLVE_OUT_SOLVED;
      if (std::getenv("KEMRA_SOLVE_TRACE"))
        std::fprintf(stderr, "solve %zu %.1f ms outcome %d\n", i + 1, ms.back(), static_cast<int>(g_solve_outcome));
    }
  }
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  double total = 0;
  for (double v : ms) total += v;
  state.counters["median_ms"] = sorted.empty() ? 0 : sorted[sorted.size() / 2];
  state.counters["mean_ms"] = ms.empty() ? 0 : total / static_cast<double>(ms.size());
  state.counters["total_s"] = total / 1000.0;
  state.counters["solved_share"] = ms.empty() ? 0 : static_cast<double>(solved) / static_cast<double>(ms.size());
}

BENCHMARK_CAPTURE(BM_SolveCorpus, top95, "top95.txt")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_SolveCorpus, qqwing_expert, "qqwing-expert.txt")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
