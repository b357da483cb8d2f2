#pragma once
// Help texts of the step solver window, shown with F1.
#include <wx/string.h>

class wxWindow;

// The help text of the control at, or of its nearest parent below the
// frame that has one; empty when none has.
wxString solver_help_text(wxWindow* frame, wxWindow* at);
