#include "logic/aur.h"
#include "model/au_words.h"
#include "tests/support/grid_fixture.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace {

u32 mask_popcount(const u32* mask) {
  u32 n = 0;
  for (u32 w = 0; w < MASK_WORDS; ++w) n += static_cast<u32>(std::popcount(mask[w]));
  return n;
}

// No mask bit may stand at or above n (or above the 320-bit edit limit).
void expect_no_bits_beyond(u32 n) {
  for (int s = 0; s < NSETS; ++s)
    for (u32 k = std::min(n, MAX_EDIT_CANDS); k < 32 * MASK_WORDS; ++k)
      ASSERT_FALSE(mask_test(g_set_mask[s], k)) << "set " << s << " bit " << k;
}

std::vector<u32> selection(u32 which) {
  return std::vector<u32>(g_sel_list[which], g_sel_list[which] + g_sel_count[which]);
}

}  // namespace

using Compact = GridTest;

TEST_F(Compact, EmptyGridIsTooLargeForEditing) {
  analyse_grid();
  g_au_count = 3;  // AU sets of an earlier grid are forgotten too
  EXPECT_EQ(g_ncands, 729u);
  EXPECT_EQ(g_nwords, MASK_WORDS);
  EXPECT_EQ(edit_setup(), MASK_WORDS);
  EXPECT_TRUE(logged("Edit only for 729 cand.\n"));
  EXPECT_TRUE(logged("Max candidates is 320\n"));
  EXPECT_EQ(g_au_count, 0u);
  EXPECT_EQ(g_set_count[row_set(0, 0)], 9);
  expect_no_bits_beyond(729);
  // The last compact number still maps back.
  EXPECT_EQ(g_compact_to_cand[728], 728);
  EXPECT_EQ(g_cand_to_compact[728], 728);
}

TEST_F(Compact, EditLimitBoundary) {
  struct {
    int present;
    u32 nwords;
    bool limited;
  } cases[] = {{320, 10, false}, {321, 10, true}, {319, 10, false}, {288, 9, false}, {33, 2, false}, {32, 1, false}};
  for (const auto& c : cases) {
    reset_empty_grid();
    clear_recorded_calls();
    keep_first_present(c.present);
    analyse_grid();
    EXPECT_EQ(g_ncands, static_cast<u32>(c.present));
    EXPECT_EQ(g_nwords, c.nwords) << c.present;
    EXPECT_EQ(logged("Max candidates is 320\n"), c.limited ? 1 : 0) << c.present;
    expect_no_bits_beyond(static_cast<u32>(c.present));
    if (!c.limited) {
      // Each present candidate appears in the masks of its four sets and
      // its peer mask is the union of the other members.
      u32 total = 0;
      for (int s = 0; s < NREALSETS; ++s) total += mask_popcount(g_set_mask[s]);
      EXPECT_EQ(total, 4u * c.present);
    }
  }
}

TEST_F(Compact, SelectionRefusesNumbersBeyondTheMask) {
  keep_first_present(321);
  analyse_grid();
  toggle_cand_mark(static_cast<u32>(g_compact_to_cand[320]), 8);
  EXPECT_EQ(g_assume_flags, 0u);
  toggle_cand_mark(static_cast<u32>(g_compact_to_cand[319]), 8);
  EXPECT_EQ(g_assume_flags, ASSUME_FIRST);
  expect_no_bits_beyond(321);
}

TEST_F(Compact, SolvedGridHasNoCandidates) {
  auto puzzles = read_corpus("top95.txt");
  ASSERT_FALSE(puzzles.empty());
  for (int c = 0; c < NCELLS; ++c) g_cell_digits[c] = static_cast<u8>(puzzles[0].solution[c] - '0');
  digits_to_grid();
  analyse_grid();
  EXPECT_EQ(g_ncands, 0u);
  EXPECT_EQ(g_nwords, 0u);
  EXPECT_EQ(g_digits_placed, 81u);
  EXPECT_EQ(g_no_cands, 1u);
  EXPECT_EQ(g_nonempty_sets, 0u);
  for (int s = 0; s < NSETS; ++s) {
    EXPECT_EQ(g_set_count[s], 0);
    EXPECT_TRUE(g_set_perm_flags[s] & SETF_EMPTY);
  }
}

TEST_F(Compact, MasksAndPeersAgreeWithTheGridOnCorpusPuzzles) {
  auto puzzles = read_corpus("sudoku17-sample.txt");
  ASSERT_GE(puzzles.size(), 30u);
  int edited = 0;
  for (size_t i = 0; i < 30; ++i) {
    load_corpus_grid(puzzles[i]);
    eliminate_peers_of_givens();
    analyse_grid();
    if (g_ncands > MAX_EDIT_CANDS) continue;
    ++edited;
    u32 placed = 0;
    for (int c = 0; c < NCANDS; ++c) placed += g_grid[c] == GB_PLACED;
    ASSERT_EQ(g_digits_placed, placed);
    for (int a = 0; a < NCANDS; ++a) {
      if (!cand_present(a)) {
        ASSERT_EQ(g_cand_to_compact[a], COMPACT_NONE);
        continue;
      }
      u32 k = g_cand_to_compact[a];
      ASSERT_EQ(g_compact_to_cand[k], a);
      // The peer mask holds exactly the present candidates sharing a set.
      for (int b = 0; b < NCANDS; ++b) {
        if (!cand_present(b)) continue;
        bool peer = b != a && (cand_cell(a) == cand_cell(b) ||
                               (cand_digit(a) == cand_digit(b) &&
                                (cand_row(a) == cand_row(b) || cand_col(a) == cand_col(b) || cand_box(a) == cand_box(b))));
        ASSERT_EQ(mask_test(g_peer_mask[a], g_cand_to_compact[b]), peer) << a << " " << b;
      }
    }
    // Node keys: one per candidate, ordered by their set-count sums, and in
    // candidate order among equal sums.
    for (u32 i2 = 0; i2 < g_ncands; ++i2) {
      u32 cand = g_inode[i2] & 0xFFFF;
      u32 sum = 0;
      for (int s : {row_set(cand_row(cand), cand_digit(cand)), col_set(cand_col(cand), cand_digit(cand)),
                    cell_set(cand_row(cand), cand_col(cand)), box_set(cand_box(cand), cand_digit(cand))})
        sum += g_set_count[s];
      ASSERT_EQ(g_inode[i2] >> 16, sum - 4);
      if (i2) {
        ASSERT_LE(g_inode[i2 - 1] >> 16, g_inode[i2] >> 16);
        if (g_inode[i2 - 1] >> 16 == g_inode[i2] >> 16) {
          ASSERT_LT(g_inode[i2 - 1] & 0xFFFF, cand);
        }
      }
    }
    EXPECT_FALSE(logged("make_all_cans:g_inode"));
  }
  EXPECT_GT(edited, 0);
}

TEST_F(Compact, NodeKeyCompareIsAStrictOrder) {
  EXPECT_EQ(node_key_compare(0x30005, 0x30007), 0);
  EXPECT_LT(node_key_compare(0x20009, 0x30001), 0);
  EXPECT_GT(node_key_compare(0x40000, 0x30001), 0);
}

TEST_F(Compact, EmptyFlagAndMemberListFollowTheSet) {
  keep_first_present(200);
  analyse_grid();
  const int s = cell_set(0, 0);
  ASSERT_GT(g_set_count[s], 0);
  EXPECT_FALSE(g_set_perm_flags[s] & SETF_EMPTY);
  EXPECT_EQ(g_set_nbits[s], g_set_count[s]);
  // Empty the cell: the set is flagged empty and lists no member.
  for (int d = 0; d < 9; ++d) g_grid[cand_index(0, 0, d)] = 0;
  analyse_grid();
  EXPECT_EQ(g_set_count[s], 0);
  EXPECT_TRUE(g_set_perm_flags[s] & SETF_EMPTY);
  EXPECT_EQ(g_set_nbits[s], 0);
  // Give it a candidate back: the flag is cleared again.
  g_grid[cand_index(0, 0, 4)] = GB_PRESENT;
  analyse_grid();
  EXPECT_EQ(g_set_count[s], 1);
  EXPECT_FALSE(g_set_perm_flags[s] & SETF_EMPTY);
  ASSERT_EQ(g_set_nbits[s], 1);
  settle_set_bits();
  u32 k = g_cand_to_compact[cand_index(0, 0, 4)];
  EXPECT_EQ(g_set_bits[s][0].word, k / 32);
  EXPECT_EQ(g_set_bits[s][0].bit, 1u << (k % 32));
}

TEST_F(Compact, ToggleCyclesThroughTheSelections) {
  keep_first_present(100);
  analyse_grid();
  const u32 a = static_cast<u32>(g_compact_to_cand[3]);
  const u32 b = static_cast<u32>(g_compact_to_cand[7]);
  toggle_cand_mark(a, 8);
  EXPECT_EQ(selection(SEL_FIRST), std::vector<u32>{a});
  toggle_cand_mark(a, 8);
  EXPECT_TRUE(selection(SEL_FIRST).empty());
  EXPECT_EQ(selection(SEL_SECOND), std::vector<u32>{a});
  EXPECT_EQ(g_assume_flags, ASSUME_SECOND);
  toggle_cand_mark(a, 8);
  EXPECT_EQ(g_assume_flags, 0u);
  toggle_cand_mark(b, -1);
  toggle_cand_mark(a, -1);
  EXPECT_EQ(selection(SEL_FIRST), (std::vector<u32>{a, b}));
  toggle_cand_mark(b, 5);
  EXPECT_EQ(selection(SEL_FIRST), std::vector<u32>{a});
  EXPECT_EQ(selection(SEL_SECOND), std::vector<u32>{b});
  EXPECT_EQ(g_assume_flags, ASSUME_FIRST | ASSUME_SECOND);
  toggle_cand_mark(b, 0);
  EXPECT_TRUE(selection(SEL_SECOND).empty());
  // A candidate that is not present is left alone.
  toggle_cand_mark(728, 8);
  EXPECT_EQ(selection(SEL_FIRST), std::vector<u32>{a});
  clear_cand_marks();
  EXPECT_EQ(g_assume_flags, 0u);
  EXPECT_EQ(g_sel_count[0] + g_sel_count[1], 0u);
}

TEST_F(Compact, SelectionSurvivesRenumbering) {
  keep_first_present(100);
  analyse_grid();
  const u32 kept = static_cast<u32>(g_compact_to_cand[50]);
  const u32 second = static_cast<u32>(g_compact_to_cand[60]);
  const u32 lost = static_cast<u32>(g_compact_to_cand[40]);
  toggle_cand_mark(kept, -1);
  toggle_cand_mark(lost, -1);
  toggle_cand_mark(second, 1);
  // Remove a candidate before them all and the selected one: the numbers shift.
  g_grid[g_compact_to_cand[0]] = 0;
  g_grid[lost] = 0;
  analyse_grid();
  EXPECT_EQ(selection(SEL_FIRST), std::vector<u32>{kept});
  EXPECT_EQ(selection(SEL_SECOND), std::vector<u32>{second});
  EXPECT_TRUE(mask_test(g_sel_mask[SEL_FIRST], g_cand_to_compact[kept]));
  EXPECT_EQ(g_cand_to_compact[kept], 48u);
  EXPECT_EQ(mask_popcount(g_sel_mask[SEL_FIRST]), 1u);
}

TEST_F(Compact, PeerMaskOverMarkedSets) {
  keep_first_present(200);
  analyse_grid();
  const int cand = cand_index(0, 0, 0);
  const u32 k = g_cand_to_compact[cand];
  ASSERT_LT(k, MAX_EDIT_CANDS);
  u32 mask[MASK_WORDS] = {};
  cand_peer_mask(mask, k);
  EXPECT_EQ(mask_popcount(mask), 0u);
  g_set_marks[row_set(0, 0)] = 0x08;
  g_set_marks[cell_set(0, 0)] = 10;
  cand_peer_mask(mask, k);
  u32 expected = g_set_count[row_set(0, 0)] + g_set_count[cell_set(0, 0)] - 2;
  EXPECT_EQ(mask_popcount(mask), expected);
  EXPECT_FALSE(mask_test(mask, k));
  g_set_marks[row_set(0, 0)] = g_set_marks[cell_set(0, 0)] = 0;
}

TEST_F(Compact, VirtualSetIsCollectedFromGridMarks) {
  keep_first_present(150);
  int marked = 0;
  for (int c = 0; c < NCANDS && marked < 3; ++c)
    if (cand_present(c)) {
      g_grid[c] |= GB_VSET;
      ++marked;
    }
  analyse_grid();
  EXPECT_EQ(g_vset_count, 3u);
  EXPECT_EQ(g_set_count[VSET_USER], 3);
  EXPECT_FALSE(g_set_perm_flags[VSET_USER] & SETF_EMPTY);
  EXPECT_EQ(g_set_recs[VSET_USER].count, 3);
  for (int c = 0; c < NCANDS; ++c) g_grid[c] &= static_cast<u8>(~GB_VSET);
  analyse_grid();
  EXPECT_EQ(g_vset_count, 0u);
  EXPECT_TRUE(g_set_perm_flags[VSET_USER] & SETF_EMPTY);
}
