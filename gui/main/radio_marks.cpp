// The radio marks of the menu bar, by the first item of each group (a run
// of radio items in one menu), so that a refused choice can be undone
// without asking the engine which item its word names.
#include "gui/main/radio_marks.h"

#include <wx/menu.h>

#include <map>

namespace {

std::map<int, int> s_shown;  // first item of a group -> the item it shows

int group_start(wxMenuItem* item) {
  wxMenu* menu = item->GetMenu();
  if (!menu) return item->GetId();
  int start = 0;
  for (wxMenuItem* it : menu->GetMenuItems()) {
    if (!it->IsRadio()) start = 0;
    else if (start == 0) start = it->GetId();
    if (it == item) return start;
  }
  return item->GetId();
}

}  // namespace

void note_radio_mark(wxMenuItem* item) {
  if (item && item->IsRadio()) s_shown[group_start(item)] = item->GetId();
}

wxMenuItem* radio_mark_before(wxMenuItem* item) {
  if (!item || !item->IsRadio() || !item->GetMenu()) return nullptr;
  const auto shown = s_shown.find(group_start(item));
  return shown == s_shown.end() ? nullptr : item->GetMenu()->FindItem(shown->second);
}

void forget_radio_marks() { s_shown.clear(); }
