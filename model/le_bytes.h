#pragma once
// Little-endian field access for the engine's fixed-size file records. Every
// record is built and parsed through these, byte by byte, so the files are
// the same whatever the host's byte order.
#include "platform/types.h"

#include <cstring>

inline void put_u8(u8* p, u32 v) { p[0] = static_cast<u8>(v); }
inline void put_u16(u8* p, u32 v) {
  p[0] = static_cast<u8>(v);
  p[1] = static_cast<u8>(v >> 8);
}
inline void put_u32(u8* p, u32 v) {
  p[0] = static_cast<u8>(v);
  p[1] = static_cast<u8>(v >> 8);
  p[2] = static_cast<u8>(v >> 16);
  p[3] = static_cast<u8>(v >> 24);
}
inline void put_i16(u8* p, i32 v) { put_u16(p, static_cast<u32>(v)); }
inline void put_i32(u8* p, i32 v) { put_u32(p, static_cast<u32>(v)); }
inline void put_f32(u8* p, float v) {
  u32 bits;
  std::memcpy(&bits, &v, sizeof(bits));
  put_u32(p, bits);
}

inline u32 get_u8(const u8* p) { return p[0]; }
inline u32 get_u16(const u8* p) { return static_cast<u32>(p[0]) | static_cast<u32>(p[1]) << 8; }
inline u32 get_u32(const u8* p) {
  return static_cast<u32>(p[0]) | static_cast<u32>(p[1]) << 8 | static_cast<u32>(p[2]) << 16 |
         static_cast<u32>(p[3]) << 24;
}
inline i32 get_i16(const u8* p) { return static_cast<i16>(get_u16(p)); }
inline i32 get_i32(const u8* p) { return static_cast<i32>(get_u32(p)); }
inline float get_f32(const u8* p) {
  u32 bits = get_u32(p);
  float v;
  std::memcpy(&v, &bits, sizeof(v));
  return v;
}

// Copies a text into a fixed field of size bytes: at most size - 1
// characters, the rest of the field zero, so the field always ends in NUL.
inline void put_text(u8* field, u32 size, const char* text) {
  std::memset(field, 0, size);
  if (!text) return;
  u32 n = 0;
  while (n + 1 < size && text[n]) ++n;
  std::memcpy(field, text, n);
}
inline void put_text(char* field, u32 size, const char* text) {
  put_text(reinterpret_cast<u8*>(field), size, text);
}
// Copies a fixed text field into out (size bytes), forcing the terminator.
inline void get_text(char* out, u32 size, const u8* field) {
  std::memcpy(out, field, size);
  out[size - 1] = 0;
}
