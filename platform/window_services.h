#pragma once
// The window services that engine code calls. The engine calls these plain
// functions; they forward to the table that the GUI installs at start-up,
// which marshals each call onto the GUI thread (or, for a question, blocks
// until the GUI answers). Until a table is installed (and in headless tests
// that install none), log lines go to stderr, questions answer "cancel" and
// everything else does nothing.
#include "platform/types.h"

// Log styles: the low four bits choose the colour in the log window.
enum : u32 {
  LOG_PLAIN = 0,     // plain text and statistics
  LOG_TRACE = 1,     // commands and stage traces
  LOG_SUCCESS = 2,
  LOG_FAULT = 3,     // faults and limits
  LOG_RESULT = 4,    // results, refusals and notices
  LOG_PROGRESS = 5,  // search progress
  LOG_REPLACEABLE = 0x1000,  // the next message writes over this one (progress counters)
};

[[gnu::cold]] void log_msg(const char* text, u32 style);
// Formats like printf into a bounded buffer, then log_msg.
[[gnu::cold]] void log_printf(u32 style, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// Events posted to the grid panel through gui_callback2.
enum : i32 {
  GUI_EVT_SQUARE_IMAGE = 102,  // paint the square image, then clear g_image_pending
  GUI_EVT_STATUS_LABELS = 104, // relabel the status table (arg 1 values, 2 labels)
  GUI_EVT_MESSAGE_BOX = 106,
  GUI_EVT_CLOSE_REQUEST = 108, // the engine asks to close the main window (as its close box does)
};

void gui_callback2(i32 code, i32 arg);
void blit_panel_image();
void enable_undo(u32 on);
void enable_redo(u32 on);
void enable_edit_menu(i32 on);
void enable_menus_by_mask(u32 mask, u32 state);
void enable_buttons_by_mask(u32 mask);
void disable_buttons_by_mask(u32 mask);
void set_button_state(i32 button, i32 a, i32 b);
void update_maker_button();
void refresh_button_bitmaps(i32 arg);
void set_filter_button_bitmaps(i32 arg);
void relayout_frame(i32 show);
void regrid_and_render();
void refresh_popups();
void refresh_solver_window();
void sync_menu_checks(i32 arg);
i32 update_mode_cursor(i32 op);
void set_cover_edit_flags(u32 flag);
void fill_puzzle_list(i32 mode);
void set_frame_title(const char* folder, const char* file_name, i32 case_index);
void load_case_number_dialog(u32 modifiers);
void show_grid_context_menu(u8 grid_byte, i32 arg);
// Nonzero when the user refuses to go on with a list holding bad sets.
i32 confirm_bad_list(i32 bad_sets);
// Nonzero when the user accepts overwriting the file.
i32 confirm_overwrite(const char* path);
void update_region_menu();
void sleep_alertable(u32 ms);
// 1 create, 2 terminate, 3 suspend, 4 resume the engine thread; -1 on failure.
i32 engine_thread_ctl(i32 op);
// Tool windows.
void draw_solver_status(i32 what, i32 flag);
void show_linking_step(i32 step);
// Shows a notice the user must see (a refused file, say) in a message box
// with the caption; returns at once, the box comes up on the GUI thread.
// A notice given while there are no windows is held and shown by the first
// table installed that can show it. Returns 1.
i32 show_notice(const char* text, const char* caption);

// The table the GUI installs. A null entry falls back to the headless default.
struct window_services {
  void (*log_msg)(const char* text, u32 style);
  void (*gui_callback2)(i32 code, i32 arg);
  void (*blit_panel_image)();
  void (*enable_undo)(u32 on);
  void (*enable_redo)(u32 on);
  void (*enable_edit_menu)(i32 on);
  void (*enable_menus_by_mask)(u32 mask, u32 state);
  void (*enable_buttons_by_mask)(u32 mask);
  void (*disable_buttons_by_mask)(u32 mask);
  void (*set_button_state)(i32 button, i32 a, i32 b);
  void (*update_maker_button)();
  void (*refresh_button_bitmaps)(i32 arg);
  void (*set_filter_button_bitmaps)(i32 arg);
  void (*relayout_frame)(i32 show);
  void (*regrid_and_render)();
  void (*refresh_popups)();
  void (*refresh_solver_window)();
  void (*sync_menu_checks)(i32 arg);
  i32 (*update_mode_cursor)(i32 op);
  void (*set_cover_edit_flags)(u32 flag);
  void (*fill_puzzle_list)(i32 mode);
  void (*set_frame_title)(const char* folder, const char* file_name, i32 case_index);
  void (*load_case_number_dialog)(u32 modifiers);
  void (*show_grid_context_menu)(u8 grid_byte, i32 arg);
  i32 (*confirm_bad_list)(i32 bad_sets);
  i32 (*confirm_overwrite)(const char* path);
  void (*update_region_menu)();
  i32 (*engine_thread_ctl)(i32 op);
  void (*draw_solver_status)(i32 what, i32 flag);
  void (*show_linking_step)(i32 step);
  // 1 when the notice will be shown, 0 when it cannot be (it is then held).
  i32 (*show_notice)(const char* text, const char* caption);
};

// Installs a table (copied); nullptr returns to the headless defaults.
void install_window_services(const window_services* table);
