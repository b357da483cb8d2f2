// The solution counter, solve_digits(2, ...), over whole corpus sets as
// kemra-cli count runs it: puzzles a second, and the processor time of one
// pass over the set (its median over the passes of a run). A set of a few
// hard puzzles is passed over many times, so that a run takes about a
// second and the timer's grain does not show.
#include "model/grid.h"
#include "solvers/backtrack.h"
#include "tests/corpus_reader/corpus.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

// Processor time of this thread, as the step solves measure it.
double thread_cpu_ms() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

std::vector<std::vector<u8>> corpus_digits(const char* file) {
  std::vector<std::vector<u8>> sets;
  for (const corpus_puzzle& p : read_corpus(file)) {
    std::vector<u8> digits(NCELLS);
    for (int c = 0; c < NCELLS; ++c) {
      const char ch = p.givens[static_cast<size_t>(c)];
      digits[static_cast<size_t>(c)] = static_cast<u8>(ch >= '1' && ch <= '9' ? ch - '0' : 0);
    }
    sets.push_back(digits);
  }
  return sets;
}

// range(0) passes over the set in each iteration.
void BM_CountCorpus(benchmark::State& state, const char* file) {
  const std::vector<std::vector<u8>> puzzles = corpus_digits(file);
  const long passes = state.range(0);
  std::vector<double> pass_ms;
  i32 wrong = 0;
  for (auto _ : state) {
    for (long r = 0; r < passes; ++r) {
      const double c0 = thread_cpu_ms();
      for (const std::vector<u8>& digits : puzzles) wrong += solve_digits(2, digits.data()) != 1;
      pass_ms.push_back(thread_cpu_ms() - c0);
    }
  }
  if (wrong) state.SkipWithError("a puzzle of the set did not count one solution");
  std::sort(pass_ms.begin(), pass_ms.end());
  state.SetItemsProcessed(static_cast<i64>(state.iterations()) * passes * static_cast<i64>(puzzles.size()));
  state.counters["cpu_median_ms"] = pass_ms.empty() ? 0 : pass_ms[pass_ms.size() / 2];
}

BENCHMARK_CAPTURE(BM_CountCorpus, extreme, "extreme.txt")->Arg(12000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CountCorpus, hardest, "hardest-variants.txt")->Arg(24)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CountCorpus, top95, "top95.txt")->Arg(300)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CountCorpus, sudoku17, "sudoku17-sample.txt")->Arg(400)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CountCorpus, qqwing_expert, "qqwing-expert.txt")->Arg(600)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
