#pragma once
// The truth/link interconnect diagram of the current logic.
#include "platform/types.h"

extern u32 g_diagram_state;  // non-zero when a diagram of the current logic exists

// Stores the order of the current truths and links as the puzzle's diagram;
// 0 when it is too big.
u32 save_diagram();
void diagram_restore_order();
