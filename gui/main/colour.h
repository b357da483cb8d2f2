#pragma once
// Colour words of the windows.
#include "platform/types.h"

#include <wx/colour.h>

// A packed 0x00BBGGRR word (red in the low byte) as a colour.
inline wxColour colour_from_ref(u32 ref) {
  return wxColour(static_cast<unsigned char>(ref & 0xFF), static_cast<unsigned char>((ref >> 8) & 0xFF),
                  static_cast<unsigned char>((ref >> 16) & 0xFF));
}
