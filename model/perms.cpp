#include "model/perms.h"

u32 g_sel_result;
u32 g_sel_min_held;
u32 g_sel_min_left;

void clear_selection_result() {
  g_sel_result = 0;
  g_sel_min_held = 0;
  g_sel_min_left = 0;
}
