// Times a full re-analysis of the candidate grid, as the engine loop runs it
// after every change: nodes, set records, links, compact candidates, masks.
#include "model/compact.h"
#include "model/nodes.h"
#include "tests/corpus_reader/corpus.h"

#include <benchmark/benchmark.h>

namespace {

void reanalyse() {
  // The order matters as in the engine loop: candidate nodes first, then set records, then links,
  // and the compact candidates last, since g_ncands is read straight after them.
  build_candidate_nodes();
  build_set_records();
  build_links();
  build_compact_cands();
  // The masks are built only for grids of at most MAX_EDIT_CANDS candidates; a fuller grid is
  // timed without this part. The word count rounds up: 33 candidates give (33 + 31) / 32 = 2
  // words.
  if (g_ncands <= MAX_EDIT_CANDS) {
    g_nwords = (g_ncands + 31) / 32;
    count_set_cands();
    make_all_cans();
  }
}

void BM_FullReanalysis(benchmark::State& state, const char* corpus) {
  auto puzzles = read_corpus(corpus);
  if (puzzles.empty()) {
    state.SkipWithError("corpus missing");
    return;
  }
  size_t i = 0;
  for (auto _ : state) {
    // Loading and the first eliminations stay outside the timing, and the index wraps round the
    // corpus.
    state.PauseTiming();
    load_corpus_grid(puzzles[i++ % puzzles.size()]);
    eliminate_peers_of_givens();
    state.ResumeTiming();
    reanalyse();
    benchmark::DoNotOptimize(g_inode[0]);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_EmptyGridReanalysis(benchmark::State& state) {
  digits_to_grid();
  for (int c = 0; c < NCELLS; ++c) g_cell_digits[c] = 0;
  digits_to_grid();
  for (auto _ : state) {
    reanalyse();
    benchmark::DoNotOptimize(g_cand_nodes[0].nlinks);
  }
}

}  // namespace

BENCHMARK_CAPTURE(BM_FullReanalysis, top95, "top95.txt");
BENCHMARK_CAPTURE(BM_FullReanalysis, sudoku17, "sudoku17-sample.txt");
BENCHMARK_CAPTURE(BM_FullReanalysis, qqwing_expert, "qqwing-expert.txt");
BENCHMARK(BM_EmptyGridReanalysis);
