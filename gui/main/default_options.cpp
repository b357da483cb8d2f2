#include "gui/main/default_options.h"

#include "engine/raster/colours.h"
#include "gui/main/engine_access.h"
#include "gui/main/menu_checks.h"
#include "gui/main/window_calls.h"
#include "model/path_words.h"
#include "model/puzzle_settings.h"
#include "model/settings.h"
#include "platform/words.h"

namespace {

constexpr int HIDE_BUTTON_POSITION = 10;  // the twin of "Hide Candidates"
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
    g_logic_opts = (g_logic_opts | 0x1000) & ~0x0400u;
    g_view_flags &= ~(0x2u | 0x4 | 0x8 | 0x80 | 0x100 | 0x800 | 0x400000 | 0x8000000);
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
    g_view_flags &= ~(0x10u | 0x20 | 0x2000 | 0x8000 | 0x20000 | 0x800000 | 0x1000000 | 0x40000000);
    g_view_flags |= 0x200;
    g_view_flags = (g_view_flags & ~(0x40000u | 0x80000 | 0x100000 | 0x200000)) | 0x100000;
    g_view_flags &= ~0x400u;  // "3D Back Wall"
  }
  g_3d_flags_req.store((g_3d_flags_req.load() | 0x4) & ~0x8u);
  full_visibility();
  gui_sync_menu_checks(0);
}

void set_default_settings() {
  {
    engine_access access;
    if (!access.ok) return log_engine_busy("settings not reset");
    g_maker_opts &= ~(0xFFFFu | 0x10000 | 0x20000);  // level 0; "Make Minimal Puzzles" stays
    g_options = static_cast<u16>((g_options | 0x0010 | 0x0100) & ~(0x0002 | 0x0004 | 0x0008 | 0x0020 | 0x0040 | 0x0080));
    full_visibility();
    g_highlight_intensity.store(SHADE_DEFAULT);
    // The custom grid colour and the shade both went back: the scheme follows.
    setup_colours();
  }
  g_redraw.store(1);
  gui_sync_menu_checks(0);
  gui_update_maker_button();
}
