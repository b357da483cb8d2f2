// The covers of a candidate group by sets and almost locked sets: only the
// covers that use a record are kept, in the order the search finds them,
// and the two limits of the store end the search with their messages.
#include "logic/als.h"
#include "logic/exact_cover_limited.h"
#include "model/compact.h"
#include "model/nodes.h"
#include "platform/words.h"
#include "tests/support/grid_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

class LimitedCover : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    std::memcpy(saved_, g_als, sizeof saved_);
    saved_count_ = g_nals;
    g_stop_search.store(1);
  }
  void TearDown() override {
    std::memcpy(g_als, saved_, sizeof saved_);
    g_nals = saved_count_;
    GridTest::TearDown();
  }

  // A grid of exactly these candidates (row, column, digit, 0-based).
  void grid_of(std::initializer_list<std::array<int, 3>> cands) {
    std::memset(g_grid, 0, sizeof g_grid);
    for (const auto& c : cands) g_grid[cand_index(c[0], c[1], c[2])] = GB_PRESENT;
    analyse_grid();
  }

  // Record i holds exactly these compact candidates.
  static void record(u32 i, std::initializer_list<u32> compact) {
    als_entry& e = g_als[i];
    std::memset(&e, 0, sizeof e);
    e.size = 1;
    for (u32 k : compact) mask_set(e.cand_mask, k);
  }

  static std::vector<std::vector<i16>> covers() {
    std::vector<std::vector<i16>> out;
    for (i32 i = 0; i < g_limited_covers.count; i++) {
      u32 n = 0;
      const i16* e = limited_cover(i, &n);
      std::vector<i16> cover(e, e + n);
      std::sort(cover.begin(), cover.end());
      out.push_back(cover);
    }
    return out;
  }

  als_entry saved_[MAX_ALS];
  u32 saved_count_ = 0;
};

u32 compact(int r, int c, int d) { return g_cand_to_compact[cand_index(r, c, d)]; }

// r1c1 {1,2,3} and r1c2 {1,4}: the cells alone cover the group but use no
// record; the whole group as one record, and row 1's digit 1 with the two
// records that hold the rest, are the covers kept.
TEST_F(LimitedCover, KeepsTheCoversThatUseARecord) {
  grid_of({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 1, 0}, {0, 1, 3}});
  u32 mask[MASK_WORDS] = {};
  for (int s : {cell_set(0, 0), cell_set(0, 1)})
    for (u32 w = 0; w < MASK_WORDS; w++) mask[w] |= g_set_mask[s][w];
  record(0, {compact(0, 0, 0), compact(0, 0, 1), compact(0, 0, 2), compact(0, 1, 0), compact(0, 1, 3)});
  record(1, {compact(0, 0, 1), compact(0, 0, 2)});
  record(2, {compact(0, 1, 3)});
  const u16 sets[] = {static_cast<u16>(cell_set(0, 0)), static_cast<u16>(cell_set(0, 1)),
                      static_cast<u16>(row_set(0, 0))};
  const u16 als[] = {0, 1, 2};
  EXPECT_EQ(dlx_limited(mask, sets, 3, als, 3), 2);
  // Each row tries its sets before its records, so the row's digit 1 comes
  // before the record of the whole group.
  const std::vector<std::vector<i16>> want = {
      {static_cast<i16>(row_set(0, 0)), XC_LIMITED_ALS + 1, XC_LIMITED_ALS + 2}, {XC_LIMITED_ALS}};
  EXPECT_EQ(covers(), want);
  u32 n = 7;
  EXPECT_EQ(limited_cover(2, &n), nullptr);
  EXPECT_EQ(n, 0u);
  // Without the records no cover is kept; a candidate that nothing holds
  // leaves no cover at all.
  EXPECT_EQ(dlx_limited(mask, sets, 3, als, 0), 0);
  EXPECT_EQ(dlx_limited(mask, sets, 3, als + 2, 1), 0);
}

// The store ends the search: at 2,999 covers, or before the entries would
// pass 49,997, each with its own message.
TEST_F(LimitedCover, LimitsEndTheSearch) {
  std::memset(g_grid, 0, sizeof g_grid);
  for (int c = 0; c < 3; c++)
    for (int d = 0; d < 8; d++) g_grid[cand_index(0, c, d)] = GB_PRESENT;
  analyse_grid();
  ASSERT_GE(g_ncands, 24u);
  struct limit_case {
    u32 ncands;
    bool all_pairs;  // every pair of candidates is a record, else neighbours only
    i32 kept;        // -1: fewer than the cover limit
    const char* message;
    u32 style;
  };
  const limit_case cases[] = {
      {12, true, static_cast<i32>(XC_LIMITED_COVERS), "limiting dlx\n", 0},
      {24, false, -1, "MAX_ASOLLEN\n", 3},
  };
  for (const limit_case& lc : cases) {
    clear_recorded_calls();
    u32 mask[MASK_WORDS] = {};
    std::vector<u16> als;
    for (u32 k = 0; k < lc.ncands; k++) {
      mask_set(mask, k);
      record(static_cast<u32>(als.size()), {k});
      als.push_back(static_cast<u16>(als.size()));
    }
    for (u32 a = 0; a < lc.ncands; a++)
      for (u32 b = a + 1; b < lc.ncands && (lc.all_pairs || b == a + 1); b++) {
        record(static_cast<u32>(als.size()), {a, b});
        als.push_back(static_cast<u16>(als.size()));
      }
    const i32 kept = dlx_limited(mask, nullptr, 0, als.data(), static_cast<i32>(als.size()));
    if (lc.kept >= 0)
      EXPECT_EQ(kept, lc.kept) << lc.message;
    else
      EXPECT_LT(kept, static_cast<i32>(XC_LIMITED_COVERS)) << lc.message;
    EXPECT_EQ(g_limited_covers.count, kept);
    EXPECT_LE(g_limited_covers.used, XC_LIMITED_ENTRIES);
    EXPECT_EQ(logged_with_style(lc.style), std::vector<std::string>{lc.message});
  }
}

// Over the edit limit nothing is searched.
TEST_F(LimitedCover, NothingOverTheEditLimit) {
  analyse_grid();  // the empty grid: all 729 candidates
  ASSERT_TRUE(over_edit_limit());
  u32 mask[MASK_WORDS] = {};
  mask_set(mask, 0);
  record(0, {0});
  const u16 als[] = {0};
  EXPECT_EQ(dlx_limited(mask, nullptr, 0, als, 1), 0);
}

}  // namespace
