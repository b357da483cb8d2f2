// The method trees: filling a tree from its slot's profile, the icons that
// show method and container states, writing a tree back into its profile
// and the working order, and the profile copies. Edits by the user (right
// clicks, drag and drop) are in method_tree_edit.cpp.
#include "gui/tools/method_tree.h"

#include "gui/tools/solver_state.h"
#include "gui/tools/tool_icons.h"
#include "logic/methods.h"
#include "model/settings.h"
#include "platform/window_services.h"

#include <wx/imaglist.h>

#include <cstring>

namespace {

// Turns stored method orders into trees and back again. LoadImages comes first, preparing one icon
// list per slot and the row count g_method_tree_len; FillFromSettings then unpacks a profile into
// items that each carry a method_item, and RefreshImages works container states up from their
// children. BuildFromNodes walks the tree parent first and packs the records into the slot's
// profile and the working order g_method_order. UseProfile and SaveRestoreUser copy whole tables
// and call method_order_map once the working order has changed.
wxImageList* s_lists[3] = {};

// The position in this array is the image index that the IMG_ values and the state arithmetic rely
// on, so the order must not change.
const char* const ICON_FILES[METHOD_TREE_ICONS] = {
    "bitmaps/tree0.ico",  "bitmaps/tree1.ico",  "bitmaps/tree2.ico",  "bitmaps/tree3.ico",  "bitmaps/rtree0.ico",
    "bitmaps/rtree1.ico", "bitmaps/rtree2.ico", "bitmaps/rtree3.ico", "bitmaps/rtree4.ico", "bitmaps/yield.ico"};

// A method shows its state as image 0 to 3, and a container adds its state to 4. Container state 3
// therefore shares image 7 with a mix.
enum : int { IMG_METHOD = 0, IMG_CONTAINER = 4, IMG_MIXED = 7, IMG_PREFERRED_MIX = 8, IMG_BAD = 9 };

// A missing icon keeps its place with an empty picture, so the indices of
// the others stay right.
wxBitmap icon_bitmap(const char* file) {
  wxBitmap bitmap = tool_icon(file, 16);
  if (bitmap.IsOk()) return bitmap;
  wxImage blank(16, 16);
  // A new wxImage is black, so a black mask makes the whole picture transparent.
  blank.SetMaskColour(0, 0, 0);
  return wxBitmap(blank);
}

// Both icons are set, or the item would show its old state whenever it is selected.
void set_image(PTree* tree, const wxTreeItemId& item, int image) {
  tree->SetItemImage(item, image, wxTreeItemIcon_Normal);
  tree->SetItemImage(item, image, wxTreeItemIcon_Selected);
}

// Shifting a 32-bit value by 32 or more is undefined, so larger states give no bit. State 2 gives
// 4.
u32 state_bit(u32 state) { return state < 32 ? 1u << state : 0; }

// Sets the item's image from its state and the mask of its methods' states
// and returns the mask it passes up.
u32 refresh_item(PTree* tree, const wxTreeItemId& item, int depth) {
  method_item* rec = tree->record(item);
  if (!rec) return 0;
  u32 mask = 0;
  bool has_children = false;
  // Children below the depth limit are not looked at; an item at the limit counts as childless and
  // passes up its own state.
  if (depth < METHOD_TREE_DEPTH) {
    int n = 0;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree->GetFirstChild(item, cookie); c.IsOk() && n < METHOD_TREE_FANOUT;
         c = tree->GetNextChild(item, cookie), ++n) {
      has_children = true;
      mask |= refresh_item(tree, c, depth + 1);
    }
  }
  // A container with children passes up only what they report, not its own stored state.
  if (!has_children) mask = state_bit(rec->state);
  const u32 s = rec->state;
  // The present image tells a method (0 to 3) from a container, so items must be created with the
  // right starting image.
  const int img = tree->GetItemImage(item);
  if (s == METHOD_STATE_BAD) {
    set_image(tree, item, IMG_BAD);
  } else if (img >= 0 && img <= 3) {
    // A state of 10 or more lies beyond the ten pictures and shows the first one.
    set_image(tree, item, s >= 10 ? 0 : static_cast<int>(s));
  } else if (mask == 1 || mask == 2 || mask == 4 || mask == 8) {
    const u32 t = mask == 1 ? 0 : mask == 2 ? 1 : mask == 4 ? 2 : 3;
    set_image(tree, item, IMG_CONTAINER + static_cast<int>(t));
    // The container takes over the state its methods agree on, and BuildFromNodes later stores it.
    // If all are in state 2, the mask is 4, the image is 6 and the record becomes 2.
    rec->state = t;
  } else if (mask == state_bit(s)) {
    set_image(tree, item, s + 4 > 9 ? IMG_CONTAINER : static_cast<int>(s + 4));
  } else {
    // Reached when the methods disagree; the record keeps its state. States 1 and 2 give mask 6,
    // which holds bit 4 and shows image 8, while states 0 and 1 give mask 3 and image 7.
    set_image(tree, item, (mask & 4) ? IMG_PREFERRED_MIX : IMG_MIXED);
  }
  return mask;
}

}  // namespace

wxBEGIN_EVENT_TABLE(PTree, wxTreeCtrl)
  EVT_TREE_BEGIN_DRAG(METHOD_TREE_ID, PTree::OnBeginDrag)
  EVT_TREE_BEGIN_DRAG(METHOD_TREE_ID + 1, PTree::OnBeginDrag)
  EVT_TREE_BEGIN_DRAG(METHOD_TREE_ID + 2, PTree::OnBeginDrag)
  EVT_TREE_END_DRAG(METHOD_TREE_ID, PTree::OnEndDrag)
  EVT_TREE_END_DRAG(METHOD_TREE_ID + 1, PTree::OnEndDrag)
  EVT_TREE_END_DRAG(METHOD_TREE_ID + 2, PTree::OnEndDrag)
  EVT_TREE_ITEM_RIGHT_CLICK(METHOD_TREE_ID, PTree::OnItemRightClick)
  EVT_TREE_ITEM_RIGHT_CLICK(METHOD_TREE_ID + 1, PTree::OnItemRightClick)
  EVT_TREE_ITEM_RIGHT_CLICK(METHOD_TREE_ID + 2, PTree::OnItemRightClick)
  EVT_MOTION(PTree::OnMotion)
wxEND_EVENT_TABLE()

PTree::PTree(wxWindow* parent, int slot, const wxPoint& pos, const wxSize& size)
    : wxTreeCtrl(parent, METHOD_TREE_ID + slot, pos, size, wxTR_NO_LINES | wxTR_MULTIPLE), slot_(slot) {}

PTree::~PTree() { method_tree_forget(this); }

method_item* PTree::record(const wxTreeItemId& item) const {
  // The cast is unchecked, so whatever adds an item to this tree must attach a method_item or
  // nothing.
  return item.IsOk() ? static_cast<method_item*>(GetItemData(item)) : nullptr;
}

void PTree::LoadImages() {
  static bool counted = false;
  if (!counted) {
    g_method_tree_len = method_tree_count();
    counted = true;
  }
  for (auto& list : s_lists) {
    delete list;  // a list no tree took over
    list = new wxImageList(16, 16, true, 1);
    for (const char* file : ICON_FILES) list->Add(icon_bitmap(file));
  }
}

void PTree::FillFromSettings(PTree* tree, int count, bool assign_images, int slot) {
  if (!tree) return;
  tree->DeleteAllItems();
  if (assign_images && slot >= 0 && slot < 3 && s_lists[slot]) {
    tree->AssignImageList(s_lists[slot]);
    // AssignImageList makes the tree the owner of the list. Clearing the slot keeps LoadImages
    // from deleting it a second time.
    s_lists[slot] = nullptr;
  }
  const u16* table = method_profile(slot);
  if (!table) return;
  wxTreeItemId root, group, subgroup, container;
  for (int i = 0; i < count && i < static_cast<int>(METHOD_ORDER_SIZE); ++i) {
    u32 row = static_cast<u32>(i), state = 1;
    // Slot 2 does not read its stored entries: it shows the method table in its own order, with
    // state 1 for each row.
    if (slot != 2) {
      // The row lies above the low six bits: entry 833 is 13 * 64 + 1, so row 13 in state 1.
      row = table[i] >> 6;
      state = table[i] & METHOD_STATE_MASK;
      if (row >= static_cast<u32>(count)) {
        log_msg("settings oor\n", LOG_FAULT);
        // Row 0 stands in so that the method table is not read beyond count.
        row = 0;
      }
    }
    if (i > 0 && g_method_table[row].id == 0) state = METHOD_STATE_BAD;
    // The remainder keeps the kind within 0 to 7; of these, only 3 has no case below and ends the
    // fill.
    const u32 kind = g_method_table[row].kind % 8;
    auto* rec = new method_item(row, kind, state);
    const char* name = g_method_table[row].name;
    wxTreeItemId parent;
    switch (kind) {
      case 0:
        // A tree holds one root: another row 0 stays a bad entry in its
        // place, so that a write-back keeps it there.
        if (!root.IsOk()) {
          root = container = tree->AddRoot(method_slot_label(slot), IMG_CONTAINER, IMG_CONTAINER, rec);
          tree->SetItemBold(root);
          continue;
        }
        parent = container;
        break;
      // Placement depends on what came earlier in the table: groups and kind 4 go under the root,
      // subgroups and kind 5 under the latest group, kind 6 under the latest subgroup, and kind 7
      // under the container opened last.
      case 1: parent = root; break;
      case 2: parent = group.IsOk() ? group : root; break;
      case 4: parent = root; break;
      case 5: parent = group.IsOk() ? group : root; break;
      case 6: parent = subgroup.IsOk() ? subgroup : root; break;
      case 7: parent = container.IsOk() ? container : root; break;
      default:
        // No item has taken the record yet, so it must be freed here; once added, it belongs to
        // the tree.
        delete rec;
        log_msg("bad group\n", LOG_FAULT);
        // A break would leave only the switch, so the index is moved to the end to stop the loop.
        i = count;
        continue;
    }
    // Happens when a row of another kind comes before row 0, as there is nothing yet to hang it
    // on.
    if (!parent.IsOk()) {
      delete rec;
      log_msg("bad root id\n", LOG_FAULT);
      break;
    }
    const bool is_container = kind == 1 || kind == 2;
    const wxTreeItemId item =
        tree->AppendItem(parent, name, is_container ? IMG_CONTAINER : IMG_METHOD, is_container ? IMG_CONTAINER : IMG_METHOD, rec);
    if (kind == 1) group = container = item;
    if (kind == 2) subgroup = container = item;
  }
  if (root.IsOk()) tree->Expand(root);
  // Needs the finished tree, because container images are derived from their children.
  RefreshImages(tree);
}

void PTree::RefreshImages(PTree* tree) {
  if (!tree) return;
  const wxTreeItemId root = tree->GetRootItem();
  if (root.IsOk()) refresh_item(tree, root, 0);
}

void PTree::BuildFromNodes(PTree* tree, int slot) {
  // Slot 2 gives null here, so the default profile is not overwritten from a tree.
  u16* table = slot >= 0 && slot <= 1 ? method_profile(slot) : nullptr;
  if (!tree || !table) return;
  const method_item* root = tree->record(tree->GetRootItem());
  // Tested before the first write, so a tree without row 0 at its root leaves both tables as they
  // were.
  if (!root || root->row != 0) {
    log_msg("bad root id\n", LOG_FAULT);
    return;
  }
  u32 written = 0;
  // The walk visits a parent before its children, the order in which FillFromSettings needs to
  // meet them. Positions the walk does not reach keep their old entries.
  method_tree_walk(tree, [&](const method_item& rec) {
    if (written >= METHOD_ORDER_SIZE) return false;
    // Row 13 in state 2 becomes 13 * 64 + 2 = 834; the mask keeps a large state from spilling into
    // the row bits.
    const u16 entry = static_cast<u16>(rec.row << 6 | (rec.state & METHOD_STATE_MASK));
    table[written] = entry;
    g_method_order[written] = entry;
    ++written;
    if (written > g_method_tree_len) {
      log_msg("tree too long\n", LOG_FAULT);
      return false;
    }
    return true;
  });
}

void PTree::ExpandAll(PTree* tree, bool expand) {
  if (!tree) return;
  const wxTreeItemId root = tree->GetRootItem();
  if (!root.IsOk()) return;
  // The root is opened even when collapsing, so the groups stay in view.
  tree->Expand(root);
  wxTreeItemIdValue c1;
  for (wxTreeItemId g = tree->GetFirstChild(root, c1); g.IsOk(); g = tree->GetNextChild(root, c1)) {
    if (!tree->ItemHasChildren(g)) continue;
    wxTreeItemIdValue c2;
    for (wxTreeItemId s = tree->GetFirstChild(g, c2); s.IsOk(); s = tree->GetNextChild(g, c2)) {
      if (!tree->ItemHasChildren(s)) continue;
      if (expand) tree->Expand(s);
      else tree->Collapse(s);
    }
    if (expand) tree->Expand(g);
    else tree->Collapse(g);
  }
}

void PTree::UseProfile(int slot) {
  const u16* table = method_profile(slot);
  if (!table) return;
  std::memcpy(g_method_order, table, sizeof g_method_order);
  method_order_map();
}

void PTree::SaveRestoreUser(int target, int op) {
  struct profile_op {
    int target, op;
    const char* message;
  };
  // For each pair, op is also the slot copied from: 0 is User 1, 1 is User 2 and 2 is the default.
  // Source and target differ in each row, so the memcpy does not overlap, and a pair not listed
  // does nothing.
  static const profile_op OPS[] = {{1, 0, "User 1 saved to User 2\n"},
                                   {0, 1, "User 2 saved to User 1\n"},
                                   {0, 2, "User 1 restored\n"},
                                   {1, 2, "User 2 restored\n"}};
  for (const auto& o : OPS) {
    if (o.target != target || o.op != op) continue;
    std::memcpy(method_profile(target), method_profile(op), sizeof g_method_user1);
    PTree* tree = method_tree_of_slot(target);
    // The tree may be null when it is not open, which FillFromSettings accepts. It already owns
    // its icons, so none are assigned.
    FillFromSettings(tree, static_cast<int>(g_method_tree_len), false, target);
    // Copies between the two user profiles leave the working order alone.
    if (op == 2) {
      // The restored profile becomes the working order, tree or not.
      if (tree) BuildFromNodes(tree, target);
      else std::memcpy(g_method_order, method_profile(target), sizeof g_method_order);
      method_order_map();
    }
    log_msg(o.message, LOG_RESULT);
    return;
  }
}

// --- Walks, bounded as the stored tables are -------------------------------------

namespace {

bool walk_item(PTree* tree, const wxTreeItemId& item, int depth,
               const std::function<bool(const method_item&)>& visit) {
  const method_item* rec = tree->record(item);
  // A false from visit passes up through every level and ends the whole walk, not just this
  // branch.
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

// Unlike the walk above, this one hands out records that can be changed and cannot be stopped
// early. The depth is that of item in the tree, as method_item_depth counts it, so that the limit
// still counts from the root.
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

int method_item_depth(PTree* tree, const wxTreeItemId& item) {
  int depth = 0;
  const wxTreeItemId root = tree->GetRootItem();
  // The root gives 0, its children 1; an invalid item also gives 0.
  for (wxTreeItemId at = item; at.IsOk() && at != root; at = tree->GetItemParent(at)) ++depth;
  return depth;
}
