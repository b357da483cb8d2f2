#pragma once
// Menu and tool state: enable flags and check marks of menu items, a few
// bar buttons, the puzzle list's colour and the grid panel's cursor, kept
// in step with the engine's words and the options.
//
// Everything that touches a widget runs on the GUI thread. Menu items are
// looked up on g_menu_bar first: an item or a menu that the current
// interface level does not build is left alone.
#include "platform/types.h"

#include <atomic>

// --- Guarded access to the menu bar -------------------------------------------
// False when the bar holds no item with the id.
bool menu_item_exists(int id);
void menu_enable(int id, bool on);
// Checks a check or radio item; other kinds are left alone.
void menu_check(int id, bool on);
// A radio item whose choice was refused: its group shows again the item it
// showed before (GTK moved the mark before the command ran).
void menu_put_back_radio(int id);
bool menu_is_checked(int id);
bool menu_is_enabled(int id);
// Enables the menu of title row 0..10 (its bar position depends on the
// interface level); a row without a menu on the bar is left alone.
void menu_enable_row(int row, bool on);

// --- Item groups ------------------------------------------------------------------
// Window calls (platform/window_call_list.h) that the bridge runs on the GUI
// thread. gui_enable_menus_by_mask: for each bit k of mask, menu row k is
// enabled when bit k of state is set.
void gui_enable_undo(u32 on);
void gui_enable_redo(u32 on);
void gui_enable_edit_menu(i32 on);
void gui_enable_menus_by_mask(u32 mask, u32 state);
// Splits itself: works on engine data on the calling thread and hands only
// the widgets to the GUI thread.
i32 gui_update_mode_cursor(i32 op);

void enable_resave_items(bool on);
void enable_file_items(bool on);
void enable_cover_edit_items(bool on);
void enable_draw_mode_controls(bool on);

// The logic state of the logic option word: 1 normal editing (truths), 2
// candidate drawing, 4 any other mode.
u32 logic_menu_state(u32 logic_opts);
void enable_logic_menu_items();
void sync_ignore_singles_check();

// --- Apply button ------------------------------------------------------------------
// The Apply button's bitmap for the counts, or null when it is disabled.
const char* apply_button_bitmap(bool solver_open, u32 elim_count, u32 assign_count);
void update_apply_button();

// --- Puzzle list --------------------------------------------------------------------
constexpr u8 LIST_SAME_RGB[3] = {238, 238, 238};  // selection on the loaded case
constexpr u8 LIST_OTHER_RGB[3] = {238, 204, 170};  // selection elsewhere
// The line the list shows: the loaded case when it is an entry, else the
// selection; anything outside the list is the new-case line (count).
i32 list_line_to_show(i32 case_restore, i32 list_sel, i32 count);
void set_list_colour(bool selection_on_loaded_case);
void update_list_colour();
void sync_list_selection();

// --- Cursor ----------------------------------------------------------------------------
// 1 while a long engine job shows the busy cursor.
extern std::atomic<u32> g_busy_cursor;
struct cursor_inputs {
  bool busy, chaining, shift, picking;
  u32 logic_opts, view_flags;
  bool custom_on;
};
enum mode_cursor : u8 {
  CUR_BUSY, CUR_SPRAY, CUR_CROSS, CUR_HAND, CUR_MAGNIFIER, CUR_RIGHT_ARROW, CUR_PENCIL, CUR_CUSTOM, CUR_ARROW,
};
mode_cursor choose_mode_cursor(const cursor_inputs& in);

// The hide bits of the view word and the "Hide Candidates and Logic "
// button: op 2 the button, op 1 the "Hide Candidates" item, 0 only mirrors.
void toggle_option_flags(int op);
