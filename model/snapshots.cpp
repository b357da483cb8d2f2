#include "model/snapshots.h"

#include "model/grid.h"

#include <cstring>

namespace {
u8 g_snapshots[SNAPSHOT_SLOTS][NCANDS];
}

// A slot outside 0..9 is ignored: nothing is written or read past the store.
void snapshot_save(i32 slot) {
  if (slot >= 0 && slot < SNAPSHOT_SLOTS) std::memcpy(g_snapshots[slot], g_grid, sizeof g_grid);
}

void snapshot_load(i32 slot) {
  if (slot >= 0 && slot < SNAPSHOT_SLOTS) std::memcpy(g_grid, g_snapshots[slot], sizeof g_grid);
}
