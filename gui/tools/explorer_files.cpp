// The explorer tree's file and folder commands. A copied entry is copied
// into the _temp folder at once; a cut entry is only remembered and moved
// when it is pasted, so a cut never pasted leaves the file where it was.
// No command replaces an existing entry. A file whose loss would lose work
// (the default file, the file the grid's puzzle came from) stays where it
// is; a file a page merely shows is closed from the page first. Every
// refusal is said on the explorer's status line as well as in the log.
#include "gui/tools/explorer_window.h"

#include "gui/main/engine_access.h"
#include "gui/main/text.h"
#include "model/puzzle_file.h"
#include "model/puzzle_format.h"
#include "model/puzzle_memory.h"
#include "model/puzzle_ops.h"
#include "model/settings.h"
#include "platform/file_ops.h"
#include "platform/window_services.h"

#include <wx/menu.h>
#include <wx/textdlg.h>

#include <cstring>

namespace {

enum : int { BUF_EMPTY = 0, BUF_CUT = 1, BUF_COPY = 2, BUF_DIR = 4 };

// 1 when inner is path or lies below it.
bool within(const std::string& inner, const std::string& path) {
  return inner == path || (inner.size() > path.size() && inner.compare(0, path.size(), path) == 0 &&
                           inner[path.size()] == '/');
}

// The file the grid's puzzle was loaded from or saved to, and its case;
// "" when there is none (or the engine is busy).
std::string loaded_from(i32* case_index) {
  engine_access access;
  *case_index = -1;
  return access.ok ? std::string(last_puzzle_path(case_index)) : std::string();
}

// Entries whose loss would lose work: the default file and the file the
// grid's puzzle came from, and the folders that hold them.
bool in_use(const std::string& full) {
  if (within(g_ex.default_file, full)) return true;
  i32 c = -1;
  const std::string loaded = loaded_from(&c);
  return !loaded.empty() && within(loaded, full);
}

void refuse(const char* text) { explorer_say(text, LOG_RESULT); }
void fault(const char* text) { explorer_say(text, LOG_FAULT); }

// Closes a file shown on the pages that lies at or below full, before it
// is renamed, moved or deleted: the page shows no file and forgets it, so
// that it is not taken as the current puzzle file again. The rescan after
// the command opens whatever the pages then select.
void close_from_pages(const std::string& full) {
  const int cur = g_ex.cur;
  for (int k = 0; k < (g_ex.two_pages ? 2 : 1); ++k) {
    explorer_page& p = g_ex.pages[k];
    if (p.file.empty() || !within(p.folder + "/" + p.file, full)) continue;
    if (p.open_item.IsOk()) p.tree->SetItemBold(p.open_item, false);
    p.open_item = wxTreeItemId();
    p.file_open = 0;
    p.folder.clear();
    p.file.clear();
    g_ex.cur = k;
    explorer_fill_puzzle_list(0, 0);
  }
  g_ex.cur = cur;
  explorer_use_page(cur);
}

// Rescans with the current page on rel (below its root) after a command
// that closed a file and then failed: the file is shown again.
void show_again(const std::string& rel) {
  g_ex.target_path = rel;
  explorer_refresh_view(2, 0);
}

std::string without_sud(std::string name) {
  const size_t at = name.rfind(".sud");
  if (at != std::string::npos && at + 4 == name.size()) name.erase(at);
  return name;
}

std::string cut_at_dot(std::string name) {
  const size_t dot = name.find('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

// The target path of the next rescan: full below the current page's root.
void target_from(const std::string& full) {
  const std::string& root = ex_page().root;
  g_ex.target_path = full.size() > root.size() + 1 ? full.substr(root.size() + 1) : std::string();
}

bool clicked_ok(const char* missing_text) {
  if (g_ex.clicked_index < 0 || static_cast<size_t>(g_ex.clicked_index) >= ex_page().names.size()) {
    fault(missing_text);
    return false;
  }
  return true;
}

const char* fop_text(int rc) {
  switch (rc) {
    case FOP_EXISTS: return "An entry of that name exists\n";
    case FOP_BAD_NAME: return "Not a valid name\n";
    case FOP_MISSING: return "No such file\n";
    case FOP_SYMLINK: return "Not a file or directory\n";
    case FOP_INSIDE: return "Can't paste a directory into itself\n";
    case FOP_TOO_DEEP: return "Directory too deep\n";
    case FOP_SOURCE_KEPT: return "Moved, but the source could not be removed\n";
    default: return "";
  }
}

// A failed file operation: the command's own line (if any), then what went wrong.
void say_failure(const char* what, int rc) {
  if (what) fault(what);
  if (*fop_text(rc)) refuse(fop_text(rc));
}

}  // namespace

int explorer_choose_entry(const wxTreeItemId& item) {
  g_ex.clicked = item;
  g_ex.clicked_index = explorer_item_index(item);
  return g_ex.clicked_index;
}

void TTree::OnRightDown(wxMouseEvent& e) {
  if (g_explorer_mode == 1) {
    e.Skip();
    return;
  }
  // As in any tree view, the click acts on the entry under the pointer: it
  // is selected first (a file opens on the page).
  int where = 0;
  const wxTreeItemId hit = HitTest(e.GetPosition(), where);
  SetFocus();
  if (hit.IsOk() && hit != GetSelection()) SelectItem(hit);
  const wxTreeItemId item = GetSelection();
  if (!item.IsOk() || explorer_choose_entry(item) < 0) {
    e.Skip();
    return;
  }
  // The click is not passed on once the menu is shown: its command may have
  // rebuilt the tree, and the tree would select the item now at the pointer.
  const int i = g_ex.clicked_index;
  const bool file = explorer_item_is_file(i) != 0;
  const bool root = i == 0;
  const bool fixed = root || explorer_full_path(i) == g_ex.default_file;
  wxMenu menu(file ? "Edit File Entry" : "Edit Directory");
  menu.Append(EX_RENAME_ENTRY, file ? "Rename File" : "Rename Dir")->Enable(!fixed);
  menu.AppendSeparator();
  menu.Append(EX_COPY_ENTRY, file ? "Copy File" : "Copy Dir")->Enable(!root);
  menu.Append(EX_CUT_ENTRY, file ? "Cut File" : "Cut Dir")->Enable(!fixed);
  menu.Append(EX_DELETE_ENTRY, file ? "Delete File" : "Delete Dir")->Enable(!fixed);
  menu.AppendSeparator();
  const bool dir_buf = (g_ex.buf_state & BUF_DIR) != 0;
  menu.Append(EX_PASTE_ENTRY, dir_buf ? "Paste Directory" : "Paste File")->Enable(g_ex.buf_state != 0 && !file);
  menu.Append(EX_PASTE_ENTRY_AS, dir_buf ? "Paste Directory As" : "Paste File As")
      ->Enable(g_ex.buf_state != 0 && !file);
  menu.AppendSeparator();
  menu.Append(EX_NEW_FILE, "New File")->Enable(!file);
  menu.Append(EX_NEW_DIR, "New Dir")->Enable(!file);
  PopupMenu(&menu, e.GetPosition() + wxPoint(5, 5));
}

void explorer_forget_buffer() {
  if ((g_ex.buf_state & 3) == BUF_COPY) fop_remove(g_ex.buf_path.c_str());
  g_ex.buf_state = BUF_EMPTY;
  g_ex.buf_path.clear();
  g_ex.buf_name.clear();
}

void explorer_copy_entry(int cut) {
  if (!clicked_ok("Copy: no index\n")) return;
  const int i = g_ex.clicked_index;
  if (i == 0) return;
  const std::string full = explorer_full_path(i);
  const int kind = fop_kind(full.c_str());
  if (kind == FOP_KIND_NONE) {
    refuse("No such file\n");
    return;
  }
  if (kind != FOP_KIND_FILE && kind != FOP_KIND_DIR) {
    refuse("Copy:can't copy file \n");
    return;
  }
  if (cut && in_use(full)) {
    refuse("Entry is in use\n");
    return;
  }
  explorer_forget_buffer();
  const std::string name = display_name_of_path(ex_page().names[static_cast<size_t>(i)]);
  const int dir = kind == FOP_KIND_DIR ? BUF_DIR : 0;
  if (cut) {
    g_ex.buf_path = full;
  } else {
    g_ex.buf_path = explorer_temp_dir() + "/" + ex_page().names[static_cast<size_t>(i)].substr(
                                                    ex_page().names[static_cast<size_t>(i)].rfind('/') + 1);
    const int rc = fop_copy(full.c_str(), g_ex.buf_path.c_str());
    if (rc != FOP_OK) {
      say_failure("Copy: move to temp fail 32\n", rc);
      g_ex.buf_path.clear();
      return;
    }
  }
  g_ex.buf_name = name;
  g_ex.buf_state = (cut ? BUF_CUT : BUF_COPY) | dir;
}

void explorer_paste_entry(int as_new) {
  if (!clicked_ok("Paste: no index 40\n")) return;
  if (g_ex.buf_state == BUF_EMPTY) {
    refuse("Nothing to paste\n");
    return;
  }
  const std::string target = explorer_full_path(g_ex.clicked_index);
  const int kind = fop_kind(target.c_str());
  if (kind == FOP_KIND_NONE) {
    fault("No such file 41\n");
    return;
  }
  if (kind != FOP_KIND_DIR) {
    refuse("Not a directory\n");
    return;
  }
  const bool dir = (g_ex.buf_state & BUF_DIR) != 0;
  const std::string source_name = g_ex.buf_path.substr(g_ex.buf_path.rfind('/') + 1);
  std::string name = source_name;
  if (as_new) {
    std::string answer;
    if (!explorer_ask_text(ex_page().tree, "New Name", dir ? "Edit Directory Name" : "Edit File Name",
                  without_sud(source_name), &answer))
      return;
    name = dir ? answer : answer + ".sud";
  }
  if (!fop_name_is_valid(name.c_str())) {
    refuse("Not a valid name\n");
    return;
  }
  const std::string dest = target + "/" + name;
  const bool cut = (g_ex.buf_state & 3) == BUF_CUT;
  if (cut && in_use(g_ex.buf_path)) {
    refuse("Entry is in use\n");
    return;
  }
  if (cut) close_from_pages(g_ex.buf_path);
  const int rc = cut ? fop_move(g_ex.buf_path.c_str(), dest.c_str()) : fop_copy(g_ex.buf_path.c_str(), dest.c_str());
  if (rc != FOP_OK) {
    say_failure(cut ? "Move failed 42\n" : "Copy Failed 43\n", rc);
    if (rc != FOP_SOURCE_KEPT) {
      if (cut) show_again(ex_page().names[static_cast<size_t>(g_ex.clicked_index)]);
      return;
    }
  }
  // A moved entry is no longer where the buffer says; a copy can be pasted again.
  if (cut) {
    g_ex.buf_state = BUF_EMPTY;
    g_ex.buf_path.clear();
  }
  target_from(dir ? target : dest);
  ex_page().tree->Expand(g_ex.clicked);
  explorer_refresh_view(0, 0);
}

void explorer_delete_entry() {
  if (!clicked_ok("Delete, no index 21\n")) return;
  if (g_ex.clicked_index == 0) {
    refuse("Can't Delete root\n");
    return;
  }
  const std::string full = explorer_full_path(g_ex.clicked_index);
  const std::string rel = ex_page().names[static_cast<size_t>(g_ex.clicked_index)];
  const int kind = fop_kind(full.c_str());
  if (kind != FOP_KIND_FILE && kind != FOP_KIND_DIR) {
    fault("Del file error 23\n");
    return;
  }
  // The file that holds the grid's puzzle may go, after the question (the
  // puzzle stays in the edit buffer); a folder holding it may not.
  i32 loaded_case = -1;
  const bool loaded = kind == FOP_KIND_FILE && full == loaded_from(&loaded_case);
  bool holds_current = false;
  if (loaded) {
    engine_access access;
    if (!access.ok) {
      log_engine_busy("entry not deleted");
      return;
    }
    holds_current = check_puzzle_id(full.c_str(), loaded_case) == loaded_case;
  }
  if (within(g_ex.default_file, full) || (!loaded && in_use(full))) {
    refuse("Entry is in use\n");
    return;
  }
  const bool dir = kind == FOP_KIND_DIR;
  if (holds_current) {
    if (!explorer_confirm_delete("This file contains the current puzzle ...\n\nThe current puzzle will remain in "
                                 "the edit buffer.              \n\nDelete?",
                                 "Delete File"))
      return;
    engine_access access;
    if (access.ok) {
      g_case_restore = -1;
      save_last(0);
    }
  } else if (!g_ex.no_confirm) {
    // There is no recycle bin to take it back from: ask first.
    char text[700];
    std::snprintf(text, sizeof(text), "Delete %s for good?\n\n%s",
                  dir ? "this directory and all it holds" : "this file", full.c_str());
    if (!explorer_confirm_delete(text_from_engine(text), dir ? "Delete Directory" : "Delete File")) {
      log_msg("Delete was aborted.", LOG_RESULT);
      return;
    }
  }
  if (within(g_ex.buf_path, full)) {
    explorer_forget_buffer();
    log_msg("cleared copybuf\n", LOG_RESULT);
  }
  close_from_pages(full);
  const int rc = fop_remove(full.c_str());
  if (rc != FOP_OK) {
    say_failure(dir ? "Del dir error 22\n" : "Del file error 23\n", rc);
    show_again(rel);
    return;
  }
  explorer_refresh_view(1, 0);
}

void explorer_rename_entry() {
  if (!clicked_ok("Rename: no index\n")) return;
  const int i = g_ex.clicked_index;
  const std::string full = explorer_full_path(i);
  if (i == 0 || full == g_ex.default_file) return;
  const std::string& rel = ex_page().names[static_cast<size_t>(i)];
  const std::string old_name = rel.substr(rel.rfind('/') == std::string::npos ? 0 : rel.rfind('/') + 1);
  const bool file = explorer_item_is_file(i) != 0;
  const int kind = fop_kind(full.c_str());
  if (kind == FOP_KIND_NONE) {
    fault("No such file 12\n");
    return;
  }
  if (in_use(full)) {
    refuse("Entry is in use\n");
    return;
  }
  // Both pages select the new name when they showed the same entry.
  const explorer_page& other = ex_other_page();
  const bool both = g_ex.two_pages && g_explorer_mode == 0 && static_cast<size_t>(i) < other.names.size() &&
                    other.names[static_cast<size_t>(i)] == rel;
  std::string answer;
  target_from(full);
  if (!explorer_ask_text(ex_page().tree, "New Name", file ? "Edit File Name" : "Edit Directory Name",
                         without_sud(old_name), &answer)) {
    explorer_refresh_view(2, 0);
    return;
  }
  if (file) answer += ".sud";
  if (answer == old_name) return;
  if (!fop_name_is_valid(answer.c_str())) {
    refuse("Not a valid name\n");
    return;
  }
  close_from_pages(full);
  std::string moved;
  const int rc = fop_rename_last(full.c_str(), answer.c_str(), &moved);
  if (rc == FOP_OK) target_from(moved);
  else say_failure(nullptr, rc);
  // Shows the entry again under its new name, or its old one after a refusal.
  explorer_refresh_view(2, both ? 1 : 0);
}

void explorer_new_file() {
  std::string answer;
  if (!explorer_ask_text(g_explorer, "Name for new Puzzle File:", "New Puzzle File", "newfile", &answer)) return;
  if (!clicked_ok("Tree index 1\n")) return;
  const std::string folder = explorer_full_path(g_ex.clicked_index);
  const std::string name = cut_at_dot(answer) + ".sud";
  if (!fop_name_is_valid(name.c_str())) {
    refuse("Not a valid name\n");
    return;
  }
  if (fop_kind((folder + "/" + name).c_str()) != FOP_KIND_NONE) {
    refuse(fop_text(FOP_EXISTS));
    return;
  }
  {
    engine_access access;
    if (!access.ok) {
      log_engine_busy("file not created");
      return;
    }
    // Creating a file resets the count of the current one; the rescan reads it again.
    const i32 count = g_npuzzles;
    const i32 made = create_puzzle_file(folder.c_str(), name.c_str());
    g_npuzzles = count;
    if (made != 1) {
      explorer_say("Puzzle file not created\n", LOG_FAULT);
      return;
    }
  }
  target_from(folder + "/" + name);
  explorer_refresh_view(0, 0);
}

void explorer_new_dir() {
  std::string answer;
  if (!explorer_ask_text(g_explorer, "Name for new Directory:", "New Puzzle File", "newdir", &answer)) return;
  if (!clicked_ok("Tree index 2\n")) return;
  const std::string name = cut_at_dot(answer);
  if (!fop_name_is_valid(name.c_str())) {
    refuse("Not a valid name\n");
    return;
  }
  const int rc = fop_make_dir((explorer_full_path(g_ex.clicked_index) + "/" + name).c_str());
  if (rc != FOP_OK) {
    say_failure(rc == FOP_EXISTS ? nullptr : "Directory not created\n", rc);
    return;
  }
  ex_page().tree->SelectItem(g_ex.clicked);
  ex_page().tree->Expand(g_ex.clicked);
  {
    engine_access access;
    if (access.ok) target_from(current_puzzle_path());
  }
  explorer_refresh_view(0, 0);
}

void explorer_set_browser() {
  std::string value = "xdg-open";
  {
    engine_access access;
    if (access.ok && (g_options & OPT_BROWSER_SET))
      value.assign(g_settings.browser, strnlen(g_settings.browser, SETTINGS_TEXT_SIZE));
  }
  std::string answer;
  if (!explorer_ask_text(ex_page().tree, "Edit Browser Setting", "Edit ", value, &answer, 400)) return;
  if (answer.size() >= SETTINGS_TEXT_SIZE) {
    fault("Browser name too long\n");
    return;
  }
  engine_access access;
  if (!access.ok) {
    log_engine_busy("browser not set");
    return;
  }
  std::memset(g_settings.browser, 0, SETTINGS_TEXT_SIZE);
  std::memcpy(g_settings.browser, answer.data(), answer.size());
  g_options = static_cast<u16>(g_options | OPT_BROWSER_SET);
}
