#pragma once
// The maker's memos (ratings, uniqueness tests) know a candidate grid by
// two independent 64-bit hashes of its bytes.
#include "platform/types.h"

// Hashes of g_grid; a is never 0, so that 0 can mark a free memo slot.
void hash_grid(u64* a, u64* b);
// The same two hashes of any n bytes.
void hash_bytes(const u8* bytes, u32 n, u64* a, u64* b);
