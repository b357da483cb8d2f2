// Step solves of whole corpora with the default settings (native solver,
// auto mode): median, mean and total processor time per puzzle for each set
// of the corpus, and the share solved.
#include "model/grid.h"
#include "logic/path_list.h"
#include "model/path_words.h"
#include "model/settings.h"
#include "model/undo.h"
#include "platform/words.h"
#include "solvers/search_params.h"
#include "solvers/solve_path.h"
#include "solvers/step_solver.h"
#include "tests/corpus_reader/corpus.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

// CPU time of this thread: on a loaded machine the wall time also counts
// the time other processes had the processor.
double thread_cpu_ms() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double median_of(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// KEMRA_STEP_TRACE=file appends every step of the solve just run to file:
// its kind, truths, rank, counts, name and result text, so that two builds
// can be compared step by step (the same steps, names and results).
void trace_steps(const char* file, const char* set, size_t index) {
  FILE* out = std::fopen(file, "a");
  if (!out) return;
  std::fprintf(out, "%s %zu outcome %d steps %u\n", set, index, static_cast<int>(g_solve_outcome), g_step_last);
  // The records first: going to a step below may store the live state.
  std::vector<step_record> recs;
  step_record read;
  for (u32 i = 0; i < g_step_last && step_record_at(i, &read); ++i) recs.push_back(read);
  for (u32 i = 0; i < recs.size(); ++i) {
    const step_record& rec = recs[i];
    // The step's logic sets and the grid it left, as one hash.
    u64 hash = 1469598103934665603ull;
    auto mix = [&hash](const u8* bytes, size_t n) {
      for (size_t b = 0; b < n; ++b) hash = (hash ^ bytes[b]) * 1099511628211ull;
    };
    if (const u8* sets = step_sets_at(i)) mix(sets, SET_PAIR_BYTES);
    step_goto(static_cast<i32>(i));
    mix(g_grid, sizeof g_grid);
    std::fprintf(out, " %u k%u n%u t%d o%u r%d e%u a%u h%016llx | %.*s | %.*s\n", i, rec.kind, rec.nodes, rec.truths,
                 rec.order_flags, rec.rank, rec.elims, rec.assigns, static_cast<unsigned long long>(hash),
                 static_cast<int>(sizeof rec.text), rec.text, static_cast<int>(sizeof rec.cands), rec.cands);
  }
  std::fclose(out);
}

double sum_of(const std::vector<double>& v) {
  double total = 0;
  for (double x : v) total += x;
  return total;
}

void BM_SolveCorpus(benchmark::State& state, const char* file) {
  const std::vector<corpus_puzzle> puzzles = read_corpus(file);
  g_solver_type = 0;
  g_tough_flags = 0;
  g_settings.solver_flags = 1;
  g_settings.solver_truths_min = 1;
  // KEMRA_SOLVE_ONLY=n solves only the n-th puzzle (1-based), for profiling.
  const char* only = std::getenv("KEMRA_SOLVE_ONLY");
  const size_t pick = only ? static_cast<size_t>(std::atoi(only)) : 0;
  // Steps are listed only while the solver window is open, so a traced run
  // opens it (and is slower by the listing).
  const char* trace = std::getenv("KEMRA_STEP_TRACE");
  g_solver_win_open.store(trace ? 1 : 0);
  std::vector<double> ms, cpu;
  int solved = 0;
  for (auto _ : state) {
    ms.clear();
    cpu.clear();
    solved = 0;
    for (size_t i = 0; i < puzzles.size(); ++i) {
      if (pick && i + 1 != pick) continue;
      const corpus_puzzle& p = puzzles[i];
      load_corpus_grid(p);
      eliminate_peers_of_givens();
      for (int c = 0; c < 81; ++c) g_solution[c] = static_cast<u8>(p.solution[static_cast<size_t>(c)] - '0');
      g_solution_known = 1;
      g_solver_step_shown = 0;
      const auto t0 = std::chrono::steady_clock::now();
      const double c0 = thread_cpu_ms();
      solve_path(1);
      cpu.push_back(thread_cpu_ms() - c0);
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      solved += g_solve_outcome == SOLVE_OUT_SOLVED;
      if (trace) trace_steps(trace, file, i + 1);
      if (std::getenv("KEMRA_SOLVE_TRACE"))
        std::fprintf(stderr, "solve %zu %.1f ms (cpu %.1f) outcome %d\n", i + 1, ms.back(), cpu.back(),
                     static_cast<int>(g_solve_outcome));
    }
  }
  const double total = sum_of(ms);
  state.counters["median_ms"] = median_of(ms);
  state.counters["mean_ms"] = ms.empty() ? 0 : total / static_cast<double>(ms.size());
  state.counters["total_s"] = total / 1000.0;
  state.counters["cpu_median_ms"] = median_of(cpu);
  state.counters["cpu_mean_ms"] = cpu.empty() ? 0 : sum_of(cpu) / static_cast<double>(cpu.size());
  state.counters["cpu_total_s"] = sum_of(cpu) / 1000.0;
  state.counters["solved_share"] = ms.empty() ? 0 : static_cast<double>(solved) / static_cast<double>(ms.size());
}

// The hardest known puzzles: each solve ends on the solver's own work
// bound. Reports the processor time of each, its outcome (1 solved, 2 "No
// Path...") and the steps it listed.
void BM_SolveExtreme(benchmark::State& state) {
  const std::vector<corpus_puzzle> puzzles = read_corpus("extreme.txt");
  const size_t i = static_cast<size_t>(state.range(0));
  if (i >= puzzles.size()) {
    state.SkipWithError("extreme.txt is missing");
    return;
  }
  g_solver_type = 0;
  g_tough_flags = 0;
  g_settings.solver_flags = 1;
  g_settings.solver_truths_min = 1;
  const corpus_puzzle& p = puzzles[i];
  double cpu = 0;
  for (auto _ : state) {
    load_corpus_grid(p);
    eliminate_peers_of_givens();
    for (int c = 0; c < 81; ++c) g_solution[c] = static_cast<u8>(p.solution[static_cast<size_t>(c)] - '0');
    g_solution_known = 1;
    const double c0 = thread_cpu_ms();
    solve_path(1);
    cpu = thread_cpu_ms() - c0;
  }
  state.counters["cpu_s"] = cpu / 1000.0;
  state.counters["outcome"] = static_cast<double>(g_solve_outcome);
  state.counters["steps"] = static_cast<double>(g_step_no);
}

BENCHMARK(BM_SolveExtreme)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_SolveCorpus, top95, "top95.txt")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_SolveCorpus, qqwing_expert, "qqwing-expert.txt")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_SolveCorpus, qqwing_intermediate, "qqwing-intermediate.txt")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_SolveCorpus, qqwing_easy, "qqwing-easy.txt")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_SolveCorpus, qqwing_simple, "qqwing-simple.txt")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_SolveCorpus, sudoku17, "sudoku17-sample.txt")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_SolveCorpus, extreme, "extreme.txt")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
