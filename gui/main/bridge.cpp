#include "gui/main/bridge.h"

#include "engine/raster/pixels.h"
#include "engine/view_state.h"
#include "gui/main/about.h"
#include "gui/main/button_bar.h"
#include "gui/main/engine_control.h"
#include "gui/main/globals.h"
#include "gui/main/grid_menu.h"
#include "gui/main/grid_panel.h"
#include "gui/main/gui_thread.h"
#include "gui/main/layout.h"
#include "gui/main/log_window.h"
#include "gui/main/main_frame.h"
#include "gui/main/menu_checks.h"
#include "gui/main/menu_state.h"
#include "gui/main/notice.h"
#include "gui/main/puzzle_list.h"
#include "gui/main/small_dialogs.h"
#include "gui/main/snapshots.h"
#include "gui/main/text.h"
#include "gui/main/tool_windows.h"
#include "gui/tools/solver_nav_ui.h"
#include "gui/tools/solver_status_ui.h"
#include "model/settings.h"
#include "model/status_table.h"
#include "platform/engine_lock.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <atomic>
#include <string>

namespace {

std::atomic<bool> g_frame_queued{false};
std::atomic<bool> g_drain_queued{false};

// --- Posted panel events -------------------------------------------------------

// Queues an event of a kind on the grid panel; dropped while the panel does
// not exist or the bridge is closed. Returns false when dropped.
bool queue_panel_event(wxEventType type, i32 value, const char* text) {
  return gui_queue_event(g_grid_panel, type, value, text_from_engine(text));
}

void drain_log() { log_queue_drain(); }

void show_frame() {
  if (g_grid_panel) g_grid_panel->show_newest_frame();
}

// --- The window services ---------------------------------------------------------
// Each svc_<name> runs gui_<name>, declared beside its definition in the
// header of the window code that defines it.

enum : u32 {
  K_UNDO = 1, K_REDO, K_EDIT_MENU, K_MENUS, K_BUTTONS_ON, K_BUTTONS_OFF, K_BUTTON_STATE,
  K_MAKER_BUTTON, K_BUTTON_BITMAPS, K_FILTER_BITMAPS, K_RELAYOUT, K_REGRID, K_POPUPS,
  K_SOLVER_WINDOW, K_MENU_CHECKS, K_CURSOR, K_COVER_EDIT, K_PUZZLE_LIST, K_CONTEXT_MENU,
  K_REGION_MENU, K_LINKING_STEP, K_STATUS_BAR, K_CLOSE,
};

i64 pack(i64 a, i64 b = 0, i64 c = 0) {
  return (a & 0xFFFFFFFF) | ((b & 0xFFFF) << 32) | ((c & 0xFFFF) << 48);
}

void svc_log_msg(const char* text, u32 style) { gui_log_msg(text, style); }
void svc_blit_panel_image() { gui_blit_panel_image(); }
i32 svc_engine_thread_ctl(i32 op) { return gui_engine_thread_ctl(op); }
void svc_enable_undo(u32 on) { gui_async_once(K_UNDO, on, [on] { gui_enable_undo(on); }); }
void svc_enable_redo(u32 on) { gui_async_once(K_REDO, on, [on] { gui_enable_redo(on); }); }
void svc_enable_edit_menu(i32 on) {
  gui_async_once(K_EDIT_MENU, on, [on] { gui_enable_edit_menu(on); });
}
void svc_enable_menus_by_mask(u32 mask, u32 state) {
  gui_async_once(K_MENUS, pack(mask, state, state >> 16),
                 [mask, state] { gui_enable_menus_by_mask(mask, state); });
}
void svc_enable_buttons_by_mask(u32 mask) {
  gui_async_once(K_BUTTONS_ON, mask, [mask] { gui_enable_buttons_by_mask(mask); });
}
void svc_disable_buttons_by_mask(u32 mask) {
  gui_async_once(K_BUTTONS_OFF, mask, [mask] { gui_disable_buttons_by_mask(mask); });
}
void svc_set_button_state(i32 button, i32 a, i32 b) {
  gui_async_once(K_BUTTON_STATE, pack(button, a, b),
                 [button, a, b] { gui_set_button_state(button, a, b); });
}
void svc_update_maker_button() { gui_async_once(K_MAKER_BUTTON, 0, [] { gui_update_maker_button(); }); }
void svc_refresh_button_bitmaps(i32 arg) {
  gui_async_once(K_BUTTON_BITMAPS, arg, [arg] { gui_refresh_button_bitmaps(arg); });
}
void svc_set_filter_button_bitmaps(i32 arg) {
  gui_async_once(K_FILTER_BITMAPS, arg, [arg] { gui_set_filter_button_bitmaps(arg); });
}
// These split themselves: engine data on the calling thread, widgets queued.
void svc_relayout_frame(i32 show) { gui_relayout_frame(show); }
void svc_regrid_and_render() { gui_regrid_and_render(); }
// The step list restarts from the grid on the calling thread; only the
// windows are queued.
void svc_refresh_popups() {
  refresh_solver_display_data();
  gui_async_once(K_POPUPS, 0, [] { gui_refresh_popups(); });
}
void svc_refresh_solver_window() {
  gui_async_once(K_SOLVER_WINDOW, 0, [] { gui_refresh_solver_window(); });
}
void svc_sync_menu_checks(i32 part) {
  gui_async_once(K_MENU_CHECKS, part, [part] { gui_sync_menu_checks(part); });
}
i32 svc_update_mode_cursor(i32 op) { return gui_update_mode_cursor(op); }
void svc_set_cover_edit_flags(u32 flag) {
  gui_async_once(K_COVER_EDIT, flag, [flag] { gui_set_cover_edit_flags(flag); });
}
void svc_fill_puzzle_list(i32 mode) { gui_fill_puzzle_list(mode); }
void svc_set_frame_title(const char* folder, const char* file_name, i32 case_index) {
  std::string f = folder ? folder : "", n = file_name ? file_name : "";
  gui_async([f, n, case_index] { gui_set_frame_title(f.c_str(), n.c_str(), case_index); });
}
// Asks on the GUI thread and takes the answer on the calling thread.
void svc_load_case_number_dialog(u32 modifiers) { gui_load_case_number_dialog(modifiers); }
void svc_show_grid_context_menu(u8 grid_byte, i32 arg) {
  gui_async_once(K_CONTEXT_MENU, pack(grid_byte, arg),
                 [grid_byte, arg] { gui_show_grid_context_menu(grid_byte, arg); });
}
// Without an answer a pasted list with bad sets is refused.
i32 svc_confirm_bad_list(i32 bad_sets) {
  return gui_ask([bad_sets] { return gui_confirm_bad_list(bad_sets); }, 1);
}
// Without an answer an existing picture is kept.
i32 svc_confirm_overwrite(const char* path) {
  std::string p = path ? path : "";
  return gui_ask([p] { return gui_confirm_overwrite(p.c_str()); }, 0);
}
void svc_update_region_menu() { gui_async_once(K_REGION_MENU, 0, [] { gui_update_region_menu(); }); }
// Builds the status on the calling thread and queues only the drawing.
void svc_draw_solver_status(i32 what, i32 flag) { gui_draw_solver_status(what, flag); }
void svc_show_linking_step(i32 step) {
  gui_async_once(K_LINKING_STEP, step, [step] { gui_show_linking_step(step); });
}
void svc_gui_callback2(i32 code, i32 arg) { gui_callback(code, arg, ""); }
// Always queued, also from the GUI thread, so the box comes up over a built
// and shown main window and not in the middle of its construction.
i32 svc_show_notice(const char* text, const char* caption) {
  std::string t = text ? text : "", c = caption ? caption : "";
  return gui_queue_always([t, c] { gui_show_notice(t.c_str(), c.c_str()); }) ? 1 : 0;
}

// One svc_<name> per call of platform/window_call_list.h.
#define SERVICE_ENTRY(type, name, params, args, fallback) .name = svc_##name,
const window_services g_services = {WINDOW_CALLS(SERVICE_ENTRY, SERVICE_ENTRY)};
#undef SERVICE_ENTRY

}  // namespace

void bridge_open() {
  gui_queue_open();
  log_queue_set_open(true);
  install_window_services(&g_services);
}

i32 gui_callback(i32 code, i32 value, const char* text) {
  if (code == GUI_EVT_SQUARE_IMAGE || code == GUI_EVT_STATUS_LABELS) {
    post_gui_event(g_main_frame, code, value, text);
  } else if (code == GUI_EVT_CLOSE_REQUEST) {
    // The engine wants the program to end: close the main window as its
    // close box does, so the settings are saved.
    gui_async_once(K_CLOSE, 0, [] {
      if (g_main_frame) g_main_frame->Close(false);
    });
  } else {
    log_printf(LOG_FAULT, "No callback=%d,%d!\n", code, value);
  }
  return 0;
}

void post_gui_event(SimFrame*, i32 kind, i32 value, const char* text) {
  switch (kind) {
    case GUI_EVT_SQUARE_IMAGE:
      snapshot_square();
      if (!g_square_queued.exchange(true) && !queue_panel_event(KEMRA_EVT_SQUARE_IMAGE, value, text))
        g_square_queued.store(false);
      break;
    case GUI_EVT_STATUS_LABELS:
      snapshot_status_texts(static_cast<u32>(value) & 3);
      if (!g_labels_queued.exchange(true) && !queue_panel_event(KEMRA_EVT_STATUS_LABELS, value, text))
        g_labels_queued.store(false);
      break;
    case GUI_EVT_MESSAGE_BOX:
      queue_panel_event(KEMRA_EVT_MESSAGE_BOX, value, text);
      break;
    default:
      break;
  }
}

void gui_blit_panel_image() {
  queue_flagged(g_frame_queued, show_frame);
  if (g_status_frozen.load()) return;
  if (g_status_dirty.load() & STATUS_DIRTY_BAR) {
    g_status_dirty.fetch_and(~static_cast<u32>(STATUS_DIRTY_BAR));
    gui_async_once(K_STATUS_BAR, 0, [] { gui_status_bar_changed(); });
  }
  if (g_options & OPT_COMPACT) return;  // compact layout: the status table is hidden
  const u32 bits = g_status_dirty.load() & (STATUS_DIRTY_VALUES | STATUS_DIRTY_LABELS);
  if (!bits) return;
  post_gui_event(g_main_frame, GUI_EVT_STATUS_LABELS, static_cast<i32>(bits), "");
  g_status_dirty.fetch_and(~bits);
}

void gui_log_msg(const char* text, u32 style) {
  log_queue_push(text, style);
  if (on_gui_thread()) log_queue_drain();
  else queue_flagged(g_drain_queued, drain_log);
}
