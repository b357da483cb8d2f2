/*
 * Turns engine words into enable states, marks, the list's colour and the grid cursor. Menu items
 * are reached through bar_item and buttons through button_by_id; both give null for a missing
 * target, which the helpers then skip. Functions that need engine words copy them in an inner
 * block and touch widgets after it closes, so the engine is not held during toolkit calls. If
 * access is refused they leave the widgets as they are, except the cursor rule, which goes on with
 * the last words it read. The decisions themselves sit in functions that use only their arguments,
 * such as choose_mode_cursor and list_line_to_show.
 */
#include "gui/main/menu_state.h"

#include "gui/main/bitmaps.h"
#include "gui/main/button_bar.h"
#include "gui/main/engine_access.h"
#include "gui/main/globals.h"
#include "gui/main/gui_thread.h"
#include "gui/main/menu_bar.h"
#include "gui/main/radio_marks.h"
#include "logic/paths.h"
#include "model/puzzle_file.h"
#include "model/puzzle_settings.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <wx/combobox.h>
#include <wx/cursor.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/menu.h>

#include <iterator>

// A flag, not a count: op 1 of gui_update_mode_cursor sets it and a single op 2 clears it, however
// many op 1 calls came before.
std::atomic<u32> g_busy_cursor{0};

namespace {

// View bits: hide the logic, hide the candidates.
constexpr u32 VIEW_HIDE_BOTH = VF_HIDE_LOGIC | VF_HIDE_CANDS;

// Menu items and the bar button of the same meaning.
constexpr int APPLY_BUTTON = 66;
// The menu item and the bar button share one id here, unlike the draw mode controls.
constexpr int UNDO_ID = 241, REDO_ID = 242;

// Rows of the logic items: id and the logic states that enable it.
struct logic_item {
  int id;
  u32 mask;
};
// A mask is tested against the single bit from logic_menu_state: 3 covers states 1 and 2, 1 covers
// truths only, and state 4 disables all five.
const logic_item logic_items[5] = {{182, 3}, {183, 3}, {33, 1}, {24, 1}, {25, 1}};

wxMenuItem* bar_item(int id) { return g_menu_bar ? g_menu_bar->FindItem(id) : nullptr; }

wxWindow* button_by_id(int id) { return g_main_window ? wxWindow::FindWindowById(id, g_main_window) : nullptr; }

void enable_button(int id, bool on) {
  if (wxWindow* b = button_by_id(id)) {
    b->Enable(on);
    b->Refresh(true);
  }
}

void enable_items(std::initializer_list<int> ids, bool on) {
  for (int id : ids) menu_enable(id, on);
}

// The last words the cursor rule read, for a GUI-thread call that finds
// the engine busy.
std::atomic<u32> g_last_logic_opts{0}, g_last_view_flags{0};

// Indexed by mode_cursor, so the order must match that enum. The arrow at CUR_CUSTOM's place is
// the fallback when there is no usable custom cursor.
const wxStockCursor stock_cursors[] = {
    wxCURSOR_ARROWWAIT, wxCURSOR_SPRAYCAN, wxCURSOR_CROSS, wxCURSOR_HAND, wxCURSOR_MAGNIFIER,
    wxCURSOR_RIGHT_ARROW, wxCURSOR_PENCIL, wxCURSOR_ARROW, wxCURSOR_ARROW,
};

// Widget half of the cursor rule.
void show_mode_cursor(mode_cursor c, bool warp) {
  if (!g_grid_window) return;
  const wxCursor* custom = c == CUR_CUSTOM ? custom_mode_cursor() : nullptr;
  if (custom && custom->IsOk()) g_grid_window->SetCursor(*custom);
  else g_grid_window->SetCursor(wxCursor(stock_cursors[c]));
  // The pointer goes to the stored mouse position, and only while the grid is on screen.
  if (warp && g_grid_window->IsShownOnScreen())
    g_grid_window->WarpPointer(word_i32(g_mouse_x), word_i32(g_mouse_y));
}

enum : u32 { K_MODE_CURSOR = 0x200 };  // request kind of the coalesced cursor change

}  // namespace

// --- Guarded access to the menu bar ---------------------------------------------------

bool menu_item_exists(int id) { return bar_item(id) != nullptr; }

void menu_enable(int id, bool on) {
  if (wxMenuItem* item = bar_item(id)) item->Enable(on);
}

// A mark that is set is also reported to note_radio_mark; clearing one is not. menu_put_back_radio
// later asks the radio marks which item to return to.
void menu_check(int id, bool on) {
  wxMenuItem* item = bar_item(id);
  if (!item || !item->IsCheckable()) return;
  item->Check(on);
  if (on) note_radio_mark(item);
}

void menu_put_back_radio(int id) {
  if (wxMenuItem* before = radio_mark_before(bar_item(id))) before->Check(true);
}

bool menu_is_checked(int id) {
  wxMenuItem* item = bar_item(id);
  return item && item->IsCheckable() && item->IsChecked();
}

bool menu_is_enabled(int id) {
  wxMenuItem* item = bar_item(id);
  return item && item->IsEnabled();
}

// The position is also checked against the bar's real menu count, because EnableTop needs a valid
// index.
void menu_enable_row(int row, bool on) {
  const int pos = menu_bar_position(row);
  if (pos < 0 || !g_menu_bar || pos >= static_cast<int>(g_menu_bar->GetMenuCount())) return;
  g_menu_bar->EnableTop(static_cast<size_t>(pos), on);
}

// --- Item groups ------------------------------------------------------------------------

void gui_enable_edit_menu(i32 editing) {
  // The two groups are opposites: while editing, 52 and 53 are off and 54 to 56 are on.
  enable_items({52, 53}, editing == 0);
  enable_items({55, 56, 54}, editing != 0);
}

// Rows outside the mask keep their state. Mask 0x5 with state 0x4 disables row 0, enables row 2
// and touches nothing else.
void gui_enable_menus_by_mask(u32 mask, u32 state) {
  for (int bit = 0; bit < 12; ++bit)
    if (mask & (1u << bit)) menu_enable_row(bit, (state & (1u << bit)) != 0);
}

void enable_resave_items(bool on) { enable_items({223, 224, 225}, on); }
void enable_file_items(bool on) { enable_items({222, 217, 220, 219, 218}, on); }
void enable_cover_edit_items(bool on) { enable_items({29, 28, 30}, on); }

// Each menu item is paired with the bar button whose id is 4 higher, so both must change together.
void enable_draw_mode_controls(bool on) {
  menu_enable(59, on);
  enable_button(63, on);
  menu_enable(61, on);
  enable_button(65, on);
  menu_enable(60, on);
  enable_button(64, on);
}

void gui_enable_undo(u32 on) {
  menu_enable(UNDO_ID, on != 0);
  enable_button(UNDO_ID, on != 0);
}

void gui_enable_redo(u32 on) {
  menu_enable(REDO_ID, on != 0);
  enable_button(REDO_ID, on != 0);
}

// Truths are tested first and win when both bits are set. The result is a single bit, ready to
// test against the masks in logic_items.
u32 logic_menu_state(u32 logic_opts) {
  if (logic_opts & LOPT_TRUTHS) return 1;
  return (logic_opts & LOPT_CANDIDATES) ? 2 : 4;
}

void enable_logic_menu_items() {
  u32 opts = 0;
  {
    engine_access access;
    if (!access.ok) return;
    opts = g_logic_opts;
  }
  const u32 state = logic_menu_state(opts);
  for (const logic_item& it : logic_items) menu_enable(it.id, (it.mask & state) != 0);
}

void sync_ignore_singles_check() {
  bool on = false;
  {
    engine_access access;
    if (!access.ok) return;
    on = (g_logic_opts & LOPT_REV) != 0;
  }
  menu_check(96, on);
}

// --- Apply button -------------------------------------------------------------------------

const char* apply_button_bitmap(bool solver_open, u32 elim_count, u32 assign_count) {
  if (solver_open || (elim_count == 0 && assign_count == 0)) return nullptr;
  if (elim_count && assign_count) return "bitmaps/cutaex$.bmp";
  return elim_count ? "bitmaps/cutex$.bmp" : "bitmaps/cutax$.bmp";
}

void update_apply_button() {
  u32 elims = 0, assigns = 0;
  {
    engine_access access;
    if (!access.ok) return;
    elims = g_elim_count;
    assigns = g_assign_count;
  }
  const char* bitmap = apply_button_bitmap(g_solver_win_open.load() != 0, elims, assigns);
  // A null bitmap leaves the old picture in place and only disables the button.
  if (bitmap) set_bar_button_bitmap(APPLY_BUTTON, bitmap);
  enable_button(APPLY_BUTTON, bitmap != nullptr);
}

// --- Puzzle list ------------------------------------------------------------------------------

i32 list_line_to_show(i32 case_restore, i32 list_sel, i32 count) {
  i32 line = case_restore >= 0 && case_restore < count ? case_restore : list_sel;
  if (line < 0 || line > count) line = count;
  return line;
}

void set_list_colour(bool same) {
  if (!g_puzzle_list) return;
  const u8* rgb = same ? LIST_SAME_RGB : LIST_OTHER_RGB;
  g_puzzle_list->SetBackgroundColour(wxColour(rgb[0], rgb[1], rgb[2]));
  g_puzzle_list->Refresh(false);
}

void update_list_colour() {
  bool same = true;
  {
    engine_access access;
    if (!access.ok) return;
    same = g_list_sel == g_case_restore;
  }
  set_list_colour(same);
}

void sync_list_selection() {
  i32 line = 0;
  bool same = true;
  {
    engine_access access;
    if (!access.ok) return;
    line = list_line_to_show(g_case_restore, g_list_sel, g_npuzzles);
    same = g_list_sel == g_case_restore;
  }
  if (!g_puzzle_list) return;
  // The widget's own count is checked as well, since the line was worked out from the engine's
  // count. When it does not fit, the old selection stays but the colour is still updated.
  if (line >= 0 && static_cast<unsigned>(line) < g_puzzle_list->GetCount()) g_puzzle_list->SetSelection(line);
  g_puzzle_list->Refresh();
  set_list_colour(same);
}

// --- Cursor ------------------------------------------------------------------------------------

mode_cursor choose_mode_cursor(const cursor_inputs& in) {
  if (in.busy) return CUR_BUSY;
  if (in.chaining) return in.shift ? CUR_SPRAY : CUR_CROSS;
  if (in.picking) return CUR_HAND;
  if (in.logic_opts & LOPT_COVER_GROUPS) return CUR_MAGNIFIER;
  if (in.logic_opts & LOPT_CANDIDATES) return CUR_RIGHT_ARROW;
  if ((in.view_flags & VIEW_HIDE_BOTH) == VIEW_HIDE_BOTH) return CUR_PENCIL;
  if (in.custom_on) return CUR_CUSTOM;
  return CUR_ARROW;
}

// The rule reads the engine's words on the calling thread; only the cursor
// change itself waits for the GUI thread.
i32 gui_update_mode_cursor(i32 op) {
  if (op == 1) g_busy_cursor.store(1);
  else if (op == 2) g_busy_cursor.store(0);
  {
    // The GUI thread passes 0 and other threads ENGINE_LOCK_GUI_MS. Without access the stored
    // words stay, so the cursor still follows the busy, chaining and picking flags.
    engine_access access(on_gui_thread() ? 0 : ENGINE_LOCK_GUI_MS);
    if (access.ok) {
      g_last_logic_opts.store(g_logic_opts);
      g_last_view_flags.store(g_view_flags);
    }
  }
  cursor_inputs in{};
  in.busy = g_busy_cursor.load() != 0;
  in.chaining = g_chaining.load() != 0;
  in.shift = (g_key_modifiers.load() & 1) != 0;
  in.picking = g_pick_mode.load() == 1;
  in.logic_opts = g_last_logic_opts.load();
  in.view_flags = g_last_view_flags.load();
  in.custom_on = g_custom_cursor_on.load() != 0;
  const mode_cursor c = choose_mode_cursor(in);
  // Any op but 0 also moves the pointer, so callers that only refresh the cursor pass 0.
  const bool warp = op != 0;
  // The cursor sits in the low byte and 0x100 marks a warp: the hand with a warp gives 0x103. The
  // lambda captures both by value because it may run after this function has returned.
  gui_async_once(K_MODE_CURSOR, static_cast<i64>(c) | (warp ? 0x100 : 0), [c, warp] { show_mode_cursor(c, warp); });
  g_redraw.store(1);
  return 0;
}

void toggle_option_flags(int op) {
  u32 flags = 0;
  {
    engine_access access;
    if (!access.ok) {
      log_engine_busy("view option not changed");
      return;
    }
    if (op == 2) {
      // The candidates bit alone decides the direction. If only the logic is hidden, both become
      // hidden; if only the candidates are, both are shown.
      if (g_view_flags & VF_HIDE_CANDS) g_view_flags &= ~VIEW_HIDE_BOTH;
      else g_view_flags |= VIEW_HIDE_BOTH;
    } else if (op == 1) {
      g_view_flags ^= VF_HIDE_CANDS;
    }
    flags = g_view_flags;
  }
  menu_check(98, (flags & VF_HIDE_LOGIC) != 0);
  menu_check(136, (flags & VF_HIDE_CANDS) != 0);
  // With just one of the two bits set, neither branch runs and the button keeps its last state.
  if ((flags & VIEW_HIDE_BOTH) == 0) gui_set_button_state(HIDE_BUTTON_POSITION, 56, 1);
  else if ((flags & VIEW_HIDE_BOTH) == VIEW_HIDE_BOTH) gui_set_button_state(HIDE_BUTTON_POSITION, 57, 2);
  // The hide bits feed the pencil rule, so the cursor is chosen again, without moving the pointer.
  gui_update_mode_cursor(0);
}
