#include "logic/als.h"

#include "model/compact.h"
#include "model/nodes.h"
#include "tests/support/grid_fixture.h"
#include "tests/support/soundness_oracle.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// One ALS or AHS as the test knows it: pass, house, item sets, digit
// mask, position mask.
using als_key = std::tuple<int, int, std::vector<int>, int, int>;

int item_set(int pass, int house, int k) {
  switch (pass) {
    case 0: return cell_set(house, k);
    case 1: return cell_set(k, house);
    case 2: return cell_set(house / 3 * 3 + k / 3, house % 3 * 3 + k % 3);
    case 3: return row_set(house, k);
    case 4: return col_set(house, k);
    default: return box_set(house, k);
  }
}

struct house_items {
  std::vector<int> sets, positions;
};

house_items items_of(int pass, int house) {
  house_items h;
  for (int k = 0; k < 9; ++k) {
    const int s = item_set(pass, house, k);
    int n = 0;
    for (int j = 0; j < 9; ++j) n += cand_present(g_set_recs[s].members[j]);
    if (n >= 2 && n <= 7) {
      h.sets.push_back(s);
      h.positions.push_back(k);
    }
  }
  return h;
}

int union_mask(const house_items& h, unsigned subset) {
  int m = 0;
  for (size_t i = 0; i < h.sets.size(); ++i)
    if (subset >> i & 1u) m |= g_set_posmask[h.sets[i]];
  return m;
}

// The brute-force answer of one house: every subset of 2..6 items whose
// items hold one digit (or place) more than their count and that holds no
// locked subset; nullopt-like empty flag when the house has so many locked
// sets that the enumeration's own limit decides.
struct brute_house {
  std::vector<als_key> found;
  bool too_many_locked = false;
};

brute_house brute_force(int pass, int house) {
  const house_items h = items_of(pass, house);
  const unsigned end = 1u << h.sets.size();
  std::vector<unsigned> locked;
  for (unsigned s = 1; s < end; ++s) {
    const int k = std::popcount(s);
    if (k >= 2 && k <= 6 && std::popcount(static_cast<unsigned>(union_mask(h, s))) == k) locked.push_back(s);
  }
  std::vector<unsigned> minimal;
  for (unsigned l : locked) {
    bool inner = false;
    for (unsigned m : locked) inner |= m != l && (l & m) == m;
    if (!inner) minimal.push_back(l);
  }
  brute_house b;
  b.too_many_locked = minimal.size() >= ALS_MAX_LOCKED;
  for (unsigned s = 1; s < end; ++s) {
    const int k = std::popcount(s);
    const int d = union_mask(h, s);
    if (k < 2 || k > 6 || std::popcount(static_cast<unsigned>(d)) != k + 1) continue;
    bool holds = false;
    for (unsigned l : locked) holds |= (s & l) == l;
    if (holds) continue;
    std::vector<int> sets;
    int pos = 0;
    for (size_t i = 0; i < h.sets.size(); ++i)
      if (s >> i & 1u) {
        sets.push_back(h.sets[i]);
        pos |= 1 << h.positions[i];
      }
    b.found.emplace_back(pass, house, sets, d, pos);
  }
  return b;
}

// A box ALS of two or three cells inside one line is the line's ALS.
bool in_one_line(const std::vector<int>& cells) {
  bool row = true, col = true;
  for (int s : cells) {
    row &= (s - SET_BASE_CELL) / 9 == (cells[0] - SET_BASE_CELL) / 9;
    col &= (s - SET_BASE_CELL) % 9 == (cells[0] - SET_BASE_CELL) % 9;
  }
  return row || col;
}

std::vector<als_key> table_house(int pass, int house) {
  std::vector<als_key> out;
  const als_house& h = g_als_house[pass][house];
  for (u32 i = h.first; i < static_cast<u32>(h.first) + h.count; ++i) {
    const als_entry& e = g_als[i];
    EXPECT_EQ(e.rec.pass, pass);
    EXPECT_EQ(e.rec.house, house);
    EXPECT_EQ(e.rec.size, e.size);
    std::vector<int> sets(e.items, e.items + e.size);
    int sum = 0;
    for (int s : sets) sum += g_set_recs[s].count;
    EXPECT_EQ(e.rec.cand_sum, sum);
    out.emplace_back(pass, house, sets, e.digit_mask, e.pos_mask);
  }
  return out;
}

class AlsTest : public GridTest {};

}  // namespace

TEST_F(AlsTest, EqualsBruteForceOnCorpusGrids) {
  std::mt19937 rng(17);
  int compared = 0, houses = 0;
  for (const char* file : {"top95.txt", "qqwing-expert.txt"}) {
    const auto puzzles = read_corpus(file);
    ASSERT_FALSE(puzzles.empty()) << file;
    for (size_t i = 0; i < puzzles.size() && i < 30; ++i) {
      // Full candidate grids and thinned ones, so both small and large
      // items appear.
      oracle_load_grid(puzzles[i], rng, i % 2 ? 200 : 729);
      const i32 n = find_als();
      ASSERT_EQ(static_cast<u32>(n), g_nals);
      if (g_nals > ALS_LIMIT) continue;
      ++compared;
      for (int pass = 0; pass < 6; ++pass)
        for (int house = 0; house < 9; ++house) {
          brute_house b = brute_force(pass, house);
          if (b.too_many_locked) continue;
          ++houses;
          if (pass == 2) std::erase_if(b.found, [](const als_key& k) {
              return std::get<2>(k).size() < 4 && in_one_line(std::get<2>(k));
            });
          const std::vector<als_key> got = table_house(pass, house);
          EXPECT_EQ(std::set<als_key>(got.begin(), got.end()), std::set<als_key>(b.found.begin(), b.found.end()))
              << file << " #" << i << " pass " << pass << " house " << house;
          EXPECT_EQ(got.size(), b.found.size());
        }
    }
  }
  EXPECT_GT(compared, 20);
  EXPECT_GT(houses, 1000);
}

TEST_F(AlsTest, LockedTripleLeavesItsThreePairs) {
  // Row 1: {1,2} {2,3} {1,3}; the other cells keep all nine digits.
  const int keep[3][2] = {{0, 1}, {1, 2}, {0, 2}};
  for (int c = 0; c < 3; ++c)
    for (int d = 0; d < 9; ++d) g_grid[cand_index(0, c, d)] = (d == keep[c][0] || d == keep[c][1]) ? 2 : 0;
  analyse_grid();
  find_als();
  const auto row = table_house(0, 0);
  ASSERT_EQ(row.size(), 3u);
  std::set<std::vector<int>> pairs;
  for (const auto& k : row) pairs.insert(std::get<2>(k));
  EXPECT_EQ(pairs, (std::set<std::vector<int>>{{162, 163}, {162, 164}, {163, 164}}));
  // Box 1 holds the same three cells in one row: nothing stored again.
  EXPECT_EQ(g_als_house[2][0].count, 0);
}

TEST_F(AlsTest, CellsOfEightCandidatesAreNeverItems) {
  // Every cell of row 1 loses digit 9 only: eight candidates each.
  for (int c = 0; c < 9; ++c) g_grid[cand_index(0, c, 8)] = 0;
  analyse_grid();
  find_als();
  EXPECT_EQ(g_als_house[0][0].count, 0);
}

// A list left owed is made only for a reader whose mask can hold an entry
// of the asked passes, and then it is the list find_als makes; entries
// outside the mask are never asked for.
TEST_F(AlsTest, AnOwedListIsMadeOnlyWhenAnEntryCanLieInsideTheMask) {
  const auto puzzles = read_corpus("qqwing-expert.txt");
  ASSERT_FALSE(puzzles.empty());
  std::mt19937 rng(5);
  oracle_load_grid(puzzles[2], rng, 200);
  find_als();
  ASSERT_GT(g_nals, 0u);
  const std::vector<als_entry> made(g_als, g_als + g_nals);
  const u32 nmade = g_nals;
  u32 none[MASK_WORDS] = {};
  u32 all[MASK_WORDS];
  for (u32& w : all) w = ~0u;
  defer_als();
  g_nals = 0;  // what an owed list holds is never read
  EXPECT_FALSE(settle_als_inside(0x3F, none));
  EXPECT_EQ(g_nals, 0u);
  // One pass at a time: a pass that has entries settles the list.
  for (u32 pass = 0; pass < ALS_PASSES; ++pass) {
    bool has = false;
    for (u32 i = 0; i < nmade; ++i) has = has || made[i].rec.pass == pass;
    defer_als();
    g_nals = 0;
    if (!has) continue;
    EXPECT_TRUE(settle_als_inside(1u << pass, all)) << pass;
    ASSERT_EQ(g_nals, nmade) << pass;
    for (u32 i = 0; i < nmade; ++i) EXPECT_EQ(std::memcmp(&g_als[i], &made[i], sizeof(als_entry)), 0) << pass << " " << i;
  }
  settle_als();
  EXPECT_EQ(g_nals, nmade);
}
