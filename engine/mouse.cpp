#include "engine/mouse.h"

u32 g_cur_cand;
u32 g_cur_row, g_cur_col, g_cur_digit;
u32 g_cur_cell_bits;
i32 g_image_region[4];
