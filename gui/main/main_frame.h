#pragma once
// The main frame: grid panel, status bar and puzzle list, and the receiver
// of every menu command and main-window button.
#include "platform/types.h"

#include <wx/frame.h>

class wxKeyEvent;

// The frame's style: caption, system menu, minimize, maximize and close
// boxes, all keys. GTK fixes the decorations when the window is created,
// so the frame is created with its final style. The resize border is there
// only because a window manager offers no maximize button on a window that
// cannot be resized; the layouts keep the size fixed (SimFrame::OnSize).
constexpr long MAIN_FRAME_STYLE =
    wxCAPTION | wxWANTS_CHARS | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxCLOSE_BOX | wxRESIZE_BORDER;
constexpr int PUZZLE_LIST_ID = 194;

class SimFrame : public wxFrame {
 public:
  SimFrame(wxWindow* parent, const wxString& title, const wxPoint& pos, const wxSize& size,
           long style = MAIN_FRAME_STYLE);
  ~SimFrame() override;

  // Start-up and closing.
  void OnClose(wxCloseEvent& event);
  void OnExit(wxCommandEvent& event);
  // Keys of the whole frame (caught before the focused control sees them).
  void OnKeyDown(wxKeyEvent& event);

  // Handlers of the menu, button and window events (their own parts of the
  // main window).
  void OnCommand(wxCommandEvent& event);
  void OnOptionCommand(wxCommandEvent& event);
  void OnPuzzleFile(wxCommandEvent& event);
  void OnColour(wxCommandEvent& event);
  void OnSetImageDir(wxCommandEvent& event);
  void OnSetImageIndex(wxCommandEvent& event);
  void OnSolverWindow(wxCommandEvent& event);
  void OnExplorer(wxCommandEvent& event);
  void OnAbout(wxCommandEvent& event);
  void OnContextHelp(wxCommandEvent& event);
  void OnHelp(wxCommandEvent& event);
  void OnBarButton(wxCommandEvent& event);
  void OnMenuOpen(wxMenuEvent& event);
  void OnMenuClose(wxMenuEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnIconize(wxIconizeEvent& event);
  void OnMaximize(wxMaximizeEvent& event);

  // Builds the menu bar at the current interface level; with rebuild the
  // frame's bar is replaced and the old one destroyed.
  void BuildMenuBar(int rebuild = 0);
  // Titles of the menus, short or long.
  void SetMenuTitles(int short_form);

 private:
  wxDECLARE_EVENT_TABLE();
};

// Pushed onto the puzzle list: its left presses reach the frame first.
class SimFrameEvt : public wxEvtHandler {
 public:
  explicit SimFrameEvt(wxWindow* owner) : m_owner(owner) {}
  ~SimFrameEvt() override = default;
  void OnLeftDown(wxMouseEvent& event);

 private:
  wxWindow* m_owner;
  wxDECLARE_EVENT_TABLE();
};

// Pushed onto the frame: its activation and focus.
class SimFrameEvt2 : public wxEvtHandler {
 public:
  explicit SimFrameEvt2(wxEvtHandler* owner) : m_owner(owner) {}
  ~SimFrameEvt2() override = default;
  void OnActivate(wxActivateEvent& event);
  void OnSetFocus(wxFocusEvent& event);

 private:
  wxEvtHandler* m_owner;
  wxDECLARE_EVENT_TABLE();
};

// Pops and deletes the handlers pushed onto the puzzle list and the frame.
void unhook_frame_handlers(SimFrame* frame);

// Keys are the grid's only while no menu of the main window is open and no
// box (dialog) has the keyboard focus.
bool keys_reach_grid();

// Whether the edits count as unsaved for the close (by the saved undo depth)
// and for the Exit command (by any undo depth); the case -1 (the grid did
// not come from the puzzle file) counts as unsaved for both. Reads engine
// words under the engine lock; a busy engine counts as unsaved.
bool edits_unsaved_for_close();
bool edits_unsaved_for_exit();
