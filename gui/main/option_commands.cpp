#include "gui/main/option_commands.h"

#include "engine/raster/colours.h"
#include "gui/main/commands.h"
#include "gui/main/default_options.h"
#include "gui/main/draw_modes.h"
#include "gui/main/engine_access.h"
#include "gui/main/layout.h"
#include "gui/main/main_frame.h"
#include "gui/main/menu_checks.h"
#include "gui/main/menu_state.h"
#include "gui/main/option_table.h"
#include "gui/tools/explorer.h"
#include "gui/tools/solver_settings_ui.h"
#include "gui/main/tool_windows.h"
#include "gui/main/button_bar.h"
#include "logic/drawing.h"
#include "logic/paths.h"
#include "model/grid.h"
#include "model/path_words.h"
#include "model/puzzle_settings.h"
#include "model/settings.h"
#include "platform/engine_commands.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <cstring>

i32 g_saved_compact = -1;

namespace {

constexpr u32 LOGIC_SIMPLE_OFF = LOPT_VERBOSE | LOPT_VSET_FILTER;

void reanalyse() { g_engine_cmd.store(CMD_ANALYSE); }

// A check item: its bit, then what the option needs besides.
void run_check_option(const check_option& c, int id, bool checked) {
  {
    engine_access access;
    if (!access.ok) {
      log_engine_busy("option not changed");
      menu_check(id, !checked);
      return;
    }
    set_option_bits(c.word, c.bit, checked);
    if (c.also == FU_COLOURS) setup_colours();
    if (c.also == FU_CLEAR_RESULT) path_clear_result(g_cur_path);
  }
  if (c.also == FU_GEOMETRY) set_grid_geometry();
  if (c.also == FU_REANALYSE) reanalyse();
}

bool in(int id, int first, int last) { return id >= first && id <= last; }

bool is_radio_option(int id) {
  return in(id, GRID_SIZE_FIRST, GRID_SIZE_LAST) || in(id, VSET_FIRST, VSET_LAST) || in(id, MAKER_FIRST, MAKER_LAST) ||
         in(id, SIZE_3D_FIRST, SIZE_3D_LAST) || in(id, BACKGROUND_FIRST, BACKGROUND_LAST);
}

// A radio item: its field. A refused change puts the group's mark back, so
// that the menu never shows a choice the word does not hold; the maker's
// levels are check items, which only the clicked one changed.
void run_radio_option(int id, bool checked) {
  engine_access access;
  if (!access.ok) {
    log_engine_busy("option not changed");
    if (in(id, MAKER_FIRST, MAKER_LAST)) menu_check(id, !checked);
    else menu_put_back_radio(id);
    return;
  }
  if (!in(id, MAKER_FIRST, MAKER_LAST)) menu_check(id, true);
  if (in(id, GRID_SIZE_FIRST, GRID_SIZE_LAST)) {
    g_options = static_cast<u16>((g_options & ~(OPT_GRID_396 | OPT_GRID_432)) | grid_size_bits(id));
    gui_relayout_frame(0);
  } else if (in(id, VSET_FIRST, VSET_LAST)) {
    g_vset_truths = static_cast<u16>((g_vset_truths & ~0xFu) | static_cast<u16>(id - VSET_FIRST));
    reanalyse();
  } else if (in(id, MAKER_FIRST, MAKER_LAST)) {
    g_maker_opts = (g_maker_opts & ~MAKER_LEVEL_MASK) | maker_level_of_item(id);
    show_maker_level_item(id);
    gui_update_maker_button();
  } else if (in(id, SIZE_3D_FIRST, SIZE_3D_LAST)) {
    g_view_flags = (g_view_flags & ~(VF_3D_LARGE | VF_3D_SMALL)) | size_3d_bits(id);
  } else {
    g_image_background = static_cast<i8>(id - BACKGROUND_FIRST);
  }
}

void switch_interface(SimFrame* frame, bool simple) {
  {
    engine_access access;
    if (!access.ok) return log_engine_busy("interface not switched");
    g_options = static_cast<u16>(simple ? g_options | OPT_SIMPLE : g_options & ~OPT_SIMPLE);
    if (simple) {
      g_saved_compact = g_options & OPT_COMPACT;
      g_logic_opts &= ~LOGIC_SIMPLE_OFF;
      clear_cand_selection();
      std::memset(g_cand_marks, 0, sizeof g_cand_marks);
    }
  }
  g_interface_level.store(simple ? 0 : 2);
  if (frame) frame->BuildMenuBar(1);
  log_msg(simple ? "Simple Interface\n" : "Full Interface\n", LOG_PLAIN);
  bool relayout = false;
  {
    engine_access access;
    if (access.ok && simple) {
      g_options |= OPT_COMPACT;
      relayout = true;
    } else if (access.ok && g_saved_compact == 0) {
      g_options &= static_cast<u16>(~OPT_COMPACT);
      relayout = true;
    }
  }
  if (relayout) gui_relayout_frame(0);
  gui_sync_menu_checks(0);
  if (explorer_open_state()) explorer_sync_interface_mode();
  if (g_solver_win_open.load()) solver_sync_interface_mode();
  reanalyse();
}

void run_other_option(int id, bool checked) {
  switch (id) {
    case 125: set_default_styles(); break;
    case 126: set_default_settings(); break;
    case 127: set_default_views(); break;
    case 136: toggle_option_flags(1); break;
    case 137: toggle_option_flags(2); break;
    case 202: {
      const u32 set = checked ? D3_NO_SHADING : D3_SHADED;
      const u32 clear = checked ? D3_SHADED : D3_NO_SHADING;
      g_3d_flags_req.store((g_3d_flags_req.load() | set) & ~clear);
      break;
    }
    default: break;  // 41 and 198 only end the command
  }
}

}  // namespace

void run_option_command(SimFrame* frame, int id, bool checked) {
  const draw_mode mode = draw_mode_of_command(id);
  if (mode != DM_NONE) {
    if (switch_draw_mode(mode) != DS_SWITCHED) return focus_grid();
    g_redraw.store(1);
    end_main_command();
    return;
  }
  if (const check_option* c = find_check_option(id)) {
    if (c->also == FU_INTERFACE) switch_interface(frame, checked);
    else run_check_option(*c, id, checked);
  } else if (is_radio_option(id)) {
    run_radio_option(id, checked);
  } else {
    run_other_option(id, checked);
  }
  g_redraw.store(1);
  end_main_command();
}

void SimFrame::OnOptionCommand(wxCommandEvent& e) { run_option_command(this, e.GetId(), e.IsChecked()); }
