// The copies of the square image and the status texts that the grid panel
// draws: the engine writes its tables only under the engine lock, and the
// GUI thread never waits for that lock to paint.
#include "gui/main/snapshots.h"

#include "engine/raster/pixels.h"
#include "engine/view_state.h"
#include "platform/words.h"

#include <algorithm>
#include <cstring>
#include <mutex>

std::atomic<bool> g_square_queued{false};
std::atomic<bool> g_labels_queued{false};

namespace {

std::mutex g_snapshot_mutex;
u8 g_square_copy[SQUARE_BYTES];  // guarded by g_snapshot_mutex
i32 g_square_copy_side = 0;
i32 g_square_copy_grid_px = 0;
char g_labels_copy[STATUS_ROWS][STATUS_TEXT];
char g_values_copy[STATUS_ROWS][STATUS_TEXT];
u32 g_labels_copy_bits = 0;

void copy_texts(char (*dst)[STATUS_TEXT], const char (*src)[STATUS_TEXT]) {
  for (int i = 0; i < STATUS_ROWS; ++i) {
    std::memcpy(dst[i], src[i], STATUS_TEXT);
    dst[i][STATUS_TEXT - 1] = '\0';
  }
}

}  // namespace

void snapshot_square() {
  std::lock_guard<std::mutex> lk(g_snapshot_mutex);
  const i32 side = std::clamp(static_cast<i32>(g_square_side), 0, SQUARE_MAX);
  std::memcpy(g_square_copy, g_square_gui, static_cast<size_t>(side) * side * 3);
  g_square_copy_side = side;
  g_square_copy_grid_px = g_grid_px;
}

int with_square_snapshot(const std::function<void(const u8*, i32, i32)>& fn) {
  g_square_queued.store(false);
  std::lock_guard<std::mutex> lk(g_snapshot_mutex);
  if (g_square_copy_side <= 0) return 0;
  fn(g_square_copy, g_square_copy_side, g_square_copy_grid_px);
  return 1;
}

void snapshot_status_texts(u32 bits) {
  std::lock_guard<std::mutex> lk(g_snapshot_mutex);
  if (bits & STATUS_DIRTY_LABELS) copy_texts(g_labels_copy, g_status_labels);
  if (bits & STATUS_DIRTY_VALUES) copy_texts(g_values_copy, g_status_values);
  g_labels_copy_bits |= bits;
}

u32 take_status_snapshot(char labels[][STATUS_TEXT], char values[][STATUS_TEXT]) {
  g_labels_queued.store(false);
  std::lock_guard<std::mutex> lk(g_snapshot_mutex);
  const u32 bits = g_labels_copy_bits;
  g_labels_copy_bits = 0;
  if (bits & STATUS_DIRTY_LABELS) copy_texts(labels, g_labels_copy);
  if (bits & STATUS_DIRTY_VALUES) copy_texts(values, g_values_copy);
  return bits;
}
