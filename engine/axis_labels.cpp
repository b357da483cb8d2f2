#include "engine/axis_labels.h"

#include "engine/grid_layers.h"
#include "engine/raster/colours.h"
#include "engine/raster/fonts.h"
#include "engine/raster/pixels.h"
#include "engine/view_state.h"
#include "model/settings.h"

namespace {

constexpr i32 AXIS_FONT = 1;  // 8 x 16

// One digit centred on the frame pixel where the model point lands.
void label_at(float x, float y, float z, int k) {
  i32 fx, fy;
  model_to_frame(x, y, z, &fx, &fy);
  const font_desc& f = g_fonts[AXIS_FONT];
  draw_char(static_cast<u32>('1' + k), fx - f.width / 2 + 1, fy - f.height / 2, g_label_colour, COLOUR_CLEAR,
            AXIS_FONT);
}

}  // namespace

void draw_axis_labels() {
  if (!(g_options & OPT_SHOW_AXIS)) return;
  const float p = static_cast<float>(g_cell_px), h = static_cast<float>(g_grid_px / 2);
  // Half a cell outside the grid's edge, on the plane of the board.
  const float outside = h + p / 2, z = h;
  for (int k = 0; k < 9; ++k) {
    const float along = static_cast<float>(k) * p - h + p / 2;
    label_at(-outside, -along, z, k);  // row k, left of the grid
    label_at(along, outside, z, k);    // column k, above it
  }
}
