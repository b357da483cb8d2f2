#pragma once
// The covers of a candidate group by sets and almost locked sets: every
// way of splitting the group exactly among the sets and the records given,
// kept only when it uses a record.
#include "platform/types.h"

// The covers kept by dlx_limited: per cover its entries (a set number, or
// XC_LIMITED_ALS plus an index into the record list it was given) and its
// length, in the order the search found them.
constexpr u32 XC_LIMITED_ENTRIES = 49997;
constexpr u32 XC_LIMITED_COVERS = 2999;
constexpr i16 XC_LIMITED_ALS = 0x200;
struct xc_limited_covers {
  i16 entries[XC_LIMITED_ENTRIES];
  u32 start[XC_LIMITED_COVERS];
  u16 length[XC_LIMITED_COVERS];
  i32 count;
  u32 used;  // entries taken
};
extern xc_limited_covers g_limited_covers;

// Every exact cover of the compact candidates in mask by the sets (their
// present members) and the ALS/AHS records (indices into g_als, their
// candidates) given, each candidate in exactly one of them, with no depth
// limit; a cover is kept only when it uses a record. Stops when the
// entries would pass XC_LIMITED_ENTRIES ("MAX_ASOLLEN") or at
// XC_LIMITED_COVERS covers ("limiting dlx"), and on the stop flag.
// Returns the number of covers kept (0 over the edit limit).
i32 dlx_limited(const u32* mask, const u16* sets, i32 nsets, const u16* als, i32 nals);
// Cover i of the last dlx_limited run and its length; null past the count.
const i16* limited_cover(i32 i, u32* length);
