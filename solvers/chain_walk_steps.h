#pragma once
// The small steps that both chain walks take: set words, the next member of
// a candidate mask, the next set of a level's frontier.
#include "platform/types.h"
#include "solvers/search_state.h"

#include <bit>

// Words of a bit per search set (the walks' g_walk_sets and used sets).
constexpr u32 WALK_SET_WORDS = (SEARCH_SETS + 31) / 32;
constexpr u32 USED_WORDS = WALK_SET_WORDS;

inline bool used_test(const u32* u, u32 s) { return (u[s >> 5] >> (s & 31)) & 1u; }
inline void used_set(u32* u, u32 s) { u[s >> 5] |= 1u << (s & 31); }

// Lowest member of m above k (k = -1: the lowest), or -1.
inline i32 next_member(const u32* m, i32 k, u32 nw) {
  const u32 from = static_cast<u32>(k + 1);
  u32 w = from >> 5;
  if (w >= nw) return -1;
  u32 bits = m[w] & (~0u << (from & 31));
  while (!bits) {
    if (++w >= nw) return -1;
    bits = m[w];
  }
  return static_cast<i32>(w * 32 + static_cast<u32>(std::countr_zero(bits)));
}

// Where a level is in its frontier: the candidate being expanded and its
// next set, 0..3 (4: take the next candidate).
struct walk_cursor {
  i32 x;
  i32 xg;  // its grid candidate
  i32 slot;
};

inline void enter_level(walk_cursor& c) {
  c.x = -1;
  c.slot = 4;
}

// The next set to try at this level, or -1 when the frontier is spent.
inline i32 next_set(walk_cursor& c, const u32* frontier, u32 nw) {
  if (c.slot >= 4) {
    c.x = next_member(frontier, c.x, nw);
    c.slot = 0;
    if (c.x < 0) return -1;
    c.xg = g_search.to_grid[c.x];
  }
  return g_search_sets_of[c.xg][c.slot++];
}

inline bool meets(const u32* a, const u32* b, u32 nw) {
  for (u32 w = 0; w < nw; ++w)
    if (a[w] & b[w]) return true;
  return false;
}
