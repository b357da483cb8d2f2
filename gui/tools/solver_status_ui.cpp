// draw_solver_status: the status is built where the call comes from (the
// engine thread holds the engine; a window handler takes it) and applied
// to the widgets on the GUI thread, which first checks that the window
// still exists. Only the newest built status waits to be applied: each one
// replaces the text whole.
#include "gui/tools/solver_status_ui.h"

#include "gui/main/engine_access.h"
#include "gui/main/gui_thread.h"
#include "gui/tools/solver_nav.h"
#include "gui/tools/solver_status.h"
#include "gui/tools/solver_window.h"
#include "logic/search_words.h"
#include "model/path_words.h"
#include "model/settings.h"
#include "platform/words.h"
#include "solvers/solver_view.h"
#include "solvers/step_solver.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

constexpr u32 STATUS_QUEUE_KIND = 0x5354;  // the bridge drops a repeat of the newest request of a kind

std::mutex g_pending_mutex;
std::unique_ptr<solver_status> g_pending;  // guarded: built, not yet applied
bool g_pending_reset_scroll = false;       // guarded: a new solve began meanwhile

// GUI thread only.
long g_saved_insertion = 0;

wxColour colour_of(u32 rgb) { return wxColour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

wxTextAttr style_of(u32 colour, u8 flags) {
  wxFont font(9, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
              (flags & ST_BOLD) ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, (flags & ST_UNDERLINE) != 0);
  return wxTextAttr(colour_of(colour), wxNullColour, font);
}

void set_label_if_changed(wxStaticText* label, const char* text) {
  if (label && label->GetLabel() != text) label->SetLabel(text);
}

void write_text(LTextCtrl* t, const solver_status& s) {
  t->SetDefaultStyle(style_of(ST_BLACK, 0));
  t->ChangeValue(wxString::FromUTF8(s.text.data(), s.text.size()));
  // The toolkit keeps a text it is given again, with its old styles: the
  // step on show moved from the last step to the grid after it changes no
  // character, only which line is marked.
  t->SetStyle(0, t->GetLastPosition(), style_of(ST_BLACK, 0));
  for (const status_run& r : s.runs)
    if (r.colour != ST_BLACK || r.style != 0) t->SetStyle(r.start, r.start + r.len, style_of(r.colour, r.style));
}

void show_face(i32 face) {
  if (face < 0) return;
  for (int i = 0; i < 6; ++i)
    if (smile_pictures[i]) smile_pictures[i]->Show(i == face);
}

void follow_apply_button(D_POP* w, const solver_status& s) {
  if (!w->apply_button) return;
  if (s.npaths < 2) w->apply_button->Enable(false);
  if (s.path_list) w->apply_button->Enable(true);
  if (s.what == DRAW_SOLVING || s.what == DRAW_NEW_SOLVE) return;
  const bool ready = s.step_finished && s.path_list;
  if (ready && !w->apply_button->IsEnabled()) w->UpdateRunButtons(true, true);
  else if (!ready && w->apply_button->IsEnabled()) w->UpdateRunButtons(true, false);
}

void apply_status(D_POP* w, const solver_status& s, bool reset_scroll) {
  LTextCtrl* t = w->solution_text;
  if (!t) return;
  set_label_if_changed(w->path_number_label, s.path_label);
  set_label_if_changed(w->step_number_label, s.step_label);
  g_shown_step = s.step_shown;
  // While a run lasts its grids are not the one on show when it ends.
  if (s.what != DRAW_SOLVING && s.what != DRAW_NEW_SOLVE) g_shown_solved = s.grid_solved;
  if (s.what == DRAW_NEW_SOLVE || reset_scroll) g_saved_insertion = 0;
  else if (s.what != DRAW_SOLVING) g_saved_insertion = t->GetInsertionPoint();
  if (s.what != DRAW_SOLVING) w->SetSolveFromStepLabel();
  t->Freeze();
  write_text(t, s);
  g_shown_text = s.text;
  g_shown_lines = s.lines;
  // While a run lasts the life ticker keeps these two.
  if (s.what != DRAW_SOLVING) {
    set_label_if_changed(time_label, s.time_label);
    set_label_if_changed(found_label, s.found_label);
  }
  follow_apply_button(w, s);
  show_face(s.smiley);
  if (s.what != DRAW_SOLVING && s.step_shown <= s.step_last) {
    const long at = std::min<long>(g_saved_insertion, t->GetLastPosition());
    t->SetInsertionPoint(at);
    t->ShowPosition(at);
  }
  t->Thaw();
  if (w->score_text) w->score_text->ChangeValue(s.score);
}

void apply_pending() {
  std::unique_ptr<solver_status> s;
  bool reset = false;
  {
    std::lock_guard<std::mutex> hold(g_pending_mutex);
    s = std::move(g_pending);
    reset = g_pending_reset_scroll;
    g_pending_reset_scroll = false;
  }
  D_POP* w = solver_frame();
  if (!s || !w || !g_solver_win_open.load() || !g_solver_win_built) return;
  apply_status(w, *s, reset);
}

// The life ticker: while a run lasts, the time since its start, the paths
// saved and the steps listed so far; when it has ended, its final time and
// count once.
constexpr int LIFE_TICK_MS = 250;
wxTimer* g_life_timer = nullptr;
bool g_life_was_busy = false;

void life_tick() {
  D_POP* w = solver_frame();
  if (!w || !g_solver_win_built) return;
  solver_progress p;
  solver_progress_read(&p);
  char text[40];
  if (p.busy) {
    g_life_was_busy = true;
    const u64 now = solver_progress_now_ns();
    format_time_label(now > p.start_ns ? static_cast<double>(now - p.start_ns) / 1e6 : 0.0, text, sizeof text);
    set_label_if_changed(time_label, text);
    std::snprintf(text, sizeof text, "Found: %u paths", p.paths);
    set_label_if_changed(found_label, text);
    if (p.steps > 0) {
      format_count_label(text, sizeof text, static_cast<i32>(p.steps) - 1, static_cast<i32>(p.steps));
      set_label_if_changed(w->step_number_label, text);
    }
    return;
  }
  if (!g_life_was_busy) return;
  g_life_was_busy = false;
  solver_view view;
  solver_view_read(&view);
  format_time_label(view.solve_ms, text, sizeof text);
  set_label_if_changed(time_label, text);
  std::snprintf(text, sizeof text, "Found: %d paths", view.paths_found);
  set_label_if_changed(found_label, text);
}

void write_report(const solver_status& s) {
  for (const auto& line : s.dump) write_dump(line.first.c_str(), line.second);
}

}  // namespace

void D_POP::StartLifeTicker() {
  StopLifeTicker();
  g_life_was_busy = false;
  g_life_timer = new wxTimer(this);
  Bind(wxEVT_TIMER, [](wxTimerEvent&) { life_tick(); }, g_life_timer->GetId());
  g_life_timer->Start(LIFE_TICK_MS);
}

void D_POP::StopLifeTicker() {
  if (!g_life_timer) return;
  g_life_timer->Stop();
  delete g_life_timer;
  g_life_timer = nullptr;
}

void gui_draw_solver_status(i32 what, i32 print) {
  if (!g_solver_win_open.load()) return;
  if (what == DRAW_SOLVING && g_maker_active.load()) return;
  auto s = std::make_unique<solver_status>();
  if (!on_gui_thread()) {
    // The engine thread holds the engine: build here, draw there.
    build_solver_status(s.get(), what, print);
    if (print) write_report(*s);
    {
      std::lock_guard<std::mutex> hold(g_pending_mutex);
      g_pending = std::move(s);
      if (what == DRAW_NEW_SOLVE) g_pending_reset_scroll = true;
    }
    gui_async_once(STATUS_QUEUE_KIND, 0, apply_pending);
    return;
  }
  {
    engine_access hold;
    if (!hold.ok) {
      log_engine_busy("the solver status was not redrawn");
      return;
    }
    build_solver_status(s.get(), what, print);
    // The dump file is written under the engine lock, so that its lines
    // never mix with the engine's own.
    if (print) write_report(*s);
  }
  D_POP* w = solver_frame();
  if (w && g_solver_win_built) apply_status(w, *s, false);
}
