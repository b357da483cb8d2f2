// The puzzle maker at levels 0, 3 and 6: puzzles made per second from fixed
// seeds (the counters also give the share of the time spent rating). The
// qqwing comparison is scripts/bench_maker.sh.
#include "model/settings.h"
#include "platform/words.h"
#include "solvers/maker.h"
#include "solvers/maker_view.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void BM_MakePuzzle(benchmark::State& state) {
  install_maker_view(nullptr);
  g_log_quiet.store(1);
  g_maker_opts = static_cast<u32>(state.range(0));
  const char* count_text = std::getenv("KEMRA_MAKER_COUNT");
  const int count = count_text ? std::atoi(count_text) : 20;
  u32 seed = 1;
  int reached = 0;
  for (auto _ : state)
    for (int i = 0; i < count; ++i) reached += make_puzzle_seeded(seed++) == MAKE_REACHED;
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
  state.counters["reached_share"] = static_cast<double>(reached) / static_cast<double>(state.iterations() * count);
}

// Levels 0, 3 and 6, then 3 and 6 with minimal puzzles (0x40000).
BENCHMARK(BM_MakePuzzle)->Arg(0)->Arg(3)->Arg(6)->Arg(0x40003)->Arg(0x40006)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
