// Help texts of the step solver window's controls. GTK offers no caption
// help button, so F1 shows the help text of the control under the pointer
// (or of the focused one) in a tip window.
#include "gui/tools/solver_help.h"

#include "gui/tools/solver_window.h"

#include <wx/tipwin.h>
#include <wx/utils.h>

wxString solver_help_text(wxWindow* frame, wxWindow* at) {
  for (wxWindow* w = at; w && w != frame; w = w->GetParent()) {
    const wxString text = w->GetHelpText();
    if (!text.empty()) return text;
  }
  return wxString();
}

void D_POP::OnCharHook(wxKeyEvent& event) {
  if (event.GetKeyCode() != WXK_F1 || event.HasAnyModifiers()) {
    event.Skip();
    return;
  }
  wxPoint pointer;
  wxString text = solver_help_text(this, wxFindWindowAtPointer(pointer));
  if (text.empty()) text = solver_help_text(this, FindFocus());
  if (text.empty()) text = "Point at a control and press F1 to read what it does.";
  new wxTipWindow(this, text, 320);
}
