#pragma once
// The saved row and column order of the interconnect diagram, kept in the
// puzzle's settings block.
#include "platform/types.h"

// Stores the order of the current truths and links as the puzzle's diagram:
// 1 saved, 0 too big ("Save diagram too big\n").
u32 save_diagram();
// 1 when the current rows and columns are the saved ones (in any order);
// with apply they are put in the saved order.
u32 diagram_match_saved(u32 apply);
// Puts the diagram in the saved order when it matches; otherwise says why
// and keeps the current order.
void diagram_restore_order();
