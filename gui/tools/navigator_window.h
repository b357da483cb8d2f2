#pragma once
// The Chaotic Search Navigator: a tool window that edits the chaotic
// search's settings (words of the puzzle's settings block) and starts,
// retraces and stops its runs through g_nav_mode, g_engine_cmd and the stop
// flag (the run modes and the request are the search's, solvers/chaos.h).
// One instance, kept in g_navigator_window (gui/main/tool_windows.h).
#include "platform/types.h"
#include "solvers/chaos.h"

#include <wx/frame.h>
#include <wx/textctrl.h>

class wxButton;
class wxCheckBox;
class wxRadioBox;
class wxRadioButton;

// Control ids of the window.
enum : int {
  NAV_ID_RETRACE = 2000, NAV_ID_SCAN = 2001, NAV_ID_TRACE_RETRACE = 2002, NAV_ID_MARKS = 2003,
  NAV_ID_SOLVE = 2004, NAV_ID_EXIT = 2005, NAV_ID_ORDER = 2006, NAV_ID_USE_MARKS = 2007,
  NAV_ID_RETRACE_ORDER = 2008, NAV_ID_RETRACE_MODE = 2009, NAV_ID_OPTION = 2011, NAV_ID_START = 2012,
  NAV_ID_END = 2013, NAV_ID_NUMBER_FIRST = 2014, NAV_ID_ONLY_1 = 2020, NAV_ID_ONLY_N = 2021
};

// Idle (the stop flag is set): asks the engine for a run of mode. A search
// running: stops it instead, and nothing new starts.
void navigator_run(u32 mode);

// The set-name fields "Start" and "End": a typed name is read when the
// field loses the focus.
class PTextCtrl : public wxTextCtrl {
 public:
  PTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos, const wxSize& size);
  ~PTextCtrl() override = default;
  void OnKillFocus(wxFocusEvent& event);

 private:
  wxDECLARE_EVENT_TABLE();
};

class D_POP6 : public wxFrame {
 public:
  D_POP6(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
         long style, const wxString& name);
  ~D_POP6() override;

  virtual void CentreBoth();
  void Build();
  // The settings words shown in the controls.
  void ShowSettings();
  bool built() const { return m_built; }
  // A set-name field lost the focus.
  void ReadSetField(PTextCtrl* field);

  void OnControl(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnCreate(wxWindowCreateEvent& event);
  void OnDestroy(wxWindowDestroyEvent& event);

 private:
  void StoreOptions();
  void StoreOrder();
  void StoreNumber(wxTextCtrl* field, int index);
  void StoreCandidateCode(wxTextCtrl* field, int index);
  void PressSolve();

  bool m_built = false;
  wxCheckBox* m_option_boxes[21] = {};  // by bit of g_chaos_opts; none for bit 12
  wxCheckBox* m_use_marks = nullptr;
  wxRadioButton* m_best[3] = {};        // bits 28..30
  wxRadioBox* m_order = nullptr;
  wxRadioBox* m_retrace_order = nullptr;
  wxRadioBox* m_retrace_mode = nullptr;
  wxTextCtrl* m_numbers[6] = {};        // ids 2014..2019
  wxTextCtrl* m_only[2] = {};           // ids 2020, 2021
  PTextCtrl* m_range[2] = {};           // "Start", "End"
  wxButton* m_solve = nullptr;
  wxDECLARE_EVENT_TABLE();
};

// Creates the navigator over parent as the opener asks (not yet shown).
wxWindow* new_navigator_window(wxWindow* parent);
// The open navigator shows the current settings; nothing when it is closed.
void show_navigator_settings();
// Closes the open navigator (the main window's close does it first).
void close_navigator_window();
