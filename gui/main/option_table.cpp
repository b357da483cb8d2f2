#include "gui/main/option_table.h"

#include "gui/main/layout.h"
#include "model/path_words.h"
#include "model/puzzle_settings.h"
#include "model/settings.h"
#include "platform/words.h"

// clang-format off
const check_option check_options[] = {
    {11, OW_OPTIONS, OPT_LEGEND, FU_GEOMETRY, false},
    {31, OW_LOGIC, 0x2000, FU_REANALYSE, true},
    {32, OW_LOGIC, LOPT_BOTH_SELECTIONS, FU_NONE, false},
    {39, OW_SHOW, 0x08, FU_NONE, false},
    {40, OW_SHOW, 0x04, FU_NONE, false},
    {42, OW_SHOW, 0x20, FU_NONE, false},
    {45, OW_PERM, PERM_SHOW_ALS, FU_NONE, false},
    {46, OW_OPTIONS, OPT_NO_ANIMATION, FU_NONE, false},
    {82, OW_LOGIC, LOPT_SHOW_FINS, FU_NONE, true},
    {84, OW_VIEW, VF_ELIM_ZONES, FU_REANALYSE, true},
    {87, OW_OPTIONS, OPT_AUTO_SINGLES, FU_REANALYSE, false},
    {88, OW_OPTIONS, OPT_SINGLES_QUIET, FU_NONE, false},
    {96, OW_LOGIC, LOPT_REV, FU_REANALYSE, false},
    {97, OW_OPTIONS, OPT_THUMBNAIL, FU_NONE, false},
    {98, OW_VIEW, VF_HIDE_LOGIC, FU_NONE, true},
    {99, OW_VIEW, VF_SET_LIST, FU_NONE, true},
    {100, OW_VIEW, VF_FIRST_LIST, FU_NONE, true},
    {116, OW_MAKER, MAKER_SYMMETRIC, FU_NONE, false},
    {117, OW_MAKER, MAKER_MINIMAL, FU_NONE, false},
    {118, OW_MAKER, 0x20000, FU_NONE, false},
    {132, OW_VIEW, VF_PLACED_BOXES, FU_NONE, true},
    {133, OW_VIEW, VF_CAND_BOXES, FU_NONE, true},
    {134, OW_VIEW, VF_PLACED_HIDDEN, FU_NONE, false},
    {135, OW_VIEW, VF_LITE_PLACED, FU_NONE, false},
    {139, OW_VIEW, VF_HIDE_ELIMS, FU_CLEAR_RESULT, false},
    {141, OW_VIEW, 0x2000000, FU_NONE, false},
    {142, OW_VIEW, VF_BACK_WALL, FU_NONE, false},
    {147, OW_SETTINGS, SETTINGS_NO_OVERLAP_CHECK, FU_NONE, false},
    {164, OW_VIEW, VF_RESULT_MARKS, FU_NONE, true},
    {167, OW_SETTINGS, SETTINGS_FIXED_THUMB, FU_NONE, false},
    {191, OW_OPTIONS, OPT_RATING_OFF, FU_NONE, false},
    {195, OW_3D_REQ, D3_FLAT_CHOSEN, FU_NONE, true},
    {196, OW_OPTIONS, OPT_PRINT_COLOURS, FU_COLOURS, true},
    {197, OW_VIEW, VF_CELL_TILES, FU_NONE, true},
    {201, OW_OPTIONS, OPT_SHOW_AXIS, FU_NONE, false},
    {206, OW_VIEW, VF_CELL_COLOURS, FU_REANALYSE, true},
    {210, OW_LOGIC, LOPT_LOG_EDITS, FU_NONE, false},
    {211, OW_LOGIC, LOPT_VERBOSE, FU_NONE, false},
    {212, OW_LOGIC, LOPT_VSET_FILTER, FU_REANALYSE, true},
    {213, OW_LOGIC, LOPT_ALLOW_STRONG, FU_REANALYSE, true},
    {214, OW_OPTIONS, OPT_CLASS_TRACE, FU_NONE, false},
    {215, OW_OPTIONS, OPT_SIMPLE, FU_INTERFACE, true},
    {216, OW_LOGIC, LOPT_APPLY_AURS, FU_REANALYSE, true},
    {221, OW_VIEW, VF_PERSPECTIVE, FU_NONE, false},
    {233, OW_OPTIONS, OPT_CHECK_ERRORS, FU_NONE, false},
    {239, OW_OPTIONS, OPT_SHOW_SOLUTION, FU_NONE, false},
};
// clang-format on
const int check_option_count = static_cast<int>(sizeof(check_options) / sizeof(check_options[0]));

const check_option* find_check_option(int id) {
  for (int i = 0; i < check_option_count; ++i)
    if (check_options[i].id == id) return &check_options[i];
  return nullptr;
}

u32 option_word_value(option_word w) {
  switch (w) {
    case OW_OPTIONS: return g_options;
    case OW_VIEW: return g_view_flags;
    case OW_LOGIC: return g_logic_opts;
    case OW_SHOW: return g_show_flags;
    case OW_PERM: return g_perm_flags;
    case OW_MAKER: return g_maker_opts;
    case OW_SETTINGS: return g_settings_flags;
    case OW_3D_REQ: return g_3d_flags_req.load();
    case OW_COUNT: break;
  }
  return 0;
}

void set_option_word_value(option_word w, u32 v) {
  switch (w) {
    case OW_OPTIONS: g_options = static_cast<u16>(v); break;
    case OW_VIEW: g_view_flags = v; break;
    case OW_LOGIC: g_logic_opts = v; break;
    case OW_SHOW: g_show_flags = static_cast<u8>(v); break;
    case OW_PERM: g_perm_flags = static_cast<u8>(v); break;
    case OW_MAKER: g_maker_opts = v; break;
    case OW_SETTINGS: g_settings_flags = v; break;
    case OW_3D_REQ: g_3d_flags_req.store(v); break;
    case OW_COUNT: break;
  }
}

void set_option_bits(option_word w, u32 bits, bool on) {
  const u32 v = option_word_value(w);
  set_option_word_value(w, on ? v | bits : v & ~bits);
}

// --- Radio groups -------------------------------------------------------------------------

u16 grid_size_bits(int id) {
  switch (id) {
    case 78: return OPT_GRID_396 | OPT_GRID_432;
    case 79: return OPT_GRID_396;
    case 80: return OPT_GRID_432;
    default: return 0;
  }
}

int grid_size_item(u16 options) {
  for (int id = GRID_SIZE_FIRST; id <= GRID_SIZE_LAST; ++id)
    if ((options & (OPT_GRID_396 | OPT_GRID_432)) == grid_size_bits(id)) return id;
  return GRID_SIZE_LAST;
}

namespace {
const u32 maker_levels[MAKER_LAST - MAKER_FIRST + 1] = {0, 1, 2, 3, 4, 5, 7, 9, 20};
}  // namespace

u32 maker_level_of_item(int id) {
  if (id < MAKER_FIRST || id > MAKER_LAST) return 0;
  return maker_levels[id - MAKER_FIRST];
}

int maker_item_of_level(u32 level) {
  if (level <= 5) return MAKER_FIRST + static_cast<int>(level);
  if (level <= 7) return 113;  // "Level 7-8 - Beyond Extreme"
  if (level <= 9) return 114;  // "Level 9+ -  Armageddon"
  if (level == 20) return MAKER_LAST;
  return 0;
}

u32 size_3d_bits(int id) {
  if (id == SIZE_3D_FIRST) return VF_3D_LARGE;
  if (id == SIZE_3D_LAST) return VF_3D_SMALL;
  return 0;
}

int size_3d_item(u32 view_flags) {
  if (view_flags & VF_3D_LARGE) return SIZE_3D_FIRST;
  if (view_flags & VF_3D_SMALL) return SIZE_3D_LAST;
  return SIZE_3D_FIRST + 1;
}
