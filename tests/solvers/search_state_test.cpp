// The bit-mask model: numbering and word counts, the candidate limit, the
// singles, removing candidates and the common elimination of two groups.
#include "solvers/pattern_search.h"
#include "solvers/perm_search.h"
#include "solvers/search_singles.h"
#include "solvers/search_state.h"

#include "model/grid.h"
#include "logic/paths.h"
#include "model/perm_state.h"
#include "solvers/search_frame.h"
#include "solvers/search_result.h"
#include "solvers/whip_search.h"
#include "tests/corpus_reader/corpus.h"
#include "tests/solvers/search_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using SearchState = SearchTest;

TEST_F(SearchState, WordCountsFollowTheCandidatesAndTheLimitRefuses) {
  struct row { int present; i32 built; u32 words; };
  for (const row& r : {row{33, SEARCH_BUILT, 2}, row{320, SEARCH_BUILT, 10}, row{321, SEARCH_OVER_LIMIT, 10},
                       row{729, SEARCH_OVER_LIMIT, 10}}) {
    reset_empty_grid();
    keep_first_present(r.present);
    analyse_grid();
    clear_recorded_calls();
    EXPECT_EQ(build_from_grid(), r.built) << r.present;
    EXPECT_EQ(g_search.nwords, r.words) << r.present;
    if (r.built == SEARCH_BUILT) {
      EXPECT_EQ(g_search.n, static_cast<u32>(r.present));
      EXPECT_EQ(g_search.to_grid[r.present - 1], r.present - 1);  // ascending grid order
      EXPECT_EQ(g_search.to_search[r.present], SEARCH_NONE);      // not present: 730
      continue;
    }
    // Refused: nothing of the model is usable and every search says so.
    EXPECT_EQ(g_search.ready, 0);
    EXPECT_EQ(g_search.n, 0u);
    EXPECT_EQ(whip_search(0, 3, 1), 0);
    EXPECT_EQ(g_search_outcome, SO_REFUSED);
    EXPECT_EQ(pattern_search(0, 3, 1), 0);
    EXPECT_EQ(g_search_outcome, SO_REFUSED);
    EXPECT_EQ(g_npaths, 0);
  }
}

TEST_F(SearchState, SinglesSolveEasyPuzzlesAndReportConflicts) {
  const std::vector<corpus_puzzle> easy = read_corpus("qqwing-simple.txt");
  ASSERT_GT(easy.size(), 20u);
  for (size_t i = 0; i < 20; ++i) {
    load_as_given(easy[i]);
    load_search_cells();
    ASSERT_EQ(apply_singles(), 81) << easy[i].givens;
    for (int cell = 0; cell < 81; ++cell) ASSERT_EQ(g_search.digit[cell], easy[i].solution[cell] - '0');
  }
  // Two cells of one row that can only hold the same digit.
  load_as_given(easy[0]);
  load_search_cells();
  int open[2], n = 0;
  for (int cell = 0; cell < 9 && n < 2; ++cell)
    if (!g_search.digit[cell]) open[n++] = cell;
  ASSERT_EQ(n, 2);
  g_search.mask[open[0]] = g_search.mask[open[1]] = 1;
  EXPECT_EQ(apply_singles(), -1);
  // An open cell without a candidate is a conflict too.
  load_search_cells();
  g_search.mask[open[0]] = 0;
  EXPECT_EQ(apply_singles(), -1);
  // The stop flag ends singles with -1.
  load_search_cells();
  g_stop_search.store(1);
  EXPECT_EQ(apply_singles(), -1);
}

TEST_F(SearchState, OneSolvedCellReturnsOneWithoutPlacing) {
  reset_empty_grid();
  for (int d = 1; d < 9; ++d) g_grid[d] = 0;
  g_grid[0] = GB_PLACED;
  load_search_cells();
  init_search_state(0);
  ASSERT_EQ(g_search.solved, 1u);
  EXPECT_EQ(apply_singles(), 1);
  EXPECT_EQ(g_search.mask[1], 0x1FF);  // r1c1's digit not yet cleared from its row
}

TEST_F(SearchState, RemovingCandidatesKeepsTheSetsRight) {
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  load_as_given(top[0]);
  const i32 solved = singles_then_build();
  ASSERT_EQ(solved, static_cast<i32>(g_search.solved));
  ASSERT_TRUE(g_search.ready);
  // A set of two: removing one member leaves one and raises the flag.
  u32 pair_set = SEARCH_SETS;
  for (u32 s = 0; s < SEARCH_SETS && pair_set == SEARCH_SETS; ++s)
    if (g_search.set_count[s] == 2) pair_set = s;
  ASSERT_LT(pair_set, SEARCH_SETS);
  const int gone = g_search.to_grid[g_search.set_member[pair_set][0]];
  const int other = g_search.to_grid[g_search.set_member[pair_set][1]];
  g_singles_pending = 0;
  EXPECT_EQ(remove_search_cand(gone), 0);
  EXPECT_EQ(g_singles_pending, 1u);
  EXPECT_EQ(g_search.set_count[pair_set], 1);
  EXPECT_EQ(g_search.to_grid[g_search.set_member[pair_set][0]], other);
  EXPECT_EQ(g_grid[gone], 0);
  EXPECT_FALSE(smask_test(g_search.peers[other], g_search.to_search[gone]));
  // Removing it again, or a grid candidate that never was one, changes nothing.
  u8 counts[SEARCH_SETS];
  std::memcpy(counts, g_search.set_count, sizeof counts);
  EXPECT_EQ(remove_search_cand(gone), 1);
  int absent = 0;
  while (g_search.to_search[absent] != SEARCH_NONE) ++absent;
  EXPECT_EQ(remove_search_cand(absent), 1);
  EXPECT_EQ(remove_search_cand(-1), 1);
  EXPECT_EQ(std::memcmp(counts, g_search.set_count, sizeof counts), 0);
  // Every set's count, members and mask agree.
  for (u32 s = 0; s < SEARCH_SETS; ++s) {
    ASSERT_EQ(smask_count(g_search.set_mask[s]), g_search.set_count[s]);
    for (u32 i = 0; i < g_search.set_count[s]; ++i) ASSERT_TRUE(smask_test(g_search.set_mask[s], g_search.set_member[s][i]));
  }
}

// The set filter words a test changes, put back as they were.
struct filter_words {
  u32 sizes = g_truth_size_mask, kinds = g_truth_kind_mask, same = g_same_digit;
  ~filter_words() {
    g_truth_size_mask = sizes;
    g_truth_kind_mask = kinds;
    g_same_digit = same;
  }
};

// The node list of each present candidate holds, in set order, exactly the
// sets the definition names: present, of an allowed size and kind, meeting
// the candidate's peers and not holding the candidate.
void expect_lists_by_definition(u32 allowed, u32 kinds, const char* what) {
  for (u32 k = 0; k < g_search.n; ++k) {
    const int cand = g_search.to_grid[k];
    if (!smask_test(g_search.set_mask[g_search_sets_of[cand][0]], k)) continue;  // removed
    std::vector<u16> expected;
    for (u32 s = 0; s < SEARCH_SETS; ++s) {
      const u32 cnt = g_search.set_count[s];
      if (cnt && (allowed >> cnt & 1) && !(kinds >> (s / 81) & 1) && !smask_test(g_search.set_mask[s], k) &&
          smask_meets(g_search.set_mask[s], g_search.peers[cand]))
        expected.push_back(static_cast<u16>(s));
    }
    const std::vector<u16> got(g_node_list + g_search.node_start[k],
                               g_node_list + g_search.node_start[k] + g_search.node_count[k]);
    ASSERT_EQ(got, expected) << "candidate " << cand << " " << what;
  }
}

// On a fresh build and after removals.
TEST_F(SearchState, NodeListsHoldExactlyTheSetsThatMeetThePeers) {
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  struct filter { u32 sizes, kinds, b28, removals; };
  for (const filter f : {filter{126, 0, 0, 1}, filter{60, 11, 0, 1}, filter{62, 4, 1, 1}, filter{126, 0, 0, 0},
                         filter{60, 11, 0, 0}, filter{62, 4, 1, 0}, filter{254, 0, 0, 3}}) {
    load_as_given(top[3]);
    singles_then_build();
    ASSERT_TRUE(g_search.ready);
    for (u32 i = 0; i < f.removals; ++i) remove_search_cand(g_search.to_grid[g_search.n / 2 + 7 * i]);
    g_truth_size_mask = f.sizes;
    g_truth_kind_mask = f.kinds;
    g_opt_b28 = f.b28;
    build_node_list();
    expect_lists_by_definition(f.b28 ? f.sizes & ~3u : f.sizes, f.kinds, ("sizes " + std::to_string(f.sizes)).c_str());
  }
}

// Fresh builds one after another, as a solve makes them: candidates taken
// out and the state built again, the candidates back, another puzzle. Each
// build's lists are those of its own state, whatever the build before.
TEST_F(SearchState, NodeListsFollowEachNewStateAfterTheLast) {
  const filter_words kept;
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  struct step { u32 puzzle, removals; };
  for (const step st : {step{3, 0}, step{3, 6}, step{3, 1}, step{3, 0}, step{8, 0}, step{8, 40}, step{3, 0}}) {
    load_as_given(top[st.puzzle]);
    singles_then_build();
    ASSERT_TRUE(g_search.ready);
    for (u32 i = 0; i < st.removals && g_search.n > 3 * i + 1; ++i) remove_search_cand(g_search.to_grid[3 * i + 1]);
    init_search_state(0);  // the state of the candidates left, no removal pending
    ASSERT_TRUE(g_search.ready);
    g_truth_size_mask = 254;
    g_truth_kind_mask = 0;
    build_node_list();
    expect_lists_by_definition(254, 0,
                               ("puzzle " + std::to_string(st.puzzle) + " removals " + std::to_string(st.removals)).c_str());
  }
}


// A build the searches ask for leaves each list to be written when it is
// first read; read in any order, the lists are those a whole build writes,
// on a fresh state, after removals and under another set filter.
TEST_F(SearchState, ListsWrittenWhenReadAreThoseOfAWholeBuild) {
  const filter_words kept;
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  struct step { u32 sizes, kinds, removals; };
  for (const step st : {step{126, 0, 0}, step{60, 11, 0}, step{126, 0, 2}, step{62, 4, 1}}) {
    load_as_given(top[5]);
    singles_then_build();
    ASSERT_TRUE(g_search.ready);
    g_truth_size_mask = st.sizes;
    g_truth_kind_mask = st.kinds;
    for (u32 i = 0; i < st.removals; ++i) remove_search_cand(g_search.to_grid[g_search.n / 3 + 5 * i]);
    if (st.removals == 0) init_search_state(0);  // a fresh state without lists
    ensure_node_list();
    std::vector<std::vector<u16>> read(g_search.n);
    for (u32 k = g_search.n; k-- > 0;) {
      const u16* list = node_list_of(k);
      read[k].assign(list, list + g_search.node_count[k]);
    }
    build_node_list();
    for (u32 k = 0; k < g_search.n; ++k) {
      const std::vector<u16> whole(g_node_list + g_search.node_start[k],
                                   g_node_list + g_search.node_start[k] + g_search.node_count[k]);
      ASSERT_EQ(read[k], whole) << "candidate " << g_search.to_grid[k] << " sizes " << st.sizes;
    }
  }
}

// A chain of one set proves false only a candidate that sees all of the
// set's members: every start a one-set search proves something from is
// among the one-set targets, and some starts are.
TEST_F(SearchState, OneSetFindsStartOnlyFromOneSetTargets) {
  const filter_words kept;
  const std::vector<corpus_puzzle> mid = read_corpus("qqwing-intermediate.txt");
  int finds = 0;
  for (size_t i = 0; i < 6; ++i) {
    load_as_given(mid[i]);
    singles_then_build();
    if (g_search.solved == 81) continue;
    for (u32 same : {0u, 1u}) {
      g_same_digit = same;
      for (u32 k = 0; k < g_search.n; ++k) {
        reset_paths();
        perm_pattern_search(static_cast<i32>(k), 1, 1);
        if (g_npaths == 0) continue;
        ++finds;
        ASSERT_TRUE(smask_test(one_set_targets(), k)) << mid[i].givens << " from " << g_search.to_grid[k];
      }
    }
  }
  EXPECT_GT(finds, 0);
}

// The one-set targets are exactly the candidates that see every member of
// some set the filter asks about, on fresh states, after removals and under
// each set filter; the search's soundness leans on none being missed.
TEST_F(SearchState, OneSetTargetsAreTheCandidatesThatSeeAWholeAskedSet) {
  const filter_words kept;
  struct b28_word {
    decltype(g_opt_b28) was = g_opt_b28;
    ~b28_word() { g_opt_b28 = was; }
  } const kept_b28;
  struct step { const char* file; size_t puzzle; u32 sizes, kinds, b28, removals; };
  for (const step st : {step{"qqwing-intermediate.txt", 0, 62, 0, 0, 0}, step{"qqwing-intermediate.txt", 3, 126, 0, 0, 2},
                        step{"top95.txt", 2, 60, 11, 0, 0}, step{"top95.txt", 4, 62, 4, 1, 3},
                        step{"top95.txt", 7, 254, 0, 0, 1}, step{"qqwing-expert.txt", 1, 126, 8, 0, 0}}) {
    const std::vector<corpus_puzzle> set = read_corpus(st.file);
    load_as_given(set[st.puzzle]);
    singles_then_build();
    ASSERT_TRUE(g_search.ready);
    ASSERT_GT(g_search.n, 40u) << set[st.puzzle].givens;
    for (u32 i = 0; i < st.removals; ++i) remove_search_cand(g_search.to_grid[g_search.n / 2 + 5 * i]);
    g_truth_size_mask = st.sizes;
    g_truth_kind_mask = st.kinds;
    g_opt_b28 = st.b28;
    const u32 allowed = st.b28 ? st.sizes & ~3u : st.sizes;
    u32 expected[SEARCH_WORDS] = {};
    for (u32 s = 0; s < SEARCH_SETS; ++s) {
      const u32 cnt = g_search.set_count[s];
      if (!cnt || !(allowed >> cnt & 1) || (st.kinds >> (s / 81) & 1)) continue;
      u32 seen[SEARCH_WORDS];
      for (u32 w = 0; w < SEARCH_WORDS; ++w) seen[w] = ~0u;
      for (u32 i = 0; i < cnt; ++i)
        for (u32 w = 0; w < SEARCH_WORDS; ++w) seen[w] &= g_search.peers[g_search.to_grid[g_search.set_member[s][i]]][w];
      for (u32 w = 0; w < SEARCH_WORDS; ++w) expected[w] |= seen[w];
    }
    const u32* got = one_set_targets();
    for (u32 k = 0; k < SEARCH_WORDS * 32; ++k)
      ASSERT_EQ(smask_test(got, k), smask_test(expected, k)) << set[st.puzzle].givens << " sizes " << st.sizes << " at " << k;
  }
}

TEST_F(SearchState, CommonEliminationTellsEmptyContradictionAndMask) {
  const std::vector<corpus_puzzle> top = read_corpus("top95.txt");
  load_as_given(top[1]);
  singles_then_build();
  ASSERT_TRUE(g_search.ready);
  u32 a[SEARCH_WORDS] = {}, b[SEARCH_WORDS] = {}, out[SEARCH_WORDS];
  EXPECT_EQ(common_elim_mask(a, b, out), CEM_EMPTY);
  // Two candidates of one cell: each pair conflicts, but one alone may
  // stand in both groups.
  u32 cell_set = 162;
  while (g_search.set_count[cell_set] < 2) ++cell_set;
  const u32 x = g_search.set_member[cell_set][0], y = g_search.set_member[cell_set][1];
  smask_set(a, x);
  smask_set(b, y);
  EXPECT_EQ(common_elim_mask(a, b, out), CEM_CONTRADICTION);
  EXPECT_TRUE(smask_empty(out));
  smask_set(b, x);
  ASSERT_EQ(common_elim_mask(a, b, out), CEM_MASK);
  for (u32 w = 0; w < SEARCH_WORDS; ++w) EXPECT_EQ(out[w], g_search.peers[g_search.to_grid[x]][w]);
  for (u32 k = g_search.n; k < SEARCH_WORDS * 32; ++k) ASSERT_FALSE(smask_test(out, k));
}

TEST_F(SearchState, GroupsNeedOneLineOfOneBox) {
  // Peer matrix: a candidate with itself, and the line bits of a box.
  EXPECT_EQ(g_peer_matrix[40][40], 0xF5);
  EXPECT_EQ(g_peer_matrix[0][9] & PEER_LINE_BITS, 5);    // 1r1c1, 1r1c2
  EXPECT_EQ(g_peer_matrix[0][81] & PEER_LINE_BITS, 6);   // 1r1c1, 1r2c1
  EXPECT_EQ(g_peer_matrix[0][27] & PEER_LINE_BITS, 0);   // 1r1c1, 1r1c4: no shared box
  EXPECT_EQ(g_peer_matrix[0][729], 0);
  // Row 1, digit 1, left with r1c1 and r1c4 (different boxes): no group,
  // however the tough switch is set.
  reset_empty_grid();
  keep_first_present(300);
  analyse_grid();
  ASSERT_EQ(build_from_grid(), SEARCH_BUILT);
  g_tough_b2 = 1;
  u32 elim[SEARCH_WORDS] = {}, rest[SEARCH_WORDS], fresh[SEARCH_WORDS];
  for (int c = 0; c < 9; ++c)
    if (c != 0 && c != 3) smask_set(elim, g_search.to_search[c * 9]);
  EXPECT_EQ(read_set(0, elim, rest, fresh), SR_SKIP);
  // r1c1 and r1c2 are a group: the rest of box 1 for digit 1 goes.
  smask_set(elim, g_search.to_search[27]);
  smask_clear(elim, g_search.to_search[9]);
  ASSERT_EQ(read_set(0, elim, rest, fresh), SR_GROUP);
  EXPECT_EQ(smask_count(fresh), 6);
  EXPECT_TRUE(smask_test(fresh, g_search.to_search[81]));
}

TEST_F(SearchState, BitCountsStopAtTheSearchCandidates) {
  reset_empty_grid();
  keep_first_present(33);
  analyse_grid();
  ASSERT_EQ(build_from_grid(), SEARCH_BUILT);
  u32 all[SEARCH_WORDS], none[SEARCH_WORDS] = {}, out[SEARCH_WORDS];
  for (u32& w : all) w = ~0u;
  EXPECT_EQ(popcount_bits(reinterpret_cast<const u16*>(all)), 33);
  EXPECT_EQ(mask_andnot_count(out, none, g_search.set_mask[162]), 9);  // r1c1's nine digits
}

TEST_F(SearchState, FirstDigitHitNamesTheKindOfTheFirstSetThatSeesTheElimination) {
  reset_empty_grid();
  keep_first_present(300);
  analyse_grid();
  ASSERT_EQ(build_from_grid(), SEARCH_BUILT);
  g_elim_list[0] = 0;  // 1r1c1
  g_elim_count = 1;
  struct row { std::vector<u16> sets; i32 kind; };
  const row rows[] = {
      {{4 * 9 + 5}, -1},                   // 6 in row 5: nothing there sees 1r1c1
      {{4 * 9 + 5, 81 + 0}, 1},            // 1 in column 1
      {{162 + 1, 81 + 0}, 2},              // cell r1c2 holds 1r1c2
      {{243 + 4 * 9, 243 + 0}, 3},         // box 5 is empty, box 1 sees it
  };
  for (const row& r : rows) EXPECT_EQ(first_digit_hit(r.sets.data(), static_cast<i32>(r.sets.size())), r.kind);
  g_elim_count = 0;
  EXPECT_EQ(first_digit_hit(rows[1].sets.data(), 2), -1);
}

}  // namespace
