#pragma once
// Notices from the engine that the user must see.
#include "platform/types.h"

// A message box with an exclamation mark over the main window (a window
// call that the bridge runs on the GUI thread).
void gui_show_notice(const char* text, const char* caption);
