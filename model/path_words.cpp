// The words of the edit buffer of logic paths (model/path_words.h).
#include "model/path_words.h"

#include <cstring>

u32 g_logic_opts = LOPT_TRUTHS;
u32 g_logic_step;
u32 g_elim_count;
u32 g_assign_count;
u32 g_cover_group_count;

alignas(8) u8 g_path_bitmaps[PATH_RECORDS * SET_PAIR_BYTES];
u32 g_path_pool_used;
alignas(8) u8 g_scratch_sets[SET_PAIR_BYTES];
alignas(8) u8 g_base_sets[SET_PAIR_BYTES];
u8* g_sets = g_scratch_sets;
u8* g_lets = g_scratch_sets + SET_BITMAP_BYTES;

i16 g_truth_area[LIST_AREA_ENTRIES];
i16 g_link_area[LIST_AREA_ENTRIES];
u16 g_set_flags[NSETS];

logic_path g_paths[PATH_RECORDS];
i32 g_npaths;
u32 g_cur_path;

u64 g_path_sig[PATH_RECORDS];
char g_path_names[PATH_RECORDS][PATH_NAME_SIZE];
u32* g_cur_cand_mask = g_paths[0].cand_mask;
u32 g_join_as_link;
u8 g_logic_results[NCANDS];
u8 g_cand_hilite[NCANDS];
char g_step_names[STEP_NAME_SLOTS][STEP_NAME_SIZE];

bool g_removed_marks_held;

void clear_logic_result_bits() {
  constexpr u64 keep = 0xF0F0F0F0F0F0F0F0ull;
  u64 held = 0;
  u32 c = 0;
  for (; c + 8 <= NCANDS; c += 8) {
    u64 marks;
    std::memcpy(&marks, g_logic_results + c, sizeof marks);
    marks &= keep;
    held |= marks;
    std::memcpy(g_logic_results + c, &marks, sizeof marks);
  }
  for (; c < NCANDS; ++c) {
    g_logic_results[c] &= static_cast<u8>(~0x0F);
    held |= g_logic_results[c];
  }
  g_removed_marks_held = (held & 0x1010101010101010ull) != 0;
}
