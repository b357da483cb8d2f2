#include "model/perm_member.h"

#include "model/bitset.h"
#include "model/grid.h"
#include "model/perms.h"

i32 perm_member_of_set(u32 p, i32 set) {
  if (p >= g_perm_live || set < 0 || set >= NSETS || !perm_ring_allocated()) return -1;
  // The live range may run past the end of the ring and go on at its base.
  u64 slot = static_cast<u64>(g_perm_first) + p;
  while (slot >= PERM_RING_SLOTS) slot = g_perm_base + (slot - PERM_RING_SLOTS);
  const u32* perm = perm_slot(static_cast<u32>(slot));
  if (!perm) return -1;
  const u32* members = g_set_mask[set];
  i32 pos = 0;
  for (i32 k = bitset_first(members); k >= 0; k = bitset_next(members, k + 1), ++pos)
    if ((perm[k / 32] >> (k % 32)) & 1u) return pos;
  return -1;
}
