#pragma once
// The method tree: one per settings slot of the step solver window. Its
// items show the method table as root, groups, subgroups and methods; their
// order is the order of preference and each carries a state (0 excluded,
// 1 normal, 2 preferred; 9 marks a bad stored entry). Every edit of a user
// tree is written at once into its profile table and the working order.
#include "gui/tools/method_order.h"
#include "platform/types.h"

#include <wx/treectrl.h>

#include <functional>

constexpr int METHOD_TREE_ID = 11111;  // slot i has id 11111 + i
constexpr u32 METHOD_STATE_BAD = 9;
constexpr int METHOD_TREE_ICONS = 10;

// An item's record: the method-table row, its kind and the item's state.
struct method_item : wxTreeItemData {
  u32 row, kind, state;
  method_item(u32 r, u32 k, u32 s) : row(r), kind(k), state(s) {}
};


class PTree : public wxTreeCtrl {
 public:
  PTree(wxWindow* parent, int slot, const wxPoint& pos, const wxSize& size);
  ~PTree() override;

  static void LoadImages();
  static void FillFromSettings(PTree* tree, int count, bool assign_images, int slot);
  static void RefreshImages(PTree* tree);
  static void BuildFromNodes(PTree* tree, int slot);
  static void ExpandAll(PTree* tree, bool expand);
  static void UseProfile(int slot);
  static void SaveRestoreUser(int target, int op);

  void OnBeginDrag(wxTreeEvent& event);
  void OnEndDrag(wxTreeEvent& event);
  void OnItemRightClick(wxTreeEvent& event);
  void OnMotion(wxMouseEvent& event);

  int slot() const { return slot_; }
  // The record of an item (null for an invalid item).
  method_item* record(const wxTreeItemId& item) const;

 private:
  int slot_;
  wxDECLARE_EVENT_TABLE();
};

// Walks over a method tree as the tables store it: the root, then each
// item followed by its subtree, down to three levels below the root and at
// most 999 children per item.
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
// Drops every reference of the drag state to a tree that goes away (the
// drag state is method_tree_edit.cpp's).
void method_tree_forget(PTree* tree);
