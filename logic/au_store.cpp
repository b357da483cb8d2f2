// The stored AU sets and the test of a solution against them.
#include "logic/au_store.h"

au_record g_au_sets[MAX_AU_SETS];
u32 g_au_masks[MAX_AU_SETS][MASK_WORDS];

namespace {

u32 words() { return g_nwords < MASK_WORDS ? g_nwords : MASK_WORDS; }

}  // namespace

i32 aur_test(const u32* mask) {
  for (u32 i = 0; i < g_au_count; ++i) {
    i32 shared = 0;
    for (u32 w = 0; w < words(); ++w) shared += __builtin_popcount(mask[w] & g_au_masks[i][w]);
    if (shared > g_au_sets[i].allowance) return 1;
  }
  return 0;
}
