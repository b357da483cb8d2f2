#pragma once
// The calls engine code makes up into the windows, each written once here.
// platform/window_services.h makes from this list the plain functions the
// engine calls and the table the GUI installs; the GUI fills that table from
// it with one function svc_<name> per call, so a call added here and not
// there does not compile.
//
// CALL(type, name, params, args, fallback): forwarded to the table's entry;
//   fallback is what the call does while no table (or no entry) is
//   installed: in headless tests and tools, and before the windows exist.
// DECLINABLE(...): the same, and an entry that answers 0 (the windows cannot
//   take the call yet) gets the fallback too.
// The fallbacks are evaluated in platform/window_services.cpp: nothing()
// does nothing, a number is the answer (for a question, "cancel").
#include "platform/types.h"

#define WINDOW_CALLS(CALL, DECLINABLE)                                                            \
  CALL(void, log_msg, (const char* text, u32 style), (text, style), stderr_log(text))            \
  CALL(void, gui_callback2, (i32 code, i32 arg), (code, arg), nothing())                          \
  CALL(void, blit_panel_image, (), (), nothing())                                                 \
  CALL(void, enable_undo, (u32 on), (on), nothing())                                              \
  CALL(void, enable_redo, (u32 on), (on), nothing())                                              \
  CALL(void, enable_edit_menu, (i32 on), (on), nothing())                                         \
  CALL(void, enable_menus_by_mask, (u32 mask, u32 state), (mask, state), nothing())               \
  CALL(void, enable_buttons_by_mask, (u32 mask), (mask), nothing())                               \
  CALL(void, disable_buttons_by_mask, (u32 mask), (mask), nothing())                              \
  CALL(void, set_button_state, (i32 button, i32 a, i32 b), (button, a, b), nothing())             \
  CALL(void, update_maker_button, (), (), nothing())                                              \
  CALL(void, refresh_button_bitmaps, (i32 arg), (arg), nothing())                                 \
  CALL(void, set_filter_button_bitmaps, (i32 arg), (arg), nothing())                              \
  CALL(void, relayout_frame, (i32 show), (show), nothing())                                       \
  CALL(void, regrid_and_render, (), (), nothing())                                                \
  CALL(void, refresh_popups, (), (), nothing())                                                   \
  CALL(void, refresh_solver_window, (), (), nothing())                                            \
  CALL(void, sync_menu_checks, (i32 arg), (arg), nothing())                                       \
  CALL(i32, update_mode_cursor, (i32 op), (op), 0)                                                \
  CALL(void, set_cover_edit_flags, (u32 flag), (flag), nothing())                                 \
  CALL(void, fill_puzzle_list, (i32 mode), (mode), nothing())                                     \
  CALL(void, set_frame_title, (const char* folder, const char* file_name, i32 case_index),        \
       (folder, file_name, case_index), nothing())                                                \
  CALL(void, load_case_number_dialog, (u32 modifiers), (modifiers), nothing())                    \
  CALL(void, show_grid_context_menu, (u8 grid_byte, i32 arg), (grid_byte, arg), nothing())        \
  /* Nonzero when the user refuses to go on with a list holding bad sets;     */                 \
  /* without a GUI to ask, such a list is refused.                            */                 \
  CALL(i32, confirm_bad_list, (i32 bad_sets), (bad_sets), 1)                                      \
  /* Nonzero when the user accepts overwriting the file; without a GUI to     */                 \
  /* ask, an existing picture is kept.                                        */                 \
  CALL(i32, confirm_overwrite, (const char* path), (path), 0)                                     \
  CALL(void, update_region_menu, (), (), nothing())                                               \
  /* 1 create, 2 terminate, 3 suspend, 4 resume the engine thread; -1 on      */                 \
  /* failure.                                                                 */                 \
  CALL(i32, engine_thread_ctl, (i32 op), (op), -1)                                                \
  /* Tool windows. */                                                                             \
  CALL(void, draw_solver_status, (i32 what, i32 flag), (what, flag), nothing())                   \
  CALL(void, show_linking_step, (i32 step), (step), nothing())                                    \
  /* Shows a notice the user must see (a refused file, say) in a message box  */                 \
  /* with the caption; returns at once, the box comes up on the GUI thread.   */                 \
  /* The entry answers 1 when the notice will be shown, 0 when it cannot be;  */                 \
  /* a notice given while there are no windows is held and shown by the      */                 \
  /* first table installed that can show it. Returns 1.                       */                 \
  DECLINABLE(i32, show_notice, (const char* text, const char* caption), (text, caption),          \
             hold_notice(text, caption))
