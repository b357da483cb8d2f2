// The explorer's trees: each page's walk of its root folder (folders first,
// then puzzle files, sorted, at most EX_MAX_ITEMS items), the tree's
// selection, opening a file of a tree, and the rescans after a change.
#include "gui/tools/explorer_window.h"

#include "gui/main/engine_access.h"
#include "gui/main/puzzle_list.h"
#include "gui/main/text.h"
#include "gui/main/tool_state.h"
#include "model/puzzle_file.h"
#include "model/puzzle_file_check.h"
#include "platform/file_ops.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// Entries of one folder that a walk looks at, the first ones by name.
constexpr int EX_MAX_FOLDER_ENTRIES = 4096;

// The size is tested first because s.size() - n would wrap around for a string shorter than the
// tail.
bool ends_with(const std::string& s, const char* tail) {
  const size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// The walk of one page: folders first, each with its whole contents, then
// the puzzle files, all sorted; it stops for good at EX_MAX_ITEMS.
struct tree_walk {
  // The page's names, items and is_file are filled together, so one index means the same entry in
  // all three. Index 0 is the root.
  explorer_page* page;
  std::string root;
  // For each depth, the index of the folder added last there. Entry 0 stays 0, the root item; the
  // two extra places allow for the root and for folders one level past EX_MAX_DEPTH.
  int level_parent[EX_MAX_DEPTH + 2] = {0};
  bool full = false;

  void add(const std::string& rel, int depth, bool is_file) {
    // The root item counts towards the limit too.
    if (page->items.size() >= static_cast<size_t>(EX_MAX_ITEMS)) {
      full = true;
      return;
    }
    // Keeps the index inside level_parent. Entries nested deeper than that are still listed, but
    // attached at the last level instead of further down.
    const int d = std::min(depth, is_file ? EX_MAX_DEPTH : EX_MAX_DEPTH + 1);
    // A folder comes with its own depth, a file with that of the folder holding it. Folder "a" has
    // depth 1 and hangs under level_parent[0], the root; "a/x.sud" also has depth 1 and hangs
    // under level_parent[1], which is "a".
    const wxTreeItemId parent = page->items[static_cast<size_t>(level_parent[is_file ? d : d - 1])];
    const wxTreeItemId item = page->tree->AppendItem(parent, text_from_engine(display_name_of_path(rel).c_str()));
    page->names.push_back(rel);
    page->items.push_back(item);
    page->is_file.push_back(is_file ? 1 : 0);
    const int index = static_cast<int>(page->items.size()) - 1;
    if (!is_file) {
      page->tree->SetItemBold(item, true);
      level_parent[d] = index;
    }
    // The entry to be selected is recognised while the tree is being built. A file also becomes
    // the page's open file, and explorer_scan_directory later opens it through g_ex.marked.
    if (root + "/" + rel == g_ex.select_path) {
      g_ex.marked = index;
      page->file_open = is_file ? 1 : 0;
      page->tree->SelectItem(item);
      if (is_file) page->open_item = item;
      page->tree->SetItemBold(item, true);
      page->tree->EnsureVisible(item);
    }
  }

  void walk(const std::string& rel, int depth) {
    std::vector<fop_entry> entries;
    const std::string dir = rel.empty() ? root : root + "/" + rel;
    const int listed = fop_list_dir(dir.c_str(), &entries, EX_MAX_FOLDER_ENTRIES);
    // A folder that cannot be listed stays in the tree as an empty item, and the walk goes on with
    // its neighbours.
    if (listed == FOP_FAILED) return;
    if (listed == FOP_LIMIT)
      log_printf(LOG_RESULT, "The folder %s holds more than %d entries: the list shows the first %d by name\n",
                 dir.c_str(), EX_MAX_FOLDER_ENTRIES, EX_MAX_FOLDER_ENTRIES);
    for (const fop_entry& e : entries) {
      if (full) return;
      // The dot test leaves out hidden folders, and would also stop "." and ".." from sending the
      // recursion round in circles.
      if (e.kind != FOP_KIND_DIR || e.name[0] == '.') continue;
      const std::string sub = rel.empty() ? e.name : rel + "/" + e.name;
      add(sub, depth + 1, false);
      // When add met the limit it stored no item, so level_parent would still name an earlier
      // folder as the parent of this one's contents.
      if (!full) walk(sub, depth + 1);
    }
    for (const fop_entry& e : entries) {
      if (full) return;
      // The suffix is compared with case, so "A.SUD" is not listed. A matching file must also pass
      // the content check below to get an item.
      if (e.kind != FOP_KIND_FILE || e.name[0] == '.' || !ends_with(e.name, ".sud")) continue;
      const std::string sub = rel.empty() ? e.name : rel + "/" + e.name;
      if (puzzle_file_looks_valid((dir + "/" + e.name).c_str())) add(sub, depth, true);
    }
  }
};

}  // namespace

// In explorer mode 1 up to four leading digits or underscores are dropped and the other
// underscores become blanks: "012_Easy_One.sud" shows as "Easy One.sud". The names vector keeps
// the real path, so this text must not be used to open a file.
std::string display_name_of_path(const std::string& rel) {
  const size_t slash = rel.find_last_of("/\\");
  std::string name = slash == std::string::npos ? rel : rel.substr(slash + 1);
  if (g_explorer_mode == 1) {
    size_t skip = 0;
    while (skip < 4 && skip < name.size() &&
           (std::isdigit(static_cast<unsigned char>(name[skip])) || name[skip] == '_'))
      ++skip;
    name.erase(0, skip);
    std::replace(name.begin(), name.end(), '_', ' ');
  }
  // A line break or other control character would split or garble the
  // item; it shows as a blank (the name on disk is kept).
  for (char& c : name)
    if ((c > 0 && c < 0x20) || c == 0x7F) c = ' ';
  return name;
}

// Works on the current page, as do the two lookups below. Index 0 gives the root without a
// trailing slash, and an index out of range an empty string.
std::string explorer_full_path(int index) {
  const explorer_page& p = ex_page();
  if (index < 0 || static_cast<size_t>(index) >= p.names.size()) return std::string();
  return index == 0 ? p.root : p.root + "/" + p.names[static_cast<size_t>(index)];
}

int explorer_item_is_file(int index) {
  const explorer_page& p = ex_page();
  return index >= 0 && static_cast<size_t>(index) < p.is_file.size() ? p.is_file[static_cast<size_t>(index)] : 0;
}

// Returns -1 for an item that is not in items, such as the "end" line that a scan appends without
// recording it.
int explorer_item_index(const wxTreeItemId& item) {
  const explorer_page& p = ex_page();
  if (!item.IsOk()) return -1;
  for (size_t i = 0; i < p.items.size(); ++i)
    if (p.items[i] == item) return static_cast<int>(i);
  return -1;
}

// Makes the engine's folder, file name and puzzle count those of the page. The page becomes
// current even when the engine is busy, and a page that has had no file leaves the engine's names
// alone.
void explorer_use_page(int page) {
  g_ex.cur = page;
  const explorer_page& p = ex_page();
  engine_access access;
  if (!access.ok) {
    log_engine_busy("explorer page not taken");
    return;
  }
  if (!p.file.empty()) {
    std::snprintf(g_puzzle_dir, DIR_TEXT_SIZE, "%s", p.folder.c_str());
    std::snprintf(g_puzzle_file_name, DIR_TEXT_SIZE, "%s", p.file.c_str());
  }
  g_npuzzles = p.puzzle_count;
}

void explorer_update_title() {
  if (!g_explorer) return;
  const char* prefix = g_explorer_open == 3 ? "Edit Library: " : g_explorer_open == 2 ? "Sample Library: "
                                                                                      : "Puzzle File Explore: ";
  const explorer_page& p = ex_page();
  std::string title = prefix;
  const wxTreeItemId sel = p.tree ? p.tree->GetSelection() : wxTreeItemId();
  if (sel.IsOk()) {
    const int i = explorer_item_index(sel);
    // An item without an index, such as the "end" line, shows as stars.
    title += i < 0 ? std::string("***") : i == 0 ? p.root : p.root + "/" + p.names[static_cast<size_t>(i)];
  }
  g_explorer->SetTitle(text_from_engine(title.c_str()));
}

int explorer_open_file(const char* root, const char* rel, int page) {
  if (std::strlen(root) + std::strlen(rel) > EX_PATH_MAX) {
    log_msg("Pop5:long file\n", LOG_FAULT);
    return 0;
  }
  const std::string full = std::string(root) + "/" + rel;
  // A slash is found in any case, since one was just put between root and rel.
  const size_t slash = full.rfind('/');
  {
    engine_access access;
    if (!access.ok) {
      log_engine_busy("puzzle file not opened");
      return 0;
    }
    std::snprintf(g_puzzle_dir, DIR_TEXT_SIZE, "%s", full.substr(0, slash).c_str());
    std::snprintf(g_puzzle_file_name, DIR_TEXT_SIZE, "%s", full.substr(slash + 1).c_str());
  }
  explorer_page& p = g_ex.pages[page];
  // Engine and page hold the same folder and file name before the refill, whose result becomes the
  // page's puzzle count.
  p.folder = full.substr(0, slash);
  p.file = full.substr(slash + 1);
  p.file_open = 1;
  const i32 count = gui_fill_puzzle_list(2);
  p.puzzle_count = count;
  // With a single page and single selection, opening a file that has puzzles also requests a load,
  // without a click in the list.
  if (!g_ex.two_pages && g_ex.single_selection && count > 0) {
    g_key_modifiers.store(0);
    g_load_mode.store(LOAD_WITH_SETTINGS);
    g_reload_request.store(1);
  }
  return 1;
}

void explorer_scan_directory(int page, const char* root) {
  g_ex.cur = page;
  explorer_page& p = g_ex.pages[page];
  TTree* tree = p.tree;
  // The expanded folders are expanded again after the scan.
  std::vector<std::string> expanded;
  // Paths are remembered rather than items, because DeleteAllItems makes the old items invalid.
  // The root is left out, as it is expanded after each completed scan.
  for (size_t i = 1; i < p.items.size() && i < p.names.size(); ++i)
    if (p.items[i].IsOk() && tree->IsExpanded(p.items[i])) expanded.push_back(p.names[i]);
  // Index 0 is reserved for the root: an empty relative path that is not a file. Its item follows
  // once AddRoot has made it, so the three vectors line up again before the walk.
  p.names.assign(1, std::string());
  p.is_file.assign(1, 0);
  p.items.clear();
  p.open_item = wxTreeItemId();
  g_ex.marked = -1;
  p.file_open = 0;
  tree->DeleteAllItems();
  const wxTreeItemId top = tree->AddRoot(text_from_engine(root));
  tree->SetItemBold(top, true);
  p.items.push_back(top);
  if (fop_kind(root) != FOP_KIND_DIR) {
    log_msg("Can't open directory\n", LOG_FAULT);
    return;
  }
  // The members not given here start as zero, so the first entries hang under the root item.
  tree_walk walk{&p, root};
  walk.walk(std::string(), 0);
  tree->AppendItem(top, "end");
  // A marked file is opened, which also refills the list. Otherwise the list is filled with
  // file_open at 0 and shows that no file is selected.
  if (g_ex.marked > 0 && p.file_open)
    explorer_open_file(root, p.names[static_cast<size_t>(g_ex.marked)].c_str(), page);
  else
    explorer_fill_puzzle_list(g_case_restore, 0);
  tree->Expand(top);
  // A folder that has disappeared since matches no name and drops out here.
  for (size_t i = 1; i < p.names.size(); ++i)
    if (std::find(expanded.begin(), expanded.end(), p.names[i]) != expanded.end()) tree->Expand(p.items[i]);
}

// Works in two rounds: the first notes which path each page shall select, the second rescans. They
// cannot be merged per item, as a scan discards the names and items that the paths are read from.
void explorer_refresh_view(int mode, int both_pages) {
  const int page = g_ex.cur;
  // While built is 0, OnSelChanged ignores the selection events that clearing and refilling the
  // trees sets off; otherwise they would open files from a half-built page.
  g_ex.built = 0;
  const int pages = g_ex.two_pages ? 2 : 1;
  std::string rel[2];
  for (int k = 0; k < pages; ++k) {
    explorer_page& p = g_ex.pages[k];
    p.puzzle_count = 0;
    wxTreeItemId s = p.tree->GetSelection();
    // Mode 1 moves the current page's selection off its present item: to the next visible one,
    // else the previous, else the parent. Bold marks folders and the open file, so a bold
    // neighbour is passed over.
    if (mode == 1 && k == page && s.IsOk()) {
      wxTreeItemId t = p.tree->GetNextVisible(s);
      if (!t.IsOk() || p.tree->IsBold(t)) t = p.tree->GetPrevVisible(s);
      if (!t.IsOk() || p.tree->IsBold(t)) {
        t = p.tree->GetItemParent(s);
        p.open_item = wxTreeItemId();
      }
      s = t;
    }
    // explorer_item_index searches the current page, so k has to be current for the lookup.
    g_ex.cur = k;
    const int i = explorer_item_index(s);
    if (i >= 0) rel[k] = p.names[static_cast<size_t>(i)];
  }
  // In the other modes the current page selects target_path, relative to its root, and so does the
  // second page with both_pages. Without it that page keeps its own selection.
  if (mode != 1) {
    rel[page] = g_ex.target_path;
    if (both_pages) rel[0] = rel[1] = g_ex.target_path;
  }
  for (int k = 0; k < pages; ++k) {
    explorer_page& p = g_ex.pages[k];
    // An empty path gives "root/", which matches no item, so nothing is marked.
    g_ex.select_path = p.root + "/" + rel[k];
    explorer_scan_directory(k, p.root.c_str());
  }
  // Each scan makes its page the current one, so the page that was current is restored here,
  // together with the engine's file name and count.
  explorer_use_page(page);
  explorer_update_title();
  g_ex.built = 1;
}

void explorer_request_sync() {
  // The result tells explorer_fill_puzzle_list what to do with the other list: 2 copies the lines
  // to it as both pages show the same file, 1 removes its arrow, and 0 leaves it alone.
  const explorer_page &a = g_ex.pages[0], &b = g_ex.pages[1];
  if (!g_ex.two_pages) g_ex.sync_request = 0;
  else g_ex.sync_request = a.file_open == b.file_open && a.folder == b.folder && a.file == b.file ? 2 : 1;
}

wxBEGIN_EVENT_TABLE(TTree, wxTreeCtrl)
  EVT_TREE_SEL_CHANGED(EX_TREE, TTree::OnSelChanged)
  EVT_LEAVE_WINDOW(TTree::OnMouse)
  EVT_LEFT_DCLICK(TTree::OnMouse)
  EVT_RIGHT_DOWN(TTree::OnRightDown)
wxEND_EVENT_TABLE()

TTree::TTree(wxWindow* parent, const wxSize& size, const wxColour& back)
    : wxTreeCtrl(parent, EX_TREE, wxPoint(2, 2), size, wxTR_HAS_BUTTONS | wxTR_ROW_LINES, wxDefaultValidator,
                 "tree") {
  SetBackgroundColour(back);
}

void TTree::OnSelChanged(wxTreeEvent& e) {
  e.Skip();
  // Also drops events from the other page's tree, since the lookups below search the current page.
  if (!g_ex.built || this != ex_page().tree) return;
  explorer_page& p = ex_page();
  const int i = explorer_item_index(GetSelection());
  if (i < 0 || static_cast<size_t>(i) >= p.names.size()) return;
  const std::string& rel = p.names[static_cast<size_t>(i)];
  if (!explorer_item_is_file(i)) {
    // Must be cleared before the refill, which reads it to show an empty page. The refill is
    // needed just when a file was open, and open_item tells that.
    p.file_open = 0;
    if (p.open_item.IsOk()) {
      SetItemBold(p.open_item, false);
      explorer_fill_puzzle_list(0, 0);
      p.open_item = wxTreeItemId();
    }
  } else {
    p.file_open = 1;
    explorer_open_file(p.root.c_str(), rel.c_str(), g_ex.cur);
    // The old item loses its bold before the new one gets it, so choosing the same file again
    // leaves it bold.
    if (p.open_item.IsOk()) SetItemBold(p.open_item, false);
    p.open_item = GetSelection();
    SetItemBold(p.open_item, true);
  }
  explorer_update_title();
}

void TTree::OnMouse(wxMouseEvent& e) {
  // The capture belongs to the list, but the tree's events can end it too. The HasCapture test is
  // needed because wxWidgets does not allow a release without a capture.
  if (e.Leaving() && ex_page().list && ex_page().list->HasCapture()) ex_page().list->ReleaseMouse();
  e.Skip();
}

