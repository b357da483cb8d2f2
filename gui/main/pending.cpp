// Main-window functions whose real bodies come with later work. Each logs
// one line (once per run, so a call made on every event does not flood the
// log) and changes nothing, except where noted.
#include "gui/main/pending.h"

#include "gui/main/globals.h"
#include "gui/main/grid_panel.h"
#include "gui/main/main_frame.h"
#include "gui/main/window_calls.h"
#include "gui/tools/solver_window.h"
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
void gui_draw_solver_status(i32, i32) { PENDING("draw_solver_status: the step solver window is not built yet\n"); }
void gui_show_linking_step(i32) { PENDING("show_linking_step: the step solver window is not built yet\n"); }

// --- Other parts of the main window ------------------------------------------------
void solver_sync_interface_mode() {}  // the step solver window follows the level once its settings code is in

// --- The tool windows themselves (the openers in tool_windows.cpp) --------------
// Until a window is built its opener finds no window and leaves it closed.
void solver_reload_controls() { PENDING("solver_reload_controls: the step solver window is not built yet\n"); }
void solver_update_run_buttons(bool, bool) {
  PENDING("solver_update_run_buttons: the step solver window is not built yet\n");
}

// --- The step solver window: its settings, navigation and status code -----------
// Until they come the window opens with the controls as built, a press on an
// action button reaches the button, and closing closes the window.
void D_POP::SettingsToControls(int) { PENDING("SettingsToControls: the solver settings are not built yet\n"); }
void D_POP::UpdateControls(bool) {}
void D_POP::LabelSolverOptions(bool) {}
void D_POP::OnCheckOrText(wxCommandEvent& event) { event.Skip(); }
void D_POP::OnButton(wxCommandEvent& event) {
  PENDING("OnButton: the step solver's buttons are not built yet\n");
  event.Skip();
}
void D_POP::OnKeyDown(wxKeyEvent& event) { event.Skip(); }
void D_POP::OnActionButtonDown(wxMouseEvent& event) { event.Skip(); }
void D_POP::OnCloseWindow(wxCloseEvent& event) { event.Skip(); }
void D_POP::OnMenu(wxCommandEvent& event) {
  PENDING("OnMenu: the step solver's menus are not built yet\n");
  event.Skip();
}
void LTextCtrl::OnLeftUp(wxMouseEvent& event) { event.Skip(); }
void LTextCtrl::OnKeyDown(wxKeyEvent& event) { event.Skip(); }
