#include "engine/maker_picture.h"

#include "engine/frame.h"
#include "engine/grid_picture.h"
#include "engine/raster/view.h"
#include "model/grid.h"

void maker_picture_begin() {
  select_draw_target(1);
  clear_draw_marks();
}

void maker_picture_show() {
  draw_grid_picture(1);
  draw_grid(g_grid);
  post_square_image();
}

void maker_picture_end() {
  select_draw_target(0);
  refresh_after_new_grid();
}
