// The method trees of the step solver window: filled from the method-order
// tables, edited by right clicks and drags, the profiles copied, and a
// corrupt table repaired before it reaches a tree.
#include "gui/tools/method_order.h"
#include "gui/tools/method_tree.h"
#include "gui/tools/method_tree_edit.h"
#include "gui/tools/solver_window.h"
#include "logic/methods.h"
#include "model/settings.h"
#include "tests/gui/solver_fixture.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<u32> rows_of(const u16* table, u32 n) {
  std::vector<u32> rows;
  for (u32 i = 0; i < n; ++i) rows.push_back(table[i] >> 6);
  return rows;
}

std::vector<u32> tree_rows(PTree* tree) {
  std::vector<u32> rows;
  method_tree_walk(tree, [&](const method_item& r) {
    rows.push_back(r.row);
    return true;
  });
  return rows;
}

// The item of a row, searched in pre-order.
wxTreeItemId item_of(PTree* tree, u32 row) {
  wxTreeItemId found;
  std::function<void(const wxTreeItemId&)> look = [&](const wxTreeItemId& at) {
    if (found.IsOk()) return;
    if (tree->record(at) && tree->record(at)->row == row) {
      found = at;
      return;
    }
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree->GetFirstChild(at, cookie); c.IsOk(); c = tree->GetNextChild(at, cookie)) look(c);
  };
  look(tree->GetRootItem());
  return found;
}

void send_tree_event(PTree* tree, wxEventType type, const wxTreeItemId& item) {
  wxTreeEvent e(type, tree, item);
  tree->GetEventHandler()->ProcessEvent(e);
}

void drag(PTree* tree, u32 row, const wxTreeItemId& target) {
  send_tree_event(tree, wxEVT_TREE_BEGIN_DRAG, item_of(tree, row));
  send_tree_event(tree, wxEVT_TREE_END_DRAG, target);
}

// Row numbers of the program's method table used below: the Singles group
// (1) holds rows 2..6; Intersections (7) holds 8..13; the ALC group (14)
// holds the subgroups 15 (rows 16..19) and 20 (rows 21..24).
constexpr u32 SINGLES = 1, NAKED = 2, HIDDEN = 3, FULL_HOUSE = 4, LAST_DIGIT = 5, POINTING = 8, ALC = 14,
              ALC2 = 15, ALC2_FIRST = 16;

std::vector<u32> default_rows(u32 n) {
  std::vector<u32> rows(n);
  for (u32 i = 0; i < n; ++i) rows[i] = i;
  return rows;
}

}  // namespace

TEST_F(SolverWindowTest, TreesFillFromTheTables) {
  // User 2 holds a moved method; Default's table is ignored by its tree.
  std::swap(g_method_user2[2], g_method_user2[3]);
  g_method_default[5] = static_cast<u16>(9 << 6 | 1);
  g_method_default[9] = static_cast<u16>(5 << 6 | 1);
  ASSERT_NE(open(2), nullptr);
  const u32 n = g_method_tree_len;
  EXPECT_EQ(n, 251u);
  for (int slot = 0; slot < 3; ++slot) {
    PTree* tree = method_trees[slot];
    EXPECT_EQ(tree->GetCount(), n) << slot;
    EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), method_slot_label(slot));
    EXPECT_TRUE(tree->IsBold(tree->GetRootItem()));
    EXPECT_EQ(tree->GetId(), METHOD_TREE_ID + slot);
  }
  EXPECT_EQ(tree_rows(method_trees[0]), default_rows(n));
  EXPECT_EQ(tree_rows(method_trees[1]), rows_of(g_method_user2, n));
  EXPECT_EQ(tree_rows(method_trees[2]), default_rows(n));
  // A method hangs under its group, a subgroup's methods under the subgroup.
  PTree* t = method_trees[0];
  EXPECT_EQ(t->GetItemParent(item_of(t, NAKED)), item_of(t, SINGLES));
  EXPECT_EQ(t->GetItemParent(item_of(t, ALC2_FIRST)), item_of(t, ALC2));
  EXPECT_EQ(t->GetItemParent(item_of(t, ALC2)), item_of(t, ALC));
  EXPECT_EQ(t->GetItemImage(item_of(t, NAKED)), 1);
  EXPECT_EQ(t->GetItemImage(item_of(t, SINGLES)), 5);
  // The selected slot's profile is the working order.
  EXPECT_TRUE(std::equal(g_method_order, g_method_order + METHOD_ORDER_SIZE, g_method_user1));
}

TEST_F(SolverWindowTest, ARightClickStepsTheSelectedStatesAndTheWorkingOrderFollows) {
  ASSERT_NE(open(2), nullptr);
  PTree* t = method_trees[0];
  // Three items selected, the first in state 1: all go to 2, with all below.
  t->UnselectAll();
  for (u32 row : {SINGLES, POINTING, ALC}) t->SelectItem(item_of(t, row));
  send_tree_event(t, wxEVT_TREE_ITEM_RIGHT_CLICK, item_of(t, SINGLES));
  auto touched = [](u32 row) { return (row >= 1 && row <= 6) || row == POINTING || (row >= ALC && row <= 24); };
  for (u32 row = 0; row < 30; ++row) EXPECT_EQ(t->record(item_of(t, row))->state, touched(row) ? 2u : 1u) << row;
  EXPECT_EQ(t->GetItemImage(item_of(t, SINGLES)), 6);  // rtree2: all its methods preferred
  EXPECT_EQ(t->GetItemImage(item_of(t, 7)), 8);        // rtree4: one preferred among normal ones
  for (u32 i = 0; i < g_method_tree_len; ++i) {
    const u32 row = g_method_order[i] >> 6;
    EXPECT_EQ(g_method_order[i] & 63, touched(row) ? 2u : 1u) << row;
  }
  EXPECT_TRUE(std::equal(g_method_order, g_method_order + METHOD_ORDER_SIZE, g_method_user1));
  EXPECT_EQ(method_state(g_method_table[NAKED].id), 2u);
  // A group of methods in states 1 and 2 shows the mixed picture with a
  // preferred one; 1 and 0, the plain mixed picture.
  t->UnselectAll();
  t->SelectItem(item_of(t, HIDDEN));
  send_tree_event(t, wxEVT_TREE_ITEM_RIGHT_CLICK, item_of(t, HIDDEN));  // 2 -> 0
  EXPECT_EQ(t->record(item_of(t, HIDDEN))->state, 0u);
  EXPECT_EQ(t->GetItemImage(item_of(t, HIDDEN)), 0);
  EXPECT_EQ(t->GetItemImage(item_of(t, SINGLES)), 8);
  t->UnselectAll();
  t->SelectItem(item_of(t, 26));
  send_tree_event(t, wxEVT_TREE_ITEM_RIGHT_CLICK, item_of(t, 26));  // 1 -> 2 in group 25
  EXPECT_EQ(t->GetItemImage(item_of(t, 25)), 8);
  send_tree_event(t, wxEVT_TREE_ITEM_RIGHT_CLICK, item_of(t, 26));  // 2 -> 0
  EXPECT_EQ(t->GetItemImage(item_of(t, 25)), 7);
  EXPECT_EQ(method_state(g_method_table[26].id), 0u);
}

TEST_F(SolverWindowTest, TheDefaultTreeCannotBeEdited) {
  ASSERT_NE(open(2), nullptr);
  PTree* t = method_trees[2];
  const std::vector<u16> before(g_method_default, g_method_default + METHOD_ORDER_SIZE);
  const std::vector<u16> order(g_method_order, g_method_order + METHOD_ORDER_SIZE);
  t->SelectItem(item_of(t, NAKED));
  send_tree_event(t, wxEVT_TREE_ITEM_RIGHT_CLICK, item_of(t, NAKED));
  drag(t, LAST_DIGIT, item_of(t, NAKED));
  EXPECT_EQ(t->record(item_of(t, NAKED))->state, 1u);
  EXPECT_EQ(tree_rows(t), default_rows(g_method_tree_len));
  EXPECT_EQ(std::vector<u16>(g_method_default, g_method_default + METHOD_ORDER_SIZE), before);
  EXPECT_EQ(std::vector<u16>(g_method_order, g_method_order + METHOD_ORDER_SIZE), order);
}

TEST_F(SolverWindowTest, ADragMovesAnItemAmongItsSiblingsOnly) {
  ASSERT_NE(open(2), nullptr);
  const struct {
    u32 row;
    int target;  // a row, or -1 for empty space
    std::vector<u32> head;  // rows 0.. of User 1 afterwards
  } cases[] = {
      {LAST_DIGIT, int(NAKED), {0, 1, 2, 5, 3, 4, 6, 7}},       // after a sibling
      {LAST_DIGIT, int(SINGLES), {0, 1, 5, 2, 3, 4, 6, 7}},     // first in its own group
      {LAST_DIGIT, int(POINTING), {0, 1, 2, 3, 4, 5, 6, 7}},    // another group's method: nothing
      {LAST_DIGIT, -1, {0, 1, 2, 3, 4, 5, 6, 7}},               // empty space: nothing moves
      {SINGLES, 7, {0, 7, 8, 9, 10, 11, 12, 13, 1, 2, 3, 4}},   // a group with its methods
  };
  for (const auto& c : cases) {
    method_order_default(g_method_user1);
    method_order_default(g_method_order);
    PTree::FillFromSettings(method_trees[0], int(g_method_tree_len), false, 0);
    PTree* t = method_trees[0];
    const wxTreeItemId target = c.target < 0 ? wxTreeItemId() : item_of(t, u32(c.target));
    drag(t, c.row, target);
    EXPECT_EQ(rows_of(g_method_user1, u32(c.head.size())), c.head) << c.row << " onto " << c.target;
    EXPECT_EQ(tree_rows(t), rows_of(g_method_user1, g_method_tree_len));
    EXPECT_EQ(t->GetCount(), g_method_tree_len);
    EXPECT_TRUE(std::equal(g_method_order, g_method_order + g_method_tree_len, g_method_user1));
  }
  // While dragging, the cursor says where a drop would act.
  {
    PTree* t = method_trees[0];
    send_tree_event(t, wxEVT_TREE_BEGIN_DRAG, item_of(t, HIDDEN));
    EXPECT_EQ(method_drag_cursor(item_of(t, SINGLES)), wxCURSOR_POINT_LEFT);
    EXPECT_EQ(method_drag_cursor(item_of(t, FULL_HOUSE)), wxCURSOR_ARROW);
    EXPECT_EQ(method_drag_cursor(item_of(t, POINTING)), wxCURSOR_NO_ENTRY);
    EXPECT_EQ(method_drag_cursor(wxTreeItemId()), wxCURSOR_NO_ENTRY);
    send_tree_event(t, wxEVT_TREE_END_DRAG, wxTreeItemId());
    EXPECT_EQ(method_drag_cursor(item_of(t, SINGLES)), wxCURSOR_NO_ENTRY);
  }
  // The root is not dragged.
  PTree* t = method_trees[0];
  drag(t, 0, item_of(t, SINGLES));
  EXPECT_EQ(rows_of(g_method_user1, 3), (std::vector<u32>{0, 7, 8}));
}

TEST_F(SolverWindowTest, ProfilesSaveAndRestore) {
  ASSERT_NE(open(2), nullptr);
  PTree* t0 = method_trees[0];
  drag(t0, LAST_DIGIT, item_of(t0, SINGLES));
  t0->UnselectAll();
  t0->SelectItem(item_of(t0, NAKED));
  send_tree_event(t0, wxEVT_TREE_ITEM_RIGHT_CLICK, item_of(t0, NAKED));
  const std::vector<u16> user1(g_method_user1, g_method_user1 + METHOD_ORDER_SIZE);
  const std::vector<u16> order(g_method_order, g_method_order + METHOD_ORDER_SIZE);

  PTree::SaveRestoreUser(1, 0);  // User 1 saved to User 2
  EXPECT_EQ(std::vector<u16>(g_method_user2, g_method_user2 + METHOD_ORDER_SIZE), user1);
  EXPECT_EQ(tree_rows(method_trees[1]), tree_rows(t0));
  EXPECT_EQ(method_trees[1]->record(item_of(method_trees[1], NAKED))->state, 2u);
  EXPECT_EQ(std::vector<u16>(g_method_order, g_method_order + METHOD_ORDER_SIZE), order);
  EXPECT_NE(log_text().find("User 1 saved to User 2"), std::string::npos);

  PTree::SaveRestoreUser(1, 2);  // User 2 restored: the default is the working order
  EXPECT_EQ(tree_rows(method_trees[1]), default_rows(g_method_tree_len));
  EXPECT_TRUE(std::equal(g_method_user2, g_method_user2 + METHOD_ORDER_SIZE, g_method_default));
  EXPECT_TRUE(std::equal(g_method_order, g_method_order + g_method_tree_len, g_method_default));
  EXPECT_EQ(method_state(g_method_table[NAKED].id), 1u);
  EXPECT_EQ(std::vector<u16>(g_method_user1, g_method_user1 + METHOD_ORDER_SIZE), user1);

  PTree::SaveRestoreUser(0, 1);  // User 2 saved to User 1
  EXPECT_TRUE(std::equal(g_method_user1, g_method_user1 + METHOD_ORDER_SIZE, g_method_default));
  EXPECT_EQ(tree_rows(t0), default_rows(g_method_tree_len));
  // Any other pair does nothing.
  g_method_user1[3] = static_cast<u16>(3 << 6 | 2);
  PTree::SaveRestoreUser(0, 0);
  PTree::SaveRestoreUser(2, 1);
  EXPECT_EQ(g_method_user1[3], 3 << 6 | 2);
}

TEST(MethodOrder, RepairKeepsOneRootAndEveryRowOnce) {
  const u32 n = 20;
  u16 table[METHOD_ORDER_SIZE];
  method_order_default(table);
  EXPECT_EQ(method_order_repair(table, n), 0u);  // sound: untouched

  // Out of range (row 300 and 25), a second row 0, a duplicate row 4, and
  // row 0 not first; rows 6 and 9 missing. Entries from n on stay.
  const u16 bad[n] = {3 << 6 | 2, 0 << 6 | 1, 300 << 6 | 1, 1 << 6 | 0, 2 << 6 | 1, 4 << 6 | 2, 4 << 6 | 1,
                      5 << 6 | 1, 0 << 6 | 9, 7 << 6 | 1, 8 << 6 | 1, 10 << 6 | 1, 11 << 6 | 1, 12 << 6 | 1,
                      13 << 6 | 1, 25 << 6 | 1, 14 << 6 | 1, 15 << 6 | 1, 16 << 6 | 1, 17 << 6 | 1};
  std::copy(bad, bad + n, table);
  table[n] = 0xFFFF;
  EXPECT_GT(method_order_repair(table, n), 0u);
  EXPECT_EQ(rows_of(table, n),
            (std::vector<u32>{0, 3, 1, 2, 4, 5, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 6, 9, 18, 19}));
  EXPECT_EQ(table[0] & 63, 1u);  // the first row 0 keeps its state
  EXPECT_EQ(table[1] & 63, 2u);
  EXPECT_EQ(table[4] & 63, 2u);  // the first row 4 stays
  EXPECT_EQ(table[16] & 63, 1u); // a missing row comes back in state 1
  EXPECT_EQ(table[n], 0xFFFF);
  EXPECT_EQ(method_order_repair(table, n), 0u);
}

TEST_F(SolverWindowTest, ACorruptTableIsRepairedWithoutASecondRoot) {
  g_method_user1[10] = static_cast<u16>(400 << 6 | 1);  // out of range
  g_method_user1[20] = static_cast<u16>(0 << 6 | 1);    // a second root
  g_method_user1[30] = g_method_user1[31];               // a duplicate
  ASSERT_NE(open(2), nullptr);
  PTree* t = method_trees[0];
  EXPECT_EQ(t->GetCount(), g_method_tree_len);
  std::vector<u32> rows = tree_rows(t);
  EXPECT_EQ(rows, rows_of(g_method_user1, g_method_tree_len));
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, default_rows(g_method_tree_len));
  EXPECT_NE(log_text().find("User 1 table repaired"), std::string::npos);
}

// A table that reaches a tree unrepaired still makes one root: the bad
// entries show as row 0 in the bad state, and write back as such.
TEST_F(SolverWindowTest, AnUnrepairedBadEntryShowsAsABadItem) {
  ASSERT_NE(open(2), nullptr);
  g_method_user1[12] = static_cast<u16>(300 << 6 | 1);
  PTree* t = method_trees[0];
  PTree::FillFromSettings(t, int(g_method_tree_len), false, 0);
  EXPECT_EQ(t->GetCount(), g_method_tree_len);
  EXPECT_NE(log_text().find("settings oor"), std::string::npos);
  int bad = 0;
  method_tree_walk(t, [&](const method_item& r) {
    if (r.state == METHOD_STATE_BAD) {
      ++bad;
      EXPECT_EQ(r.row, 0u);
    }
    return true;
  });
  EXPECT_EQ(bad, 1);
  PTree::BuildFromNodes(t, 0);
  EXPECT_EQ(g_method_user1[12], 0 << 6 | 9);
  // A right click starting on the bad item changes nothing.
  const wxTreeItemId item = t->GetItemParent(item_of(t, 13)) == item_of(t, 7) ? t->GetPrevSibling(item_of(t, 13))
                                                                                : wxTreeItemId();
  ASSERT_TRUE(item.IsOk());
  ASSERT_EQ(t->record(item)->state, METHOD_STATE_BAD);
  EXPECT_EQ(t->GetItemImage(item), 9);
  t->UnselectAll();
  t->SelectItem(item);
  t->SelectItem(item_of(t, 13));
  send_tree_event(t, wxEVT_TREE_ITEM_RIGHT_CLICK, item);
  EXPECT_EQ(t->record(item_of(t, 13))->state, 1u);
  EXPECT_EQ(g_method_user1[12], 0 << 6 | 9);
}

TEST_F(SolverWindowTest, ExpandAllOpensAndClosesTheGroups) {
  ASSERT_NE(open(2), nullptr);
  PTree* t = method_trees[0];
  PTree::ExpandAll(t, true);
  EXPECT_TRUE(t->IsExpanded(item_of(t, ALC)));
  EXPECT_TRUE(t->IsExpanded(item_of(t, ALC2)));
  PTree::ExpandAll(t, false);
  EXPECT_FALSE(t->IsExpanded(item_of(t, SINGLES)));
  EXPECT_FALSE(t->IsExpanded(item_of(t, ALC2)));
  EXPECT_TRUE(t->IsExpanded(t->GetRootItem()));
}
