#pragma once
// Walks over a method tree as the tables store it: the root, then each
// item followed by its subtree, down to three levels below the root and at
// most 999 children per item.
#include "gui/tools/method_tree.h"

#include <functional>

constexpr int METHOD_TREE_DEPTH = 3;
constexpr int METHOD_TREE_FANOUT = 999;

// Visits the items in pre-order; stops when visit returns false.
void method_tree_walk(PTree* tree, const std::function<bool(const method_item&)>& visit);
// Visits item and every item below it down to level 3 of the tree, where
// the item stands at the depth given.
void method_subtree_each(PTree* tree, const wxTreeItemId& item, int depth,
                         const std::function<void(method_item&)>& visit);
// The depth of an item below its tree's root (0 for the root).
int method_item_depth(PTree* tree, const wxTreeItemId& item);
// The tree of a settings slot in the open step solver window, or null.
PTree* method_tree_of_slot(int slot);
// Drops every reference of the drag state to a tree that goes away.
void method_tree_forget(PTree* tree);
