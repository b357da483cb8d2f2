/*
 * Sets the menu bar's marks and enable states, the visibility slider and some bar buttons from the
 * engine's words. gui_sync_menu_checks copies those words into a local menu_words and lets the
 * engine go before it touches a widget. Table marks come first, then the items that follow the
 * logic, then the rest unless part is 1. Some helpers called on the way, such as
 * update_apply_button and toggle_option_flags, open engine access of their own, so they may see
 * newer words than the copy.
 */
#include "gui/main/menu_checks.h"

#include "gui/main/button_bar.h"
#include "gui/main/draw_modes.h"
#include "gui/main/engine_access.h"
#include "gui/main/globals.h"
#include "gui/main/menu_state.h"
#include "gui/main/option_table.h"
#include "logic/diagram.h"
#include "model/au_words.h"
#include "model/compact.h"
#include "model/grid.h"
#include "model/path_words.h"
#include "model/puzzle_file.h"
#include "model/puzzle_settings.h"
#include "model/settings.h"
#include "platform/words.h"

#include <wx/slider.h>

#include <cmath>

namespace {


// What the marks are set from, copied under the engine so that the menu
// calls run without holding it.
struct menu_words {
  u32 word[OW_COUNT];
  u32 d3_flags, vset_truths, image_background;
  u32 diagram_state, file_version, elim_count, vset_count, assume_flags;
  u32 solution_known, cur_has_url;
  i32 npaths;
};

// Access lasts until the return, so the whole copy belongs to one moment. When access is refused,
// m keeps what the caller put in it.
bool read_menu_words(menu_words& m) {
  engine_access access;
  if (!access.ok) return false;
  for (int w = 0; w < OW_COUNT; ++w) m.word[w] = option_word_value(static_cast<option_word>(w));
  m.word[OW_3D_REQ] = g_3d_flags;  // the mark shows the flags in force, not the request
  m.d3_flags = g_3d_flags;
  m.vset_truths = g_vset_truths;
  m.image_background = static_cast<u32>(g_image_background);
  m.diagram_state = g_diagram_state;
  m.file_version = g_file_version;
  m.elim_count = g_elim_count;
  m.vset_count = g_vset_count;
  m.assume_flags = g_assume_flags;
  m.solution_known = g_solution_known;
  m.cur_has_url = g_cur_has_url;
  m.npaths = g_npaths;
  return true;
}

bool has(u32 word, u32 bit) { return (word & bit) != 0; }

// With logic_only set, rows without logic_part keep their marks. Item 202 has no part in that
// choice and is set on both kinds of sync.
void set_table_marks(const menu_words& m, bool logic_only) {
  for (int i = 0; i < check_option_count; ++i) {
    const check_option& c = check_options[i];
    if (logic_only && !c.logic_part) continue;
    menu_check(c.id, has(m.word[c.word], c.bit));
  }
  menu_check(202, has(m.d3_flags, D3_NO_SHADING));
}

// Steps that depend on the logic: the mode, the tools and the results.
void sync_logic_state(const menu_words& m) {
  const u32 logic = m.word[OW_LOGIC];
  enable_draw_mode_controls(!has(logic, LOPT_COVER_GROUPS));
  update_mode_buttons();
  show_draw_mode(logic);
  menu_enable(187, m.diagram_state != 0 && m.file_version != 0);
  menu_enable(186, m.file_version != 0);
  enable_logic_menu_items();
  // Must follow enable_logic_menu_items, which enables 33 and 24 for every truths state. This
  // narrows it: with elim_count 0 both go off again.
  if (has(logic, LOPT_TRUTHS)) {
    const bool drawn = !has(logic, LOPT_AUTO_LINKS) && m.elim_count != 0;
    menu_enable(33, drawn);
    menu_enable(24, drawn);
  }
  menu_enable(212, m.vset_count != 0);
  menu_enable(180, m.assume_flags != 0);
  menu_check(VSET_FIRST + static_cast<int>(m.vset_truths & 0xF), true);
  update_apply_button();
  // Almost unique rectangles mean nothing once the puzzle has several solutions.
  const bool aurs = m.solution_known <= 1;
  // Only the mark is cleared when the item is disabled; the option bit keeps its value.
  menu_check(216, aurs && has(logic, LOPT_APPLY_AURS));
  menu_enable(216, aurs);
  const bool several = m.npaths > 1;
  menu_check(164, several && has(m.word[OW_VIEW], VF_RESULT_MARKS));
  menu_enable(164, several);
  menu_enable(226, m.cur_has_url != 0);
}

void sync_other_state(const menu_words& m) {
  show_maker_level_item(maker_item_of_level(m.word[OW_MAKER] & 0xFFFF));
  gui_update_maker_button();
  menu_check(grid_size_item(static_cast<u16>(m.word[OW_OPTIONS])), true);
  // One slider serves two visibilities, and the navigation mode picks which one it shows.
  const float vis = g_nav_mode.load() == 1 ? word_float(g_nav_visibility) : word_float(g_logic_visibility);
  set_visibility_slider(visibility_slider_position(vis));
  // Op 0 changes no flag; it mirrors the hide bits and refreshes the cursor.
  toggle_option_flags(0);
  menu_check(size_3d_item(m.word[OW_VIEW]), true);
  menu_check(BACKGROUND_FIRST + static_cast<int>(m.image_background & 3), true);
  set_button_enable_mask(0);
}

}  // namespace

int visibility_slider_position(float visibility) {
  // Rounding matters: 0.29f times 100 is 28.9999992, which a plain cast would turn into 28. Values
  // outside the range are clamped, so 1.2 gives 100.
  const long v = std::lround(static_cast<double>(visibility) * 100.0);
  return v < 0 ? 0 : v > 100 ? 100 : static_cast<int>(v);
}

void set_visibility_slider(int position) {
  if (!g_logic_slider) return;
  g_logic_slider->SetValue(position);
  g_logic_slider->Refresh();
}

void show_maker_level_item(int item) {
  for (int id = MAKER_FIRST; id <= MAKER_LAST; ++id) menu_check(id, id == item);
}

void gui_sync_menu_checks(i32 part) {
  menu_words m{};
  if (!read_menu_words(m)) return;  // the engine calls again after its next analysis
  set_table_marks(m, part == 1);
  sync_logic_state(m);
  if (part == 1) return;
  sync_other_state(m);
}
