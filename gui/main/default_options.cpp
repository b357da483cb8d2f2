#include "gui/main/default_options.h"

#include "engine/raster/colours.h"
#include "gui/main/button_bar.h"
#include "gui/main/engine_access.h"
#include "gui/main/menu_checks.h"
#include "model/path_words.h"
#include "model/puzzle_settings.h"
#include "model/settings.h"
#include "platform/words.h"

namespace {

constexpr int SHOW_BOTH_BITMAP = 56;

void full_visibility() {
  set_word_float(g_logic_visibility, 1.0f);
  set_visibility_slider(100);
}

}  // namespace

void set_default_views() {
  {
    engine_access access;
    if (!access.ok) return log_engine_busy("views not reset");
    g_logic_opts = (g_logic_opts | LOPT_BOTH_SELECTIONS) & ~static_cast<u32>(LOPT_SHOW_FINS);
    g_view_flags &= ~(VF_CAND_BOXES | VF_SET_LIST | VF_ELIM_ZONES | VF_FIRST_LIST | VF_CELL_COLOURS | VF_HIDE_LOGIC | VF_GREY_CANDS | VF_HIDE_CANDS);
    g_view_flags |= 0x2000000;
    g_show_flags &= 0xC0;
    g_perm_flags &= static_cast<u8>(~0xA0u);
  }
  gui_set_button_state(HIDE_BUTTON_POSITION, SHOW_BOTH_BITMAP, 1);
  gui_sync_menu_checks(0);
}

void set_default_styles() {
  {
    engine_access access;
    if (!access.ok) return log_engine_busy("styles not reset");
    g_view_flags &= ~(VF_PERSPECTIVE | VF_PLACED_BOXES | VF_3D_LARGE | VF_3D_SMALL | VF_LITE_PLACED | VF_PLACED_HIDDEN | VF_RESULT_MARKS | VF_CELL_TILES);
    g_view_flags |= VF_WALL_SHADOWS;
    g_view_flags = (g_view_flags & ~VF_LABEL_BITS) | VF_OUTLINE_SLABS;
    g_view_flags &= ~VF_BACK_WALL;
  }
  g_3d_flags_req.store((g_3d_flags_req.load() | D3_SHADED) & ~D3_NO_SHADING);
  full_visibility();
  gui_sync_menu_checks(0);
}

void set_default_settings() {
  {
    engine_access access;
    if (!access.ok) return log_engine_busy("settings not reset");
    g_maker_opts &= ~(MAKER_LEVEL_MASK | MAKER_SYMMETRIC | 0x20000);  // level 0; "Make Minimal Puzzles" stays
    g_options = static_cast<u16>((g_options | OPT_CHECK_ERRORS | OPT_SHOW_AXIS) &
                                  ~(OPT_SINGLES_QUIET | OPT_AUTO_SINGLES | OPT_NO_ANIMATION | OPT_PRINT_COLOURS | OPT_RATING_OFF | OPT_SHOW_SOLUTION));
    full_visibility();
    g_highlight_intensity.store(SHADE_DEFAULT);
    // The custom grid colour and the shade both went back: the scheme follows.
    setup_colours();
  }
  g_redraw.store(1);
  gui_sync_menu_checks(0);
  gui_update_maker_button();
}
