// "Show Row/Column Axis" in the running program: the item puts the numbers
// of the rows left of the grid and those of the columns above it, and takes
// them away again.
#include "engine/axis_labels.h"
#include "engine/frame.h"
#include "model/settings.h"
#include "platform/words.h"
#include "tests/gui/running_program.h"

#include <vector>

namespace {

using picture = std::vector<u8>;

picture shown_picture() {
  const u8* pixels = panel_begin_read();
  picture p(pixels, pixels + PANEL_BYTES);
  panel_end_read();
  return p;
}

// The 18 strips where the labels stand in the flat view: beside row k
// (k = 0..8) left of the grid, above column k (k = 9..17), clear of the
// grid's bevel.
wxRect label_strip(int k) {
  const int unit = word_i32(g_grid_unit), n = 36 * unit, side = 4 * unit;
  const int left = n / 2 - 60 - word_i32(g_view_x), top = n / 2 - 60 - word_i32(g_view_y);
  if (k < 9) return wxRect(left - side + 2, top + k * side, side - 8, side);
  return wxRect(left + (k - 9) * side, top - side + 2, side, side - 8);
}

int changed_pixels(const picture& a, const picture& b, const wxRect& r) {
  int n = 0;
  for (int y = r.y; y < r.GetBottom() + 1; ++y)
    for (int x = r.x; x < r.GetRight() + 1; ++x) {
      if (x < 0 || y < 0 || x >= PANEL_W || y >= PANEL_H) continue;
      const size_t i = (static_cast<size_t>(y) * PANEL_W + static_cast<size_t>(x)) * 3;
      n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    }
  return n;
}

// Strips that differ between the two pictures.
int strips_changed(const picture& a, const picture& b) {
  int n = 0;
  for (int k = 0; k < 18; ++k) n += changed_pixels(a, b, label_strip(k)) >= 6;
  return n;
}

class AxisLabelsTest : public RunningProgramTest {};

}  // namespace

TEST_F(AxisLabelsTest, TheItemDrawsTheRowAndColumnNumbersAndTakesThemAway) {
  wait_engine_idle();
  if (g_options & OPT_SHOW_AXIS) send_to_idle_engine(201);
  ASSERT_FALSE(g_options & OPT_SHOW_AXIS);
  // The picture without them, once it is drawn.
  picture off;
  ASSERT_TRUE(pump_until([&] {
    off = shown_picture();
    pump_for(100);
    return strips_changed(off, shown_picture()) == 0;
  }));

  send_to_idle_engine(201);
  ASSERT_TRUE(g_options & OPT_SHOW_AXIS);
  picture on;
  EXPECT_TRUE(pump_until([&] { return strips_changed(off, on = shown_picture()) == 18; }))
      << strips_changed(off, on) << " of the 18 label places changed";
  // Only beside the grid: the grid's own cells stay as they were.
  const int unit = word_i32(g_grid_unit), n = 36 * unit;
  const wxRect grid(n / 2 - 60 - word_i32(g_view_x) + 4, n / 2 - 60 - word_i32(g_view_y) + 4, n - 8, n - 8);
  EXPECT_EQ(changed_pixels(off, on, grid), 0);

  send_to_idle_engine(201);
  EXPECT_TRUE(pump_until([&] { return strips_changed(off, shown_picture()) == 0; })) << "the labels stay";
}
