// Times filling the edit buffer as a search does: thousands of stores, each
// compared with every earlier path for duplicates and covers.
#include "logic/path_store.h"
#include "logic/paths.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

void BM_StoreComparedPaths(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::mt19937 rng(99);
  std::vector<std::vector<u16>> lists(static_cast<size_t>(n));
  for (auto& l : lists) {
    const int k = 3 + static_cast<int>(rng() % 8);
    for (int i = 0; i < k; ++i) l.push_back(static_cast<u16>(rng() % 324));
    l.push_back(0);
  }
  for (auto _ : state) {
    reset_paths();
    for (auto& l : lists) store_path(l.data(), nullptr, static_cast<i32>(l.size()) - 1, 0, 1);
    benchmark::DoNotOptimize(g_npaths);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_StoreComparedPaths)->Arg(1000)->Arg(4998);

}  // namespace
