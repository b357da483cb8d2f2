#pragma once
// The option items of the menus and the words they mirror: each check item
// one bit of an option word, each radio group one small field. Both the
// option command and the check-mark synchroniser walk these tables, so an
// item and its mark cannot disagree about which bit they mean.
//
// The words are engine state: read and write them under engine_access.
#include "platform/types.h"

// The option words an item can mirror.
enum option_word : u8 {
  OW_OPTIONS,        // g_options
  OW_VIEW,           // g_view_flags
  OW_LOGIC,          // g_logic_opts
  OW_SHOW,           // g_show_flags
  OW_PERM,           // g_perm_flags
  OW_MAKER,          // g_maker_opts
  OW_SETTINGS,       // g_settings_flags
  OW_3D_REQ,         // g_3d_flags_req (its mark shows g_3d_flags)
  OW_COUNT
};

// What a check item does besides its bit.
enum option_follow_up : u8 {
  FU_NONE,
  FU_REANALYSE,      // the engine analyses again
  FU_GEOMETRY,       // the grid geometry changes (the legend)
  FU_COLOURS,        // the colour scheme is derived again
  FU_CLEAR_RESULT,   // the current path's result is recomputed
  FU_INTERFACE,      // the simple / full interface switch
};

struct check_option {
  i16 id;
  option_word word;
  u32 bit;
  option_follow_up also;
  bool logic_part;   // its mark is set also by the logic-only synchronisation
};

extern const check_option check_options[];
extern const int check_option_count;
// The row of a check item, or null.
const check_option* find_check_option(int id);

u32 option_word_value(option_word w);
void set_option_word_value(option_word w, u32 value);
// Sets or clears bits of a word.
void set_option_bits(option_word w, u32 bits, bool on);

// --- Radio groups -------------------------------------------------------------------
// Grid size 78..81: the bits 0x0200 and 0x2000 of g_options.
constexpr int GRID_SIZE_FIRST = 78, GRID_SIZE_LAST = 81;
u16 grid_size_bits(int id);
int grid_size_item(u16 options);
// Truths of the virtual set 102..106: the low four bits of g_vset_truths.
constexpr int VSET_FIRST = 102, VSET_LAST = 106;
// Maker level 107..115: the low 16 bits of g_maker_opts. A level without
// an item of its own (10 to 19, above 20) gives 0.
constexpr int MAKER_FIRST = 107, MAKER_LAST = 115;
u32 maker_level_of_item(int id);
int maker_item_of_level(u32 level);
// 3-D size 144..146: VF_3D_LARGE and VF_3D_SMALL of g_view_flags.
constexpr int SIZE_3D_FIRST = 144, SIZE_3D_LAST = 146;
u32 size_3d_bits(int id);
int size_3d_item(u32 view_flags);
// Picture background 160..163: g_image_background 0..3.
constexpr int BACKGROUND_FIRST = 160, BACKGROUND_LAST = 163;
