#include "model/record_fields.h"

#include "model/le_bytes.h"
#include "platform/words.h"

#include <cstring>

namespace {

u32 record_size(field_kind kind) { return kind == FIELD_U8 ? 1 : kind == FIELD_U16 ? 2 : 4; }

u32 memory_size(const record_field& f) { return f.word_size ? f.word_size : record_size(f.kind); }

u32 get_word(const void* word, u32 size) {
  if (size == 1) return *static_cast<const u8*>(word);
  if (size == 2) {
    u16 v;
    std::memcpy(&v, word, 2);
    return v;
  }
  u32 v;
  std::memcpy(&v, word, 4);
  return v;
}

void put_word(void* word, u32 size, u32 value) {
  if (size == 1) {
    *static_cast<u8*>(word) = static_cast<u8>(value);
  } else if (size == 2) {
    const u16 v = static_cast<u16>(value);
    std::memcpy(word, &v, 2);
  } else {
    std::memcpy(word, &value, 4);
  }
}

void put_number(u8* p, field_kind kind, u32 v) {
  if (kind == FIELD_U8) put_u8(p, v);
  else if (kind == FIELD_U16) put_u16(p, v);
  else put_u32(p, v);
}

u32 get_number(const u8* p, field_kind kind) {
  return kind == FIELD_U8 ? get_u8(p) : kind == FIELD_U16 ? get_u16(p) : get_u32(p);
}

}  // namespace

void record_save(const record_field* fields, u32 n, u8* record) {
  for (const record_field* f = fields; f < fields + n; ++f) {
    u8* at = record + f->offset;
    switch (f->kind) {
      case FIELD_SHARED: put_u32(at, static_cast<const shared_word*>(f->word)->load()); break;
      case FIELD_BYTES: std::memcpy(at, f->word, f->count); break;
      case FIELD_TEXT: put_text(at, f->count, static_cast<const char*>(f->word)); break;
      default: {
        const u32 rsize = record_size(f->kind), msize = memory_size(*f);
        const u8* word = static_cast<const u8*>(f->word);
        for (u32 i = 0; i < f->count; ++i) put_number(at + i * rsize, f->kind, get_word(word + i * msize, msize));
      }
    }
  }
}

void record_load(const record_field* fields, u32 n, const u8* record) {
  for (const record_field* f = fields; f < fields + n; ++f) {
    if (f->load_by_hand) continue;
    const u8* at = record + f->offset;
    switch (f->kind) {
      case FIELD_SHARED: static_cast<shared_word*>(f->word)->store(get_u32(at)); break;
      case FIELD_BYTES: std::memcpy(f->word, at, f->count); break;
      case FIELD_TEXT: get_text(static_cast<char*>(f->word), f->count, at); break;
      default: {
        const u32 rsize = record_size(f->kind), msize = memory_size(*f);
        u8* word = static_cast<u8*>(f->word);
        for (u32 i = 0; i < f->count; ++i) {
          u32 v = (get_number(at + i * rsize, f->kind) & ~f->clear) | f->set;
          if (v > f->max) v = f->fallback;
          put_word(word + i * msize, msize, v);
        }
      }
    }
  }
}
