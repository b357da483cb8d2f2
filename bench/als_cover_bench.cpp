// The limited exact-cover search behind the ALS covers of the classifier:
// a group split among records in every way, up to the store's cover limit
// (the most one search can keep), and a group of neighbours only, whose
// covers pass the entry limit first.
#include "logic/als.h"
#include "logic/exact_cover_limited.h"
#include "model/compact.h"
#include "model/grid.h"
#include "model/nodes.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

// A grid of 24 candidates: digits 1 to 8 of r1c1, r1c2 and r1c3.
void small_grid() {
  std::memset(g_grid, 0, sizeof g_grid);
  for (int c = 0; c < 3; c++)
    for (int d = 0; d < 8; d++) g_grid[cand_index(0, c, d)] = GB_PRESENT;
  build_candidate_nodes();
  build_set_records();
  build_links();
  edit_setup();
}

// Records of every single candidate of the group and of every pair (or of
// neighbouring pairs only).
std::vector<u16> records(u32 ncands, bool all_pairs, u32* mask) {
  std::vector<u16> als;
  auto add = [&](u32 a, u32 b) {
    als_entry& e = g_als[als.size()];
    std::memset(&e, 0, sizeof e);
    e.size = 1;
    mask_set(e.cand_mask, a);
    mask_set(e.cand_mask, b);
    als.push_back(static_cast<u16>(als.size()));
  };
  std::memset(mask, 0, sizeof(u32) * MASK_WORDS);
  for (u32 k = 0; k < ncands; k++) {
    mask_set(mask, k);
    add(k, k);
  }
  for (u32 a = 0; a < ncands; a++)
    for (u32 b = a + 1; b < ncands && (all_pairs || b == a + 1); b++) add(a, b);
  return als;
}

void BM_DlxLimited(benchmark::State& state) {
  small_grid();
  const u32 ncands = static_cast<u32>(state.range(0));
  u32 mask[MASK_WORDS];
  const std::vector<u16> als = records(ncands, ncands <= 12, mask);
  i64 kept = 0;
  for (auto _ : state) kept = dlx_limited(mask, nullptr, 0, als.data(), static_cast<i32>(als.size()));
  state.counters["kept"] = static_cast<double>(kept);
  g_nals = 0;
}

}  // namespace

BENCHMARK(BM_DlxLimited)->Arg(12)->Arg(24)->Unit(benchmark::kMicrosecond);
