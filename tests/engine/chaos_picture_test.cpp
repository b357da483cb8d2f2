// The solution-count picture of a chaotic path: each filling holds one
// member of every set the path added, so the member counts of such a set
// add up to the fillings, and the largest count draws the longest bar.
#include "engine/chaos_picture.h"

#include "engine/raster/pixels.h"
#include "engine/view_state.h"
#include "model/chaos_state.h"
#include "model/compact.h"
#include "model/perm_state.h"
#include "model/puzzle_settings.h"
#include "platform/words.h"
#include "solvers/chaos_paths.h"
#include "solvers/chaos_run.h"
#include "solvers/chaos_solutions.h"
#include "tests/corpus_reader/corpus.h"
#include "tests/support/grid_fixture.h"
#include "tests/support/soundness_oracle.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

class ChaosPicture : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    puzzle_settings_defaults();
    g_chaos_opts = COPT_NODE_LIMIT;  // short paths that keep their fillings
    g_chaos_search_len = 4;
    g_stop_search.store(0);
  }
  void TearDown() override {
    g_stop_search.store(1);
    puzzle_settings_defaults();
    set_draw_buffer(g_frame, FRAME_W);
    GridTest::TearDown();
  }
};

TEST_F(ChaosPicture, MemberCountsOfAnAddedSetAddUpToTheFillings) {
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  std::mt19937 rng(3);
  oracle_load_grid(top[0], rng, 150);
  bool drawn = false;
  for (u32 k = 0; k < g_ncands && !drawn; ++k) {
    if (chaos_node_path(static_cast<i32>(k), 1, 0) != CHAOS_NODE_LIMIT || g_perm_live < 2) continue;
    const i32 set = g_chaos_result.nodes[1];
    const chaos_set_solutions s = count_set_solutions(set);
    ASSERT_GT(s.n, 0u);
    u32 sum = 0;
    for (u32 j = 0; j < s.n; ++j) sum += s.counts[j];
    EXPECT_EQ(sum, g_perm_live) << "set " << set;
    EXPECT_EQ(s.sols, g_perm_live);

    // The longest bar belongs to the largest count, in the given colour.
    constexpr i32 W = 320, H = 200;
    std::vector<u8> buf(static_cast<size_t>(W * H * 3), 0xFF);
    set_draw_buffer(buf.data(), W, H);
    const i32 ox = g_grid_origin_x, oy = g_grid_origin_y;
    set_grid_origin(0, 0);
    chaos_solutions(set, 0x3080C0);
    set_grid_origin(ox, oy);
    u32 longest = 0;
    for (u32 j = 0; j < s.n; ++j) {
      const i32 row = 16 * static_cast<i32>(j + 1) + 4;
      u32 len = 0;
      for (i32 x = 0; x < W; ++x) len += load_pixel(&buf[static_cast<size_t>((row * W + x) * 3)]) == 0x3080C0;
      EXPECT_EQ(len, s.counts[j] * 160 / s.max) << j;
      longest = std::max(longest, len);
    }
    EXPECT_EQ(longest, 160u);
    drawn = true;
  }
  EXPECT_TRUE(drawn);
  EXPECT_EQ(count_set_solutions(NREALSETS).n, 0u);
}

}  // namespace
