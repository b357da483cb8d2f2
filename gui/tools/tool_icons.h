#pragma once
// Icon files of the tool windows, read from the home directory's bitmaps
// folder as pictures of a fixed size.
#include <wx/bitmap.h>

// The icon file's picture scaled to size x size; an empty bitmap when the
// file is missing or unreadable (no message: the window shows without it).
wxBitmap tool_icon(const char* file, int size);
