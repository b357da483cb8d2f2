#include "model/puzzle_settings.h"

#include "model/grid.h"
#include "model/le_bytes.h"
#include "model/record_fields.h"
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



// Where a field of the chaotic-search part sits in the block.
constexpr u32 chaos_at(u32 field) { return BLK_CHAOS + field; }

// The block's fields in the current layout. The truths and links go by hand
// (g_sets and g_lets point into the path buffer), and so does the load of
// the fields below marked for it.
const record_field BLOCK_FIELDS[] = {
    {.offset = BLK_KEPT_A, .kind = FIELD_U32, .word = &g_puzzle_kept[0]},
    {.offset = BLK_KEPT_B, .kind = FIELD_U32, .word = &g_puzzle_kept[1]},
    {.offset = BLK_3D_FLAGS, .kind = FIELD_SHARED, .word = &g_3d_flags},
    {.offset = BLK_SHOW_FLAGS, .kind = FIELD_U8, .word = &g_show_flags},
    {.offset = BLK_PERM_FLAGS, .kind = FIELD_U8, .word = &g_perm_flags},
    {.offset = BLK_VSET_TRUTHS, .kind = FIELD_U16, .word = &g_vset_truths, .load_by_hand = true},
    {.offset = BLK_KEPT_C, .kind = FIELD_U16, .word = &g_puzzle_kept16},
    {.offset = BLK_TRUTH_SIZES, .kind = FIELD_U16, .word = &g_truth_sizes},
    {.offset = BLK_ORIG_ROWS, .kind = FIELD_U32, .word = g_orig_rows, .count = 8},
    {.offset = BLK_DISPLAY_MODE, .kind = FIELD_U16, .word = &g_display_mode},
    {.offset = BLK_ORIG_ROW9, .kind = FIELD_U32, .word = &g_orig_rows[8]},
    {.offset = BLK_PICTURE_SCALE, .kind = FIELD_U32, .word = &g_picture_scale},
    {.offset = BLK_LOGIC_OPTS, .kind = FIELD_U32, .word = &g_logic_opts},
    {.offset = BLK_DIGIT_FILTER, .kind = FIELD_SHARED, .word = &g_digit_filter},
    {.offset = BLK_KEPT_BYTES, .kind = FIELD_BYTES, .word = g_puzzle_kept_bytes, .count = 6},
    {.offset = BLK_CELL_COLOURS, .kind = FIELD_BYTES, .word = g_cell_colours, .count = NCELLS, .load_by_hand = true},
    {.offset = BLK_VIEW_ANGLE, .kind = FIELD_U32, .word = &g_view_angle},
    {.offset = BLK_VIEW_STATE_A, .kind = FIELD_U32, .word = &g_view_state[0]},
    {.offset = BLK_VIEW_STATE_B, .kind = FIELD_U32, .word = &g_view_state[1]},
    {.offset = BLK_CUR_PATH, .kind = FIELD_U32, .word = &g_cur_path, .max = MAX_PATHS - 1},
    {.offset = BLK_VIEW_STATE_C, .kind = FIELD_U32, .word = &g_view_state[2]},
    {.offset = BLK_VIEW_FLAGS, .kind = FIELD_U32, .word = &g_view_flags},
    {.offset = BLK_URL, .kind = FIELD_TEXT, .word = g_puzzle_url, .count = URL_SIZE},
    {.offset = BLK_BASE_TRUTHS, .kind = FIELD_BYTES, .word = g_base_sets, .count = SET_BITMAP_BYTES,
     .load_by_hand = true},
    {.offset = BLK_BASE_LINKS, .kind = FIELD_BYTES, .word = g_base_sets + SET_BITMAP_BYTES, .count = SET_BITMAP_BYTES,
     .load_by_hand = true},
    {.offset = BLK_VIEW_OFFSET_1, .kind = FIELD_U16, .word = &g_view_offset[0]},
    {.offset = BLK_VIEW_OFFSET_2, .kind = FIELD_U16, .word = &g_view_offset[1]},
    {.offset = chaos_at(CHAOS_OPTS), .kind = FIELD_U32, .word = &g_chaos_opts},
    {.offset = chaos_at(CHAOS_LOGIC_SIZE), .kind = FIELD_U8, .word = &g_chaos_logic_size},
    {.offset = chaos_at(CHAOS_TRACE_MODE), .kind = FIELD_U8, .word = &g_chaos_retrace_mode, .max = 3},
    {.offset = chaos_at(CHAOS_RETRACE_ORDER), .kind = FIELD_U8, .word = &g_chaos_retrace_order, .max = 3},
    {.offset = chaos_at(CHAOS_ORDER), .kind = FIELD_U8, .word = &g_chaos_order, .clear = ~7u},
    {.offset = chaos_at(CHAOS_END_SET), .kind = FIELD_U16, .word = &g_chaos_end_set, .max = LAST_SET,
     .fallback = 323},
    {.offset = chaos_at(CHAOS_START_SET), .kind = FIELD_U16, .word = &g_chaos_start_set, .max = LAST_SET},
    {.offset = chaos_at(CHAOS_ONLY_N), .kind = FIELD_U16, .word = &g_chaos_only_n},
    {.offset = chaos_at(CHAOS_ONLY_1), .kind = FIELD_U16, .word = &g_chaos_only_1},
    {.offset = chaos_at(CHAOS_RETRACE_LEN), .kind = FIELD_U16, .word = &g_chaos_retrace_len},
    {.offset = chaos_at(CHAOS_SEARCH_LEN), .kind = FIELD_U16, .word = &g_chaos_search_len},
    {.offset = chaos_at(CHAOS_RETRACE_MS), .kind = FIELD_U16, .word = &g_chaos_retrace_ms},
    {.offset = chaos_at(CHAOS_SEARCH_MS), .kind = FIELD_U16, .word = &g_chaos_search_ms},
    {.offset = chaos_at(CHAOS_RETRACE_SIZE), .kind = FIELD_U32, .word = &g_chaos_retrace_size},
    {.offset = chaos_at(CHAOS_SEARCH_SIZE), .kind = FIELD_U32, .word = &g_chaos_search_size},
    {.offset = BLK_DIAGRAM_VIEW, .kind = FIELD_U8, .word = &g_diagram_display, .word_size = 4, .max = 2},
    {.offset = BLK_DIAGRAM_ROWS, .kind = FIELD_U32, .word = &g_diagram_saved_rows},
    {.offset = BLK_DIAGRAM_COLS, .kind = FIELD_U32, .word = &g_diagram_saved_cols},
    {.offset = BLK_DIAGRAM_STATE, .kind = FIELD_U32, .word = &g_diagram_saved_state},
    {.offset = BLK_DIAGRAM_ROW_ORDER, .kind = FIELD_U16, .word = g_diagram_row_order, .count = DIAGRAM_SAVED_MAX},
    {.offset = BLK_DIAGRAM_COL_ORDER, .kind = FIELD_U16, .word = g_diagram_col_order, .count = DIAGRAM_SAVED_MAX},
};
constexpr u32 BLOCK_FIELD_COUNT = sizeof(BLOCK_FIELDS) / sizeof(BLOCK_FIELDS[0]);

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
  record_save(BLOCK_FIELDS, BLOCK_FIELD_COUNT, b);
  std::memcpy(b + BLK_TRUTHS, g_sets, SET_BITMAP_BYTES);
  std::memcpy(b + BLK_LINKS, g_lets, SET_BITMAP_BYTES);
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
  record_load(BLOCK_FIELDS, BLOCK_FIELD_COUNT, b);
  u32 vset = get_u16(b + BLK_VSET_TRUTHS);
  if ((vset & 15) > 4) vset &= ~15u;
  g_vset_truths = static_cast<u16>(vset);
  copy_bitmap_in(g_base_sets, b + BLK_BASE_TRUTHS);
  copy_bitmap_in(g_base_sets + SET_BITMAP_BYTES, b + BLK_BASE_LINKS);
  if (g_diagram_saved_rows > DIAGRAM_SAVED_MAX || g_diagram_saved_cols > DIAGRAM_SAVED_MAX) {
    // A saved order that cannot have been saved: forget it.
    g_diagram_saved_rows = g_diagram_saved_cols = 0;
    g_diagram_saved_state = 0;
  }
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
