#include "gui/main/window_place.h"

#include "gui/main/globals.h"
#include "gui/main/main_frame.h"

#include <wx/display.h>
#include <wx/toplevel.h>

#include <algorithm>

wxRect main_screen_area() {
  int d = g_main_frame ? wxDisplay::GetFromWindow(g_main_frame) : wxNOT_FOUND;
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
    const wxRect main = g_main_frame && g_main_frame != w ? g_main_frame->GetScreenRect() : main_screen_area();
    wanted = wxPoint(main.x + (main.width - size.x) / 2, main.y + (main.height - size.y) / 2);
  }
  w->Move(fit_on_screen(wanted, size, main_screen_area()));
}
