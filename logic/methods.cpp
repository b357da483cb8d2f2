#include "logic/methods.h"

u32 g_method_pos[256];
u32 g_method_id;
char g_logic_name[LOGIC_NAME_SIZE];
