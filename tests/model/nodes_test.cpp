#include "tests/support/grid_fixture.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

// Every (partner, shared set) pair of a candidate by brute force, in the
// order the links must stand: partner rising, sets in the order R, C, N, B.
std::vector<std::pair<int, int>> expected_links(int a) {
  std::vector<std::pair<int, int>> out;
  if (!cand_present(a)) return out;
  for (int b = 0; b < NCANDS; ++b) {
    if (b == a || !cand_present(b)) continue;
    bool same_digit = cand_digit(a) == cand_digit(b);
    if (same_digit && cand_row(a) == cand_row(b)) out.push_back({b, row_set(cand_row(a), cand_digit(a))});
    if (same_digit && cand_col(a) == cand_col(b)) out.push_back({b, col_set(cand_col(a), cand_digit(a))});
    if (cand_cell(a) == cand_cell(b)) out.push_back({b, cell_set(cand_row(a), cand_col(a))});
    if (same_digit && cand_box(a) == cand_box(b)) out.push_back({b, box_set(cand_box(a), cand_digit(a))});
  }
  return out;
}

void expect_links_match_brute_force() {
  for (int a = 0; a < NCANDS; ++a) {
    const cand_node& n = g_cand_nodes[a];
    std::vector<std::pair<int, int>> got;
    for (int i = 0; i < n.nlinks; ++i) got.push_back({n.link_cand[i], n.link_set[i]});
    ASSERT_EQ(got, expected_links(a)) << "candidate " << a;
  }
}

// Each real set's record lists its present members in member order, with
// their count and position mask.
void expect_records_match_grid() {
  for (int s = 0; s < NREALSETS; ++s) {
    const set_rec& r = g_set_recs[s];
    u16 mask = 0;
    int count = 0;
    for (int k = 0; k < 9; ++k)
      if (cand_present(r.members[k])) {
        ASSERT_EQ(r.present[count++], r.members[k]) << s;
        mask = static_cast<u16>(mask | (1u << k));
      }
    ASSERT_EQ(r.count, count) << s;
    ASSERT_EQ(g_set_posmask[s], mask) << s;
  }
}

}  // namespace

using Nodes = GridTest;

TEST_F(Nodes, EveryCandidateLiesInExactlyOneSetOfEachKind) {
  analyse_grid();
  int seen[NCANDS][4] = {};
  for (int s = 0; s < NREALSETS; ++s)
    for (u16 m : g_set_recs[s].members) ++seen[m][set_kind(s)];
  for (int c = 0; c < NCANDS; ++c) {
    for (int k = 0; k < 4; ++k) ASSERT_EQ(seen[c][k], 1) << c << " kind " << k;
    const cand_node& n = g_cand_nodes[c];
    EXPECT_EQ(n.cand, c);
    EXPECT_EQ(g_set_recs[n.row_set].members[n.col], c);
    EXPECT_EQ(g_set_recs[n.col_set].members[n.row], c);
    EXPECT_EQ(g_set_recs[n.cell_set].members[n.digit], c);
    EXPECT_EQ(g_set_recs[n.box_set].members[n.box_pos], c);
    EXPECT_EQ(n.box, box_of(n.row, n.col));
  }
}

TEST_F(Nodes, SetRecordsCarryTheirFixedCoordinates) {
  analyse_grid();
  const set_rec& r = g_set_recs[row_set(2, 4)];
  EXPECT_EQ(r.row, 2);
  EXPECT_EQ(r.digit, 4);
  EXPECT_EQ(r.col, SET_NO_COORD);
  EXPECT_EQ(r.box, SET_NO_COORD);
  const set_rec& n = g_set_recs[cell_set(4, 7)];
  EXPECT_EQ(n.row, 4);
  EXPECT_EQ(n.col, 7);
  EXPECT_EQ(n.box, 5);
  EXPECT_EQ(n.digit, SET_NO_COORD);
  const set_rec& b = g_set_recs[box_set(8, 0)];
  EXPECT_EQ(b.box, 8);
  EXPECT_EQ(b.digit, 0);
  EXPECT_EQ(b.row, SET_NO_COORD);
}

TEST_F(Nodes, EmptyGridGivesThirtyTwoLinksEach) {
  analyse_grid();
  for (int c = 0; c < NCANDS; ++c) {
    const cand_node& n = g_cand_nodes[c];
    ASSERT_EQ(n.nlinks, 32) << c;
    int per_kind[4] = {};
    for (int i = 0; i < n.nlinks; ++i) ++per_kind[set_kind(n.link_set[i])];
    for (int k = 0; k < 4; ++k) EXPECT_EQ(per_kind[k], 8);
  }
  for (int s = 0; s < NREALSETS; ++s) {
    EXPECT_EQ(g_set_recs[s].count, 9);
    EXPECT_EQ(g_set_posmask[s], 0x1FF);
  }
  expect_links_match_brute_force();
  EXPECT_EQ(logged("MAXLINK"), 0);
}

TEST_F(Nodes, LinksEqualBruteForceOnCorpusGrids) {
  auto puzzles = read_corpus("top95.txt");
  auto more = read_corpus("qqwing-expert.txt");
  ASSERT_FALSE(puzzles.empty());
  puzzles.resize(20);
  puzzles.insert(puzzles.end(), more.begin(), more.begin() + 10);
  for (const auto& p : puzzles) {
    load_corpus_grid(p);
    eliminate_peers_of_givens();
    analyse_grid();
    expect_links_match_brute_force();
    expect_records_match_grid();
  }
}

// One candidate taken at a time, as a step takes a few: each analysis
// lists the sets of the candidates just gone, and the compact count and
// bit list of every set follow.
TEST_F(Nodes, RecordsFollowEachCandidateTaken) {
  const auto puzzles = read_corpus("qqwing-intermediate.txt");
  ASSERT_GE(puzzles.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    load_corpus_grid(puzzles[i]);
    eliminate_peers_of_givens();
    analyse_grid();
    for (int c = static_cast<int>(i) * 7, taken = 0; c < NCANDS && taken < 12; c += 61) {
      if (!cand_present(c)) continue;
      g_grid[c] = 0;
      ++taken;
      analyse_grid();
      expect_records_match_grid();
      settle_set_bits();
      for (int s = 0; s < NREALSETS; ++s) {
        ASSERT_EQ(g_set_count[s], g_set_recs[s].count) << s;
        ASSERT_EQ(g_set_nbits[s], g_set_recs[s].count) << s;
        for (int m = 0; m < g_set_nbits[s]; ++m) {
          const u32 k = g_cand_to_compact[g_set_recs[s].present[m]];
          ASSERT_EQ(g_set_bits[s][m].word, k / 32) << s;
          ASSERT_EQ(g_set_bits[s][m].bit, 1u << (k % 32)) << s;
        }
      }
    }
  }
}

TEST_F(Nodes, PlacedDigitHasNoLinksAndEmptiesItsCell) {
  g_cell_digits[0] = 3;
  digits_to_grid();
  analyse_grid();
  const int placed = cand_index(0, 0, 2);
  EXPECT_EQ(g_cand_nodes[placed].nlinks, 0);
  const set_rec& cell = g_set_recs[cell_set(0, 0)];
  EXPECT_EQ(cell.count, 0);
  EXPECT_EQ(g_set_posmask[cell_set(0, 0)], 0);
  for (int s = 0; s < NREALSETS; ++s)
    for (int i = 0; i < g_set_recs[s].count; ++i) ASSERT_NE(g_set_recs[s].present[i], placed);
}

TEST_F(Nodes, RowAndBoxPartnersAreLinkedTwice) {
  analyse_grid();
  // Digit 1 in r1c1 and r1c2: same row and same box.
  const cand_node& n = g_cand_nodes[cand_index(0, 0, 0)];
  std::vector<int> sets;
  for (int i = 0; i < n.nlinks; ++i)
    if (n.link_cand[i] == cand_index(0, 1, 0)) sets.push_back(n.link_set[i]);
  EXPECT_EQ(sets, (std::vector<int>{row_set(0, 0), box_set(0, 0)}));
}

TEST_F(Nodes, RebuildForgetsOldLinks) {
  analyse_grid();
  keep_first_present(100);
  analyse_grid();
  expect_links_match_brute_force();
}
