// The chaotic search's result store: the node cap, duplicates, the
// 100-record capacity, and the listing order with its selections.
#include "solvers/search_store.h"

#include "model/chaos_state.h"
#include "model/puzzle_settings.h"
#include "solvers/chaos_select.h"
#include "tests/support/grid_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

class SearchStore : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    keep_first_present(300);
    analyse_grid();  // compact k is candidate k
    clear_search_results();
    g_chaos_opts = 0;
    g_chaos_only_1 = g_chaos_only_n = 0;
  }
  void TearDown() override {
    clear_search_results();
    g_chaos_opts = 0;
    GridTest::TearDown();
  }
  // A node-path find from compact candidate k with n nodes.
  static i32 add_node_find(u32 k, u32 n, u8 result_class = 1) {
    clear_chaos_result();
    for (u32 i = 0; i < n && i < SEARCH_RECORD_NODES; ++i) g_chaos_result.nodes[i] = static_cast<u16>(i % 324);
    g_chaos_result.nnodes = std::min(n, SEARCH_RECORD_NODES);
    g_chaos_result.result_class = result_class;
    g_chaos_result.elims = 1;
    g_chaos_result.first_elim = g_chaos_result.first_assign = static_cast<u16>(k);
    g_chaos_result.run_value = k;
    mask_set(g_chaos_result.true_mask, k);
    return add_search_result(static_cast<i32>(n), static_cast<i16>(k + 1));
  }
  static std::vector<int> ordered_tags() {
    std::vector<int> tags;
    for (u32 i = 0; i < g_search_ordered; ++i) tags.push_back(g_search_order[i]->tag);
    return tags;
  }
};

TEST_F(SearchStore, NodeCountsUpTo199AreStoredAndLongerRefused) {
  const struct {
    u32 nodes;
    i32 expected;
  } cases[] = {{1, SEARCH_ADD_STORED}, {199, SEARCH_ADD_STORED}, {200, SEARCH_ADD_TOO_LONG}, {288, SEARCH_ADD_TOO_LONG}};
  u32 k = 0;
  for (const auto& c : cases) {
    const u32 before = g_search_count;
    EXPECT_EQ(add_node_find(k++, c.nodes), c.expected) << c.nodes << " nodes";
    EXPECT_EQ(g_search_count, before + (c.expected == SEARCH_ADD_STORED)) << c.nodes << " nodes";
  }
}

TEST_F(SearchStore, TheSameFindTwiceIsStoredOnce) {
  EXPECT_EQ(add_node_find(7, 12), SEARCH_ADD_STORED);
  EXPECT_EQ(add_node_find(7, 12), SEARCH_ADD_DUPLICATE);
  EXPECT_EQ(add_node_find(8, 12), SEARCH_ADD_STORED);
  EXPECT_EQ(add_node_find(7, 13), SEARCH_ADD_STORED);  // another node count is another find
  EXPECT_EQ(g_search_count, 3u);
  EXPECT_EQ(find_search_result(&g_search_store[0]), 0);  // a record is not its own duplicate
}

TEST_F(SearchStore, TheHundredthRecordIsTheLastAndNothingIsOverwritten) {
  for (u32 k = 0; k < SEARCH_STORE_SLOTS; ++k) ASSERT_EQ(add_node_find(k, 5), SEARCH_ADD_STORED) << k;
  search_record last;
  std::memcpy(&last, &g_search_store[SEARCH_STORE_SLOTS - 1], sizeof(last));
  EXPECT_EQ(add_node_find(299, 3), SEARCH_ADD_FULL);
  EXPECT_EQ(g_search_count, SEARCH_STORE_SLOTS);
  EXPECT_EQ(std::memcmp(&last, &g_search_store[SEARCH_STORE_SLOTS - 1], sizeof(last)), 0);
}

TEST_F(SearchStore, AllHundredRecordsAreListedInTurnsByFewestNodes) {
  // Class 1 finds with falling node counts, then the others with rising ones.
  for (u32 k = 0; k < 50; ++k) ASSERT_EQ(add_node_find(k, 60 - k), SEARCH_ADD_STORED);
  for (u32 k = 50; k < 100; ++k) ASSERT_EQ(add_node_find(k, 10 + k, 2), SEARCH_ADD_STORED);
  g_chaos_opts = COPT_ALLOW_ONE | COPT_ALLOW_N;
  order_search_results();
  ASSERT_EQ(g_search_ordered, 100u);
  const std::vector<int> tags = ordered_tags();
  for (u32 i = 0; i < 50; ++i) {
    EXPECT_EQ(tags[2 * i], static_cast<int>(50 - i)) << "class 1 turn " << i;  // fewest nodes first
    EXPECT_EQ(tags[2 * i + 1], static_cast<int>(51 + i)) << "other turn " << i;
  }
  for (u32 i = 0; i < g_search_count; ++i) EXPECT_EQ(g_search_store[i].listed, 1);
}

TEST_F(SearchStore, EqualNodeCountsKeepStoreOrder) {
  for (u32 k : {30u, 10u, 20u}) add_node_find(k, 9);
  g_chaos_opts = COPT_ALLOW_ONE;
  order_search_results();
  EXPECT_EQ(ordered_tags(), (std::vector<int>{31, 11, 21}));
}

TEST_F(SearchStore, WithoutEitherQueueNothingIsListed) {
  for (u32 k = 0; k < 5; ++k) add_node_find(k, 5 + k, k % 2 ? 1 : 2);
  g_chaos_opts = COPT_ONLY_ONE | COPT_ONLY_N | COPT_NODE_MODE;
  order_search_results();
  EXPECT_EQ(g_search_ordered, 0u);
  EXPECT_EQ(get_search_result(0), nullptr);
}

// The selections take the start candidate or the digit of the code; codes
// that are no valid selection list nothing and are never used as indexes.
TEST_F(SearchStore, SelectionsTakeTheCodedCandidateOrDigit) {
  for (u32 k : {13u, 22u, 40u, 94u}) add_node_find(k, 4);  // 13 = r1c2 digit 5; 22, 40, 94 digit 5, 5, 5 too
  const struct {
    i16 code;
    std::vector<int> tags;
  } cases[] = {
      {13, {14}},                 // the one candidate
      {-5, {14, 23, 41, 95}},     // every candidate of digit 5 (by fewest nodes, store order)
      {-4, {}},                   // another digit
      {CHAOS_CODE_UNREADABLE, {}},
      {-20, {}},
      {5000, {}},
      {729, {}},
  };
  g_chaos_opts = COPT_ALLOW_ONE | COPT_ONLY_ONE;
  for (const auto& c : cases) {
    g_chaos_only_1 = c.code;
    order_search_results();
    EXPECT_EQ(ordered_tags(), c.tags) << "code " << c.code;
  }
}

TEST_F(SearchStore, GetLoadsTheOrderedRecordAsTheCurrentResult) {
  add_node_find(3, 8);
  add_node_find(4, 6);
  g_chaos_opts = COPT_ALLOW_ONE;
  order_search_results();
  clear_chaos_result();
  const search_record* rec = get_search_result(0);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->tag, 5);
  EXPECT_EQ(g_chaos_result.nnodes, 6u);
  EXPECT_EQ(g_chaos_result.first_elim, 4);
  EXPECT_TRUE(mask_test(g_chaos_result.true_mask, 4));
  EXPECT_EQ(get_search_result(2), nullptr);
  EXPECT_EQ(get_search_result(-1), nullptr);
}

}  // namespace
