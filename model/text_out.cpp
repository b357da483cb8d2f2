#include "model/text_out.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

void tout_init(text_out* t, char* buf, u32 cap) {
  t->buf = buf;
  t->cap = cap;
  t->len = 0;
  t->over = false;
  buf[0] = 0;
}

bool tout_printf(text_out* t, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const u32 room = t->cap - t->len;
  const int n = std::vsnprintf(t->buf + t->len, room, fmt, args);
  va_end(args);
  if (n < 0 || static_cast<u32>(n) >= room) {
    t->buf[t->len] = 0;  // a refused piece leaves nothing behind
    t->over = true;
    return false;
  }
  t->len += static_cast<u32>(n);
  return true;
}

bool tout_puts(text_out* t, const char* text) {
  const size_t n = std::strlen(text);
  if (n > tout_room(t)) {
    t->over = true;
    return false;
  }
  std::memcpy(t->buf + t->len, text, n + 1);
  t->len += static_cast<u32>(n);
  return true;
}

bool tout_putc(text_out* t, char c) {
  const char s[2] = {c, 0};
  return tout_puts(t, s);
}

void copy_cut(char* out, std::size_t size, const char* text) {
  const std::size_t n = strnlen(text, size - 1);
  std::memmove(out, text, n);
  out[n] = 0;
}
