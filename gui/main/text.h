#pragma once
// Text between the engine's character buffers and the library's strings.
#include <wx/string.h>

#include <cstddef>

// Engine texts are UTF-8 where they are not plain ASCII; bytes that are not
// valid UTF-8 are taken as Latin-1 rather than dropped.
wxString text_from_engine(const char* text);
// Copies a string into a character buffer as UTF-8, cut to fit (always
// terminated). Returns the number of bytes written.
size_t text_to_buffer(const wxString& s, char* out, size_t cap);
