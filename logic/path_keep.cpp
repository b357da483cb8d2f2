// The kept copy of the edit buffer. Only the records and pool bytes in use
// are copied, so keeping a few paths costs a few kilobytes, not the whole
// buffer.
#include "logic/path_keep.h"

#include "model/path_words.h"

#include <algorithm>
#include <cstring>

namespace {

struct kept_buffer {
  i32 npaths;
  u32 cur_path, pool_used;
  u8* sets;
  u8* lets;
  u32* cand_mask;
  u32 logic_step, elims, assigns, cover_groups;
  logic_path paths[PATH_RECORDS];
  u64 sigs[PATH_RECORDS];
  char names[PATH_RECORDS][PATH_NAME_SIZE];
  u8 pool[sizeof g_path_bitmaps];
  u8 scratch[SET_PAIR_BYTES];
  i16 truths[LIST_AREA_ENTRIES];
  i16 links[LIST_AREA_ENTRIES];
  u16 set_flags[NSETS];
  u8 results[NCANDS];
};

kept_buffer g_kept;

u32 records_in_use() { return static_cast<u32>(std::clamp<i32>(g_npaths, 0, static_cast<i32>(PATH_RECORDS))); }

}  // namespace

void keep_paths() {
  kept_buffer& k = g_kept;
  k.npaths = g_npaths;
  k.cur_path = g_cur_path;
  k.pool_used = std::min<u32>(g_path_pool_used, sizeof g_path_bitmaps);
  k.sets = g_sets, k.lets = g_lets, k.cand_mask = g_cur_cand_mask;
  k.logic_step = g_logic_step, k.elims = g_elim_count, k.assigns = g_assign_count;
  k.cover_groups = g_cover_group_count;
  const u32 n = records_in_use();
  std::copy_n(g_paths, n, k.paths);
  std::copy_n(g_path_sig, n, k.sigs);
  std::memcpy(k.names, g_path_names, n * PATH_NAME_SIZE);
  std::memcpy(k.pool, g_path_bitmaps, k.pool_used);
  std::memcpy(k.scratch, g_scratch_sets, SET_PAIR_BYTES);
  std::memcpy(k.truths, g_truth_area, sizeof g_truth_area);
  std::memcpy(k.links, g_link_area, sizeof g_link_area);
  std::memcpy(k.set_flags, g_set_flags, sizeof g_set_flags);
  std::memcpy(k.results, g_logic_results, NCANDS);
}

void put_back_paths() {
  const kept_buffer& k = g_kept;
  g_npaths = k.npaths;
  g_cur_path = k.cur_path;
  g_path_pool_used = k.pool_used;
  g_sets = k.sets, g_lets = k.lets, g_cur_cand_mask = k.cand_mask;
  g_logic_step = k.logic_step, g_elim_count = k.elims, g_assign_count = k.assigns;
  g_cover_group_count = k.cover_groups;
  const u32 n = records_in_use();
  std::copy_n(k.paths, n, g_paths);
  std::copy_n(k.sigs, n, g_path_sig);
  std::memcpy(g_path_names, k.names, n * PATH_NAME_SIZE);
  std::memcpy(g_path_bitmaps, k.pool, k.pool_used);
  std::memcpy(g_scratch_sets, k.scratch, SET_PAIR_BYTES);
  std::memcpy(g_truth_area, k.truths, sizeof g_truth_area);
  std::memcpy(g_link_area, k.links, sizeof g_link_area);
  std::memcpy(g_set_flags, k.set_flags, sizeof g_set_flags);
  std::memcpy(g_logic_results, k.results, NCANDS);
}
