#include "gui/main/window_place.h"

#include "gui/main/globals.h"

#include <wx/display.h>
#include <wx/frame.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <memory>

namespace {

// How often a window is moved back to its place while it is being shown.
constexpr int PLACE_HOLD_MOVES = 8;

}  // namespace

wxRect main_screen_area() {
  int d = g_main_window ? wxDisplay::GetFromWindow(g_main_window) : wxNOT_FOUND;
  if (d == wxNOT_FOUND) d = 0;
  return wxDisplay(static_cast<unsigned>(d)).GetClientArea();
}

wxPoint fit_on_screen(const wxPoint& wanted, const wxSize& size, const wxRect& area) {
  // A window larger than the screen keeps its top-left corner (and so its
  // caption and menus) on it.
  const int x = std::max(area.x, std::min(wanted.x, area.x + area.width - size.x));
  const int y = std::max(area.y, std::min(wanted.y, area.y + area.height - size.y));
  return wxPoint(x, y);
}

void place_tool_window(wxTopLevelWindow* w, const wxPoint& remembered) {
  if (!w) return;
  const wxSize size = w->GetSize();
  wxPoint wanted = remembered;
  if (wanted == wxDefaultPosition) {
    const wxRect main = g_main_window && g_main_window != w ? g_main_window->GetScreenRect() : main_screen_area();
    wanted = wxPoint(main.x + (main.width - size.x) / 2, main.y + (main.height - size.y) / 2);
  }
  w->Move(fit_on_screen(wanted, size, main_screen_area()));
  hold_place(w);
}

void hold_place(wxTopLevelWindow* w) {
  if (!w) return;
  const wxPoint at = w->GetPosition();
  // Moves back still allowed; 0 once the window was activated.
  auto moves = std::make_shared<int>(PLACE_HOLD_MOVES);
  w->Bind(wxEVT_MOVE, [w, at, moves](wxMoveEvent& e) {
    e.Skip();
    if (*moves <= 0 || !w->IsShown() || w->GetPosition() == at) return;
    --*moves;
    w->Move(at);
  });
  // The window manager activates a new window after it placed it.
  w->Bind(wxEVT_ACTIVATE, [w, at, moves](wxActivateEvent& e) {
    e.Skip();
    if (*moves <= 0 || !e.GetActive()) return;
    *moves = 0;
    if (w->GetPosition() != at) w->Move(at);
  });
}
