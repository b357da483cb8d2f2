#include "solvers/grid_hash.h"

#include "model/grid.h"

#include <bit>
#include <cstring>

namespace {

u64 mix(u64 h) {
  h ^= h >> 30;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 27;
  h *= 0x94D049BB133111EBull;
  return h ^ (h >> 31);
}

}  // namespace

void hash_grid(u64* a, u64* b) { hash_bytes(g_grid, NCANDS, a, b); }

void hash_bytes(const u8* bytes, u32 n, u64* a, u64* b) {
  // Each word goes through one multiply per hash and both are mixed whole
  // at the end: the grid is hashed on every uniqueness test and rating.
  u64 ha = 0x9E3779B97F4A7C15ull, hb = 0xD6E8FEB86659FD93ull;
  u32 i = 0;
  for (; i + 8 <= n; i += 8) {
    u64 w;
    std::memcpy(&w, bytes + i, sizeof w);
    ha = (ha ^ w) * 0xBF58476D1CE4E5B9ull;
    ha ^= ha >> 29;
    hb = std::rotl((hb + w) * 0xC2B2AE3D27D4EB4Full, 31);
  }
  for (; i < n; ++i) {
    ha = (ha ^ bytes[i]) * 0xBF58476D1CE4E5B9ull;
    hb = std::rotl((hb + bytes[i]) * 0xC2B2AE3D27D4EB4Full, 31);
  }
  *a = mix(ha) | 1;
  *b = mix(hb);
}
