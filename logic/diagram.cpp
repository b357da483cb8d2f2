#include "logic/diagram.h"

u32 g_diagram_state;
