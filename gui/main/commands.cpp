#include "gui/main/commands.h"

#include "engine/mouse.h"
#include "gui/main/clipboard.h"
#include "gui/main/engine_access.h"
#include "gui/main/globals.h"
#include "gui/main/image_save.h"
#include "gui/main/layout.h"
#include "gui/main/main_frame.h"
#include "gui/main/menu_state.h"
#include "gui/main/small_dialogs.h"
#include "gui/tools/explorer.h"
#include "logic/logic_results.h"
#include "logic/paths.h"
#include "logic/transpose.h"
#include "model/grid_edits.h"
#include "model/settings.h"
#include "model/undo.h"
#include "platform/engine_commands.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <wx/textdlg.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>

const char default_browser_path[] = "/usr/bin/x-www-browser";

namespace {

constexpr int REMOVE_ASSUMPTIONS = 180;

// How a request command acts.
enum request_act : u8 {
  STOP,           // g_stop_search := 1
  SET,            // the word := the bit
  SET_AND_STOP,   // the word := the bit, then a running search stops
  STOP_OR_SET,    // a running search stops; otherwise the word := the bit
  CLEAR_MARKS,    // the user marks of the mask go: mask word, then the bit
  PASTE,          // the bit once the clipboard text was taken
};
enum request_word : u8 { CMD, CMD2, NONE };

struct request {
  i32 id;
  request_act act;
  request_word word;
  u32 bit;
  u32 mask;  // CLEAR_MARKS: which user marks
};

// clang-format off
const request requests[] = {
    {17,  STOP,         NONE, 0,                       0},
    {67,  STOP,         NONE, 0,                       0},
    {241, SET_AND_STOP, CMD2, CMD2_UNDO,               0},
    {242, SET_AND_STOP, CMD2, CMD2_REDO,               0},
    {85,  SET,          CMD2, CMD2_SINGLES,            0},
    {23,  SET,          CMD2, CMD2_ORIGINAL,           0},
    {234, SET,          CMD2, CMD2_CLEAR_CELL_COLOURS, 0},
    {238, SET,          CMD2, CMD2_CLEAR_CAND_MARKS,   0},
    {235, CLEAR_MARKS,  CMD2, CMD2_CLEAR_USER_MARKS,   12},
    {236, CLEAR_MARKS,  CMD2, CMD2_CLEAR_USER_MARKS,   4},
    {237, CLEAR_MARKS,  CMD2, CMD2_CLEAR_USER_MARKS,   8},
    {25,  SET,          CMD2, CMD2_ALL_ELIMS,          0},
    {24,  SET,          CMD2, CMD2_REMOVE_LINKS,       0},
    {34,  SET,          CMD2, CMD2_FIND_BASE_COVER,    0},
    {33,  SET,          CMD,  CMD_CONVERT_TRUTHS,      0},
    {52,  SET,          CMD,  CMD_EDIT_PUZZLE,         0},
    {53,  SET,          CMD,  CMD_EDIT_NEW_PUZZLE,     0},
    {54,  SET,          CMD,  CMD_EDIT_ACCEPT,         0},
    {56,  SET,          CMD,  CMD_EDIT_FINISH,         0},
    {55,  SET,          CMD,  CMD_EDIT_CANCEL,         0},
    {148, PASTE,        CMD,  CMD_PASTE_PUZZLE,        0},
    {149, PASTE,        CMD,  CMD_PASTE_SETS,          0},
    {150, PASTE,        CMD,  CMD_PASTE_RIBBON,        0},
    {151, PASTE,        CMD,  CMD_PASTE_NRCZT,         0},
    {152, PASTE,        CMD,  CMD_PASTE_EUREKA,        0},
    {153, PASTE,        CMD,  CMD_PASTE_EUREKA_AS_IS,  0},
    {154, PASTE,        CMD,  CMD_ADD_EUREKA,          0},
    {155, PASTE,        CMD,  CMD_ADD_EUREKA_AS_IS,    0},
    {156, PASTE,        CMD,  CMD_PASTE_NICE_LOOP,     0},
    {129, STOP_OR_SET,  CMD,  CMD_ANALYSE,             0},
    {86,  STOP_OR_SET,  CMD2, CMD2_UNANSWERED,         0},
    {48,  SET,          CMD,  CMD_BACKTRACK_COUNT,     0},
    {49,  SET,          CMD,  CMD_BACKTRACK_SAVE,      0},
    {190, SET,          CMD2, CMD2_CLEANUP,            0},
};
// clang-format on

const request* find_request(int id) {
  for (const request& r : requests)
    if (r.id == id) return &r;
  return nullptr;
}

// A running search is stopped; true when one was running.
bool stop_running_search() {
  if (engine_idle()) return false;
  g_stop_search.store(1);
  return true;
}

void store_request(request_word word, u32 bit) {
  if (word == CMD) g_engine_cmd.store(bit, std::memory_order_release);
  else if (word == CMD2) g_engine_cmd2.store(bit, std::memory_order_release);
}

void run_request(const request& r) {
  // A command of the main window ends the browsing of puzzles that the list
  // or the explorer began: what it brings in reports its solution count.
  g_browsing.store(0);
  switch (r.act) {
    case STOP:
      g_stop_search.store(1);
      break;
    case SET:
      store_request(r.word, r.bit);
      break;
    case SET_AND_STOP:
      store_request(r.word, r.bit);
      stop_running_search();
      break;
    case STOP_OR_SET:
      if (!stop_running_search()) store_request(r.word, r.bit);
      break;
    case CLEAR_MARKS:
      g_user_mark_clear_mask.store(r.mask);
      store_request(r.word, r.bit);
      break;
    case PASTE:
      if (paste_from_clipboard()) store_request(r.word, r.bit);
      break;
  }
}

// Engine work on the GUI thread that changes the grid or the logic: never
// while a search runs, and only with the engine in hand. False when refused.
template <typename F>
bool edit_engine_state(const char* what, F&& work) {
  engine_access access;
  if (!access.ok || !engine_idle()) {
    log_engine_busy(what);
    return false;
  }
  work();
  return true;
}

void assume(i32 mode) {
  if (edit_engine_state("assumptions not changed", [mode] { apply_candidate_marks(mode); }))
    menu_enable(REMOVE_ASSUMPTIONS, mode != 9);
}

void apply_results() {
  if (g_solver_win_open.load()) return;
  if (stop_running_search()) return;  // the grid stays as the search sees it
  edit_engine_state("results not applied", [] {
    history_push(1, 1);
    apply_logic_results();
    g_engine_cmd2.store(CMD2_REFRESH);
  });
}

void make_new_puzzle() {
  if (g_maker_active.load()) {
    g_maker_active.store(0);
    return;
  }
  if (stop_running_search()) return;
  g_grid_state.store(0);
  g_engine_cmd2.store(CMD2_MAKE_PUZZLE);
}

void image_command(wxWindow* frame, int mode) {
  if (access(g_image_dir, F_OK) != 0) {
    choose_image_dir(frame);
    if (access(g_image_dir, F_OK) != 0) return;
  }
  if (mode == 1) {
    engine_access lock;
    if (lock.ok) set_marker_position();
    else log_engine_busy("region not marked");
    return;
  }
  save_grid_image(frame, mode);
}

void browser_dialog(wxWindow* frame) {
  const char* offered = (g_options & OPT_BROWSER_SET) ? g_settings.browser : default_browser_path;
  wxTextEntryDialog dialog(frame, "Edit Browser Setting", "Edit ", wxString::FromUTF8(offered), wxOK | wxCANCEL);
  dialog.SetSize(400, wxDefaultCoord);
  if (dialog.ShowModal() != wxID_OK) return;
  store_browser_path(dialog.GetValue().utf8_string().c_str());
}

void run_special(wxWindow* frame, int id) {
  switch (id) {
    case 101: edit_engine_state("grid not transposed", [] { cmd_transpose_grid(); }); break;
    case 28: gui_set_cover_edit_flags(CMD2_FILL_GROUP); break;
    case 29: gui_set_cover_edit_flags(CMD2_FILL_ALL); break;
    case 30: gui_set_cover_edit_flags(CMD2_TRUTH_MODE); break;
    case 182: assume(1); break;
    case 183: assume(-1); break;
    case 184: assume(0); break;
    case 180: assume(9); break;
    case 181:
      g_engine_cmd.store(CMD_PICK_ASSUMPTIONS);
      menu_enable(REMOVE_ASSUMPTIONS, true);
      break;
    case 157: copy_puzzle_to_clipboard(1); break;
    case 158: copy_puzzle_to_clipboard(2); break;
    case 159: copy_puzzle_to_clipboard(3); break;
    case 89: copy_logic_to_clipboard(1); break;
    case 90: copy_logic_to_clipboard(2); break;
    case 91: copy_logic_to_clipboard(3); break;
    case 93: copy_logic_to_clipboard(5); break;
    case 94: copy_logic_to_clipboard(6); break;
    case 95: copy_logic_to_clipboard(7); break;
    case 171: image_command(frame, 2); break;
    case 168: image_command(frame, 3); break;
    case 169: image_command(frame, 1); break;
    case 170: image_command(frame, 4); break;
    case 226: explorer_goto_url(); break;
    case 227: browser_dialog(frame); break;
    case 66: apply_results(); break;
    case 240: make_new_puzzle(); break;
    case 124: edit_engine_state("no new path", [] { new_path(1); }); break;
    case 230:
      edit_engine_state("path and base not swapped", [] {
        swap_path_base();
        g_redraw.store(1);
        g_engine_cmd.store(CMD_ANALYSE);
      });
      break;
    default: break;
  }
}

}  // namespace

int store_browser_path(const char* text) {
  const size_t n = text ? std::strlen(text) : 0;
  if (n > sizeof(g_settings.browser) - 1) {
    log_msg("Browser name too long\n", LOG_FAULT);
    return 0;
  }
  g_options |= OPT_BROWSER_SET;
  std::memcpy(g_settings.browser, text ? text : "", n);
  g_settings.browser[n] = '\0';
  return 1;
}

void run_main_command(wxWindow* frame, int id) {
  if (!g_engine_started.load()) return;
  if (const request* r = find_request(id)) run_request(*r);
  else run_special(frame, id);
  end_main_command();
}

void end_main_command() {
  {
    engine_access access;
    if (access.ok) clear_cell_marks(3);
  }
  focus_grid();
}

void SimFrame::OnCommand(wxCommandEvent& e) { run_main_command(this, e.GetId()); }
