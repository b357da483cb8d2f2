// The method table as the method tree shows it, and the maps from method
// ids to rows and to positions in the working order.
#include "logic/methods.h"
#include "tests/support/recording_services.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

TEST(MethodTable, RowCountsAndEndRow) {
  EXPECT_EQ(g_method_table[252].kind, KIND_END);
  EXPECT_STREQ(g_method_table[252].name, "");
  EXPECT_EQ(g_method_table[252].id, 0u);
  for (u32 r = 0; r < METHOD_ROWS; r++) EXPECT_NE(g_method_table[r].kind, KIND_END) << r;
}

TEST(MethodTable, SpotRows) {
  struct row_case {
    u32 row;
    const char* name;
    u16 kind;
    u16 flags;
    u32 id;
  };
  const row_case cases[] = {
      {0, "All Logic", KIND_ROOT, 0, 0},
      {2, "Naked Singles", KIND_METHOD, 0, 3},
      {3, "Hidden Singles", KIND_METHOD, 0, 2},
      {13, "Locked Quads, multi- ock", KIND_METHOD, 0, 13},
      {26, "Two_String_Kite", KIND_METHOD, 0, 26},
      {34, "Skyscraper", KIND_METHOD, 0, 34},
      {46, "Rings, all ", KIND_GROUP, 0, 46},
      {47, "W-Ring, continuous", KIND_METHOD5, 0, 47},
      {50, "M-Rings", KIND_SUBGROUP, MGROUP_RINGS_WINGS, 50},
      {55, "Subsets", KIND_GROUP, 0, 99},
      {56, "Naked Pair", KIND_METHOD, 0, 100},
      {60, "Hidden Pair", KIND_METHOD, 0, 101},
      {65, "Wings, (WMSH) ", KIND_GROUP, MGROUP_RINGS_WINGS, 55},
      {82, "M-Wing, Type 7B", KIND_METHOD, MGROUP_RINGS_WINGS, 72},
      {101, "S-Wing, Type 6B", KIND_METHOD, MGROUP_RINGS_WINGS, 91},
      {108, "Purple Cows,Columns", KIND_METHOD5, MGROUP_RINGS_WINGS, 98},
      {109, "Fish, Basic", KIND_GROUP, MGROUP_FISH, 109},
      {116, "Fish, Fraken/Mutant", KIND_GROUP, MGROUP_FISH, 116},
      {130, "Finned X-Wings", KIND_METHOD, MGROUP_FISH, 135},
      {135, "Sashimi X-Wings", KIND_METHOD, MGROUP_FISH, 130},
      {147, "Larger Fish, Endo Fins", KIND_METHOD, MGROUP_FISH, 147},
      {148, "Fish, Reduced", KIND_SUBGROUP, 0, 148},
      {165, "Larger Kraken Fish", KIND_METHOD, 0, 167},
      {166, "Kraken Cells, Sets", KIND_GROUP, 0, 168},
      {180, "Grouped Turbot Chain", KIND_METHOD, 0, 193},
      {181, "Grouped Turbot Chain", KIND_METHOD, 0, 193},
      {197, "All Box Loop", KIND_METHOD, 0, 180},
      {201, "Sue De Coq", KIND_METHOD, MGROUP_ALS, 202},
      {209, "Mixed Logic 1-AHS Loop", KIND_METHOD, 0, 210},
      {216, "ALS and AHS Chains", KIND_GROUP, 0, 217},
      {221, "ALS,AHS Chains, Reduced", KIND_SUBGROUP, MGROUP_ALS, 222},
      {234, "Single ALS Logic, Red.", KIND_METHOD, 0, 236},
      {235, "Single AHS Logic, Red.", KIND_METHOD, 0, 235},
      {239, "Complex ALS/AHS Logic, Red.    ", KIND_METHOD, 0, 240},
      {244, "Monster Loops, Part Rank 0", KIND_METHOD, MGROUP_SK_LOOPS, 245},
      {249, "Cannibalized Logic", KIND_METHOD, 0, 249},
      {250, "Everthing Else", KIND_METHOD, 0, 251},
      {251, " ", KIND_GROUP, 0, 0},
  };
  for (const row_case& c : cases) {
    const method_rec& m = g_method_table[c.row];
    EXPECT_STREQ(m.name, c.name) << c.row;
    EXPECT_EQ(m.kind, c.kind) << c.row;
    EXPECT_EQ(m.group_flags, c.flags) << c.row;
    EXPECT_EQ(m.id, c.id) << c.row;
  }
}

TEST(MethodTable, KindsAndGroupFlagsByRange) {
  const std::set<u32> kind2 = {15, 20, 50, 67, 84, 103, 141, 148, 155, 221, 233};
  const std::set<u32> kind5 = {47, 48, 49, 66, 107, 108};
  const std::set<u32> groups = {1, 7, 14, 25, 40, 46, 55, 65, 109, 116, 129,
                                140, 162, 166, 172, 189, 200, 216, 226, 240, 245, 251};
  for (u32 r = 1; r < METHOD_ROWS; r++) {
    u16 want = kind2.count(r) ? KIND_SUBGROUP : kind5.count(r) ? KIND_METHOD5 : groups.count(r) ? KIND_GROUP : KIND_METHOD;
    EXPECT_EQ(g_method_table[r].kind, want) << r;
    u16 flags = 0;
    if ((r >= 50 && r <= 54) || (r >= 65 && r <= 108)) flags = MGROUP_RINGS_WINGS;
    if (r >= 109 && r <= 147) flags = MGROUP_FISH;
    if ((r >= 201 && r <= 208) || (r >= 217 && r <= 232)) flags = MGROUP_ALS;
    if (r >= 241 && r <= 244) flags = MGROUP_SK_LOOPS;
    EXPECT_EQ(g_method_table[r].group_flags, flags) << r;
  }
}

TEST(MethodTable, EveryIdOnceExceptTheKnownGaps) {
  int uses[256] = {};
  for (u32 r = 0; r <= METHOD_ROWS; r++) uses[g_method_table[r].id]++;
  for (u32 id = 0; id < 256; id++) {
    int want = id == 0 ? 3 : id == 193 ? 2 : (id == 165 || id == 166 || id >= 252) ? 0 : 1;
    EXPECT_EQ(uses[id], want) << id;
  }
}

class MethodMaps : public ::testing::Test {
 protected:
  void SetUp() override {
    install_recording_services();
    clear_recorded_calls();
    method_order_default(g_method_order);
  }
  void TearDown() override {
    method_order_default(g_method_order);
    method_table_map();
    uninstall_recording_services();
  }
};

TEST_F(MethodMaps, DefaultOrderMapsRowsAndPositions) {
  method_table_map();
  EXPECT_EQ(g_method_row[34], 34u);
  EXPECT_EQ(g_method_row[135], 130u);
  EXPECT_EQ(g_method_row[193], 181u);  // the later of its two rows
  EXPECT_EQ(g_method_row[0], 0u);
  EXPECT_EQ(g_method_pos[100], 56u);
  EXPECT_EQ(g_method_pos[130], 135u);
  EXPECT_EQ(g_method_pos[251], 250u);
  // Unnamed and unknown logic come after every named method.
  EXPECT_EQ(g_method_pos[0], METHOD_POS_LAST);
  EXPECT_EQ(g_method_pos[METHOD_UNKNOWN], METHOD_POS_LAST);
  // The padding positions of the default order name no method and log nothing.
  EXPECT_EQ(count_calls("log"), 0);
  EXPECT_EQ(method_state(34), 1u);
}

TEST_F(MethodMaps, LaterPositionWinsAndStatesFollow) {
  g_method_order[10] = static_cast<u16>((34 << 6) | 2);  // Skyscraper again, preferred
  method_order_map();
  EXPECT_EQ(g_method_pos[34], 34u);  // position 34 comes after 10
  g_method_order[34] = static_cast<u16>((9 << 6) | 1);
  method_order_map();
  EXPECT_EQ(g_method_pos[34], 10u);
  EXPECT_EQ(method_state(34), 2u);
  EXPECT_EQ(g_method_pos[9], 34u);
}

TEST_F(MethodMaps, InvalidRowsAreLoggedAndSkipped) {
  g_method_order[5] = static_cast<u16>((300 << 6) | 1);
  g_method_order[6] = static_cast<u16>((253 << 6) | 1);
  method_order_map();
  EXPECT_EQ(count_calls("log 3 methodx id oor"), 1);
  EXPECT_EQ(g_method_pos[4], METHOD_POS_LAST);  // row 5's method lost its place
  EXPECT_EQ(g_method_pos[6], METHOD_POS_LAST);
  EXPECT_EQ(g_method_pos[7], 7u);
}

}  // namespace

#include "platform/engine_lock.h"

#include <atomic>
#include <thread>

namespace {

TEST_F(MethodMaps, ABusyEngineTakesTheNewOrderAtItsNextSync) {
  method_table_map();
  std::atomic<int> held{0}, release{0};
  std::thread engine([&] {
    engine_lock();
    held = 1;
    while (!release) std::this_thread::yield();
    engine_unlock();
  });
  while (!held) std::this_thread::yield();
  g_method_order[34] = static_cast<u16>((9 << 6) | 1);
  g_method_order[10] = static_cast<u16>((34 << 6) | 1);
  method_order_map();  // the engine holds the lock: the table waits
  EXPECT_EQ(g_method_pos[34], 34u);
  release = 1;
  engine.join();
  engine_lock();
  method_pos_sync();
  engine_unlock();
  EXPECT_EQ(g_method_pos[34], 10u);
  EXPECT_EQ(g_method_pos[9], 34u);
}

}  // namespace
