// The user's edits of a method tree: a right click steps the state of the
// selected items (0, 1, 2, 0 ...) with everything below them; a drag moves
// an item among its siblings. Only the two user trees can be edited; each
// edit becomes that profile and the working order at once.
#include "gui/tools/method_tree_edit.h"

#include "gui/main/engine_access.h"
#include "gui/tools/method_tree.h"
#include "logic/methods.h"
#include "model/settings.h"

#include <wx/cursor.h>

namespace {

// The drag in progress, shared by the three trees.
struct drag_state {
  bool active = false;
  PTree* tree = nullptr;
  wxTreeItemId item, parent, target;
};
drag_state s_drag;

bool editable(const PTree* tree) { return tree->slot() == 0 || tree->slot() == 1; }

// The profile and the working order are engine state, which a search reads:
// while one runs the edit is refused and the tree shows the profile again.
void write_back(PTree* tree) {
  engine_access hold;
  if (!hold.ok) {
    log_engine_busy("the method order was not changed");
    PTree::FillFromSettings(tree, static_cast<int>(g_method_tree_len), false, tree->slot());
    return;
  }
  PTree::BuildFromNodes(tree, tree->slot());
  method_order_map();
}

wxTreeItemId copy_item(PTree* tree, const wxTreeItemId& parent, const wxTreeItemId& after, bool first,
                       const wxTreeItemId& from) {
  const method_item* rec = tree->record(from);
  auto* data = rec ? new method_item(*rec) : nullptr;
  const wxString text = tree->GetItemText(from);
  const int image = tree->GetItemImage(from);
  if (first) return tree->InsertItem(parent, 0, text, image, image, data);
  if (after.IsOk()) return tree->InsertItem(parent, after, text, image, image, data);
  return tree->AppendItem(parent, text, image, image, data);
}

// Children and grandchildren follow the copy in their order.
void copy_children(PTree* tree, const wxTreeItemId& from, const wxTreeItemId& to, int levels) {
  if (levels == 0) return;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId c = tree->GetFirstChild(from, cookie); c.IsOk(); c = tree->GetNextChild(from, cookie)) {
    const wxTreeItemId copy = copy_item(tree, to, wxTreeItemId(), false, c);
    if (tree->IsBold(c)) tree->SetItemBold(copy);
    copy_children(tree, c, copy, levels - 1);
  }
}

}  // namespace

void method_tree_forget(PTree* tree) {
  if (s_drag.tree == tree) s_drag = drag_state();
}

void PTree::OnItemRightClick(wxTreeEvent& event) {
  event.Skip();
  if (!editable(this)) return;
  wxArrayTreeItemIds selected;
  if (GetSelections(selected) == 0) return;
  const method_item* first = record(selected[0]);
  if (!first || first->state == METHOD_STATE_BAD) return;
  const u32 state = first->state + 1 >= 3 ? 0 : first->state + 1;
  for (const wxTreeItemId item : selected)
    method_subtree_each(this, item, method_item_depth(this, item), [state](method_item& rec) {
      if (rec.state != METHOD_STATE_BAD) rec.state = state;
    });
  RefreshImages(this);
  write_back(this);
}

void PTree::OnBeginDrag(wxTreeEvent& event) {
  s_drag.active = false;
  if (!editable(this)) return;
  s_drag.tree = this;
  const wxTreeItemId item = event.GetItem();
  if (!item.IsOk() || item == GetRootItem()) return;
  s_drag.item = item;
  s_drag.parent = GetItemParent(item);
  event.Allow();
  s_drag.active = true;
}

wxStockCursor method_drag_cursor(const wxTreeItemId& over) {
  if (!s_drag.active || !s_drag.tree || !over.IsOk()) return wxCURSOR_NO_ENTRY;
  if (over == s_drag.parent) return wxCURSOR_POINT_LEFT;
  if (s_drag.tree->GetItemParent(over) == s_drag.parent) return wxCURSOR_ARROW;
  return wxCURSOR_NO_ENTRY;
}

void PTree::OnMotion(wxMouseEvent& event) {
  event.Skip();
  if (!s_drag.active || !s_drag.tree || !event.ButtonIsDown(wxMOUSE_BTN_ANY)) return;
  int flags = 0;
  const wxTreeItemId over = s_drag.tree->HitTest(event.GetPosition(), flags);
  s_drag.tree->SetCursor(wxCursor(method_drag_cursor(over)));
}

void PTree::OnEndDrag(wxTreeEvent& event) {
  const bool was_active = s_drag.active;
  s_drag.active = false;
  s_drag.target = event.GetItem();
  if (!editable(this)) return;
  if (s_drag.tree) s_drag.tree->SetCursor(wxCursor(wxCURSOR_ARROW));
  if (!was_active || s_drag.tree != this || !s_drag.item.IsOk()) return;
  const wxTreeItemId target = s_drag.target, item = s_drag.item, parent = s_drag.parent;
  s_drag.item = s_drag.parent = wxTreeItemId();
  if (!target.IsOk()) {
    write_back(this);
    return;
  }
  wxTreeItemId copy;
  if (GetItemParent(target) == parent) copy = copy_item(this, parent, target, false, item);
  else if (target == parent) copy = copy_item(this, parent, wxTreeItemId(), true, item);
  else return;
  copy_children(this, item, copy, 2);
  Delete(item);
  write_back(this);
}
