// The explorer's puzzle lists: one line per puzzle of the page's open file
// and a last line for a new one; loading a puzzle by click, double click or
// wheel, and the lists' context menu.
#include "gui/tools/explorer_window.h"

#include "gui/main/engine_access.h"
#include "gui/main/puzzle_list.h"
#include "gui/main/text.h"
#include "model/puzzle_file.h"
#include "model/puzzle_memory.h"
#include "model/puzzle_settings.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <wx/button.h>
#include <wx/menu.h>

#include <algorithm>
#include <cstring>

namespace {

// Scrolls so that line is in view, keeping the top where it is when it
// already is; at_end puts the line at the bottom instead of the middle.
// top is the first line shown before a refill (-1: as the list stands).
void scroll_to_line(YList* list, int line, bool at_end, int top = -1) {
  const int count = static_cast<int>(list->GetCount());
  if (top < 0) top = list->GetTopItem();
  if (top < 0 || top >= count) top = 0;
  if (line < top || line > top + g_ex.visible_rows - 1)
    top = at_end ? line - g_ex.visible_rows + 1 : line - g_ex.visible_rows / 2;
  list->SetFirstItem(std::clamp(top, 0, std::max(0, count - 1)));
}

// A refill keeps the lines in view where they were, unless the selected
// line would then be out of view.
void set_lines(YList* list, const wxArrayString& lines, int select) {
  // The top has to be read before Set replaces the lines, because the old position is what
  // scroll_to_line is asked to keep.
  const int top = list->GetTopItem();
  list->Freeze();
  list->Set(lines);
  if (select >= 0 && select < static_cast<int>(lines.size())) list->SetSelection(select);
  list->Thaw();
  if (select >= 0) scroll_to_line(list, select, false, top);
}

// Works once: keep_enabled stays set, so later calls return at once.
void enable_keep() {
  if (g_ex.keep_enabled || !g_explorer) return;
  g_ex.keep_enabled = 1;
  if (g_explorer->keep_button) g_explorer->keep_button->Enable(true);
}

}  // namespace

// The lines come back in ascending order, and callers rely on it: lines[0] is the topmost selected
// line. A missing list or no selection gives an empty vector.
std::vector<int> explorer_selected_lines(YList* list) {
  std::vector<int> out;
  if (!list) return out;
  if (list->HasMultipleSelection()) {
    wxArrayInt sel;
    list->GetSelections(sel);
    for (int i : sel) out.push_back(i);
    std::sort(out.begin(), out.end());
  } else if (list->GetSelection() != wxNOT_FOUND) {
    out.push_back(list->GetSelection());
  }
  return out;
}

// After a change of the current file's puzzles: the page takes the count
// that the main window's refill read.
void explorer_take_count() {
  engine_access access;
  if (access.ok) ex_page().puzzle_count = g_npuzzles;
}

// --- Lines and filling ----------------------------------------------------------------------

std::string explorer_list_line(i32 i, const char* name, bool has_url, i32 case_restore, bool last_file) {
  // The number fills three columns and the marker starts at index 3. For i = 4 and the name Easy
  // the line is "5  *Easy", "5  ==>Easy" or "5   Easy". snprintf cuts a long name to what the
  // buffer holds.
  char text[160];
  if (case_restore == -1) std::snprintf(text, sizeof(text), "%-3d*%s", i + 1, name);
  else if (i == case_restore && last_file) std::snprintf(text, sizeof(text), "%-3d==>%s", i + 1, name);
  else std::snprintf(text, sizeof(text), "%-3d %s", i + 1, name);
  std::string line(text);
  // Added after the cut to the buffer size, so a long name cannot push the mark off the line.
  if (has_url && g_interface_level.load() != 0) line += " &&";
  return line;
}

// A select_case of -1 keeps g_list_sel, and any other value replaces it. A nonzero take adopts the
// engine's puzzle count for the page; with 0 the page keeps its own.
void explorer_fill_puzzle_list(i32 select_case, i32 take) {
  if (!g_explorer) return;
  explorer_page& p = ex_page();
  wxArrayString lines;
  {
    engine_access access;
    // This return leaves sync_request as it is, so the other page's update is still pending for
    // the next fill.
    if (!access.ok) {
      log_engine_busy("explorer list not refreshed");
      return;
    }
    if (!p.file_open) {
      g_list_sel = 0;
      p.puzzle_count = 0;
    } else if (take) {
      p.puzzle_count = g_npuzzles;
    }
    p.puzzle_count = std::clamp(p.puzzle_count, 0, MAX_PUZZLES);
    const bool last = is_last_file() != 0;
    // The page's count may differ from the engine's, so both bound the index into the engine's
    // arrays.
    for (i32 i = 0; i < p.puzzle_count && i < g_npuzzles; ++i)
      lines.Add(text_from_engine(explorer_list_line(i, g_puzzle_names[i] ? g_puzzle_names[i] : "",
                                                    g_puzzle_has_url[i] != 0, g_case_restore, last)
                                     .c_str()));
    char tail[40];
    // With 12 puzzles this is "<new case 13>" at index 12. An index equal to puzzle_count
    // therefore means the new-case line, which the other operations test for.
    if (p.file_open) std::snprintf(tail, sizeof(tail), "<new case %d>", p.puzzle_count + 1);
    else std::snprintf(tail, sizeof(tail), "<no puzzle file selected>");
    lines.Add(tail);
    if (select_case != -1) g_list_sel = select_case;
    p.selected_line = g_list_sel;
  }
  set_lines(p.list, lines, p.selected_line);
  explorer_page& o = ex_other_page();
  // Request 2 means that both pages show the same file, so the other list gets the same lines,
  // count and selection.
  if (g_ex.sync_request == 2 && o.list && o.list != p.list) {
    o.puzzle_count = p.puzzle_count;
    o.selected_line = p.selected_line;
    set_lines(o.list, lines, o.selected_line);
  } else if (g_ex.sync_request == 1 && o.list && o.list != p.list) {
    // Request 1 means different files: the other list keeps its lines and loses just the
    // current-puzzle arrow. "5  ==>Easy" becomes "5   Easy", as three characters give way to one
    // blank.
    for (unsigned i = 0; i < o.list->GetCount(); ++i) {
      wxString s = o.list->GetString(i);
      if (s.length() > 5 && s[3] == '=') o.list->SetString(i, s.Left(3) + " " + s.Mid(6));
    }
  }
  g_ex.sync_request = 0;
}

// The new-case line has index puzzle_count and so loads nothing, but it still enables the keep
// button. A busy engine returns before that.
void explorer_load_case(i32 c) {
  explorer_page& p = ex_page();
  if (c >= 0 && c < p.puzzle_count && p.file_open) {
    {
      engine_access access;
      if (!access.ok) {
        log_engine_busy("puzzle not loaded");
        return;
      }
      g_case_restore = c;
      g_list_sel = c;
      save_last(1);
      g_case_num = c;
    }
    // Must come before the refill, because explorer_fill_puzzle_list reads the request and resets
    // it to 0.
    explorer_request_sync();
    gui_fill_puzzle_list(0);
    p.selected_line = c;
    // A Shift held from elsewhere would make the load ask for a case number.
    g_key_modifiers.store(0);
    // The load is just requested here. The mode is stored before the request is raised, so that
    // whoever sees the request finds the mode already set.
    g_load_mode.store(LOAD_WITH_SETTINGS);
    g_reload_request.store(1);
  }
  enable_keep();
}

// --- List events ------------------------------------------------------------------------------

namespace {

// A single click loads only in the sample library, a double click always.
void take_line(bool load) {
  // Anything but exactly one selected line is ignored, so extending a multiple selection moves
  // neither g_list_sel nor the page's line.
  const std::vector<int> lines = explorer_selected_lines(ex_page().list);
  if (lines.size() != 1 || lines[0] < 0) return;
  {
    engine_access access;
    if (access.ok) g_list_sel = lines[0];
  }
  ex_page().selected_line = lines[0];
  if (load) explorer_load_case(lines[0]);
}

}  // namespace

void D_POP5::OnListSelect(wxCommandEvent&) { take_line(g_ex.single_selection != 0); }

void D_POP5::OnListDClick(wxCommandEvent&) { take_line(true); }

wxBEGIN_EVENT_TABLE(YList, wxListBox)
  EVT_MOUSEWHEEL(YList::OnMouse)
  EVT_LEAVE_WINDOW(YList::OnMouse)
  EVT_RIGHT_DOWN(YList::OnRightDown)
wxEND_EVENT_TABLE()

YList::YList(wxWindow* parent, long style, const wxColour& back)
    : wxListBox(parent, EX_LIST, wxPoint(270, 35), wxSize(400, 447), 0, nullptr, style, wxDefaultValidator,
                "listBox") {
  SetBackgroundColour(back);
}

void YList::OnMouse(wxMouseEvent& e) {
  if (e.Leaving()) {
    // wxWidgets allows ReleaseMouse just for a window that holds the capture, hence the test.
    if (HasCapture()) ReleaseMouse();
    e.Skip();
    return;
  }
  const std::vector<int> lines = explorer_selected_lines(this);
  const int rot = e.GetWheelRotation();
  // In these cases the event is skipped, which leaves the wheel to the list's own handling.
  if (rot == 0 || lines.size() != 1 || g_puzzle_loaded.load() != 0) {
    e.Skip();
    return;
  }
  const int old = lines[0], last = static_cast<int>(GetCount()) - 1;
  // A negative rotation goes one line down, a positive one up. At either end the line stays the
  // same and the event is passed on.
  const int line = rot < 0 ? (old < last ? old + 1 : old) : (old > 0 ? old - 1 : old);
  if (line == old) {
    e.Skip();
    return;
  }
  // In a multiple-selection list SetSelection adds to the selection, so the old line has to be
  // cleared first. SetSelection sends no event either, which is why g_list_sel and selected_line
  // are set by hand below.
  Deselect(old);
  SetSelection(line);
  {
    engine_access access;
    if (access.ok) g_list_sel = line;
  }
  ex_page().selected_line = line;
  scroll_to_line(this, std::min(line + 2, last), true);
  if ((g_key_modifiers.load() & 1) || g_ex.single_selection) explorer_load_case(line);
}

void YList::OnRightDown(wxMouseEvent& e) {
  e.Skip();
  const explorer_page& p = ex_page();
  std::vector<int> lines = explorer_selected_lines(this);
  // Skipped above, the click still gets its default handling even when no menu follows.
  if (g_explorer_mode == 1 || lines.empty() || !p.file_open) return;
  if (lines.size() == 1) {
    engine_access access;
    if (access.ok) g_list_sel = lines[0];
    ex_page().selected_line = lines[0];
  }
  // Only a click on a selected line opens the menu.
  const int hit = HitTest(e.GetPosition());
  if (hit == wxNOT_FOUND || std::find(lines.begin(), lines.end(), hit) == lines.end()) return;
  const int n = static_cast<int>(lines.size());
  const char s = n != 1 ? 's' : ' ';
  // The lines are ascending, so a first line at or past puzzle_count means that just the new-case
  // line is selected.
  const bool none = p.puzzle_count == 0 || lines[0] >= p.puzzle_count;
  const bool full = g_interface_level.load() != 0;
  bool url_ok = false;
  {
    engine_access access;
    // This tests the address that explorer_goto_url opens, g_puzzle_url, and not one read for the
    // clicked line. With a busy engine the entry stays disabled.
    if (access.ok) url_ok = url_is_launchable(g_puzzle_url) != 0;
  }
  char text[64];
  std::snprintf(text, sizeof(text), "Edit %d Puzzle%c", n, s);
  wxMenu menu(text);
  auto add = [&menu](int id, const char* label, bool enabled) { menu.Append(id, label)->Enable(enabled); };
  add(EX_EDIT_INFO, "Edit Puzzle Info", !none && n == 1);
  if (full) {
    add(EX_EDIT_URL, "Edit Puzzle URL", !none && n == 1);
    menu.AppendSeparator();
    add(EX_GOTO_URL, "Goto URL", url_ok);
    menu.AppendSeparator();
  }
  std::snprintf(text, sizeof(text), "Copy %d Puzzle%c", n, s);
  add(EX_COPY, text, !none);
  std::snprintf(text, sizeof(text), "Cut %d Puzzle%c", n, s);
  add(EX_CUT, text, !none);
  std::snprintf(text, sizeof(text), "Delete %d Puzzle%c", n, s);
  add(EX_DELETE, text, !none);
  menu.AppendSeparator();
  // The new-case line is allowed here, unlike for the save entries below, because
  // explorer_paste_puzzles limits the position to the end of the file.
  add(EX_PASTE_BEFORE, "Paste Before Here", n == 1 && !g_ex.puzzle_sel.empty());
  add(EX_PASTE_AFTER, "Paste After Here", n == 1 && !g_ex.puzzle_sel.empty());
  menu.AppendSeparator();
  const bool one_entry = n == 1 && lines[0] < p.puzzle_count;
  add(EX_SAVE_TO, "Save Puzzle to Selected", one_entry);
  add(EX_SAVE_BEFORE, "Save Before Selected", one_entry);
  add(EX_SAVE_AFTER, "Save After Selected", one_entry);
  add(EX_SAVE_NEW, "Save as New Puzzle", n == 1);
  // PopupMenu returns after the menu is dismissed, so the menu can live on the stack.
  PopupMenu(&menu, e.GetPosition() + wxPoint(5, 5));
}
