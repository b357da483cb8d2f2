#include "model/puzzle_settings.h"

#include "model/grid.h"
#include "model/le_bytes.h"
#include "model/path_words.h"
#include "model/view_words.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <cstring>

shared_word g_3d_flags{0};
u8 g_show_flags;
u8 g_perm_flags;
u16 g_vset_truths;
u16 g_truth_sizes = 126;  // as puzzle_settings_defaults() sets it
u16 g_display_mode;
float g_picture_scale;
u32 g_view_angle;
u32 g_view_state[3];
u32 g_view_flags;
i16 g_view_offset[2];
u32 g_puzzle_kept[2];
u16 g_puzzle_kept16;
u8 g_puzzle_kept_bytes[6];
char g_puzzle_url[URL_SIZE];

u32 g_chaos_opts;
u8 g_chaos_logic_size, g_chaos_retrace_mode, g_chaos_retrace_order, g_chaos_order;
i16 g_chaos_end_set, g_chaos_start_set, g_chaos_only_n, g_chaos_only_1;
u16 g_chaos_retrace_len, g_chaos_search_len, g_chaos_retrace_ms, g_chaos_search_ms;
u32 g_chaos_retrace_size, g_chaos_search_size;

u32 g_diagram_saved_rows;
u32 g_diagram_saved_cols;
u32 g_diagram_saved_state;
u32 g_diagram_saved;
u16 g_diagram_row_order[DIAGRAM_SAVED_MAX];
u16 g_diagram_col_order[DIAGRAM_SAVED_MAX];

u32 g_load_recompute;

namespace {

constexpr i16 LAST_SET = 325;
constexpr u8 FIX_FILE_BYTES[6] = {1, 15, 1, 0, 10, 1};

// Logic option bits the checks after a load touch.
constexpr u32 LOPT_CLEARED_ON_LOAD = 0x10200100 | 0x400;
constexpr u32 LOPT_SET_ON_LOAD = 0x1000;
constexpr u32 VIEW_CLEARED_ON_LOAD = VF_RESULT_MARKS | VF_LABEL_BITS;
constexpr u32 VIEW_SET_ON_LOAD = 0x02000000 | VF_OUTLINE_SLABS | VF_WALL_SHADOWS;

// Clears the bits past set 325 of a loaded bitmap.
void copy_bitmap_in(u8* to, const u8* from) {
  std::memcpy(to, from, SET_BITMAP_BYTES);
  to[40] &= 0x3F;
  to[41] = 0;
}


void chaos_write(u8* c) {
  put_u32(c + CHAOS_OPTS, g_chaos_opts);
  put_u8(c + CHAOS_LOGIC_SIZE, g_chaos_logic_size);
  put_u8(c + CHAOS_TRACE_MODE, g_chaos_retrace_mode);
  put_u8(c + CHAOS_RETRACE_ORDER, g_chaos_retrace_order);
  put_u8(c + CHAOS_ORDER, g_chaos_order);
  put_i16(c + CHAOS_END_SET, g_chaos_end_set);
  put_i16(c + CHAOS_START_SET, g_chaos_start_set);
  put_i16(c + CHAOS_ONLY_N, g_chaos_only_n);
  put_i16(c + CHAOS_ONLY_1, g_chaos_only_1);
  put_u16(c + CHAOS_RETRACE_LEN, g_chaos_retrace_len);
  put_u16(c + CHAOS_SEARCH_LEN, g_chaos_search_len);
  put_u16(c + CHAOS_RETRACE_MS, g_chaos_retrace_ms);
  put_u16(c + CHAOS_SEARCH_MS, g_chaos_search_ms);
  put_u32(c + CHAOS_RETRACE_SIZE, g_chaos_retrace_size);
  put_u32(c + CHAOS_SEARCH_SIZE, g_chaos_search_size);
}

i16 set_in_range(i32 set, i16 fallback) {
  return set >= 0 && set <= LAST_SET ? static_cast<i16>(set) : fallback;
}

void chaos_read(const u8* c) {
  g_chaos_opts = get_u32(c + CHAOS_OPTS);
  g_chaos_logic_size = static_cast<u8>(get_u8(c + CHAOS_LOGIC_SIZE));
  u32 mode = get_u8(c + CHAOS_TRACE_MODE);
  g_chaos_retrace_mode = static_cast<u8>(mode <= 3 ? mode : 0);
  u32 order = get_u8(c + CHAOS_RETRACE_ORDER);
  g_chaos_retrace_order = static_cast<u8>(order <= 3 ? order : 0);
  g_chaos_order = static_cast<u8>(get_u8(c + CHAOS_ORDER) & 7);
  g_chaos_end_set = set_in_range(get_i16(c + CHAOS_END_SET), 323);
  g_chaos_start_set = set_in_range(get_i16(c + CHAOS_START_SET), 0);
  g_chaos_only_n = static_cast<i16>(get_i16(c + CHAOS_ONLY_N));
  g_chaos_only_1 = static_cast<i16>(get_i16(c + CHAOS_ONLY_1));
  g_chaos_retrace_len = static_cast<u16>(get_u16(c + CHAOS_RETRACE_LEN));
  g_chaos_search_len = static_cast<u16>(get_u16(c + CHAOS_SEARCH_LEN));
  g_chaos_retrace_ms = static_cast<u16>(get_u16(c + CHAOS_RETRACE_MS));
  g_chaos_search_ms = static_cast<u16>(get_u16(c + CHAOS_SEARCH_MS));
  g_chaos_retrace_size = get_u32(c + CHAOS_RETRACE_SIZE);
  g_chaos_search_size = get_u32(c + CHAOS_SEARCH_SIZE);
}

void diagram_read(const u8* b) {
  u32 display = get_u8(b + BLK_DIAGRAM_VIEW);
  g_diagram_display = display <= 2 ? display : 0;
  g_diagram_saved_rows = get_u32(b + BLK_DIAGRAM_ROWS);
  g_diagram_saved_cols = get_u32(b + BLK_DIAGRAM_COLS);
  g_diagram_saved_state = get_u32(b + BLK_DIAGRAM_STATE);
  if (g_diagram_saved_rows > DIAGRAM_SAVED_MAX || g_diagram_saved_cols > DIAGRAM_SAVED_MAX) {
    // A saved order that cannot have been saved: forget it.
    g_diagram_saved_rows = g_diagram_saved_cols = 0;
    g_diagram_saved_state = 0;
  }
  for (u32 i = 0; i < DIAGRAM_SAVED_MAX; ++i) {
    g_diagram_row_order[i] = static_cast<u16>(get_u16(b + BLK_DIAGRAM_ROW_ORDER + 2 * i));
    g_diagram_col_order[i] = static_cast<u16>(get_u16(b + BLK_DIAGRAM_COL_ORDER + 2 * i));
  }
}

}  // namespace

void puzzle_settings_defaults() {
  g_3d_flags = 1;
  g_show_flags = 0;
  g_perm_flags = 0;
  g_vset_truths = 0;
  g_truth_sizes = 126;
  g_display_mode = 1;
  g_picture_scale = 0.9f;
  g_view_angle = 0;
  std::memset(g_view_state, 0, sizeof(g_view_state));
  g_view_flags = VIEW_SET_ON_LOAD | VF_LABEL_DEFAULT;
  g_view_offset[0] = g_view_offset[1] = 0;
  g_puzzle_kept[0] = g_puzzle_kept[1] = 0;
  g_puzzle_kept16 = 0;
  std::memcpy(g_puzzle_kept_bytes, FIX_FILE_BYTES, sizeof(g_puzzle_kept_bytes));
  std::memset(g_puzzle_url, 0, sizeof(g_puzzle_url));
  g_logic_opts = LOPT_TRUTHS | LOPT_SET_ON_LOAD;
  g_chaos_opts = 0;
  g_chaos_logic_size = 0;
  g_chaos_retrace_mode = 0;
  g_chaos_retrace_order = 0;
  g_chaos_order = 0;
  g_chaos_end_set = 323;
  g_chaos_start_set = 0;
  g_chaos_only_n = 0;
  g_chaos_only_1 = 0;
  g_chaos_retrace_len = 50;
  g_chaos_search_len = 288;
  g_chaos_retrace_ms = 10000;
  g_chaos_search_ms = 10000;
  g_chaos_retrace_size = 1000;
  g_chaos_search_size = 999;
  g_diagram_display = 0;
  g_diagram_saved_rows = g_diagram_saved_cols = 0;
  g_diagram_saved_state = 0;
  g_diagram_saved = 0;
  std::memset(g_diagram_row_order, 0, sizeof(g_diagram_row_order));
  std::memset(g_diagram_col_order, 0, sizeof(g_diagram_col_order));
}

void block_write(u8* b) {
  std::memset(b, 0, BLOCK_SIZE);
  put_u32(b + BLK_KEPT_A, g_puzzle_kept[0]);
  put_u32(b + BLK_KEPT_B, g_puzzle_kept[1]);
  put_u32(b + BLK_3D_FLAGS, g_3d_flags);
  put_u8(b + BLK_SHOW_FLAGS, g_show_flags);
  put_u8(b + BLK_PERM_FLAGS, g_perm_flags);
  put_u16(b + BLK_VSET_TRUTHS, g_vset_truths);
  put_u16(b + BLK_KEPT_C, g_puzzle_kept16);
  put_u16(b + BLK_TRUTH_SIZES, g_truth_sizes);
  for (u32 r = 0; r < 8; ++r) put_u32(b + BLK_ORIG_ROWS + 4 * r, g_orig_rows[r]);
  put_u16(b + BLK_DISPLAY_MODE, g_display_mode);
  std::memcpy(b + BLK_TRUTHS, g_sets, SET_BITMAP_BYTES);
  put_u32(b + BLK_ORIG_ROW9, g_orig_rows[8]);
  put_f32(b + BLK_PICTURE_SCALE, g_picture_scale);
  put_u32(b + BLK_LOGIC_OPTS, g_logic_opts);
  put_u32(b + BLK_DIGIT_FILTER, g_digit_filter.load());
  std::memcpy(b + BLK_KEPT_BYTES, g_puzzle_kept_bytes, sizeof(g_puzzle_kept_bytes));
  std::memcpy(b + BLK_CELL_COLOURS, g_cell_colours, NCELLS);
  put_u32(b + BLK_VIEW_ANGLE, g_view_angle);
  put_u32(b + BLK_VIEW_STATE_A, g_view_state[0]);
  put_u32(b + BLK_VIEW_STATE_B, g_view_state[1]);
  put_u32(b + BLK_CUR_PATH, g_cur_path);
  put_u32(b + BLK_VIEW_STATE_C, g_view_state[2]);
  put_u32(b + BLK_VIEW_FLAGS, g_view_flags);
  put_text(b + BLK_URL, URL_SIZE, g_puzzle_url);
  std::memcpy(b + BLK_BASE_TRUTHS, g_base_sets, SET_BITMAP_BYTES);
  std::memcpy(b + BLK_BASE_LINKS, g_base_sets + SET_BITMAP_BYTES, SET_BITMAP_BYTES);
  put_i16(b + BLK_VIEW_OFFSET_1, g_view_offset[0]);
  put_i16(b + BLK_VIEW_OFFSET_2, g_view_offset[1]);
  std::memcpy(b + BLK_LINKS, g_lets, SET_BITMAP_BYTES);
  chaos_write(b + BLK_CHAOS);
  put_u8(b + BLK_DIAGRAM_VIEW, g_diagram_display);
  put_u32(b + BLK_DIAGRAM_ROWS, g_diagram_saved_rows);
  put_u32(b + BLK_DIAGRAM_COLS, g_diagram_saved_cols);
  put_u32(b + BLK_DIAGRAM_STATE, g_diagram_saved_state);
  for (u32 i = 0; i < DIAGRAM_SAVED_MAX; ++i) {
    put_u16(b + BLK_DIAGRAM_ROW_ORDER + 2 * i, g_diagram_row_order[i]);
    put_u16(b + BLK_DIAGRAM_COL_ORDER + 2 * i, g_diagram_col_order[i]);
  }
}

u32 block_layout(const u8* b, i32 feature_mask) {
  if (feature_mask == 63) return 0;
  u32 v = get_u32(b + BLK_3D_FLAGS);
  return v == 0 ? 1 : v == 2 ? 2 : 0;
}

void block_read(const u8* b, u32 layout) {
  copy_bitmap_in(g_sets, b + BLK_TRUTHS);
  copy_bitmap_in(g_lets, b + BLK_LINKS);
  std::memcpy(g_cell_colours, b + BLK_CELL_COLOURS, NCELLS);
  g_load_recompute = layout;
  if (layout != 0) {
    g_logic_opts = (g_logic_opts & ~(LOPT_CANDIDATES | LOPT_COVER_GROUPS)) | LOPT_TRUTHS;
    return;
  }
  g_puzzle_kept[0] = get_u32(b + BLK_KEPT_A);
  g_puzzle_kept[1] = get_u32(b + BLK_KEPT_B);
  g_3d_flags = get_u32(b + BLK_3D_FLAGS);
  g_show_flags = static_cast<u8>(get_u8(b + BLK_SHOW_FLAGS));
  g_perm_flags = static_cast<u8>(get_u8(b + BLK_PERM_FLAGS));
  u32 vset = get_u16(b + BLK_VSET_TRUTHS);
  if ((vset & 15) > 4) vset &= ~15u;
  g_vset_truths = static_cast<u16>(vset);
  g_puzzle_kept16 = static_cast<u16>(get_u16(b + BLK_KEPT_C));
  g_truth_sizes = static_cast<u16>(get_u16(b + BLK_TRUTH_SIZES));
  for (u32 r = 0; r < 8; ++r) g_orig_rows[r] = get_u32(b + BLK_ORIG_ROWS + 4 * r);
  g_display_mode = static_cast<u16>(get_u16(b + BLK_DISPLAY_MODE));
  g_orig_rows[8] = get_u32(b + BLK_ORIG_ROW9);
  g_picture_scale = get_f32(b + BLK_PICTURE_SCALE);
  g_logic_opts = get_u32(b + BLK_LOGIC_OPTS);
  g_digit_filter.store(get_u32(b + BLK_DIGIT_FILTER));
  std::memcpy(g_puzzle_kept_bytes, b + BLK_KEPT_BYTES, sizeof(g_puzzle_kept_bytes));
  g_view_angle = get_u32(b + BLK_VIEW_ANGLE);
  g_view_state[0] = get_u32(b + BLK_VIEW_STATE_A);
  g_view_state[1] = get_u32(b + BLK_VIEW_STATE_B);
  u32 path = get_u32(b + BLK_CUR_PATH);
  g_cur_path = path < MAX_PATHS ? path : 0;
  g_view_state[2] = get_u32(b + BLK_VIEW_STATE_C);
  g_view_flags = get_u32(b + BLK_VIEW_FLAGS);
  get_text(g_puzzle_url, URL_SIZE, b + BLK_URL);
  copy_bitmap_in(g_base_sets, b + BLK_BASE_TRUTHS);
  copy_bitmap_in(g_base_sets + SET_BITMAP_BYTES, b + BLK_BASE_LINKS);
  g_view_offset[0] = static_cast<i16>(get_i16(b + BLK_VIEW_OFFSET_1));
  g_view_offset[1] = static_cast<i16>(get_i16(b + BLK_VIEW_OFFSET_2));
  chaos_read(b + BLK_CHAOS);
  diagram_read(b);
}

void block_post_load(u32 fix_file) {
  float s = g_picture_scale;
  if (!(s > 0.0f && s <= 1.0f)) g_picture_scale = 1.0f;
  if (g_logic_opts & LOPT_ALLOW_STRONG) log_msg("Allow Strong Links=On\n", LOG_RESULT);
  if (fix_file) {
    log_msg("fix file\n", LOG_SUCCESS);
    std::memcpy(g_puzzle_kept_bytes, FIX_FILE_BYTES, sizeof(g_puzzle_kept_bytes));
    g_logic_opts = (g_logic_opts & ~(LOPT_CANDIDATES | LOPT_COVER_GROUPS)) | LOPT_TRUTHS;
  }
  auto offset_ok = [](i16 v) { return v >= -999 && v <= 999; };
  if (!offset_ok(g_view_offset[0]) || !offset_ok(g_view_offset[1])) g_view_offset[0] = g_view_offset[1] = 0;
  g_puzzle_kept_bytes[0] = 1;
  g_logic_opts = (g_logic_opts & ~LOPT_CLEARED_ON_LOAD) | LOPT_SET_ON_LOAD;
  u32 mode = g_display_mode & 15u;
  if (mode < 1 || mode > 4) g_display_mode = static_cast<u16>((g_display_mode & ~15u) | 1u);
  g_view_flags = (g_view_flags & ~VIEW_CLEARED_ON_LOAD) | VIEW_SET_ON_LOAD;
}
