// The proof machinery: the backtracking solver counting up to two
// solutions per puzzle, and the exact-cover check of a path's logic on
// textbook patterns and on random groups of 4 to 12 truths.
#include "logic/exact_cover.h"
#include "logic/exact_cover_paths.h"
#include "logic/paths.h"
#include "model/compact.h"
#include "model/nodes.h"
#include "model/perms.h"
#include "platform/words.h"
#include "solvers/backtrack.h"
#include "tests/corpus_reader/corpus.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {

// Whether the permutation ring existed before any benchmark ran.
const bool g_ring_at_start = perm_ring_allocated();

// One iteration counts every puzzle of the set to two solutions, so each
// puzzle weighs the same; the counters give the time per puzzle and the
// puzzles per second.
void BM_BtSolve(benchmark::State& state, const char* corpus) {
  const auto puzzles = read_corpus(corpus);
  if (puzzles.empty()) {
    state.SkipWithError("corpus missing");
    return;
  }
  i64 wrong = 0;
  for (auto _ : state)
    for (const corpus_puzzle& p : puzzles) wrong += solve_digit_string(p.givens.c_str()) != 1;
  const double n = static_cast<double>(puzzles.size());
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(puzzles.size()));
  state.counters["puzzles"] = n;
  state.counters["per_puzzle"] =
      benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["not_unique"] = static_cast<double>(wrong) / static_cast<double>(state.iterations());
}

// ---- Exact-cover checks -----------------------------------------------------

void analyse() {
  build_candidate_nodes();
  build_set_records();
  build_links();
  edit_setup();
}

u32 make_path(const std::vector<int>& truths, const std::vector<int>& links) {
  reset_paths();
  new_path(1);
  for (int s : links) bm_set(g_lets, static_cast<u32>(s));
  for (int s : truths) bm_set(g_sets, static_cast<u32>(s));
  sets_to_lists(&g_paths[g_cur_path], SETF_LINK);
  return g_cur_path;
}

int set_of(int cand, int kind) {
  const int r = cand_row(cand), c = cand_col(cand), d = cand_digit(cand);
  return kind == 0 ? row_set(r, d) : kind == 1 ? col_set(c, d) : kind == 2 ? cell_set(r, c) : box_set(box_of(r, c), d);
}

std::vector<int> present_of(int set) {
  std::vector<int> out;
  for (u16 c : g_set_recs[set].members)
    if (g_grid[c] & GB_PRESENT) out.push_back(c);
  return out;
}

// A corpus grid reduced to at most 320 candidates (removing only
// candidates that are not the solution's) and a connected group of truths
// with every set they meet twice as a link.
bool random_case(std::mt19937& rng, const std::vector<corpus_puzzle>& puzzles, int ntruths, std::vector<int>& truths,
                 std::vector<int>& links) {
  const corpus_puzzle& p = puzzles[rng() % puzzles.size()];
  load_corpus_grid(p);
  eliminate_peers_of_givens();
  std::vector<int> extra;
  int present = 0;
  for (int c = 0; c < NCANDS; ++c) {
    if (!(g_grid[c] & GB_PRESENT)) continue;
    ++present;
    if (p.solution[static_cast<size_t>(c / 9)] - '1' != c % 9) extra.push_back(c);
  }
  std::shuffle(extra.begin(), extra.end(), rng);
  for (size_t i = 0; i < extra.size() && present > static_cast<int>(MAX_EDIT_CANDS); ++i, --present) g_grid[extra[i]] = 0;
  analyse();
  truths.clear();
  links.clear();
  std::vector<int> starts;
  for (int s = 0; s < NREALSETS; ++s)
    if (present_of(s).size() >= 2) starts.push_back(s);
  truths.push_back(starts[rng() % starts.size()]);
  for (int tries = 0; static_cast<int>(truths.size()) < ntruths && tries < 500; ++tries) {
    const std::vector<int> from = present_of(truths[rng() % truths.size()]);
    const std::vector<int> peers = present_of(set_of(from[rng() % from.size()], static_cast<int>(rng() % 4)));
    const int s = set_of(peers[rng() % peers.size()], static_cast<int>(rng() % 4));
    if (present_of(s).size() >= 2 && std::find(truths.begin(), truths.end(), s) == truths.end()) truths.push_back(s);
  }
  if (static_cast<int>(truths.size()) < ntruths) return false;
  std::vector<int> meets(NREALSETS, 0);
  for (int t : truths)
    for (int c : present_of(t))
      for (int k = 0; k < 4; ++k) ++meets[static_cast<size_t>(set_of(c, k))];
  for (int s = 0; s < NREALSETS; ++s)
    if (meets[static_cast<size_t>(s)] >= 2 && std::find(truths.begin(), truths.end(), s) == truths.end()) links.push_back(s);
  return true;
}

void BM_DlxCheckLogicRandom(benchmark::State& state) {
  const int ntruths = static_cast<int>(state.range(0));
  auto puzzles = read_corpus("top95.txt");
  if (puzzles.empty()) {
    state.SkipWithError("corpus missing");
    return;
  }
  std::mt19937 rng(static_cast<u32>(1000 + ntruths));
  std::vector<int> truths, links;
  while (!random_case(rng, puzzles, ntruths, truths, links)) {
  }
  const u32 path = make_path(truths, links);
  g_stop_search.store(1);
  i64 failed = 0;
  for (auto _ : state) failed += dlx_check_logic(path, 0) == XC_FAIL;
  state.counters["solutions"] = static_cast<double>(g_xc_solutions);
  state.counters["eliminations"] = static_cast<double>(g_elim_count);
  state.counters["failed"] = static_cast<double>(failed);
  state.counters["ring_at_start"] = g_ring_at_start ? 1 : 0;
}

// A swordfish on digit 1 with its three cover columns.
void BM_DlxCheckLogicSwordfish(benchmark::State& state) {
  std::memset(g_grid, 0, sizeof(g_grid));
  const int cells[][2] = {{0, 0}, {0, 3}, {3, 3}, {3, 6}, {6, 0}, {6, 6}, {1, 0}, {4, 3}, {8, 6}, {2, 2}};
  for (const auto& rc : cells) g_grid[cand_index(rc[0], rc[1], 0)] = GB_PRESENT;
  analyse();
  const u32 path = make_path({row_set(0, 0), row_set(3, 0), row_set(6, 0)}, {col_set(0, 0), col_set(3, 0), col_set(6, 0)});
  for (auto _ : state) benchmark::DoNotOptimize(dlx_check_logic(path, 0));
  state.counters["eliminations"] = static_cast<double>(g_elim_count);
}

// The automatic mode: links of the truths, proof, and dropping of the
// links the proof does not need.
void BM_ComputePathEliminations(benchmark::State& state) {
  auto puzzles = read_corpus("top95.txt");
  std::mt19937 rng(77);
  std::vector<int> truths, links;
  while (!random_case(rng, puzzles, static_cast<int>(state.range(0)), truths, links)) {
  }
  for (auto _ : state) {
    const u32 path = make_path(truths, {});
    benchmark::DoNotOptimize(compute_path_eliminations(path, 0));
  }
}

}  // namespace

BENCHMARK_CAPTURE(BM_BtSolve, sudoku17, "sudoku17-sample.txt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BtSolve, top95, "top95.txt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BtSolve, qqwing_expert, "qqwing-expert.txt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BtSolve, extreme, "extreme.txt")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DlxCheckLogicSwordfish)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DlxCheckLogicRandom)->DenseRange(4, 12, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputePathEliminations)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);
