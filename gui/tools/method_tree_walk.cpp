// Pre-order walks of the method trees, bounded as the stored tables are.
#include "gui/tools/method_tree_walk.h"

#include "gui/tools/solver_window.h"

namespace {

// A false from visit is passed up through each level of the recursion, so the whole walk ends at
// once. An item without a record is not visited, but its children still are.
bool walk_item(PTree* tree, const wxTreeItemId& item, int depth,
               const std::function<bool(const method_item&)>& visit) {
  const method_item* rec = tree->record(item);
  if (rec && !visit(*rec)) return false;
  if (depth >= METHOD_TREE_DEPTH) return true;
  wxTreeItemIdValue cookie;
  int n = 0;
  for (wxTreeItemId c = tree->GetFirstChild(item, cookie); c.IsOk() && n < METHOD_TREE_FANOUT;
       c = tree->GetNextChild(item, cookie), ++n)
    if (!walk_item(tree, c, depth + 1, visit)) return false;
  return true;
}

}  // namespace

void method_tree_walk(PTree* tree, const std::function<bool(const method_item&)>& visit) {
  if (!tree) return;
  const wxTreeItemId root = tree->GetRootItem();
  if (root.IsOk()) walk_item(tree, root, 0, visit);
}

// The depth is counted from the root, not from item: called for an item at depth 2, it reaches
// that item and its children and goes no deeper. Records are changed in place; redrawing and
// saving are left to the caller.
void method_subtree_each(PTree* tree, const wxTreeItemId& item, int depth,
                         const std::function<void(method_item&)>& visit) {
  method_item* rec = tree->record(item);
  if (rec) visit(*rec);
  if (depth >= METHOD_TREE_DEPTH) return;
  wxTreeItemIdValue cookie;
  int n = 0;
  for (wxTreeItemId c = tree->GetFirstChild(item, cookie); c.IsOk() && n < METHOD_TREE_FANOUT;
       c = tree->GetNextChild(item, cookie), ++n)
    method_subtree_each(tree, c, depth + 1, visit);
}

// Counts the steps up to the root: a child of a root's child gives 2. An invalid item gives 0.
int method_item_depth(PTree* tree, const wxTreeItemId& item) {
  int depth = 0;
  const wxTreeItemId root = tree->GetRootItem();
  for (wxTreeItemId at = item; at.IsOk() && at != root; at = tree->GetItemParent(at)) ++depth;
  return depth;
}

PTree* method_tree_of_slot(int slot) { return slot >= 0 && slot < SOLVER_SLOTS ? method_trees[slot] : nullptr; }
