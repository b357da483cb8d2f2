// Main-window functions whose real bodies come with later work. Each logs
// one line (once per run, so a call made on every event does not flood the
// log) and changes nothing, except where noted.
#include "gui/main/pending.h"

#include "gui/main/globals.h"
#include "gui/main/grid_panel.h"
#include "gui/main/main_frame.h"
#include "gui/main/window_calls.h"
#include "platform/window_services.h"

#include <wx/event.h>

#include <atomic>

namespace {
void not_built(std::atomic<bool>& said, const char* line) {
  if (!said.exchange(true)) log_msg(line, LOG_FAULT);
}
}  // namespace

#define PENDING(line)                    \
  do {                                   \
    static std::atomic<bool> said{false}; \
    not_built(said, line);               \
  } while (0)

// --- Window services ------------------------------------------------------------
void gui_enable_undo(u32) { PENDING("enable_undo: menu state is not built yet\n"); }
void gui_enable_redo(u32) { PENDING("enable_redo: menu state is not built yet\n"); }
void gui_enable_edit_menu(i32) { PENDING("enable_edit_menu: menu state is not built yet\n"); }
void gui_enable_menus_by_mask(u32, u32) { PENDING("enable_menus_by_mask: menu state is not built yet\n"); }
void gui_enable_buttons_by_mask(u32) { PENDING("enable_buttons_by_mask: the button bar is not built yet\n"); }
void gui_disable_buttons_by_mask(u32) { PENDING("disable_buttons_by_mask: the button bar is not built yet\n"); }
void gui_set_button_state(i32, i32, i32) { PENDING("set_button_state: the button bar is not built yet\n"); }
void gui_update_maker_button() { PENDING("update_maker_button: the button bar is not built yet\n"); }
void gui_refresh_button_bitmaps(i32) { PENDING("refresh_button_bitmaps: the button bar is not built yet\n"); }
void gui_set_filter_button_bitmaps(i32) {
  PENDING("set_filter_button_bitmaps: the filter buttons are not built yet\n");
}
// Until the frame layout exists, the first show is all this does.
void gui_relayout_frame(i32 show) {
  PENDING("relayout_frame: the frame layout is not built yet\n");
  if (show && g_main_frame && !g_main_frame->IsShown()) {
    g_main_frame->Show(true);
    if (g_grid_panel) g_grid_panel->SetFocusIgnoringChildren();
  }
}
void gui_regrid_and_render() { PENDING("regrid_and_render: the frame layout is not built yet\n"); }
void gui_refresh_popups() { PENDING("refresh_popups: the tool windows are not built yet\n"); }
void gui_refresh_solver_window() { PENDING("refresh_solver_window: the step solver window is not built yet\n"); }
void gui_sync_menu_checks(i32) { PENDING("sync_menu_checks: the menu bar is not built yet\n"); }
i32 gui_update_mode_cursor(i32) {
  PENDING("update_mode_cursor: the mode cursors are not built yet\n");
  return 0;
}
void gui_set_cover_edit_flags(u32) { PENDING("set_cover_edit_flags: not built yet\n"); }
i32 gui_fill_puzzle_list(i32) {
  PENDING("fill_puzzle_list: the puzzle list is not built yet\n");
  return 0;
}
void gui_set_frame_title(const char*, const char*, i32) { PENDING("set_frame_title: not built yet\n"); }
void gui_load_case_number_dialog(u32) { PENDING("load_case_number_dialog: not built yet\n"); }
void gui_show_grid_context_menu(u8, i32) { PENDING("show_grid_context_menu: the context menu is not built yet\n"); }
// Refuses: without the question the pasted list is not taken.
i32 gui_confirm_bad_list(i32) {
  PENDING("confirm_bad_list: not built yet\n");
  return 1;
}
// Refuses: without the question the picture is not overwritten.
i32 gui_confirm_overwrite(const char*) {
  PENDING("confirm_overwrite: not built yet\n");
  return 0;
}
void gui_update_region_menu() { PENDING("update_region_menu: the menu bar is not built yet\n"); }
void gui_draw_solver_status(i32, i32) { PENDING("draw_solver_status: the step solver window is not built yet\n"); }
void gui_show_linking_step(i32) { PENDING("show_linking_step: the step solver window is not built yet\n"); }
void gui_status_bar_changed() { PENDING("refresh_status_bar: the frame layout is not built yet\n"); }

// --- Other parts of the main window ------------------------------------------------
void restore_widened_puzzle_list() {}  // nothing widens the list before the frame layout exists
void save_grid_image(wxWindow*, int) { PENDING("save_grid_image: grid image save is not built yet\n"); }
void set_background_colour(const wxColour&, int) { PENDING("set_background_colour: not built yet\n"); }
void load_bitmaps() { PENDING("load_bitmaps: the button bar is not built yet\n"); }
void create_button_bar() { PENDING("create_button_bar: the button bar is not built yet\n"); }
void create_filter_buttons() { PENDING("create_filter_buttons: the filter buttons are not built yet\n"); }
void close_tool_windows() {}  // no tool window can be open yet

void SimFrame::BuildMenuBar() { PENDING("BuildMenuBar: the menu bar is not built yet\n"); }

// --- Handlers ------------------------------------------------------------------------
void SimFrame::OnCommand(wxCommandEvent&) { PENDING("OnCommand: main-window commands are not built yet\n"); }
void SimFrame::OnOptionCommand(wxCommandEvent&) { PENDING("OnOptionCommand: option commands are not built yet\n"); }
void SimFrame::OnPuzzleFile(wxCommandEvent&) { PENDING("OnPuzzleFile: puzzle-file commands are not built yet\n"); }
void SimFrame::OnColour(wxCommandEvent&) { PENDING("OnColour: not built yet\n"); }
void SimFrame::OnSetImageDir(wxCommandEvent&) { PENDING("OnSetImageDir: not built yet\n"); }
void SimFrame::OnSetImageIndex(wxCommandEvent&) { PENDING("OnSetImageIndex: not built yet\n"); }
void SimFrame::OnSolverWindow(wxCommandEvent&) { PENDING("OnSolverWindow: the step solver window is not built yet\n"); }
void SimFrame::OnExplorer(wxCommandEvent&) { PENDING("OnExplorer: the Puzzle File Explorer is not built yet\n"); }
void SimFrame::OnAbout(wxCommandEvent&) { PENDING("OnAbout: not built yet\n"); }
void SimFrame::OnContextHelp(wxCommandEvent&) { PENDING("OnContextHelp: help is not built yet\n"); }
void SimFrame::OnHelp(wxCommandEvent&) { PENDING("OnHelp: help is not built yet\n"); }
void SimFrame::OnBarButton(wxCommandEvent&) { PENDING("OnBarButton: the button bar is not built yet\n"); }
void SimFrame::OnMenuOpen(wxMenuEvent& e) { e.Skip(); }
void SimFrame::OnMenuClose(wxMenuEvent& e) { e.Skip(); }
void SimFrame::OnSize(wxSizeEvent& e) { e.Skip(); }
void SimFrame::OnIconize(wxIconizeEvent& e) { e.Skip(); }
void SimFrame::OnMaximize(wxMaximizeEvent& e) { e.Skip(); }
void SimFrameEvt::OnLeftDown(wxMouseEvent& e) { e.Skip(); }
void SimFrameEvt2::OnActivate(wxActivateEvent& e) { e.Skip(); }
void SimFrameEvt2::OnSetFocus(wxFocusEvent& e) { e.Skip(); }
void SimPanel::OnFilterButton(wxCommandEvent&) { PENDING("OnFilterButton: the filter buttons are not built yet\n"); }
