// Opening the tool windows and refreshing the open ones.
#include "gui/main/tool_windows.h"

#include "gui/main/engine_access.h"
#include "gui/main/globals.h"
#include "gui/main/menu_state.h"
#include "gui/tools/explorer.h"
#include "gui/tools/solver_status_ui.h"
#include "gui/tools/solver_nav_ui.h"
#include "gui/tools/solver_settings_ui.h"
#include "gui/tools/solver_window.h"
#include "gui/tools/navigator_window.h"
#include "gui/tools/outcome_dialog.h"
#include "model/puzzle_file.h"
#include "model/puzzle_memory.h"
#include "model/undo.h"
#include "platform/words.h"
#include "solvers/solver_view.h"

#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/window.h>

namespace {

void show_window(wxWindow* w) {
  if (w) w->Show(true);
}

void set_puzzle_list_enabled(bool on) {
  if (g_puzzle_list) g_puzzle_list->Enable(on);
}

}  // namespace

void switch_explorer_window(wxWindow* parent, int mode) {
  static const char* const open_texts[] = {"", "Please exit the Puzzle Explorer first.",
                                           "Please exit the Library Viewer first.",
                                           "Please exit the Library Editor first."};
  const u32 open = g_explorer_open;
  if (open < 1 || open > 3) return;
  if (open == static_cast<u32>(mode)) {
    if (g_explorer_window) g_explorer_window->Raise();
    return;
  }
  wxMessageDialog box(parent, open_texts[open], "Switch Windows", wxOK);
  box.ShowModal();
}

void open_explorer(wxWindow* parent, int mode) {
  if (g_explorer_open != 0) {
    switch_explorer_window(parent, mode);
    return;
  }
  bool unsaved = false;
  {
    // The backup copies the grid, which the engine changes while it works.
    engine_access hold;
    if (!hold.ok) {
      log_engine_busy("the explorer was not opened");
      return;
    }
    unsaved = g_case_restore == -1;
    if (!unsaved) backup_puzzle();
  }
  if (unsaved) {
    wxMessageDialog box(parent, "Please save the current puzzle first", "Explorer", wxOK | wxICON_HAND);
    box.ShowModal();
    return;
  }
  explorer_prepare_pages(mode);
  g_explorer_open = static_cast<u32>(mode);
  g_browsing.store(1);
  enable_file_items(false);
  set_puzzle_list_enabled(false);
  g_explorer_window = new_explorer_window(parent);
  if (g_explorer_window) {
    show_window(g_explorer_window);
    return;
  }
  // No window came up: the main window stays as it was.
  g_explorer_open = 0;
  enable_file_items(true);
  set_puzzle_list_enabled(true);
}

void close_tool_windows() {
  if (g_explorer_open && g_explorer_window) {
    g_explorer_open = 0;
    g_explorer_window->Close(true);
  }
  close_navigator_window();
  if (g_solver_win_open.load() && g_solver_window) {
    g_solver_win_open.store(0);
    g_solver_window->Close(true);
  }
}

void open_solver_window(wxWindow* parent) {
  if (g_solver_win_open.load() && g_solver_window) {
    g_solver_window->Raise();
    return;
  }
  g_solver_window = new_solver_window(parent);
  show_window(g_solver_window);
}

void open_navigator_window(wxWindow* parent) {
  if (g_navigator_open && g_navigator_window) {
    g_navigator_window->Raise();
    return;
  }
  g_navigator_open = 1;
  g_navigator_window = new_navigator_window(parent);
  if (g_navigator_window) show_window(g_navigator_window);
  else g_navigator_open = 0;
}

int run_outcome_dialog(int kind) {
  g_outcome_kind = static_cast<u32>(kind);
  g_msg_answer.store(0);
  return run_outcome_box(nullptr);
}

void run_outcome_dialog_on(wxWindow* parent) { g_msg_answer.store(static_cast<u32>(run_outcome_box(parent))); }

void refresh_solver_display_data() {
  // Nothing of the last puzzle's run is shown again, even by a window
  // opened later.
  solver_view_forget_run();
  if (!g_solver_win_open.load()) return;
  g_solver_step_shown = 0;
  step_reset(0);
  step_save(0);
  g_step_listed = -1;  // a click on any line of the new list shows its step
}

void refresh_navigator_window() {
  if (!g_navigator_open || !g_navigator_window) return;
  show_navigator_settings();
  g_navigator_window->Refresh(true);
}

void refresh_solver_display() {
  if (!g_solver_win_open.load() || !g_solver_window) return;
  solver_reload_controls();
  gui_draw_solver_status(0, 0);
  g_solver_window->Refresh(true);
}

void gui_refresh_popups() {
  refresh_navigator_window();
  refresh_solver_display();
}

void gui_refresh_solver_window() {
  if (g_solver_win_open.load() && g_solver_window) solver_update_run_buttons(true, true);
}

