#pragma once
// The Puzzle File Explorer: a frame with one or two notebook pages, each a
// tree of one root folder's sub-folders and puzzle files, and a puzzle list
// per page. One instance, held in g_explorer_window; all of it runs on the
// GUI thread and reaches the engine through the reload words and the
// puzzle-file operations.
#include "gui/tools/explorer.h"
#include "platform/types.h"

#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/treectrl.h>

#include <string>
#include <vector>

class wxBookCtrlEvent;
class wxButton;
class wxCheckBox;
class wxNotebook;
class wxStaticText;

// Control and command ids of the window.
enum : int {
  EX_OPEN_3D = 17900, EX_OPEN_2D = 17901, EX_NO_CONFIRM = 17902, EX_TREE = 17903, EX_NOTEBOOK = 17904,
  EX_LIST = 17905, EX_CUT = 17906, EX_COPY = 17907, EX_DELETE = 17908, EX_PASTE_BEFORE = 17909,
  EX_PASTE_AFTER = 17910, EX_EDIT_INFO = 17911, EX_CUT_ENTRY = 17912, EX_COPY_ENTRY = 17913,
  EX_DELETE_ENTRY = 17914, EX_PASTE_ENTRY = 17915, EX_PASTE_ENTRY_AS = 17916, EX_RENAME_ENTRY = 17917,
  EX_SET_BROWSER = 17918, EX_SAVE_AFTER = 17919, EX_SAVE_BEFORE = 17920, EX_SAVE_TO = 17921,
  EX_GOTO_URL = 17922, EX_SAVE_NEW = 17923, EX_EDIT_URL = 17925, EX_NEW_FILE = 17927, EX_NEW_DIR = 17928,
};

constexpr int EX_MAX_ITEMS = 200;      // tree items a page shows
constexpr int EX_MAX_DEPTH = 8;        // separators below which entries hang at the deepest level
constexpr int EX_MAX_SELECTION = 500;  // puzzles one copy or delete takes
constexpr size_t EX_PATH_MAX = 597;    // root and relative path of an opened file

extern u32 g_explorer_mode;  // 0 puzzle explorer, 1 sample library, 2 library editor

class TTree : public wxTreeCtrl {
 public:
  TTree(wxWindow* parent, const wxSize& size, const wxColour& back);
  void OnSelChanged(wxTreeEvent& e);
  void OnMouse(wxMouseEvent& e);
  void OnRightDown(wxMouseEvent& e);
  wxDECLARE_EVENT_TABLE();
};

class YList : public wxListBox {
 public:
  YList(wxWindow* parent, long style, const wxColour& back);
  void OnMouse(wxMouseEvent& e);
  void OnRightDown(wxMouseEvent& e);
  wxDECLARE_EVENT_TABLE();
};

class D_POP5 : public wxFrame {
 public:
  D_POP5(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size, long style,
         const wxString& name);
  ~D_POP5() override;
  void Build();
  void OnEnterWindow(wxMouseEvent& e) { e.Skip(); }
  void OnCloseWindow(wxCloseEvent& e);
  void OnLeftDown(wxMouseEvent& e);
  void OnDestroy(wxWindowDestroyEvent& e) { e.Skip(); }
  void OnCommand(wxCommandEvent& e);
  void OnListSelect(wxCommandEvent& e);
  void OnListDClick(wxCommandEvent& e);
  void OnPageChanged(wxBookCtrlEvent& e);
  void measure_rows(YList* list);

  wxButton* keep_button = nullptr;
  wxButton* browser_button = nullptr;
  wxButton* restore_button = nullptr;
  wxNotebook* notebook = nullptr;
  wxStaticText* status = nullptr;  // the last refusal or failure of a command
  wxDECLARE_EVENT_TABLE();
};

// Pushed onto the two exit buttons so their presses reach the window.
class D_POP5Evt : public wxEvtHandler {
 public:
  explicit D_POP5Evt(D_POP5* owner) : owner_(owner) {}
  void OnLeftDown(wxMouseEvent& e) { owner_->OnLeftDown(e); }

 private:
  D_POP5* owner_;
  wxDECLARE_EVENT_TABLE();
};

// One page: its tree and list, the tree's entries and the file it has open.
struct explorer_page {
  wxWindow* panel = nullptr;
  TTree* tree = nullptr;
  YList* list = nullptr;
  std::string root;                  // the page's root folder
  std::vector<std::string> names;    // "" for the root, then each item's path below the root
  std::vector<wxTreeItemId> items;   // parallel to names, at most EX_MAX_ITEMS
  std::vector<u8> is_file;           // parallel to names: 1 a puzzle file, 0 a folder
  int file_open = 0;                 // the selected item is a puzzle file open in the list
  wxTreeItemId open_item;            // shown bold as the open file
  i32 selected_line = 0;
  i32 puzzle_count = 0;
  std::string folder, file;          // of the file open on the page
};

// The window's state: one set for the single instance, reset by Build.
struct explorer_state {
  explorer_page pages[2];
  int cur = 0;            // the current page
  int two_pages = 1;
  int single_selection = 0;
  std::string select_path;   // full path to select and show bold in the next scan
  std::string target_path;   // path below the root to select after a rescan
  std::string default_file;  // the program's default puzzle file
  int built = 0;
  int keep_enabled = 0;
  int sync_request = 0;      // 1 unmark the other list's current puzzle, 2 copy the list to it
  int restore = 1;           // closing brings back the puzzle of the opening
  int no_confirm = 0;        // "No File Confirmation"
  int row_h = 13, visible_rows = 34;
  int marked = -1;           // item that matched the select path in the last scan
  std::vector<u16> puzzle_sel;  // puzzles in the clip file
  // The one-entry copy buffer of the tree: a copied entry lies in the _temp
  // folder; a cut entry stays where it is until a paste moves it.
  int buf_state = 0;         // 0 empty, 1 cut, 2 copy; | 4 for a folder
  std::string buf_path;      // where the buffered entry lies
  std::string buf_name;
  wxTreeItemId clicked;      // the entry the tree's context menu acts on
  int clicked_index = -1;
};
extern explorer_state g_ex;
extern D_POP5* g_explorer;  // the open window, or null

explorer_page& ex_page();  // the current page
explorer_page& ex_other_page();

// The page and window operations.
void explorer_use_page(int page);
void explorer_update_title();
int explorer_open_file(const char* root, const char* rel, int page);
int explorer_item_index(const wxTreeItemId& item);
void explorer_scan_directory(int page, const char* root);
void explorer_refresh_view(int mode, int both_pages);
void explorer_request_sync();
void explorer_clear_temp();
std::string display_name_of_path(const std::string& rel);
// A text box over parent (width 0: its own); false when cancelled, and
// unless allow_empty when the answer is empty.
bool explorer_ask_text(wxWindow* parent, const char* message, const char* caption, const std::string& value,
                       std::string* out, int width = 0, bool allow_empty = false);
// The OK/Cancel question before a delete, over the explorer; true on OK.
bool explorer_confirm_delete(const wxString& message, const char* caption);
// Logs text at level and shows it (without its line break) on the
// explorer's status line, where the user is looking; null or "" clears the line.
void explorer_say(const char* text, u32 level);
// The copy-buffer folder in the home directory.
std::string explorer_temp_dir();
// 1 when an item index of the current page is a puzzle file (not a folder).
int explorer_item_is_file(int index);
// The full path of an item index of the current page.
std::string explorer_full_path(int index);

// The puzzle list (explorer_list.cpp) and its puzzles (explorer_puzzles.cpp).
// The selected lines of a list, in order.
std::vector<int> explorer_selected_lines(YList* list);
// The current page takes the count that the main window's refill read.
void explorer_take_count();
void explorer_load_case(i32 c);
void explorer_copy_puzzles();
void explorer_delete_puzzles();
void explorer_cut_puzzles();
void explorer_paste_puzzles(int offset);
void explorer_edit_info();
void explorer_edit_url();
void explorer_save_command(int id);
// The explorer's own test of a web address before a browser gets it: only
// http:// or https:// at the start, no blank, quote or control character.
int url_is_launchable(const char* url);
// The text of list line i of a file with count entries; case_restore and
// last_file decide the current-puzzle marker.
std::string explorer_list_line(i32 i, const char* name, bool has_url, i32 case_restore, bool last_file);

// The tree's file operations (explorer_files.cpp).
void explorer_copy_entry(int cut);
void explorer_paste_entry(int as_new);
void explorer_delete_entry();
void explorer_rename_entry();
void explorer_new_file();
void explorer_new_dir();
void explorer_set_browser();
// Forgets the buffered entry (a copy in _temp is deleted; a cut source stays).
void explorer_forget_buffer();
// Remembers item as the entry the tree's context menu acts on; -1 when not in the table.
int explorer_choose_entry(const wxTreeItemId& item);
