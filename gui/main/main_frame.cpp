#include "gui/main/main_frame.h"

#include "gui/main/colour.h"
#include "gui/main/engine_control.h"
#include "gui/main/globals.h"
#include "gui/main/grid_panel.h"
#include "gui/main/keys.h"
#include "gui/main/layout.h"
#include "gui/main/menu_bar.h"
#include "gui/main/menu_state.h"
#include "gui/main/puzzle_list.h"
#include "gui/main/tight_controls.h"
#include "gui/main/tool_windows.h"
#include "engine/raster/colours.h"
#include "gui/main/bridge_close.h"
#include "model/puzzle_file.h"
#include "model/settings.h"
#include "model/undo.h"
#include "platform/engine_lock.h"
#include "platform/words.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>

#include <algorithm>

// Every menu command and main-window button of the program arrives here;
// the handlers live with the part of the main window they belong to.
// clang-format off
wxBEGIN_EVENT_TABLE(SimFrame, wxFrame)
  EVT_MENU(17, SimFrame::OnCommand)
  EVT_MENU(23, SimFrame::OnCommand)
  EVT_MENU(24, SimFrame::OnCommand)
  EVT_MENU(25, SimFrame::OnCommand)
  EVT_MENU(28, SimFrame::OnCommand)
  EVT_MENU(29, SimFrame::OnCommand)
  EVT_MENU(30, SimFrame::OnCommand)
  EVT_MENU(33, SimFrame::OnCommand)
  EVT_MENU(34, SimFrame::OnCommand)
  EVT_MENU(48, SimFrame::OnCommand)
  EVT_MENU(49, SimFrame::OnCommand)
  EVT_MENU(52, SimFrame::OnCommand)
  EVT_MENU(53, SimFrame::OnCommand)
  EVT_MENU(54, SimFrame::OnCommand)
  EVT_MENU(55, SimFrame::OnCommand)
  EVT_MENU(56, SimFrame::OnCommand)
  EVT_MENU(67, SimFrame::OnCommand)
  EVT_MENU(85, SimFrame::OnCommand)
  EVT_MENU(86, SimFrame::OnCommand)
  EVT_MENU(89, SimFrame::OnCommand)
  EVT_MENU(90, SimFrame::OnCommand)
  EVT_MENU(93, SimFrame::OnCommand)
  EVT_MENU(94, SimFrame::OnCommand)
  EVT_MENU(95, SimFrame::OnCommand)
  EVT_MENU(101, SimFrame::OnCommand)
  EVT_MENU(124, SimFrame::OnCommand)
  EVT_MENU(129, SimFrame::OnCommand)
  EVT_MENU(148, SimFrame::OnCommand)
  EVT_MENU(149, SimFrame::OnCommand)
  EVT_MENU(150, SimFrame::OnCommand)
  EVT_MENU(151, SimFrame::OnCommand)
  EVT_MENU(152, SimFrame::OnCommand)
  EVT_MENU(153, SimFrame::OnCommand)
  EVT_MENU(154, SimFrame::OnCommand)
  EVT_MENU(155, SimFrame::OnCommand)
  EVT_MENU(156, SimFrame::OnCommand)
  EVT_MENU(157, SimFrame::OnCommand)
  EVT_MENU(158, SimFrame::OnCommand)
  EVT_MENU(159, SimFrame::OnCommand)
  EVT_MENU(168, SimFrame::OnCommand)
  EVT_MENU(169, SimFrame::OnCommand)
  EVT_MENU(170, SimFrame::OnCommand)
  EVT_MENU(171, SimFrame::OnCommand)
  EVT_MENU(180, SimFrame::OnCommand)
  EVT_MENU(181, SimFrame::OnCommand)
  EVT_MENU(182, SimFrame::OnCommand)
  EVT_MENU(183, SimFrame::OnCommand)
  EVT_MENU(184, SimFrame::OnCommand)
  EVT_MENU(190, SimFrame::OnCommand)
  EVT_MENU(226, SimFrame::OnCommand)
  EVT_MENU(227, SimFrame::OnCommand)
  EVT_MENU(230, SimFrame::OnCommand)
  EVT_MENU(234, SimFrame::OnCommand)
  EVT_MENU(235, SimFrame::OnCommand)
  EVT_MENU(236, SimFrame::OnCommand)
  EVT_MENU(237, SimFrame::OnCommand)
  EVT_MENU(238, SimFrame::OnCommand)
  EVT_MENU(241, SimFrame::OnCommand)
  EVT_MENU(242, SimFrame::OnCommand)
  EVT_BUTTON(66, SimFrame::OnCommand)
  EVT_BUTTON(67, SimFrame::OnCommand)
  EVT_BUTTON(240, SimFrame::OnCommand)
  EVT_BUTTON(241, SimFrame::OnCommand)
  EVT_BUTTON(242, SimFrame::OnCommand)
  EVT_MENU(11, SimFrame::OnOptionCommand)
  EVT_MENU(31, SimFrame::OnOptionCommand)
  EVT_MENU(32, SimFrame::OnOptionCommand)
  EVT_MENU(39, SimFrame::OnOptionCommand)
  EVT_MENU(40, SimFrame::OnOptionCommand)
  EVT_MENU(41, SimFrame::OnOptionCommand)
  EVT_MENU(42, SimFrame::OnOptionCommand)
  EVT_MENU(45, SimFrame::OnOptionCommand)
  EVT_MENU(46, SimFrame::OnOptionCommand)
  EVT_MENU(59, SimFrame::OnOptionCommand)
  EVT_MENU(60, SimFrame::OnOptionCommand)
  EVT_MENU(61, SimFrame::OnOptionCommand)
  EVT_MENU(62, SimFrame::OnOptionCommand)
  EVT_MENU(78, SimFrame::OnOptionCommand)
  EVT_MENU(79, SimFrame::OnOptionCommand)
  EVT_MENU(80, SimFrame::OnOptionCommand)
  EVT_MENU(81, SimFrame::OnOptionCommand)
  EVT_MENU(82, SimFrame::OnOptionCommand)
  EVT_MENU(84, SimFrame::OnOptionCommand)
  EVT_MENU(87, SimFrame::OnOptionCommand)
  EVT_MENU(88, SimFrame::OnOptionCommand)
  EVT_MENU(96, SimFrame::OnOptionCommand)
  EVT_MENU(97, SimFrame::OnOptionCommand)
  EVT_MENU(98, SimFrame::OnOptionCommand)
  EVT_MENU(99, SimFrame::OnOptionCommand)
  EVT_MENU(100, SimFrame::OnOptionCommand)
  EVT_MENU(102, SimFrame::OnOptionCommand)
  EVT_MENU(103, SimFrame::OnOptionCommand)
  EVT_MENU(104, SimFrame::OnOptionCommand)
  EVT_MENU(105, SimFrame::OnOptionCommand)
  EVT_MENU(106, SimFrame::OnOptionCommand)
  EVT_MENU(107, SimFrame::OnOptionCommand)
  EVT_MENU(108, SimFrame::OnOptionCommand)
  EVT_MENU(109, SimFrame::OnOptionCommand)
  EVT_MENU(110, SimFrame::OnOptionCommand)
  EVT_MENU(111, SimFrame::OnOptionCommand)
  EVT_MENU(112, SimFrame::OnOptionCommand)
  EVT_MENU(113, SimFrame::OnOptionCommand)
  EVT_MENU(114, SimFrame::OnOptionCommand)
  EVT_MENU(115, SimFrame::OnOptionCommand)
  EVT_MENU(116, SimFrame::OnOptionCommand)
  EVT_MENU(117, SimFrame::OnOptionCommand)
  EVT_MENU(118, SimFrame::OnOptionCommand)
  EVT_MENU(125, SimFrame::OnOptionCommand)
  EVT_MENU(126, SimFrame::OnOptionCommand)
  EVT_MENU(127, SimFrame::OnOptionCommand)
  EVT_MENU(132, SimFrame::OnOptionCommand)
  EVT_MENU(133, SimFrame::OnOptionCommand)
  EVT_MENU(134, SimFrame::OnOptionCommand)
  EVT_MENU(135, SimFrame::OnOptionCommand)
  EVT_MENU(136, SimFrame::OnOptionCommand)
  EVT_MENU(139, SimFrame::OnOptionCommand)
  EVT_MENU(141, SimFrame::OnOptionCommand)
  EVT_MENU(142, SimFrame::OnOptionCommand)
  EVT_MENU(144, SimFrame::OnOptionCommand)
  EVT_MENU(145, SimFrame::OnOptionCommand)
  EVT_MENU(146, SimFrame::OnOptionCommand)
  EVT_MENU(147, SimFrame::OnOptionCommand)
  EVT_MENU(160, SimFrame::OnOptionCommand)
  EVT_MENU(161, SimFrame::OnOptionCommand)
  EVT_MENU(162, SimFrame::OnOptionCommand)
  EVT_MENU(163, SimFrame::OnOptionCommand)
  EVT_MENU(164, SimFrame::OnOptionCommand)
  EVT_MENU(167, SimFrame::OnOptionCommand)
  EVT_MENU(191, SimFrame::OnOptionCommand)
  EVT_MENU(195, SimFrame::OnOptionCommand)
  EVT_MENU(196, SimFrame::OnOptionCommand)
  EVT_MENU(197, SimFrame::OnOptionCommand)
  EVT_MENU(198, SimFrame::OnOptionCommand)
  EVT_MENU(201, SimFrame::OnOptionCommand)
  EVT_MENU(202, SimFrame::OnOptionCommand)
  EVT_MENU(206, SimFrame::OnOptionCommand)
  EVT_MENU(210, SimFrame::OnOptionCommand)
  EVT_MENU(211, SimFrame::OnOptionCommand)
  EVT_MENU(212, SimFrame::OnOptionCommand)
  EVT_MENU(213, SimFrame::OnOptionCommand)
  EVT_MENU(214, SimFrame::OnOptionCommand)
  EVT_MENU(215, SimFrame::OnOptionCommand)
  EVT_MENU(216, SimFrame::OnOptionCommand)
  EVT_MENU(221, SimFrame::OnOptionCommand)
  EVT_MENU(233, SimFrame::OnOptionCommand)
  EVT_MENU(239, SimFrame::OnOptionCommand)
  EVT_BUTTON(63, SimFrame::OnOptionCommand)
  EVT_BUTTON(64, SimFrame::OnOptionCommand)
  EVT_BUTTON(65, SimFrame::OnOptionCommand)
  EVT_BUTTON(137, SimFrame::OnOptionCommand)
  EVT_MENU(186, SimFrame::OnPuzzleFile)
  EVT_MENU(187, SimFrame::OnPuzzleFile)
  EVT_MENU(188, SimFrame::OnPuzzleFile)
  EVT_MENU(189, SimFrame::OnPuzzleFile)
  EVT_MENU(192, SimFrame::OnPuzzleFile)
  EVT_MENU(193, SimFrame::OnPuzzleFile)
  EVT_MENU(217, SimFrame::OnPuzzleFile)
  EVT_MENU(218, SimFrame::OnPuzzleFile)
  EVT_MENU(219, SimFrame::OnPuzzleFile)
  EVT_MENU(220, SimFrame::OnPuzzleFile)
  EVT_MENU(222, SimFrame::OnPuzzleFile)
  EVT_MENU(223, SimFrame::OnPuzzleFile)
  EVT_MENU(224, SimFrame::OnPuzzleFile)
  EVT_MENU(225, SimFrame::OnPuzzleFile)
  EVT_BUTTON(245, SimFrame::OnPuzzleFile)
  EVT_COMBOBOX(PUZZLE_LIST_ID, SimFrame::OnPuzzleFile)
  EVT_MENU(128, SimFrame::OnColour)
  EVT_MENU(130, SimFrame::OnColour)
  EVT_MENU(131, SimFrame::OnColour)
  EVT_MENU(199, SimFrame::OnSetImageDir)
  EVT_MENU(200, SimFrame::OnSetImageIndex)
  EVT_MENU(5006, SimFrame::OnExit)
  EVT_CLOSE(SimFrame::OnClose)
  EVT_MENU(68, SimFrame::OnSolverWindow)
  EVT_BUTTON(68, SimFrame::OnSolverWindow)
  EVT_MENU(71, SimFrame::OnExplorer)
  EVT_MENU(72, SimFrame::OnExplorer)
  EVT_MENU(165, SimFrame::OnExplorer)
  EVT_BUTTON(166, SimFrame::OnExplorer)
  EVT_MENU(204, SimFrame::OnAbout)
  EVT_MENU(3, SimFrame::OnContextHelp)
  EVT_MENU(4, SimFrame::OnHelp)
  EVT_MENU(5, SimFrame::OnHelp)
  EVT_MENU(6, SimFrame::OnHelp)
  EVT_MENU(7, SimFrame::OnHelp)
  EVT_MENU(8, SimFrame::OnHelp)
  EVT_MENU(9, SimFrame::OnHelp)
  EVT_BUTTON(243, SimFrame::OnBarButton)
  EVT_BUTTON(244, SimFrame::OnBarButton)
  EVT_COMMAND_RANGE(7777, 7787, wxEVT_BUTTON, SimFrame::OnBarButton)
  EVT_MENU_OPEN(SimFrame::OnMenuOpen)
  EVT_MENU_CLOSE(SimFrame::OnMenuClose)
  EVT_CHAR_HOOK(SimFrame::OnKeyDown)
  EVT_SIZE(SimFrame::OnSize)
  EVT_ICONIZE(SimFrame::OnIconize)
  EVT_MAXIMIZE(SimFrame::OnMaximize)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(SimFrameEvt, wxEvtHandler)
  EVT_LEFT_DOWN(SimFrameEvt::OnLeftDown)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(SimFrameEvt2, wxEvtHandler)
  EVT_ACTIVATE(SimFrameEvt2::OnActivate)
  EVT_SET_FOCUS(SimFrameEvt2::OnSetFocus)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

const int status_widths[3] = {90, 120, -1};

i16 to_i16(int v) { return static_cast<i16>(std::clamp(v, -32768, 32767)); }

// The close question; true when the user lets the program end.
bool abandon_changes(wxWindow* parent, const char* message) {
  wxMessageDialog dialog(parent, message, "Exit Kemra...", wxOK | wxCANCEL);
  return dialog.ShowModal() == wxID_OK;
}

}  // namespace

SimFrame::SimFrame(wxWindow* parent, const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : wxFrame(parent, wxID_ANY, title, pos, size, style, "frame") {
  g_main_frame = this;
  g_main_window = this;

  // No size grip: the layouts set the size, a drag cannot.
  g_status_bar = new wxStatusBar(this, wxID_ANY, wxSTB_DEFAULT_STYLE & ~wxSTB_SIZEGRIP, "");
  g_status_fields = 3;
  g_status_bar->SetFieldsCount(3, status_widths);
  SetStatusBar(g_status_bar);

  g_grid_panel = new SimPanel(this, 0, 28, 919, 668);
  g_grid_window = g_grid_panel;
  g_grid_panel->SetBackgroundColour(colour_from_ref(g_frame_colour_ref));

  // The height is the toolkit's own: a GTK combo box does not fit in 5 pixels.
  g_puzzle_list = new wxComboBox(this, PUZZLE_LIST_ID, "", wxPoint(200, 12), wxSize(300, -1), 0, nullptr,
                                 wxCB_READONLY, wxDefaultValidator, "comboBox");
  g_puzzle_list->PushEventHandler(new SimFrameEvt(this));
  g_puzzle_list->SetHelpText(
      "The puzzle file list contains a list of puzzles in the currently opened puzzle file. The currently "
      "opened puzzle file cna be changed in the Puzzle File Explorer window.");
  gui_fill_puzzle_list(2);
  g_puzzle_list->SetBackgroundColour(wxColour(238, 238, 238));
  // The compact layout gives the list 50 pixels: room for its number.
  tighten_list(g_puzzle_list);

  g_list_sel = g_case_restore;
  if (g_list_sel >= 0 && static_cast<unsigned>(g_list_sel) < g_puzzle_list->GetCount())
    g_puzzle_list->SetSelection(g_list_sel);
}

SimFrame::~SimFrame() {
  if (g_main_frame == this) g_main_frame = nullptr;
  if (g_main_window == this) g_main_window = nullptr;
  g_menu_bar = nullptr;
  release_detached_menus();
  release_layout();
  g_puzzle_list = nullptr;
  g_status_bar = nullptr;
}

void unhook_frame_handlers(SimFrame* frame) {
  if (g_puzzle_list && g_puzzle_list->GetEventHandler() != g_puzzle_list) g_puzzle_list->PopEventHandler(true);
  if (frame && frame->GetEventHandler() != frame) frame->PopEventHandler(true);
}

bool edits_unsaved_for_close() {
  engine_lock_scope lock;
  if (!lock.locked) return true;
  return g_undo_depth != g_saved_undo_depth || g_case_restore == -1;
}

bool edits_unsaved_for_exit() {
  engine_lock_scope lock;
  if (!lock.locked) return true;
  return g_undo_depth != 0 || g_case_restore == -1;
}

void SimFrame::OnClose(wxCloseEvent& e) {
  if (!g_exit_confirmed && edits_unsaved_for_close() &&
      !abandon_changes(this, "\nAbandon Changes?             \n") && e.CanVeto()) {
    e.Veto();
    return;
  }
  if (!IsIconized()) {
    const wxPoint p = GetPosition();
    g_settings.main_x = to_i16(p.x);
    g_settings.main_y = to_i16(p.y);
  }
  if (wxTheClipboard) wxTheClipboard->Flush();
  close_tool_windows();
  unhook_frame_handlers(this);
  // The engine stops at its next wait (its searches poll the stop flag);
  // questions it waits on answer "cancel"; the join is bounded.
  gui_engine_thread_ctl(2);
  bridge_close();
  Destroy();
  // The frame is deleted, and the event loop ends, on the loop's next idle
  // pass, which Destroy does not ask for. A close by signal after a modal
  // box brings no further event, so without this the window stayed up.
  wxWakeUpIdle();
}

void SimFrame::OnExit(wxCommandEvent&) {
  if (edits_unsaved_for_exit() && !abandon_changes(this, "\nAbandon Changes?            \n")) return;
  g_exit_confirmed = 1;
  Close(true);
}

bool keys_reach_grid() {
  if (g_menu_open.load()) return false;
  wxWindow* focus = wxWindow::FindFocus();
  return !(focus && dynamic_cast<wxDialog*>(wxGetTopLevelParent(focus)));
}

void SimFrame::OnKeyDown(wxKeyEvent& e) {
  if (!keys_reach_grid()) {
    // An open menu or a box takes the keys: the arrows move its selection.
    e.Skip();
    return;
  }
  const int key = e.GetKeyCode();
  const u32 mods = key_event_modifiers(e);
  g_key_modifiers.store(mods);
  if (key == WXK_F11 && mods == 0) {
    // The compact layout, where no maximize button is offered.
    toggle_compact_layout();
    return;
  }
  const bool modifier_key = key == WXK_SHIFT || key == WXK_ALT || key == WXK_CONTROL || key == WXK_RAW_CONTROL;
  if (key == 'S' && mods == MOD_CTRL && menu_item_exists(PF_RESAVE) && !menu_is_enabled(PF_RESAVE)) {
    // The greyed-out item takes no accelerator: the command still says
    // why the puzzle is not resaved.
    puzzle_file_command(this, PF_RESAVE, 0);
    return;
  }
  if ((mods & (MOD_ALT | MOD_CTRL)) && !modifier_key) {
    // Menu accelerators and the controls' own shortcuts take these.
    e.Skip();
    return;
  }
  const u32 code = engine_key_code(key);
  g_key_mailbox.store(code);
  if (code == 0 && !modifier_key) e.Skip();  // function keys may be accelerators
}
