// The statistics of the path in hand and the helpers every classifier
// stage calls: naming the logic and the band test.
#include "logic/class_stats.h"

#include <bit>
#include <cstdarg>
#include <cstdio>

class_stats g_class_stats;
u32 g_class_flags;
i16 g_class_marker = CLASS_MARKER_NONE;
u32 g_class_work;
u8 g_class_cell_marks[NCELLS];
u8 g_class_set_marks[NSETS];
bool g_class_trace;

void class_name(u32 id, const char* name) {
  g_method_id = static_cast<i32>(id);
  set_logic_name(name);
}

void class_name_printf(u32 id, const char* fmt, ...) {
  g_method_id = static_cast<i32>(id);
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(g_logic_name, LOGIC_NAME_MAX_TEXT + 1, fmt, ap);
  va_end(ap);
}

i32 oneshoot() {
  class_stats& s = g_class_stats;
  if (g_class_work & CW_BAND) return s.band_result;
  g_class_work |= CW_BAND;
  class_trace("oneshoot");
  class_trace("getshoots");
  u32 bands = 0, stacks = 0;
  for (u32 i = 0; i < 9; i++) {
    if (s.row_mask & (1u << i)) bands |= 1u << (i / 3);
    if (s.col_mask & (1u << i)) stacks |= 1u << (i / 3);
  }
  s.rows_in_band = std::popcount(bands) == 1 ? 1 : 0;
  s.cols_in_stack = std::popcount(stacks) == 1 ? 1 : 0;
  s.band_result = 0;
  if (s.rows_in_band == s.cols_in_stack) return 0;
  if (s.ntruths_used > 63) {
    s.band_result = 1;
    return 1;
  }
  class_trace("check_sdq");
  // Per box, the lines (rows in a band, columns in a stack) its truth
  // candidates occupy.
  u16 lines[9] = {};
  for (u32 w = 0; w < MASK_WORDS; w++) {
    u32 m = s.truth_mask[w];
    while (m) {
      u32 k = w * 32 + static_cast<u32>(std::countr_zero(m));
      m &= m - 1;
      int c = g_compact_to_cand[k];
      if (c < 0) continue;
      u32 line = s.rows_in_band ? cand_row(c) : cand_col(c);
      lines[cand_box(c)] |= static_cast<u16>(1u << line);
    }
  }
  i32 split = 0;
  u16 common = 0;
  bool agree = true;
  for (u32 b = 0; b < 9; b++) {
    if (!lines[b]) continue;
    if (std::popcount(static_cast<u32>(lines[b])) > 1) {
      split++;
    } else if (!common) {
      common = lines[b];
    } else if (common != lines[b]) {
      agree = false;
    }
  }
  s.band_result = (split == 1 && agree) ? 2 : 1;
  return s.band_result;
}
