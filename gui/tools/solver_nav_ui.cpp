// The step solver window's buttons, keys and clicks: each turns into an
// engine call under the engine lock or a request word for the engine
// thread. The run buttons' labels and colours say whether a search runs.
#include "engine/path_steps.h"
#include "gui/main/engine_access.h"
#include "gui/tools/method_tree.h"
#include "gui/tools/solver_nav.h"
#include "gui/tools/solver_nav_ui.h"
#include "gui/tools/solver_settings_ui.h"
#include "gui/tools/solver_window.h"
#include "logic/logic_results.h"
#include "logic/methods.h"
#include "logic/path_list.h"
#include "model/compact.h"
#include "model/settings.h"
#include "model/undo.h"
#include "platform/engine_commands.h"
#include "platform/words.h"
#include "solvers/step_lines.h"
#include "solvers/step_solver.h"

#include <wx/button.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {

enum : u32 { RUN_IDLE = 1, RUN_APPLY = 2 };

const wxColour STOP_COLOUR(238, 187, 187), FIND_COLOUR(200, 224, 204), SOLVE_COLOUR(204, 221, 238);

bool solving() { return g_solver_busy.load() != 0; }

// A find or a solve: a second press while a search runs stops it.
void run_or_stop(D_POP* w, u32 command) {
  if (g_stop_search.load() == 0) {
    w->UpdateRunButtons(true, true);
    g_stop_search.store(1);
    return;
  }
  w->UpdateRunButtons(false, false);
  g_engine_cmd.store(command);
  g_solver_run_started = 1;
}

void apply_path(D_POP* w) {
  engine_access hold;
  if (!hold.ok) {
    log_engine_busy("the path was not applied");
    return;
  }
  if (edit_buffer_has_logic() != 1) return;
  print_path_list(0);
  set_logic_name("");
  // The grid after the applied step has no logic yet.
  g_solver_state[offsetof(step_record, text)] = 0;
  g_step_listed = -1;
  g_solver_applied = 1;
  w->UpdateRunButtons(true, false);
  g_shown_lines.path_count = 0;
  g_engine_cmd2.store(CMD2_REFRESH);
  g_redraw.store(1);
}

// Runs a step-list move under the engine lock, then asks for the step.
void move_step(void (*move)()) {
  {
    engine_access hold;
    if (!hold.ok) {
      log_engine_busy("the step was not changed");
      return;
    }
    move();
  }
  g_engine_cmd2.store(CMD2_REFRESH);
  g_stop_search.store(1);
}

// The next step, never past the end of the list: after a solve the step
// that placed the last digits is the end.
void next_step_in_list() {
  if (g_step < step_list_end()) step_next();
}

// The solve button's label in one of its two spellings, "Solve Puzzle ..."
// for the first step; a solved grid offers no solve and the button rests.
void label_solve_button(wxButton* button, const char* from_step, i32 number) {
  char label[48];
  if (g_shown_step == 0 || g_shown_solved) std::snprintf(label, sizeof label, "Solve Puzzle ...");
  else std::snprintf(label, sizeof label, from_step, number);
  button->SetLabel(label);
  button->Enable(solver_solve_allowed());
}

// The path arrows and keys step the engine's current path, engine state.
void step_path(void (*step)(u32)) {
  engine_access hold;
  if (!hold.ok) {
    log_engine_busy("the path was not changed");
    return;
  }
  step(0);
}

void handle_key(wxWindow* text, wxKeyEvent& event) {
  i32 direction = 0;
  switch (solver_key_action(event.GetKeyCode(), solving(), &direction)) {
    case KEY_PASS: event.Skip(); return;
    case KEY_PREV_PATH: step_path(prev_logic_path); return;
    case KEY_NEXT_PATH: step_path(next_logic_path); return;
    case KEY_REFRESH: g_engine_cmd2.store(CMD2_REFRESH); return;
    case KEY_LINE: {
      auto* ctrl = wxDynamicCast(text, wxTextCtrl);
      if (!ctrl) return;
      const status_lines& L = g_shown_lines;
      const i32 after = std::clamp(L.step_count, 0, static_cast<i32>(STATUS_STEP_LINES) - 1);
      const long target = line_move_target(g_shown_text, L.step_starts[after], ctrl->GetInsertionPoint(), direction);
      if (target < 0) return;
      ctrl->SetInsertionPoint(target);
      select_solver_list_line(target);
      return;
    }
    default: return;
  }
}

}  // namespace

// The solve button's label takes the step on show from the status last
// drawn, not from the engine, which may be writing it.
void D_POP::UpdateRunButtons(bool idle, bool apply) {
  if (!idle) {
    g_run_state &= ~RUN_IDLE;
    if (find_button) {
      find_button->SetLabel("Stop ..");
      find_button->SetBackgroundColour(STOP_COLOUR);
    }
    if ((g_settings.solver_flags & SF_AUTO) && solve_button) {
      solve_button->SetLabel("Stop ..");
      solve_button->SetBackgroundColour(STOP_COLOUR);
    }
  } else {
    g_run_state |= RUN_IDLE;
    if (find_button) {
      find_button->SetLabel("Find in grid");
      find_button->SetBackgroundColour(FIND_COLOUR);
    }
    if (solve_button) {
      label_solve_button(solve_button, "Solve from step %d", g_shown_step);
      solve_button->SetBackgroundColour(SOLVE_COLOUR);
    }
  }
  if (apply) g_run_state |= RUN_APPLY;
  else g_run_state &= ~RUN_APPLY;
  if (apply_button) apply_button->Enable(apply);
}

void D_POP::SetSolveFromStepLabel() {
  if (solve_button) label_solve_button(solve_button, "Solve From step %d", g_shown_step + 1);
}

void D_POP::OnButton(wxCommandEvent& event) {
  const int id = event.GetId();
  switch (id) {
    case SW_ID_PATH_PREV: step_path(prev_logic_path); break;
    case SW_ID_PATH_NEXT: step_path(next_logic_path); break;
    case SW_ID_STEP_PREV: move_step(step_store_current); break;
    case SW_ID_STEP_NEXT: move_step(next_step_in_list); break;
    case SW_ID_SLOT0:
    case SW_ID_SLOT1:
    case SW_ID_SLOT2: {
      // The slot's profile becomes the working order, which a search reads.
      engine_access hold;
      if (!hold.ok) {
        log_engine_busy("the method profile was not changed");
        break;
      }
      g_settings_slot = static_cast<u32>(id - SW_ID_SLOT0);
      show_settings_slot(static_cast<int>(g_settings_slot));
      PTree::UseProfile(static_cast<int>(g_settings_slot));
      break;
    }
    case SW_ID_COLLAPSE:
    case SW_ID_EXPAND:
      if (g_settings_slot < SOLVER_SLOTS && method_trees[g_settings_slot])
        PTree::ExpandAll(method_trees[g_settings_slot], id == SW_ID_COLLAPSE);
      break;
    case SW_ID_TREE_TOGGLE: toggle_method_panel(this); break;
    default: break;
  }
  SetFocus();
}

void D_POP::OnActionButtonDown(wxMouseEvent& event) {
  event.Skip();
  wxObject* from = event.GetEventObject();
  if (!from || !g_solver_win_built) return;
  if (from == exit_button) {
    g_solver_win_open.store(0);
    g_stop_search.store(1);
    {
      engine_access hold;
      if (hold.ok) g_solver_type = 0;
    }
    ControlsToSettings(0);
    Close(true);
    return;
  }
  if (from == save_button || from == restore_button) {
    if (g_settings_slot > 1) return;
    engine_access hold;
    if (!hold.ok) {
      log_engine_busy("the method profile was not changed");
      return;
    }
    if (from == save_button) PTree::SaveRestoreUser(static_cast<int>(1 - g_settings_slot), static_cast<int>(g_settings_slot));
    else PTree::SaveRestoreUser(static_cast<int>(g_settings_slot), 2);
    return;
  }
  if (from != find_button && from != solve_button && from != apply_button) return;
  {
    engine_access hold;
    if (!hold.ok && g_stop_search.load() != 0) {
      log_engine_busy("the step solver did not start");
      return;
    }
    // While a search runs the engine holds its lock: the press can only
    // stop it, which needs no engine data.
    if (hold.ok && (g_ncands == 0 || g_digits_placed >= 81)) return;
  }
  if (from == find_button) run_or_stop(this, CMD_FIND);
  else if (from == solve_button) run_or_stop(this, CMD_SOLVE_SHOWN);
  else apply_path(this);
}

void D_POP::OnKeyDown(wxKeyEvent& event) { handle_key(solution_text, event); }

void LTextCtrl::OnKeyDown(wxKeyEvent& event) { handle_key(this, event); }

void LTextCtrl::OnLeftUp(wxMouseEvent& event) {
  event.Skip();
  if (solving() || event.ControlDown() || event.ShiftDown() || event.AltDown()) return;
  if (GetId() != SW_ID_SOLUTION || !g_solver_win_built) return;
  select_solver_list_line(GetInsertionPoint());
}

void D_POP::OnCloseWindow(wxCloseEvent& event) {
  if (IsShown() && !IsIconized()) closing_place_ = GetPosition();
  solver_restore_on_close();
  event.Skip();
}

void solver_update_run_buttons(bool idle, bool apply) {
  if (D_POP* w = solver_frame(); w && g_solver_win_built) w->UpdateRunButtons(idle, apply);
}

void gui_show_linking_step(i32 step) {
  D_POP* w = solver_frame();
  if (!w || !g_solver_win_open.load() || !w->linking_label || !w->solution_text) return;
  if (step != -1) {
    char label[40];
    std::snprintf(label, sizeof label, "Linking Step %d", step);
    w->linking_label->SetLabel(label);
    w->linking_label->SetForegroundColour(wxColour(224, 0, 0));
    w->solution_text->SetBackgroundColour(wxColour(216, 216, 216));
  } else {
    w->linking_label->SetForegroundColour(wxColour(224, 224, 224));
    w->solution_text->SetBackgroundColour(wxColour(244, 240, 236));
  }
  w->linking_label->Refresh();
  w->solution_text->Refresh();
}
