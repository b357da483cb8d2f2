// The puzzle list's place words, apart from the layout that sets them so
// that the bar buttons can read them without the layout.
#include "gui/main/list_place.h"

i32 g_combo_x = 413, g_combo_width = 345, g_combo_widen = 0, g_combo_gap = 357;
u32 g_combo_widened = 0;
