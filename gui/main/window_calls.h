#pragma once
// The GUI-thread halves of the window services that the engine calls
// (platform/window_call_list.h). The bridge runs each of them on the GUI
// thread: directly when the caller is the GUI thread, queued otherwise; the
// ones with an answer block an engine-thread caller until the GUI answered.
// GUI code calls these directly; engine code calls the platform names.
// gui_fill_puzzle_list, gui_relayout_frame, gui_regrid_and_render,
// gui_update_mode_cursor, gui_load_case_number_dialog and
// gui_draw_solver_status split themselves:
// they work on engine data on the calling thread (which holds the engine)
// and hand only the widgets to the GUI thread, so the bridge calls them
// directly.
#include "platform/types.h"

void gui_enable_undo(u32 on);
void gui_enable_redo(u32 on);
void gui_enable_edit_menu(i32 on);
void gui_enable_menus_by_mask(u32 mask, u32 state);
void gui_enable_buttons_by_mask(u32 mask);
void gui_disable_buttons_by_mask(u32 mask);
void gui_set_button_state(i32 button, i32 a, i32 b);
void gui_update_maker_button();
void gui_refresh_button_bitmaps(i32 arg);
void gui_set_filter_button_bitmaps(i32 arg);
void gui_relayout_frame(i32 show);
void gui_regrid_and_render();
void gui_refresh_popups();
void gui_refresh_solver_window();
void gui_sync_menu_checks(i32 part);
i32 gui_update_mode_cursor(i32 op);
void gui_set_cover_edit_flags(u32 flag);
i32 gui_fill_puzzle_list(i32 mode);
void gui_set_frame_title(const char* folder, const char* file_name, i32 case_index);
void gui_load_case_number_dialog(u32 modifiers);
void gui_show_grid_context_menu(u8 grid_byte, i32 arg);
i32 gui_confirm_bad_list(i32 bad_sets);
i32 gui_confirm_overwrite(const char* path);
void gui_update_region_menu();
void gui_draw_solver_status(i32 what, i32 flag);
void gui_show_linking_step(i32 step);
// A message box with an exclamation mark over the main window.
void gui_show_notice(const char* text, const char* caption);

// The status-bar texts changed: shown unless a menu is open.
void gui_status_bar_changed();
