#include "logic/paths.h"

u32 g_logic_opts = LOPT_TRUTHS;
u32 g_npaths;
u32 g_cur_path;
u32 g_logic_step;
u32 g_elim_count;
u32 g_assign_count;
u32 g_cover_group_count;
