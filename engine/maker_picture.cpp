#include "engine/maker_picture.h"

#include "engine/frame.h"
#include "engine/grid_picture.h"
#include "engine/raster/view.h"
#include "logic/view_words.h"
#include "model/grid.h"
#include "model/path_words.h"
#include "platform/window_services.h"

#include <cstring>

namespace {

// What the maker's picture clears, kept for a make that leaves nothing.
struct kept_view {
  u8 picture_marks[NCANDS];
  i32 cover_group_shown;
  u32 join_as_link;
};
kept_view g_before_make;

}  // namespace

void maker_picture_begin() {
  std::memcpy(g_before_make.picture_marks, g_picture_marks, sizeof g_picture_marks);
  g_before_make.cover_group_shown = g_cover_group_shown;
  g_before_make.join_as_link = g_join_as_link;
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

void maker_picture_put_back() {
  select_draw_target(0);
  std::memcpy(g_picture_marks, g_before_make.picture_marks, sizeof g_picture_marks);
  g_cover_group_shown = g_before_make.cover_group_shown;
  g_join_as_link = g_before_make.join_as_link;
  update_mode_cursor(0);
}
