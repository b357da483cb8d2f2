#include "gui/main/text.h"

#include <cstring>

wxString text_from_engine(const char* text) {
  if (!text || !*text) return wxString();
  wxString s = wxString::FromUTF8(text);
  if (s.empty()) s = wxString(text, wxConvISO8859_1);
  return s;
}

size_t text_to_buffer(const wxString& s, char* out, size_t cap) {
  if (cap == 0) return 0;
  const wxScopedCharBuffer utf8 = s.utf8_str();
  size_t n = std::strlen(utf8.data());
  if (n > cap - 1) {
    n = cap - 1;
    // Do not leave half of a multi-byte character at the end.
    while (n > 0 && (static_cast<unsigned char>(utf8.data()[n]) & 0xC0) == 0x80) --n;
  }
  std::memcpy(out, utf8.data(), n);
  out[n] = '\0';
  return n;
}
