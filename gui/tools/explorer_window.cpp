// The Puzzle File Explorer's frame: building its controls and pages, its
// commands, the openers the main window calls, and closing with keep or
// restore.
#include "gui/tools/explorer_window.h"

#include "engine/raster/colours.h"
#include "gui/main/engine_access.h"
#include "gui/main/globals.h"
#include "gui/main/tight_controls.h"
#include "gui/main/window_place.h"
#include "gui/main/puzzle_list.h"
#include "gui/main/text.h"
#include "gui/main/tool_state.h"
#include "model/puzzle_clip.h"
#include "model/puzzle_file.h"
#include "platform/file_ops.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/icon.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

#include <algorithm>

// Carries the explorer frame from opening to closing. explorer_prepare_pages leaves the roots and
// flags in g_opening and must run before new_explorer_window, because the constructor calls Build
// at once, and Build resets g_ex and then takes those choices. After that, control events reach
// OnCommand and OnPageChanged, which hand the work to the explorer_ operations, all sharing g_ex
// and its current page. On the way out an exit button sets g_ex.restore and closes the frame,
// OnCloseWindow cleans up by that flag, and the destructor clears the globals that announced the
// window.
u32 g_explorer_mode = 0;
explorer_state g_ex;
D_POP5* g_explorer = nullptr;

namespace {

const wxColour LIST_BACK_0(244, 240, 236), LIST_BACK_1(236, 240, 244);

// From a COLORREF (red in the low byte).
wxColour colour_ref(u32 c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The page roots and flags that the opener chose, taken by Build.
struct explorer_opening {
  std::string roots[2];
  int two_pages = 1;
  int single_selection = 0;
} g_opening;

// The copy buffer's folder holds only the explorer's own copies.
void empty_temp_dir() {
  // The whole listing is collected before the first removal, so the folder does not change while
  // it is being read. A failed listing removes nothing.
  std::vector<fop_entry> left;
  const std::string temp = explorer_temp_dir();
  if (fop_list_dir(temp.c_str(), &left, 4096) != FOP_FAILED)
    for (const fop_entry& e : left) fop_remove((temp + "/" + e.name).c_str());
}

// The flag has to be stored before Close, which runs OnCloseWindow at once and so reaches
// explorer_clear_temp, where the flag is read. A close that does not come through here uses the
// flag as it stands, which is 1 after Build.
void set_restore_and_close(D_POP5* w, int restore) {
  g_ex.restore = restore;
  w->Close(true);
}

}  // namespace

explorer_page& ex_page() { return g_ex.pages[g_ex.cur]; }
// With a single page this one has no panel, tree or list, since Build leaves those pointers null;
// check two_pages before using them.
explorer_page& ex_other_page() { return g_ex.pages[1 - g_ex.cur]; }

bool explorer_ask_text(wxWindow* parent, const char* message, const char* caption, const std::string& value,
                       std::string* out, int width, bool allow_empty) {
  wxTextEntryDialog box(parent, message, caption, text_from_engine(value.c_str()), wxOK | wxCANCEL);
  // A height of -1 leaves the dialog's own height unchanged.
  if (width > 0) box.SetSize(width, -1);
  if (box.ShowModal() != wxID_OK) return false;
  *out = box.GetValue().utf8_string();
  // The answer is already in out here, so a refused empty answer leaves out empty, while a
  // cancelled box leaves it untouched.
  return allow_empty || !out->empty();
}

bool explorer_confirm_delete(const wxString& message, const char* caption) {
  wxMessageDialog box(g_explorer, message, caption, wxOK | wxCANCEL | wxICON_EXCLAMATION);
  return box.ShowModal() == wxID_OK;
}

void explorer_say(const char* text, u32 level) {
  if (text && *text) log_msg(text, level);
  // Both tests are needed: g_explorer is set before Build has made the status control, and without
  // a window the text still goes to the log.
  if (!g_explorer || !g_explorer->status) return;
  std::string line = text ? text : "";
  while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.pop_back();
  const wxString shown = text_from_engine(line.c_str());
  g_explorer->status->SetLabel(shown);
  // The label cuts long text with an ellipsis, so the tooltip carries the full message; an empty
  // line must drop it or the old message would still pop up.
  if (line.empty()) g_explorer->status->UnsetToolTip();
  else g_explorer->status->SetToolTip(shown);
}

std::string explorer_temp_dir() { return std::string(g_home_dir) + "/_temp"; }

void explorer_clear_temp() {
  {
    // The inner scope ends the engine access before the puzzle is restored and files are deleted.
    // Without access the clip file is left where it is.
    engine_access access;
    if (access.ok) remove_clip_file();
  }
  restore_original_puzzle(g_ex.restore);
  // A copied entry goes with the buffer; a cut one was never moved, so the
  // user's file stays where it was.
  explorer_forget_buffer();
  // Comes after the buffer is forgotten, so no buffered entry is left naming a file that is
  // deleted here.
  empty_temp_dir();
}

// --- The frame ----------------------------------------------------------------------------

wxBEGIN_EVENT_TABLE(D_POP5, wxFrame)
  EVT_ENTER_WINDOW(D_POP5::OnEnterWindow)
  EVT_CLOSE(D_POP5::OnCloseWindow)
  EVT_LEFT_DOWN(D_POP5::OnLeftDown)
  EVT_WINDOW_DESTROY(D_POP5::OnDestroy)
  EVT_CHECKBOX(EX_OPEN_3D, D_POP5::OnCommand)
  EVT_CHECKBOX(EX_OPEN_2D, D_POP5::OnCommand)
  EVT_CHECKBOX(EX_NO_CONFIRM, D_POP5::OnCommand)
  EVT_LISTBOX(EX_LIST, D_POP5::OnListSelect)
  EVT_LISTBOX_DCLICK(EX_LIST, D_POP5::OnListDClick)
  EVT_NOTEBOOK_PAGE_CHANGED(EX_NOTEBOOK, D_POP5::OnPageChanged)
  EVT_MENU_RANGE(EX_CUT, EX_RENAME_ENTRY, D_POP5::OnCommand)
  EVT_MENU_RANGE(EX_SAVE_AFTER, EX_SAVE_NEW, D_POP5::OnCommand)
  EVT_MENU(EX_EDIT_URL, D_POP5::OnCommand)
  EVT_MENU(EX_NEW_FILE, D_POP5::OnCommand)
  EVT_MENU(EX_NEW_DIR, D_POP5::OnCommand)
  EVT_BUTTON(EX_SET_BROWSER, D_POP5::OnCommand)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(D_POP5Evt, wxEvtHandler)
  EVT_LEFT_DOWN(D_POP5Evt::OnLeftDown)
wxEND_EVENT_TABLE()

D_POP5::D_POP5(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
               long style, const wxString& name)
    : wxFrame(parent, id, title, pos == wxDefaultPosition ? wxPoint(0, 0) : pos,
              size == wxDefaultSize ? wxSize(690, 560) : size, style, name) {
  // Set before Build, because explorer_sync_interface_mode, called near its end, finds the browser
  // button through this pointer.
  g_explorer = this;
  Build();
}

D_POP5::~D_POP5() {
  // wxWidgets requires pushed handlers to be taken off before their window is destroyed. The
  // buttons still exist at this point, and true also deletes the D_POP5Evt that Build allocated.
  if (keep_button) keep_button->PopEventHandler(true);
  if (restore_button) restore_button->PopEventHandler(true);
  // g_ex outlives the frame, so the item ids must go before the trees they belong to are
  // destroyed.
  for (explorer_page& p : g_ex.pages) {
    p.names.clear();
    p.items.clear();
  }
  g_explorer = nullptr;
  g_explorer_window = nullptr;
  g_explorer_open = 0;
  g_redraw.store(1);
}

void D_POP5::Build() {
  // Drops everything left from an earlier opening, so it must stay ahead of the assignments below.
  g_ex = explorer_state{};
  g_ex.two_pages = g_opening.two_pages;
  g_ex.single_selection = g_opening.single_selection;
  g_ex.pages[0].root = g_opening.roots[0];
  g_ex.pages[1].root = g_opening.roots[1];
  g_ex.default_file = std::string(g_explorer_dir) + "/kemran.sud";
  std::string current;
  {
    engine_access access;
    current = std::string(g_puzzle_dir) + "/" + g_puzzle_file_name;
  }
  const char* head = g_explorer_open >= 2 ? "Sample Library: " : "Puzzle File Explore: ";
  SetTitle(text_from_engine((head + current).c_str()));

  browser_button = new wxButton(this, EX_SET_BROWSER, "Set Browser", wxPoint(40, 490), wxSize(110, 30));
  keep_button = new wxButton(this, wxID_ANY, "Keep and Exit", wxPoint(410, 490), wxSize(120, 30));
  // Mouse events do not travel from a child to its parent in wxWidgets, so the frame's own
  // EVT_LEFT_DOWN would not see a press on the button.
  keep_button->PushEventHandler(new D_POP5Evt(this));
  restore_button = new wxButton(this, wxID_ANY, "Exit and Restore", wxPoint(540, 490), wxSize(130, 30));
  restore_button->PushEventHandler(new D_POP5Evt(this));
  restore_button->Enable(g_case_restore != -1);
  // Between the buttons: the log lies under this window, so a refused
  // command says why here too.
  status = new wxStaticText(this, wxID_ANY, "", wxPoint(160, 497), wxSize(240, 20),
                            wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
  status->SetForegroundColour(wxColour(170, 0, 0));
  auto* no_confirm = new wxCheckBox(this, EX_NO_CONFIRM, "", wxPoint(300, 12), wxSize(20, 20));
  // A single-page, single-selection opening (mode 2 of explorer_prepare_pages) shows this box
  // greyed out.
  no_confirm->Enable(!g_ex.single_selection && g_ex.two_pages);
  new wxStaticText(this, wxID_ANY, "No File Confirmation", wxPoint(320, 12), wxSize(150, 13));
  new wxCheckBox(this, EX_OPEN_3D, "", wxPoint(470, 12), wxSize(20, 20));
  new wxStaticText(this, wxID_ANY, "Open 3D:", wxPoint(490, 12), wxSize(80, 13));
  new wxCheckBox(this, EX_OPEN_2D, "", wxPoint(560, 12), wxSize(20, 20));
  new wxStaticText(this, wxID_ANY, "Open 2D:", wxPoint(580, 12), wxSize(80, 13));
  // The fixed places of the buttons and boxes were drawn for a small dialog
  // font; the lists keep the desktop's.
  if (panel_font().IsOk())
    for (wxWindow* w : GetChildren()) w->SetFont(panel_font());
  // Made after the font loop, which goes through the children existing at that moment, so the
  // notebook and the lists are not given the panel font.
  notebook = new wxNotebook(this, EX_NOTEBOOK, wxPoint(10, 15), wxSize(250, 465), 0, "Logic logic...");
  notebook->SetToolTip("Choose Left or Right Directory Listing");
  SetBackgroundColour(colour_ref(g_frame_colour_ref));
  notebook->SetBackgroundColour(colour_ref(g_frame_colour_ref));

  const long list_style = (g_ex.single_selection ? wxLB_SINGLE : wxLB_EXTENDED) | wxLB_ALWAYS_SB;
  // Must be set before the loop, as the directory scans look for this path to select it and show
  // it bold.
  g_ex.select_path = current;
  for (int k = 0; k < (g_ex.two_pages ? 2 : 1); ++k) {
    explorer_page& p = g_ex.pages[k];
    p.panel = new wxWindow(notebook, wxID_ANY, wxPoint(0, 0), wxSize(250, 465), 0, "rabo");
    // Mode 0 labels both tabs Puzzles, mode 1 labels its single tab Library, and mode 2 gives
    // Puzzles and then Library, in step with the roots.
    const bool library = k == 0 ? g_explorer_mode == 1 : g_explorer_mode != 0;
    notebook->AddPage(p.panel, library ? "Library" : "Puzzles", k == 0);
    p.tree = new TTree(p.panel, wxSize(246, k == 0 ? 461 : 463), k == 0 ? LIST_BACK_0 : LIST_BACK_1);
    // The tabs take part of the notebook: the tree takes what is left.
    TTree* tree = p.tree;
    // Keeps the same margin on both sides: a tree at x 2 in a panel 250 wide becomes 250 - 2 * 2 =
    // 246 wide. The lower bound of 1 stops a very small panel from giving a zero or negative size.
    p.panel->Bind(wxEVT_SIZE, [tree](wxSizeEvent& e) {
      const wxSize room = static_cast<wxWindow*>(e.GetEventObject())->GetClientSize();
      const wxPoint at = tree->GetPosition();
      tree->SetSize(at.x, at.y, std::max(1, room.x - 2 * at.x), std::max(1, room.y - 2 * at.y));
      e.Skip();
    });
    // The list is a child of the frame, not of the notebook page, so changing tabs does not switch
    // it; OnPageChanged hides and shows the lists itself.
    p.list = new YList(this, list_style, k == 0 ? LIST_BACK_0 : LIST_BACK_1);
    if (k == 0) measure_rows(p.list);
    explorer_scan_directory(k, p.root.c_str());
    if (k == 1) p.list->Hide();
    if (p.items.size() > 1) p.tree->EnsureVisible(p.items.back());
  }
  notebook->SetSelection(0);
  i32 count = 0;
  {
    engine_access access;
    count = g_npuzzles;
  }
  g_ex.pages[0].puzzle_count = g_ex.pages[1].puzzle_count = count;
  explorer_use_page(0);
  const std::string temp = explorer_temp_dir();
  if (fop_kind(temp.c_str()) == FOP_KIND_NONE) fop_make_dir(temp.c_str());
  // Copies left by a run that ended with the window open.
  empty_temp_dir();
  // From here on OnPageChanged reacts; the page events caused by the setup above were ignored.
  g_ex.built = 1;
  wxIcon icon;
  // The path is relative, so the icon is found only if the working directory has the bitmaps
  // folder; otherwise the frame keeps its default icon.
  if (wxFileExists("bitmaps/explore2.ico") && icon.LoadFile("bitmaps/explore2.ico", wxBITMAP_TYPE_ICO)) SetIcon(icon);
  explorer_sync_interface_mode();
  keep_button->Enable(false);
  // Matches the two view boxes, which both start unchecked.
  g_explorer_open_view.store(0);
  tighten_children(this);
  place_tool_window(this);
  Refresh();
}

// The row height of the lists, from the list's font: GTK lists have no
// scroll position to measure it by.
void D_POP5::measure_rows(YList* list) {
  // A character height of 15 gives 21. A height of 17 would give 23, outside 10 to 22, and falls
  // back to 13.
  int h = list->GetCharHeight() + 6;
  if (h < 10 || h > 22) h = 13;
  g_ex.row_h = h;
  // One more than the whole rows that fit in 442 pixels, to count a partly visible one: 463 / 21
  // gives 22. The range check above keeps h from being zero.
  g_ex.visible_rows = (h + 442) / h;
}

void D_POP5::OnCloseWindow(wxCloseEvent& e) {
  if (e.GetEventObject() == this || !e.GetEventObject()) explorer_clear_temp();
  // Skipping passes the event to the default wxWidgets handler, which destroys the frame; without
  // it the window would stay open.
  e.Skip();
}

void D_POP5::OnLeftDown(wxMouseEvent& e) {
  // Presses arrive here from the two buttons and from the frame's own background; the latter match
  // neither button and do nothing.
  if (e.GetEventObject() == keep_button) set_restore_and_close(this, 0);
  else if (e.GetEventObject() == restore_button) set_restore_and_close(this, 1);
  e.Skip();
}

void D_POP5::OnCommand(wxCommandEvent& e) {
  const int id = e.GetId();
  // A new command's refusal replaces the last one; a command that works leaves the line empty.
  if (e.GetEventType() == wxEVT_MENU || id == EX_SET_BROWSER) explorer_say(nullptr, 0);
  switch (id) {
    case EX_OPEN_3D:
    case EX_OPEN_2D: {
      const int other = id == EX_OPEN_3D ? EX_OPEN_2D : EX_OPEN_3D;
      if (e.IsChecked()) {
        // SetValue sends no checkbox event, so clearing the other box does not come back into this
        // handler and overwrite the value stored next.
        if (auto* box = dynamic_cast<wxCheckBox*>(FindWindow(other))) box->SetValue(false);
        g_explorer_open_view.store(id == EX_OPEN_3D ? 1 : 2);
      } else {
        g_explorer_open_view.store(0);
      }
      break;
    }
    case EX_NO_CONFIRM: g_ex.no_confirm = e.IsChecked() ? 1 : 0; break;
    case EX_CUT: explorer_cut_puzzles(); break;  // copies first, then deletes
    case EX_COPY: explorer_copy_puzzles(); break;
    case EX_DELETE: explorer_delete_puzzles(); break;
    case EX_PASTE_BEFORE: explorer_paste_puzzles(0); break;
    case EX_PASTE_AFTER: explorer_paste_puzzles(1); break;
    case EX_EDIT_INFO: explorer_edit_info(); break;
    case EX_EDIT_URL: explorer_edit_url(); break;
    case EX_GOTO_URL: explorer_goto_url(); break;
    case EX_SAVE_AFTER:
    case EX_SAVE_BEFORE:
    case EX_SAVE_TO:
    case EX_SAVE_NEW: explorer_save_command(id); break;
    case EX_CUT_ENTRY: explorer_copy_entry(1); break;
    case EX_COPY_ENTRY: explorer_copy_entry(0); break;
    case EX_DELETE_ENTRY: explorer_delete_entry(); break;
    case EX_PASTE_ENTRY: explorer_paste_entry(0); break;
    case EX_PASTE_ENTRY_AS: explorer_paste_entry(1); break;
    case EX_RENAME_ENTRY: explorer_rename_entry(); break;
    case EX_SET_BROWSER: explorer_set_browser(); break;
    case EX_NEW_FILE: explorer_new_file(); break;
    case EX_NEW_DIR: explorer_new_dir(); break;
    default: break;
  }
}

void D_POP5::OnPageChanged(wxBookCtrlEvent&) {
  // GetSelection returns -1 when no page is selected, which would be a bad page index.
  const int page = std::max(0, notebook ? notebook->GetSelection() : 0);
  if (!g_ex.two_pages || !g_ex.built) return;
  // Has to come first, since ex_page and ex_other_page below follow the current page.
  explorer_use_page(page);
  ex_other_page().list->Hide();
  ex_page().list->Show();
  explorer_update_title();
}

// --- What the main window calls -------------------------------------------------------------

void explorer_prepare_pages(int mode) {
  // Mode 1 puts the explorer folder on both pages, mode 2 puts the library on its single page, and
  // another mode pairs the explorer folder with the library.
  g_opening.roots[0] = mode == 2 ? g_library_dir : g_explorer_dir;
  g_opening.roots[1] = mode == 1 ? g_explorer_dir : g_library_dir;
  // The stored mode is numbered differently from the argument: 1 becomes 0, 2 becomes 1, and the
  // rest become 2.
  g_explorer_mode = mode == 1 ? 0 : mode == 2 ? 1 : 2;
  g_opening.two_pages = mode != 2;
  g_opening.single_selection = mode == 2;
}

wxWindow* new_explorer_window(wxWindow* parent) {
  return new D_POP5(parent, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxFRAME_FLOAT_ON_PARENT, "dialogBox");
}

void explorer_mode_reset() { g_explorer_mode = 0; }

void explorer_sync_interface_mode() {
  // Does nothing while no window is open, so it can be called whenever the interface level
  // changes.
  if (g_explorer && g_explorer->browser_button) g_explorer->browser_button->Show(g_interface_level.load() != 0);
}
