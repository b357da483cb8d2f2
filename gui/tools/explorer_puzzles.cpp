// The puzzle operations of the explorer's lists: copying, cutting,
// deleting and pasting puzzles through the puzzle clip file, the save
// commands, editing a puzzle's name and web address, and opening that
// address in a browser.
#include "gui/tools/explorer_window.h"

#include "gui/main/engine_access.h"
#include "gui/main/puzzle_list.h"
#include "model/puzzle_clip.h"
#include "model/puzzle_file.h"
#include "model/puzzle_format.h"
#include "model/puzzle_memory.h"
#include "model/puzzle_ops.h"
#include "model/puzzle_settings.h"
#include "model/settings.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <wx/utils.h>

#include <algorithm>
#include <cstring>

namespace {

// The one line that Edit Info and Edit URL act on; -1 when there is none.
int single_line() {
  // The selection is read from the list widget itself, so several selected lines count as none
  // here.
  const std::vector<int> lines = explorer_selected_lines(ex_page().list);
  return lines.size() == 1 ? lines[0] : -1;
}

// Removes blanks, as the URL fields store addresses.
std::string without_blanks(const char* text) {
  std::string out;
  for (const char* c = text; *c; ++c)
    if (*c != ' ') out += *c;
  return out;
}

// g_case_restore is an index into the last file, so it can match a line of this list just when
// is_last_file holds.
bool current_line_among(const std::vector<int>& lines) {
  engine_access access;
  if (!access.ok || g_case_restore < 0 || !is_last_file()) return false;
  return std::find(lines.begin(), lines.end(), g_case_restore) != lines.end();
}

std::vector<u16> take_selection(std::vector<int> lines, i32 count, const char* limit_text) {
  lines.erase(std::remove_if(lines.begin(), lines.end(), [count](int i) { return i < 0 || i >= count; }), lines.end());
  if (lines.size() > static_cast<size_t>(EX_MAX_SELECTION)) {
    lines.resize(EX_MAX_SELECTION);
    explorer_say(limit_text, LOG_RESULT);
  }
  return std::vector<u16>(lines.begin(), lines.end());
}

}  // namespace

// --- Puzzle operations --------------------------------------------------------------------------

void explorer_copy_puzzles() {
  explorer_page& p = ex_page();
  const std::vector<u16> sel = take_selection(explorer_selected_lines(p.list), p.puzzle_count, "Limit 500 Items\n");
  if (sel.empty()) return;
  engine_access access;
  if (!access.ok) {
    log_engine_busy("puzzles not copied");
    return;
  }
  // Set just when the clip reports 1. The paste command and the menu's paste entries take a
  // non-empty puzzle_sel to mean that there is something to paste.
  if (copy_puzzles_to_clip(sel.data(), static_cast<i32>(sel.size())) == 1) g_ex.puzzle_sel = sel;
}

void explorer_delete_puzzles() {
  explorer_page& p = ex_page();
  const std::vector<int> lines = explorer_selected_lines(p.list);
  const std::vector<u16> sel = take_selection(lines, p.puzzle_count, "Limit: 500 Deletes 3\n");
  if (sel.empty()) return;
  // Asked before the engine is taken for the deletion, so that it is not held while the question
  // waits for an answer.
  if (current_line_among(std::vector<int>(sel.begin(), sel.end()))) {
    if (!explorer_confirm_delete("Deleting the current puzzle from this file ...\n\nThe current puzzle will "
                                 "remain in the edit buffer.        \n\nDelete?",
                                 "Delete Puzzle(s)"))
      return;
  }
  {
    engine_access access;
    if (!access.ok) {
      log_engine_busy("puzzles not deleted");
      return;
    }
    const i32 r = delete_puzzle_list(sel.data(), static_cast<i32>(sel.size()), g_case_restore);
    // A result of -2 ends the command with the selection and current case as they were. -1 goes
    // into g_case_restore alone, which makes explorer_list_line put a star on the lines; any other
    // result becomes both the current and the selected line.
    if (r == -2) return;
    if (r != -1) g_list_sel = r;
    g_case_restore = r;
    save_last(0);
  }
  // The order matters: the request must be there for the refill, and explorer_take_count needs the
  // g_npuzzles that the refill has read.
  explorer_request_sync();
  gui_fill_puzzle_list(4);
  explorer_take_count();
}

void explorer_cut_puzzles() {
  explorer_copy_puzzles();
  if (!g_ex.puzzle_sel.empty()) explorer_delete_puzzles();
}

void explorer_paste_puzzles(int offset) {
  explorer_page& p = ex_page();
  if (g_ex.puzzle_sel.empty()) {
    explorer_say("Nothing to Paste\n", LOG_RESULT);
    return;
  }
  const std::vector<int> lines = explorer_selected_lines(p.list);
  if (lines.size() != 1) {
    explorer_say("Select One Puzzle\n", LOG_RESULT);
    return;
  }
  if (lines[0] < 0) return;
  {
    engine_access access;
    if (!access.ok) {
      log_engine_busy("puzzles not pasted");
      return;
    }
    // The new-case line pastes at the end, never past it.
    const i32 at = std::min(lines[0] + offset, p.puzzle_count);
    // Taken before the paste, so that it describes the file and the current case as they were
    // without the new puzzles.
    const bool had_current = g_case_restore >= 0 && is_last_file();
    const i32 k = paste_puzzles(at);
    if (k == 0) return;
    // The current puzzle moves down when puzzles go in at or above it. With case 5 current, three
    // puzzles pasted at 2 or at 5 make it 8, while a paste at 7 leaves it 5. Without a current
    // case in this file, the first pasted line takes that role.
    if (!had_current) g_case_restore = at;
    else if (at <= g_case_restore) g_case_restore += k;
    g_list_sel = at;
    save_last(0);
  }
  explorer_request_sync();
  gui_fill_puzzle_list(5);
  explorer_take_count();
}

void explorer_save_command(int id) {
  // EX_SAVE_NEW has no case below: it and any unlisted id keep this default.
  int file_id = PF_SAVE_NEW;
  switch (id) {
    case EX_SAVE_AFTER: file_id = PF_SAVE_AFTER; break;
    case EX_SAVE_BEFORE: file_id = PF_SAVE_BEFORE; break;
    case EX_SAVE_TO: file_id = PF_SAVE_SELECTED; break;
    default: break;
  }
  explorer_request_sync();
  puzzle_file_command(g_explorer, file_id, 1);
  explorer_take_count();
}

void explorer_edit_info() {
  const int line = single_line();
  if (line < 0 || line >= ex_page().puzzle_count) return;
  std::string old;
  {
    engine_access access;
    if (!access.ok || line >= g_npuzzles) return;
    // Copied out because the dialog below runs without engine access. The null test covers an
    // entry without a name.
    old = g_puzzle_names[line] ? g_puzzle_names[line] : "";
  }
  std::string name;
  if (!explorer_ask_text(ex_page().tree, "Edit Information", "Edit Info", old, &name, 400, true)) return;
  while (!name.empty() && name.back() == ' ') name.pop_back();
  // Compared after the trailing blanks are removed, so adding nothing but blanks to a name does
  // not rewrite the file.
  if (name == old) return;
  {
    engine_access access;
    if (!access.ok) {
      log_engine_busy("name not changed");
      return;
    }
    // Any result but 1 stops here, before the name in memory and the lists are touched.
    if (rename_puzzle(name.c_str(), current_puzzle_path(), line) != 1) return;
    // A later resave of the current puzzle writes the name it holds.
    if (line == g_case_restore && is_last_file())
      std::snprintf(g_puzzle_name, NAME_SIZE, "%.*s", static_cast<int>(NAME_MAX_CHARS), name.c_str());
  }
  explorer_request_sync();
  gui_fill_puzzle_list(5);
  explorer_take_count();
}

void explorer_edit_url() {
  const int line = single_line();
  if (line < 0 || line >= ex_page().puzzle_count) return;
  char url[URL_SIZE] = {0};
  {
    engine_access access;
    if (!access.ok) return;
    // An entry another program took away is refused (and the list renewed).
    if (puzzle_url_io(url, current_puzzle_path(), line, 0) != 1) return;
    // Makes sure that the text ends inside the buffer before it is shown and compared as a string.
    url[URL_SIZE - 1] = 0;
  }
  std::string answer;
  if (!explorer_ask_text(ex_page().tree, "Edit Puzzle URL", "Edit URL ", url, &answer, 400, true) || answer == url)
    return;
  // The length is checked without blanks, so an address pasted with stray blanks can still fit.
  const std::string clean = without_blanks(answer.c_str());
  if (clean.size() > 99) {
    explorer_say("URL len > 100, not saved\n", LOG_FAULT);
    return;
  }
  {
    engine_access access;
    if (!access.ok) {
      log_engine_busy("URL not changed");
      return;
    }
    // Zeroed first, so the copied address is terminated and the rest of the field is zero when all
    // URL_SIZE bytes are copied to g_puzzle_url.
    char out[URL_SIZE] = {0};
    std::memcpy(out, clean.data(), clean.size());
    // The last argument selects writing (1) or reading (0). The flag and g_puzzle_url change after
    // a successful write, so they follow what the file holds.
    if (puzzle_url_io(out, current_puzzle_path(), line, 1) != 1) return;
    g_puzzle_has_url[line] = url_is_valid(out) ? 1 : 0;
    if (line == g_case_restore && is_last_file()) std::memcpy(g_puzzle_url, out, URL_SIZE);
  }
  explorer_request_sync();
  gui_fill_puzzle_list(5);
  explorer_take_count();
}

// --- The browser ---------------------------------------------------------------------------------

int url_is_launchable(const char* url) {
  if (!url) return 0;
  const bool http = std::strncmp(url, "http://", 7) == 0, https = std::strncmp(url, "https://", 8) == 0;
  if (!http && !https) return 0;
  const size_t scheme = http ? 7 : 8, len = std::strlen(url);
  if (len <= scheme || !std::strchr(url + scheme, '.')) return 0;
  for (const char* c = url; *c; ++c) {
    const unsigned char u = static_cast<unsigned char>(*c);
    // Refuses blanks, control characters, quotes and backslashes. The unsigned type matters: as a
    // negative char, a byte from 0x80 up would count as below 0x20 and be refused.
    if (u <= 0x20 || u == 0x7f || u == '"' || u == '\'' || u == '`' || u == '\\') return 0;
  }
  return 1;
}

void explorer_goto_url() {
  std::string url, browser;
  bool browser_set = false;
  {
    engine_access access;
    if (!access.ok) {
      log_engine_busy("URL not opened");
      return;
    }
    // strnlen bounds the copy even if the field has no ending zero. The copies let the engine go
    // before a browser is started.
    url.assign(g_puzzle_url, strnlen(g_puzzle_url, URL_SIZE));
    browser_set = (g_options & OPT_BROWSER_SET) != 0;
    browser.assign(g_settings.browser, strnlen(g_settings.browser, SETTINGS_TEXT_SIZE));
  }
  // Just a hint: without a browser setting the address still goes to the system's default browser
  // below.
  if (!browser_set) explorer_say("Please Set Browser\n", LOG_TRACE);
  if (url.size() < 3) {
    explorer_say("No URL\n", LOG_FAULT);
    return;
  }
  // Has to precede the test, as url_is_launchable refuses any blank.
  url = without_blanks(url.c_str());
  if (!url_is_launchable(url.c_str())) {
    explorer_say("Invalid URL\n", LOG_FAULT);
    return;
  }
  if (!browser_set || browser.empty()) {
    wxLaunchDefaultBrowser(url);
    return;
  }
  // Started with an argument list, never through a shell.
  const wxString args[] = {wxString::FromUTF8(browser.c_str()), wxString::FromUTF8(url.c_str())};
  // The pointers refer to text owned by args, which must therefore outlive the wxExecute call; the
  // null ends the list.
  const wchar_t* argv[] = {args[0].wc_str(), args[1].wc_str(), nullptr};
  // Asynchronous, so the explorer does not wait for the browser to close.
  wxExecute(argv, wxEXEC_ASYNC);
}
