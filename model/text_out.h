#pragma once
// Bounded text building: every piece either fits whole or is refused, so a
// text never runs past its buffer and a refusal is visible to the caller.
#include "platform/types.h"

#include <cstddef>

struct text_out {
  char* buf;
  u32 cap;   // bytes of buf, terminator included
  u32 len;   // characters written
  bool over; // some piece did not fit
};

// Starts an empty text in buf (cap >= 1).
void tout_init(text_out* t, char* buf, u32 cap);
// Appends a formatted piece; false (and over set) when it does not fit.
bool tout_printf(text_out* t, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
bool tout_puts(text_out* t, const char* text);
bool tout_putc(text_out* t, char c);
// Characters still free before the terminator.
inline u32 tout_room(const text_out* t) { return t->cap - 1 - t->len; }

// Copies text into out (size bytes, size >= 1), cut to fit as "%s" prints
// it; text may lie inside out.
void copy_cut(char* out, std::size_t size, const char* text);
