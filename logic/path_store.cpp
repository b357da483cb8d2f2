// Appending finished paths to the edit buffer: searches store thousands of
// paths, so a new path is compared with the earlier ones through a cheap
// signature of its truths before any bitmap is read.
#include "logic/path_store.h"

#include "logic/paths.h"

#include "platform/window_services.h"
#include "platform/words.h"

#include <bit>
#include <cstring>

namespace {

constexpr u32 BITMAP_WORDS16 = SET_BITMAP_BYTES / 2;  // 21

u16 word16(const u8* bm, u32 i) { return static_cast<u16>(bm[2 * i] | (bm[2 * i + 1] << 8)); }

// Logs the buffer limit and stops the search that is storing paths.
void buffer_full() {
  log_msg("MAX_PATHa\n", LOG_FAULT);
  g_stop_search.store(1);
}

// 1 duplicate, 2 covered, 0 neither: the first earlier path that decides,
// walking from the newest down.
u32 compare_with_earlier(u32 n, const u8* truths, u64 sig, i32 ntruths) {
  for (u32 i = n; i-- > 0;) {
    const logic_path& e = g_paths[i];
    if (e.ntruths > ntruths) continue;
    const u8* et = path_truth_bitmap(i);
    const u64 esig = g_path_sig[i];
    if (e.ntruths == ntruths) {
      if (esig == sig && std::memcmp(et, truths, SET_BITMAP_BYTES) == 0) return STORE_DUPLICATE;
      continue;
    }
    // A path without truths lies in every other one; it covers nothing.
    if (e.ntruths <= 0 || (esig & ~sig) != 0) continue;
    bool inside = true;
    for (u32 w = 0; w < BITMAP_WORDS16 && inside; ++w) {
      const u16 ew = word16(et, w);
      inside = (ew & word16(truths, w)) == ew;
    }
    if (inside) return STORE_COVERED;
  }
  return STORE_OK;
}

}  // namespace

// Bit i: 16-bit word i holds a set; bit 21 + i: its low byte or the high
// byte of word i - 1 does; bit 42 + i: its low 12 bits or the top 4 bits of
// word i - 1 do. Most bytes are 0: only the others are read.
u64 truth_signature(const u8* truths) {
  u64 sig = 0;
  for (u32 first = 0; first < SET_BITMAP_BYTES; first += 8) {
    u64 bytes = 0;
    if (first + 8 <= SET_BITMAP_BYTES) std::memcpy(&bytes, truths + first, 8);
    else std::memcpy(&bytes, truths + first, SET_BITMAP_BYTES % 8);
    for (; bytes; bytes &= ~(u64{0xFF} << (std::countr_zero(bytes) & ~7))) {
      const u32 at = static_cast<u32>(std::countr_zero(bytes)) / 8;
      const u32 b = first + at, i = b / 2;
      const u32 v = static_cast<u32>(bytes >> (8 * at)) & 0xFF;
      sig |= u64{1} << i;
      if (b % 2 == 0) {
        sig |= u64{1} << (21 + i) | u64{1} << (42 + i);
        continue;
      }
      if (v & 0x0F) sig |= u64{1} << (42 + i);
      if (i + 1 < BITMAP_WORDS16) {
        sig |= u64{1} << (22 + i);
        if (v & 0xF0) sig |= u64{1} << (43 + i);
      }
    }
  }
  return sig;
}

u32 store_path(const u16* truths, const i16* links, i32 n_truths, u32 n_links, i32 flags) {
  if (static_cast<u32>(g_npaths) >= MAX_PATHS) {
    buffer_full();
    return STORE_FULL;
  }
  if (n_truths < 0) n_truths = 0;
  const u32 n = static_cast<u32>(g_npaths);
  open_path_record(n, true);
  logic_path& p = g_paths[n];
  g_sets = path_truth_bitmap(n);
  g_lets = path_link_bitmap(n);
  bm_zero(g_sets);
  bm_zero(g_lets);
  if (links) {
    for (u32 i = 0; i < n_links; ++i) {
      const u32 s = static_cast<u32>(links[i]) & 0x1FF;
      if (s < NSETS) bm_set(g_lets, s);
    }
  }
  for (i32 i = 0; i < n_truths; ++i) {
    const u32 s = truths[i];
    if (s >= NSETS) continue;
    bm_set(g_sets, s);
    bm_clear(g_lets, s);
  }
  p.ntruths = static_cast<i16>(n_truths);
  u32 uflags = static_cast<u32>(flags);
  if (uflags & PF_NODE_PATH) {
    const u32 nn = n_truths < static_cast<i32>(NODE_PATH_MAX) ? static_cast<u32>(n_truths) : NODE_PATH_MAX;
    std::memcpy(p.nodes, truths, nn * sizeof(u16));
    p.nnodes = static_cast<u16>(nn);
    p.end_node = truths[n_truths];  // callers pass one entry past the truths
  }
  // Every store gets its signature, so later comparisons read a true one.
  const u64 sig = truth_signature(g_sets);
  g_path_sig[n] = sig;
  if (uflags & 3) {
    const u32 verdict = compare_with_earlier(n, g_sets, sig, n_truths);
    if (verdict != STORE_OK) return verdict;
    uflags &= ~3u;
  }
  p.class_word = 0;
  p.nlinks = static_cast<i16>(n_links);
  p.flags = uflags | PF_STORED;
  p.rank = static_cast<i16>(static_cast<i32>(n_links) - n_truths);
  g_npaths = static_cast<i32>(n + 1);
  if (g_npaths >= MAX_PATH) buffer_full();
  return STORE_OK;
}

u32 path_from_marks(u32 path, i32 make_new) {
  if (!make_new) {
    if (path < PATH_RECORDS) g_paths[path].rank = RANK_UNSET;
    return 1;
  }
  if (static_cast<u32>(g_npaths) >= MAX_PATHS) {
    buffer_full();
    return 0;
  }
  const u32 n = static_cast<u32>(g_npaths);
  open_path_record(n, true);
  logic_path& p = g_paths[n];
  p.flags = PF_STORED;
  for (int c = 0; c < NCANDS; ++c)
    if (g_grid[c] & GB_PATH) p.cand_mask[c >> 5] |= 1u << (c & 31);
  g_npaths = static_cast<i32>(n + 1);
  if (g_npaths >= MAX_PATH) buffer_full();
  std::memcpy(path_truth_bitmap(n), g_scratch_sets, SET_PAIR_BYTES);
  g_path_sig[n] = truth_signature(path_truth_bitmap(n));
  g_path_names[n][0] = 0;
  sets_to_lists(&p, SETF_LINK);
  p.rank = RANK_UNSET;
  return 1;
}
