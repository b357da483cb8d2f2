#pragma once
// Grid transforms and applying the results of logic.
#include "platform/types.h"

void cmd_transpose_grid();
void apply_logic_results();
// 1 when the edit buffer holds more than one path or its one path has truths.
u32 edit_buffer_has_logic();
