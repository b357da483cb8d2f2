#include "logic/aur.h"

#include "logic/au_sets.h"

#include "model/compact.h"
#include "model/nodes.h"
#include "platform/byte_lanes.h"

#include <bit>
#include <cstring>

void collect_vset_and_aur() {
  set_rec& vrec = g_set_recs[VSET_USER];
  u32* vmask = g_set_mask[VSET_USER];
  std::memset(vmask, 0, sizeof(g_set_mask[VSET_USER]));
  vrec.count = 0;
  g_vset_count = 0;
  u16 corners[MAX_AU_CORNERS];
  i32 ncorners = 0;
  auto visit = [&](int cand) {
    const u8 b = g_grid[cand];
    if (b & GB_VSET) {
      if (vrec.count < 9) vrec.present[vrec.count++] = static_cast<u16>(cand);
      u32 k = g_cand_to_compact[cand];
      if (k < MAX_EDIT_CANDS) mask_set(vmask, k);
      ++g_vset_count;
    }
    if ((b & GB_AUR_CORNER) && ncorners < static_cast<i32>(MAX_AU_CORNERS)) corners[ncorners++] = static_cast<u16>(cand);
  };
  // Few candidates carry either mark: eight grid bytes are read at a time
  // and only the marked ones are looked into, in candidate order.
  constexpr u8 MARKS = GB_VSET | GB_AUR_CORNER;
  int cand = 0;
  for (; cand + 8 <= NCANDS; cand += 8) {
    u64 bytes;
    std::memcpy(&bytes, g_grid + cand, sizeof bytes);
    for (u64 hit = bytes & (LANE_ONES * MARKS); hit; hit &= ~(u64{0xFF} << (std::countr_zero(hit) & ~7)))
      visit(cand + std::countr_zero(hit) / 8);
  }
  for (; cand < NCANDS; ++cand) visit(cand);
  find_aurs(corners, ncorners);
  if (g_vset_count) g_set_perm_flags[VSET_USER] &= static_cast<u8>(~SETF_EMPTY);
  else g_set_perm_flags[VSET_USER] |= SETF_EMPTY;
}
