#include "gui/main/puzzle_list.h"

#include "engine/mouse.h"
#include "gui/main/engine_access.h"
#include "gui/main/globals.h"
#include "gui/main/gui_thread.h"
#include "gui/main/keys.h"
#include "gui/main/layout.h"
#include "gui/main/menu_state.h"
#include "gui/tools/explorer.h"
#include "gui/main/text.h"
#include "gui/main/tool_state.h"
#include "logic/diagram.h"
#include "logic/diagram_order.h"
#include "logic/logic_grid.h"
#include "model/puzzle_buffer.h"
#include "model/puzzle_file.h"
#include "model/puzzle_memory.h"
#include "model/puzzle_ops.h"
#include "model/puzzle_settings.h"
#include "model/settings.h"
#include "model/snapshots.h"
#include "model/undo.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>

namespace {

const char TITLE_LABEL[] = "KEMRA-V2 ";
constexpr int TITLE_VERSION = 2, TITLE_RELEASE = 3;
const char TITLE_SUFFIX[] = "";

constexpr size_t URL_MAX_CHARS = URL_SIZE - 1;  // 99
constexpr size_t PATTERN_MARK_LIMIT = 86;       // longest name that still gets " (S)"
constexpr i32 CASE_CANCELLED = INT32_MIN;
constexpr u32 LOAD_WAIT_MS = 1000;  // a stopped search gives the engine back within this

// What the list shows, built where the names are read.
struct list_view {
  std::vector<std::string> lines;
  i32 line = 0;       // the line to select
  bool same = true;   // the selection rests on the loaded case
};

// The newest view an engine-thread fill left for the GUI thread.
std::mutex g_view_mutex;
std::optional<list_view> g_pending_view;  // guarded by g_view_mutex

void show_list_view(const list_view& v) {
  if (!g_puzzle_list) return;
  wxArrayString lines;
  lines.reserve(v.lines.size());
  for (const std::string& s : v.lines) lines.Add(text_from_engine(s.c_str()));
  g_puzzle_list->Freeze();
  g_puzzle_list->Hide();
  g_puzzle_list->Set(lines);
  g_puzzle_list->Show();
  if (v.line >= 0 && static_cast<size_t>(v.line) < lines.size()) g_puzzle_list->SetSelection(v.line);
  g_puzzle_list->Thaw();
  g_puzzle_list->Refresh();
  set_list_colour(v.same);
}

void show_pending_view() {
  std::optional<list_view> v;
  {
    std::lock_guard<std::mutex> lk(g_view_mutex);
    v.swap(g_pending_view);
  }
  if (v) show_list_view(*v);
}

void queue_list_view(list_view&& v) {
  if (on_gui_thread()) {
    show_list_view(v);
    return;
  }
  {
    std::lock_guard<std::mutex> lk(g_view_mutex);
    g_pending_view = std::move(v);
  }
  gui_async(show_pending_view);
}

// Builds the view from the names as they stand (engine state: the caller
// holds the engine).
list_view build_list_view(i32 count) {
  list_view v;
  const i32 n = std::min(count, MAX_PUZZLES);
  v.lines.reserve(static_cast<size_t>(n) + 1);
  for (i32 i = 0; i < n; ++i)
    v.lines.push_back(puzzle_list_line(i, g_puzzle_names[i], g_puzzle_has_url[i] != 0, g_case_restore));
  v.lines.push_back(new_case_line(count));
  v.line = list_line_to_show(g_case_restore, g_list_sel, count);
  v.same = g_list_sel == g_case_restore;
  return v;
}

void select_list_line(i32 line) {
  if (g_puzzle_list && line >= 0 && static_cast<unsigned>(line) < g_puzzle_list->GetCount())
    g_puzzle_list->SetSelection(line);
}

// The text of a name box as UTF-8, cut to max_bytes.
std::string cut_text(const wxString& s, size_t max_bytes) {
  std::vector<char> buf(max_bytes + 1);
  text_to_buffer(s, buf.data(), buf.size());
  return std::string(buf.data());
}

// The message of the save and insert boxes.
wxString save_message(const char* caption, bool pattern) {
  char text[128];
  if (g_solver_win_open.load() && g_solver_step_shown != 0)
    std::snprintf(text, sizeof(text), "Note: puzzle will be saved from grid %u", g_solver_step_shown);
  else
    std::snprintf(text, sizeof(text), "%s", caption);
  wxString message(text);
  if (pattern) message += "\n (Reload after saving to edit)";
  return message;
}

// The name (or URL) box; false on Cancel.
bool ask_text(wxWindow* parent, const wxString& message, const char* caption, const char* value, wxString* out) {
  wxTextEntryDialog dialog(parent, message, caption, text_from_engine(value), wxOK | wxCANCEL);
  if (dialog.ShowModal() != wxID_OK) return false;
  *out = dialog.GetValue();
  return true;
}

// Holds the engine for a change of the puzzle file from the grid; refused
// (with a log line) while a search runs or the engine is busy.
bool grid_refused(const engine_access& access, const char* what) {
  if (access.ok && engine_idle()) return false;
  log_engine_busy(what);
  return true;
}

// After a save or an insert the entry is the loaded case and the selection.
void after_store(i32 index) {
  g_saved_undo_depth = g_undo_depth;
  g_list_sel = index;
  g_case_restore = index;
  save_last(1);
  gui_fill_puzzle_list(0);
  select_list_line(index);
  enable_resave_items(true);
}

enum save_kind { SAVE_NAME, SAVE_URL, SAVE_PATTERN_O, SAVE_PATTERN_P };

void save_dialog(wxWindow* parent, const char* caption, i32 target, save_kind kind) {
  const bool pattern = kind == SAVE_PATTERN_O || kind == SAVE_PATTERN_P;
  std::string value;
  {
    engine_access access;
    if (!access.ok) {
      log_engine_busy("puzzle not saved");
      return;
    }
    if (kind == SAVE_URL) value = g_puzzle_url;
    else value = g_puzzle_name;
  }
  wxString typed;
  if (!ask_text(parent, save_message(caption, pattern), caption, value.c_str(), &typed)) return;

  engine_access access;
  if (grid_refused(access, "puzzle not saved")) return;
  std::string name;
  if (kind == SAVE_URL) {
    const std::string url = cut_text(typed, URL_MAX_CHARS);
    std::snprintf(g_puzzle_url, URL_SIZE, "%s", url.c_str());
    name = g_puzzle_name;
  } else {
    name = typed.utf8_str().data();
  }
  name = cut_text(wxString::FromUTF8(name.c_str()), NAME_MAX_CHARS);
  if (pattern && name.size() <= PATTERN_MARK_LIMIT) name += " (S)";

  // A pattern is the grid reduced to the logic's candidates, saved with
  // the pattern options; the grid and the options come back afterwards,
  // whatever the save gave.
  const u16 kept_options = g_options;
  if (pattern) {
    snapshot_save(9);
    grid_from_logic_cands(kind == SAVE_PATTERN_O ? 'O' : 'P');
    g_options = static_cast<u16>((g_options | OPT_SINGLES_QUIET) & ~OPT_AUTO_SINGLES);
  }
  // A target past the list's entries appends; the new entry is the file's
  // last, which is further down when another program added entries since
  // the list was read.
  const bool append = target >= g_npuzzles;
  const i32 saved = save_puzzle(append ? -1 : target, name.c_str());
  if (pattern) {
    snapshot_load(9);
    g_options = kept_options;
  }
  if (saved == 0) return;
  // The file opens next time at the entry just made, as it does at one
  // just loaded or saved over.
  if (append) set_default_case();
  after_store(append ? g_npuzzles - 1 : target);
}

void insert_dialog(wxWindow* parent, const char* caption, i32 position) {
  std::string value;
  {
    engine_access access;
    if (!access.ok) {
      log_engine_busy("puzzle not saved");
      return;
    }
    value = g_puzzle_name;
  }
  wxString typed;
  if (!ask_text(parent, save_message(caption, false), caption, value.c_str(), &typed)) return;
  engine_access access;
  if (grid_refused(access, "puzzle not saved")) return;
  const std::string name = cut_text(typed, NAME_MAX_CHARS);
  if (insert_puzzle(position, name.c_str()) == 0) return;
  after_store(position);
}

// The loaded entry must still hold the loaded puzzle.
bool resave_check(wxWindow* parent) {
  i32 found = 0;
  {
    engine_access access;
    if (!access.ok) {
      log_engine_busy("puzzle not saved");
      return false;
    }
    if (!grid_is_file_entry()) {
      // A pasted, made or newly typed puzzle has no entry to go back to.
      log_msg("Puzzle in buffer, not resaved: please save as a new puzzle.\n", LOG_RESULT);
      return false;
    }
    found = check_puzzle_id(nullptr, g_case_restore);
  }
  if (found >= 0) return true;
  const char* text = found == -1 ? "The puzzle's file has changed, please save as a new puzzle."
                                 : "Can't resave this puzzle, please save as a new puzzle.";
  wxMessageDialog box(parent, text, "Default Puzzle", wxOK | wxICON_EXCLAMATION);
  box.ShowModal();
  enable_resave_items(false);
  return false;
}

void resave() {
  engine_access access;
  if (grid_refused(access, "puzzle not saved")) return;
  char name[NAME_SIZE];
  std::snprintf(name, sizeof(name), "%s", g_puzzle_name);
  if (save_puzzle(g_case_restore, name) == 1) g_saved_undo_depth = g_undo_depth;
}

// The modifiers that choose the case-number box for a load, taken when the
// command arrives: the load button's are those of its press; the menu
// item's are Shift and Alt held now, its Ctrl being the accelerator's own.
u32 load_modifiers(int id) {
  if (id == PF_LOAD_BUTTON) return g_button_modifiers;
  return modifiers_held_now() & (MOD_SHIFT | MOD_ALT);
}

void load_selected(u32 mods) {
  std::optional<engine_access> access;
  access.emplace();
  if (!access->ok) {
    // A search holds the engine: stop it and wait for it to let go.
    g_stop_search.store(1);
    access.reset();
    access.emplace(LOAD_WAIT_MS);
  }
  if (!access->ok) {
    log_engine_busy("puzzle not loaded");
    return;
  }
  if (g_list_sel < 0 || g_list_sel >= g_npuzzles) return;
  g_load_modifiers.store(mods);
  g_browsing.store(1);  // a puzzle taken from the list reports no solution count
  request_entry_load(g_list_sel);
}

void delete_selected(wxWindow* parent) {
  i32 sel = 0;
  bool loaded = false;
  wxString name;
  {
    engine_access access;
    if (!access.ok) {
      log_engine_busy("puzzle not deleted");
      return;
    }
    sel = g_list_sel;
    if (sel < 0 || sel >= g_npuzzles) return;
    loaded = sel == g_case_restore;
    // The puzzle as the list shows it.
    if (g_puzzle_list && static_cast<unsigned>(sel) < g_puzzle_list->GetCount())
      name = g_puzzle_list->GetString(static_cast<unsigned>(sel)).Trim();
  }
  wxMessageDialog box(parent,
                      loaded ? "Deleting the current puzzle from file!\nPuzzle can be resaved elsewhere.\nDelete?"
                             : "Delete ?",
                      "Delete Puzzle", loaded ? wxOK | wxCANCEL | wxICON_EXCLAMATION : wxOK | wxCANCEL);
  box.SetExtendedMessage(name);  // which puzzle the question is about
  if (box.ShowModal() != wxID_OK) return;

  engine_access access;
  if (!access.ok) {
    log_engine_busy("puzzle not deleted");
    return;
  }
  // A failed delete leaves the file, and so the loaded case, as it was.
  if (sel >= g_npuzzles || delete_puzzle(sel) == 0) {
    gui_fill_puzzle_list(0);
    return;
  }
  bool changed = false;
  if (sel < g_case_restore) {
    --g_case_restore;
    changed = true;
  } else if (sel == g_case_restore) {
    g_case_restore = -1;
    enable_resave_items(false);
    changed = true;
  }
  if (changed) save_last(0);
  gui_fill_puzzle_list(0);
  select_list_line(g_list_sel);
}

void take_list_selection() {
  if (!g_puzzle_list) return;
  const int sel = g_puzzle_list->GetSelection();
  if (sel == wxNOT_FOUND) return;
  // The engine reads the selection only in its load state, never while a
  // long job holds it, so a busy engine does not stop the selection.
  engine_access access;
  g_list_sel = sel;
}

void diagram_command(bool store) {
  engine_access access;
  if (!access.ok) {
    log_engine_busy("diagram not changed");
    return;
  }
  if (store) save_diagram();
  else diagram_restore_order();
}

void clear_marks() {
  engine_access access;
  if (access.ok) clear_cell_marks(3);
}

// The number typed into the case-number box, or CASE_CANCELLED.
i32 ask_case_number() {
  wxTextEntryDialog dialog(nullptr, "Load Case Number:", "Load Case Number", "0", wxOK | wxCANCEL);
  if (dialog.ShowModal() != wxID_OK) return CASE_CANCELLED;
  const std::string text = dialog.GetValue().utf8_string();
  const long long n = std::strtoll(text.c_str(), nullptr, 10);
  return static_cast<i32>(std::clamp<long long>(n, INT32_MIN + 1LL, INT32_MAX));
}

i32 case_index_from_number(i32 n, i32 count) {
  const i32 index = n >= 1 ? n - 1 : 0;
  return index >= count ? 0 : index;
}

}  // namespace

// --- Lines and title ---------------------------------------------------------------------

std::string puzzle_list_line(i32 i, const char* name, bool has_url, i32 case_restore) {
  char text[NAME_SIZE + 32];
  // A line break or other control character in a name would split or garble
  // the line; the list shows a blank in its place (the file keeps the bytes).
  char shown[NAME_SIZE];
  std::snprintf(shown, sizeof(shown), "%s", name ? name : "");
  for (char& c : shown)
    if ((c > 0 && c < 0x20) || c == 0x7F) c = ' ';
  const char* n = shown;
  if (case_restore == -1) std::snprintf(text, sizeof(text), "%-3d*%s", i + 1, n);
  else if (i == case_restore) std::snprintf(text, sizeof(text), "%-3d--> %s", i + 1, n);
  else std::snprintf(text, sizeof(text), "%-3d %s", i + 1, n);
  std::string line(text);
  if (has_url) line += " &&";
  return line;
}

std::string new_case_line(i32 count) {
  char text[32];
  std::snprintf(text, sizeof(text), "<new case %d>", count + 1);
  return text;
}

std::string frame_title(const char* folder, const char* file, i32 case_index) {
  const std::string dir(folder ? folder : "", folder ? strnlen(folder, DIR_TEXT_SIZE) : 0);
  const std::string name(file ? file : "", file ? strnlen(file, DIR_TEXT_SIZE) : 0);
  char head[64];
  std::snprintf(head, sizeof(head), "%s v%d.%02d%s ", TITLE_LABEL, TITLE_VERSION, TITLE_RELEASE, TITLE_SUFFIX);
  std::string title = head + dir;
  if (!dir.empty() && !name.empty()) title += '/';
  title += name;
  if (case_index == -1) {
    title += " <in buffer>";
  } else {
    char tail[32];
    std::snprintf(tail, sizeof(tail), " - puzzle %d", case_index + 1);
    title += tail;
  }
  return title;
}

void gui_set_frame_title(const char* folder, const char* file_name, i32 case_index) {
  if (g_main_window) g_main_window->SetTitle(text_from_engine(frame_title(folder, file_name, case_index).c_str()));
  // A puzzle in buffer has no entry to resave; one named by the title has.
  enable_resave_items(case_index != -1);
}

// --- The list -------------------------------------------------------------------------------

i32 gui_fill_puzzle_list(i32 mode) {
  if (mode == 9 && explorer_open_state() != 0) return 0;
  i32 count = 0;
  list_view view;
  i32 explorer_sel = 0;
  {
    engine_access access;
    if (!access.ok) {
      log_engine_busy("puzzle list not refreshed");
      return 0;
    }
    if (mode == 1 || mode == 9) {
      count = g_npuzzles;
    } else {
      count = read_puzzle_names();
      // A file whose recorded case is no entry starts on its first one.
      if (mode == 2) g_case_restore = count > 0 && (g_case_num < 0 || g_case_num >= count) ? 0 : g_case_num;
      if (mode == 13) g_list_sel = count;
    }
    view = build_list_view(count);
    explorer_sel = mode == 5 ? g_list_sel : g_case_restore;
  }
  queue_list_view(std::move(view));
  if (mode <= 12 && explorer_open_state() != 0) explorer_fill_puzzle_list(explorer_sel, 1);
  return count;
}


// --- Commands ----------------------------------------------------------------------------------

void puzzle_file_command(wxWindow* parent, int id, int) {
  i32 sel = 0, count = 0, loaded = 0;
  {
    engine_access access;
    if (access.ok) {
      sel = g_list_sel;
      count = g_npuzzles;
      loaded = g_case_restore;
    }
  }
  switch (id) {
    case PF_STORE_DIAGRAM: diagram_command(true); break;
    case PF_RETRIEVE_DIAGRAM: diagram_command(false); break;
    case PF_LOAD:
    case PF_LOAD2:
    case PF_LOAD_BUTTON: load_selected(load_modifiers(id)); break;
    case PF_LIST: take_list_selection(); break;
    case PF_SAVE_SELECTED: save_dialog(parent, "Save Puzzle to Selected", sel, SAVE_NAME); break;
    case PF_SAVE_NEW: save_dialog(parent, "Save as New Puzzle", count, SAVE_NAME); break;
    case PF_SAVE_AFTER:
      if (sel == count - 1) save_dialog(parent, "Insert Puzzle After.", count, SAVE_NAME);
      else insert_dialog(parent, "Insert Puzzle After.", sel + 1);
      break;
    case PF_SAVE_BEFORE: insert_dialog(parent, "Insert Puzzle Before", sel); break;
    case PF_DELETE: delete_selected(parent); break;
    case PF_RESAVE:
      if (resave_check(parent)) resave();
      break;
    case PF_RESAVE_NOTES:
      if (resave_check(parent)) save_dialog(parent, "Resave Puzzle and Edit", loaded, SAVE_NAME);
      break;
    case PF_RESAVE_URL:
      if (resave_check(parent)) save_dialog(parent, "Resave Puzzle with URL", loaded, SAVE_URL);
      break;
    case PF_PATTERN: save_dialog(parent, "Save as Sample", count, SAVE_PATTERN_O); break;
    case PF_PATTERN_ONLY: save_dialog(parent, "Save as Sample", count, SAVE_PATTERN_P); break;
    default: break;
  }
  update_list_colour();
  clear_marks();
}

void restore_original_puzzle(int original) {
  if (g_puzzle_list) g_puzzle_list->Enable(true);
  enable_file_items(true);
  explorer_mode_reset();
  i32 found = 0;
  std::string folder, file;
  {
    engine_access access;
    if (!access.ok) {
      log_engine_busy("puzzle not restored");
      return;
    }
    if (original) {
      found = haveorgiload();
      g_load_mode.store(LOAD_BACKUP);
      g_reload_request.store(1);
    } else {
      found = havelastload();
    }
    gui_fill_puzzle_list(found);
    folder = g_puzzle_dir;
    file = g_puzzle_file_name;
    gui_set_frame_title(folder.c_str(), file.c_str(), g_case_restore);
  }
  enable_resave_items(found == RELOAD_FOUND);
}

void request_entry_load(i32 index) {
  g_load_mode.store(LOAD_WITH_SETTINGS);
  g_case_restore = index;
  g_list_sel = index;
  g_stop_search.store(1);
  // The request last: the engine never sees it before the case and mode.
  g_reload_request.store(1);
  enable_resave_items(true);
  gui_fill_puzzle_list(1);
}

i32 case_index_from_text(const char* text, i32 count) {
  const long long n = std::strtoll(text ? text : "", nullptr, 10);
  return case_index_from_number(static_cast<i32>(std::clamp<long long>(n, INT32_MIN + 1LL, INT32_MAX)), count);
}

// The box runs on the GUI thread; the case is taken on the calling thread
// (the engine's load state, which holds the engine meanwhile).
void gui_load_case_number_dialog(u32) {
  const i32 n = on_gui_thread() ? ask_case_number() : gui_ask(ask_case_number, CASE_CANCELLED);
  if (n == CASE_CANCELLED) return;
  engine_access access;
  if (!access.ok) {
    log_engine_busy("case not chosen");
    return;
  }
  const i32 index = case_index_from_number(n, g_npuzzles);
  g_case_num = index;
  g_case_restore = index;
  g_list_sel = index;
  // Numbered as the list and the title number the entries, from 1.
  log_printf(LOG_TRACE, "loading case %d\n", index + 1);
  gui_fill_puzzle_list(0);
}
