#pragma once
// The fixed-size file records described by tables of their fields: where
// each field sits, how wide it is, which word holds it in memory and what a
// load does to its value. One table drives both the save and the load of a
// record, so the two cannot drift apart.
#include "platform/types.h"

enum field_kind : u8 {
  FIELD_U8,      // little-endian numbers; the word may be signed, a float goes as U32
  FIELD_U16,
  FIELD_U32,
  FIELD_SHARED,  // a shared_word, as U32
  FIELD_BYTES,   // count bytes as they are
  FIELD_TEXT,    // a text of count bytes, NUL-terminated on both sides
};

struct record_field {
  u32 offset;
  field_kind kind;
  void* word;
  u32 count = 1;      // numbers in a row; the bytes of BYTES and TEXT
  u8 word_size = 0;   // bytes of a number in memory where wider than in the record
  // The rules of a load, number by number: (value & ~clear) | set, and a
  // value above max becomes fallback.
  u32 clear = 0, set = 0;
  u32 max = ~0u, fallback = 0;
  bool load_by_hand = false;  // the code beside the table loads it
};

// Writes the fields into a record (the bytes between them are left alone).
void record_save(const record_field* fields, u32 n, u8* record);
// Reads the fields from a record, with their load rules.
void record_load(const record_field* fields, u32 n, const u8* record);
