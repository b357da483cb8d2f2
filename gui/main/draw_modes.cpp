#include "gui/main/draw_modes.h"

#include "gui/main/button_bar.h"
#include "gui/main/engine_access.h"
#include "gui/main/menu_state.h"
#include "logic/drawing.h"
#include "model/path_words.h"
#include "platform/engine_commands.h"
#include "platform/window_services.h"
#include "platform/words.h"

namespace {

constexpr int ITEM_CANDIDATES = 59, ITEM_TRUTHS = 60, ITEM_AUTO = 61, ITEM_COVER_GROUPS = 62;

// The word the mode items show, for putting the radio back when a switch
// is refused without the engine's word at hand.
u32 g_shown_mode_word = LOPT_TRUTHS;

int mode_item(draw_mode m) {
  switch (m) {
    case DM_CANDIDATES: return ITEM_CANDIDATES;
    case DM_TRUTHS: return ITEM_TRUTHS;
    case DM_AUTO: return ITEM_AUTO;
    default: return 0;
  }
}

// The menu and button half of a switch that went through. A bar button
// does not move the radio, so the item is checked here too.
void show_switch(draw_mode m, u32 word) {
  g_shown_mode_word = word;
  if (const int item = mode_item(m)) menu_check(item, true);
  enable_draw_mode_controls(m != DM_COVER_GROUPS);
  menu_enable(ITEM_COVER_GROUPS, m == DM_TRUTHS);
  enable_cover_edit_items(m == DM_COVER_GROUPS);
  update_mode_buttons();
}

}  // namespace

draw_mode draw_mode_of_command(int id) {
  switch (id) {
    case 59: case 63: return DM_CANDIDATES;
    case 60: case 64: return DM_TRUTHS;
    case 61: case 65: return DM_AUTO;
    case 62: return DM_COVER_GROUPS;
    default: return DM_NONE;
  }
}

draw_mode draw_mode_of_word(u32 opts) {
  if (opts & LOPT_TRUTHS) return (opts & LOPT_AUTO_LINKS) ? DM_AUTO : DM_TRUTHS;
  if (opts & LOPT_CANDIDATES) return DM_CANDIDATES;
  if (opts & LOPT_COVER_GROUPS) return DM_COVER_GROUPS;
  return DM_NONE;
}

u32 with_draw_mode(u32 opts, draw_mode m) {
  opts &= ~LOPT_DRAW_MODES;
  switch (m) {
    case DM_CANDIDATES: return opts | LOPT_CANDIDATES;
    case DM_TRUTHS: return opts | LOPT_TRUTHS;
    case DM_AUTO: return opts | LOPT_TRUTHS | LOPT_AUTO_LINKS;
    case DM_COVER_GROUPS: return opts | LOPT_COVER_GROUPS;
    case DM_NONE: break;
  }
  return opts;
}

draw_switch switch_draw_mode(draw_mode m) {
  if (m == DM_NONE) return DS_ALREADY_ON;
  // "*Find Cover Groups" is offered from [T], also when [T] is already on.
  if (m == DM_TRUTHS) menu_enable(ITEM_COVER_GROUPS, true);
  u32 now = 0;
  {
    engine_access access;
    if (!access.ok || !engine_idle()) {
      log_engine_busy("drawing mode not changed");
      show_draw_mode(g_shown_mode_word);
      return DS_REFUSED_BUSY;
    }
    const u32 old = g_logic_opts;
    if (draw_mode_of_word(old) == m) return DS_ALREADY_ON;
    if (m == DM_AUTO) {
      g_custom_cursor_on.store(0);
      gui_update_mode_cursor(0);
    }
    now = g_logic_opts = with_draw_mode(old, m);
    switch (m) {
      case DM_CANDIDATES: enter_candidate_mode(old); break;
      case DM_TRUTHS: case DM_AUTO: enter_truth_mode(old); break;
      case DM_COVER_GROUPS: enter_cover_group_mode(); break;
      case DM_NONE: break;
    }
  }
  show_switch(m, now);
  // The cover-group view asks the engine for its groups itself.
  if (m != DM_COVER_GROUPS) g_engine_cmd.store(CMD_ANALYSE);
  return DS_SWITCHED;
}

void show_draw_mode(u32 opts) {
  if (draw_mode_of_word(opts) != DM_NONE) g_shown_mode_word = opts;
  switch (draw_mode_of_word(opts)) {
    case DM_TRUTHS:
    case DM_AUTO: {
      const bool automatic = (opts & LOPT_AUTO_LINKS) != 0;
      menu_check(automatic ? ITEM_AUTO : ITEM_TRUTHS, true);
      menu_enable(ITEM_COVER_GROUPS, !automatic);
      enable_cover_edit_items(false);
      break;
    }
    case DM_CANDIDATES:
      menu_check(ITEM_CANDIDATES, true);
      menu_enable(ITEM_COVER_GROUPS, false);
      enable_cover_edit_items(false);
      break;
    case DM_COVER_GROUPS:
      // "*Find Cover Groups" is a plain command: it is greyed, not checked.
      menu_enable(ITEM_COVER_GROUPS, false);
      enable_cover_edit_items(true);
      break;
    case DM_NONE:
      log_msg("NO MODE IN SUDW\n", LOG_FAULT);
      break;
  }
}
