// The main frame's handlers of events that belong to one part of the main
// window each: they only pass the event on to that part (the layout, the
// menu bar, help, pictures, the puzzle file, the tool windows).
#include "gui/main/main_frame.h"

#include "gui/main/globals.h"
#include "gui/main/help.h"
#include "gui/main/image_save.h"
#include "gui/main/layout.h"
#include "gui/main/menu_bar.h"
#include "gui/main/puzzle_list.h"
#include "gui/main/tool_windows.h"
#include "model/settings.h"
#include "platform/words.h"

#include <wx/menu.h>
#include <wx/statusbr.h>

// --- The layout -------------------------------------------------------------------------

void SimFrame::OnIconize(wxIconizeEvent& e) {
  g_frame_state |= FRAME_ICONIZED;
  e.Skip();
}

void SimFrame::OnSize(wxSizeEvent& e) {
  if (g_frame_state == 0) {
    e.Skip();
    return;
  }
  if (g_frame_state & FRAME_LAYING_OUT) return;
  if (g_frame_state & FRAME_ICONIZED) {
    g_frame_state &= ~static_cast<u32>(FRAME_ICONIZED);
    gui_relayout_frame(0);
    return;
  }
  // The layout's size is fixed: a size the window manager gave (a drag of
  // the border) goes back to it, unless the window is being maximized, which
  // OnMaximize turns into the switch of layouts.
  if (!IsMaximized() && GetClientSize() != layout_client_size()) CallAfter([this] {
      if (!IsMaximized() && !(g_frame_state & FRAME_LAYING_OUT) && GetClientSize() != layout_client_size())
        SetClientSize(layout_client_size());
    });
}

// The maximize button switches between the normal and the compact layout.
// A window manager that did maximize the window gets it back first.
void SimFrame::OnMaximize(wxMaximizeEvent&) {
  CallAfter([this] {
    if (IsMaximized()) Maximize(false);
    toggle_compact_layout();
  });
}

void SimFrame::OnMenuOpen(wxMenuEvent&) {
  if (g_status_bar) g_status_bar->SetFieldsCount(1);
  g_menu_open.store(1);
}

void SimFrame::OnMenuClose(wxMenuEvent&) {
  g_menu_open.store(0);
  set_status_fields((g_options & OPT_COMPACT) != 0);
  refresh_status_bar();
}

void SimFrameEvt::OnLeftDown(wxMouseEvent& e) {
  widen_puzzle_list();
  e.Skip();
}

void SimFrameEvt2::OnActivate(wxActivateEvent& e) {
  if (e.GetActive()) focus_grid();
}

void SimFrameEvt2::OnSetFocus(wxFocusEvent&) {}

// --- The menu bar ---------------------------------------------------------------------

void SimFrame::BuildMenuBar(int rebuild) {
  wxMenuBar* bar = new_menu_bar();
  wxMenuBar* old = GetMenuBar();
  if (rebuild && old) DetachMenuBar();
  SetMenuBar(bar);
  adopt_menu_bar(bar, rebuild && old && old != bar ? old : nullptr);
}

void SimFrame::SetMenuTitles(int short_form) { set_menu_titles(short_form); }

// --- Help, pictures, the puzzle file, the tool windows ------------------------------

void SimFrame::OnContextHelp(wxCommandEvent&) { run_context_help(this); }

void SimFrame::OnHelp(wxCommandEvent& event) { show_help(event.GetId()); }

void SimFrame::OnSetImageDir(wxCommandEvent&) { ask_image_dir(this, "Select Image File Directory"); }

void SimFrame::OnSetImageIndex(wxCommandEvent&) { ask_image_index(this); }

void SimFrame::OnPuzzleFile(wxCommandEvent& e) {
  const int id = e.GetId();
  if (id == PF_LOAD_BUTTON)
    if (wxWindow* button = FindWindowById(PF_LOAD_BUTTON, this)) button->Refresh();
  puzzle_file_command(g_main_frame, id, 0);
  focus_grid();
}

void SimFrame::OnSolverWindow(wxCommandEvent&) { open_solver_window(this); }

void SimFrame::OnExplorer(wxCommandEvent& event) {
  switch (event.GetId()) {
    case 71: open_explorer(this, 2); break;
    case 72: open_explorer(this, 3); break;
    default: open_explorer(this, 1); break;
  }
}
