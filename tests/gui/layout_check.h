#pragma once
// Checks a window as a user sees it: every shown control inside its
// parent's client area, no two shown sibling controls on top of each other,
// every label's text within its control, the window itself on the screen.
// Each fault is one line naming the window, the control and its text.
#include <string>
#include <vector>

class wxWindow;

std::vector<std::string> layout_faults(wxWindow* top);

// The desktop font of the toolkit ("Sans 10"): windows made after the
// change take it.
void set_desktop_font(const char* name);
std::string desktop_font();
