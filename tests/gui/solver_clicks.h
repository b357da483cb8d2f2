#pragma once
// A user's clicks on the step solver window's controls, as the library
// delivers them: a check box flips and sends its command; a left press on
// an action button reaches the window first.
#include "gui/tools/solver_window.h"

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
