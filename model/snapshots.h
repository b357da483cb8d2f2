#pragma once
// Grid snapshots and grids reduced to the candidates of the logic.
#include "platform/types.h"

constexpr i32 SNAPSHOT_SLOTS = 10;

void snapshot_save(i32 slot);
void snapshot_load(i32 slot);
// Reduces the grid to the current path's candidates: 'O' also keeps the
// candidates the result marks hold, 'P' only the path's own.
void grid_from_logic_cands(i32 which);
