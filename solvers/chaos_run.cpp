// The state of the chaotic search's run in hand.
#include "solvers/chaos_run.h"

u32 g_chaos_run;
u32 g_chaos_pass;
u32 g_chaos_node_limit = CHAOS_NODE_CAP;
u32 g_chaos_max_fills;
i32 g_chaos_stop_code;
