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
void gui_set_cover_edit_flags(u32) { PENDING("set_cover_edit_flags: not built yet\n"); }
// Refuses: without the question the pasted list is not taken.
i32 gui_confirm_bad_list(i32) {
  PENDING("confirm_bad_list: not built yet\n");
  return 1;
}

// --- Other parts of the main window ------------------------------------------------
void save_grid_image(wxWindow*, int) { PENDING("save_grid_image: grid image save is not built yet\n"); }
void set_background_colour(const wxColour&, int) { PENDING("set_background_colour: not built yet\n"); }
void explorer_sync_interface_mode() {}  // the explorer is never open before it is built
void choose_image_dir(wxWindow*) { PENDING("choose_image_dir: not built yet\n"); }
// The Puzzle File Explorer is never open before it is built.
void explorer_fill_puzzle_list(i32, i32) {
  PENDING("explorer_fill_puzzle_list: the Puzzle File Explorer is not built yet\n");
}
void explorer_mode_reset() { PENDING("explorer_mode_reset: the Puzzle File Explorer is not built yet\n"); }
void explorer_goto_url() { PENDING("explorer_goto_url: the Puzzle File Explorer is not built yet\n"); }

// --- The tool windows themselves (the openers in tool_windows.cpp) --------------
// Until a window is built its opener finds no window and leaves it closed.
void explorer_prepare_pages(int) { PENDING("explorer_prepare_pages: the Puzzle File Explorer is not built yet\n"); }
wxWindow* new_explorer_window(wxWindow*) {
  PENDING("new_explorer_window: the Puzzle File Explorer is not built yet\n");
  return nullptr;
}
wxWindow* new_navigator_window(wxWindow*) {
  PENDING("new_navigator_window: the Chaotic Search Navigator is not built yet\n");
  return nullptr;
}
void navigator_show_settings() { PENDING("navigator_show_settings: the Chaotic Search Navigator is not built yet\n"); }
// Without the dialog there is no answer: 0.
int run_outcome_box(wxWindow*) {
  PENDING("run_outcome_box: the outcome dialog is not built yet\n");
  return 0;
}

// --- Handlers ------------------------------------------------------------------------
void SimFrame::OnColour(wxCommandEvent&) { PENDING("OnColour: not built yet\n"); }
void SimFrame::OnSetImageDir(wxCommandEvent&) { PENDING("OnSetImageDir: not built yet\n"); }
void SimFrame::OnSetImageIndex(wxCommandEvent&) { PENDING("OnSetImageIndex: not built yet\n"); }
