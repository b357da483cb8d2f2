#pragma once
// A user's clicks on the step solver window's controls, as the library
// delivers them: a check box flips and sends its command; a left press on
// an action button reaches the window first.
#include "gui/main/globals.h"
#include "gui/main/main_frame.h"
#include "gui/tools/solver_window.h"
#include "platform/words.h"
#include "tests/gui/gui_support.h"

#include <wx/checkbox.h>
#include <wx/event.h>

inline void solver_check(D_POP* w, wxCheckBox* box, bool on) {
  box->SetValue(on);
  wxCommandEvent e(wxEVT_CHECKBOX, box->GetId());
  e.SetEventObject(box);
  e.SetInt(on);
  w->ProcessWindowEvent(e);
}

inline void solver_press(wxWindow* control) {
  wxMouseEvent e(wxEVT_LEFT_DOWN);
  e.SetEventObject(control);
  control->GetEventHandler()->ProcessEvent(e);
}

// The main window's solver button; the window, or null when it did not open.
inline D_POP* solver_open_from_bar() {
  wxCommandEvent e(wxEVT_BUTTON, 68);
  e.SetEventObject(g_main_frame);
  g_main_frame->ProcessWindowEvent(e);
  pump_until([] { return solver_frame() != nullptr; });
  return solver_frame();
}

// Closes an open window, a run in it stopped first, and waits until it is gone.
inline void solver_close_stopping() {
  if (D_POP* w = solver_frame()) {
    g_stop_search.store(1);
    w->Close(true);
    pump_until([] { return solver_frame() == nullptr; });
  }
}
