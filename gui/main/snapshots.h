#pragma once
// Snapshots of engine data that the grid panel paints and labels from: the
// square image and the status texts, copied on the engine side under the
// engine lock and read on the GUI thread under the snapshot's own lock.
#include "model/status_table.h"
#include "platform/types.h"

#include <atomic>
#include <functional>

// Set while a paint of the square image or a relabel is queued; taking the
// snapshot clears it, so a newer copy queues a new one.
extern std::atomic<bool> g_square_queued;
extern std::atomic<bool> g_labels_queued;

// Engine-thread half of a square image event: copies the image.
void snapshot_square();
// Calls fn with the pixels (R, G, B, side x side), the side and the grid
// side in pixels, under the snapshot's lock. Returns 0 when no image was
// posted.
int with_square_snapshot(const std::function<void(const u8*, i32 side, i32 grid_px)>& fn);
// Engine-thread half of a relabel: copies the tables that bits name.
void snapshot_status_texts(u32 bits);
// Takes the status texts copied since the last call: bit 0 values, bit 1
// labels; texts of STATUS_ROWS rows of STATUS_TEXT bytes.
u32 take_status_snapshot(char labels[][STATUS_TEXT], char values[][STATUS_TEXT]);
