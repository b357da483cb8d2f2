// Two window services the engine and the command handler call: the
// question over a pasted list with bad entries, and leaving the cover-group
// view.
#include "gui/main/small_dialogs.h"

#include "gui/main/engine_access.h"
#include "gui/main/menu_state.h"
#include "model/path_words.h"
#include "platform/words.h"

#include <wx/msgdlg.h>

#include <cstdio>

namespace {
constexpr int DRAW_MODE_ITEMS[] = {59, 60, 61, 62};  // the drawing modes and "*Find Cover Groups"
}

i32 gui_confirm_bad_list(i32 bad_sets) {
  char text[160];
  std::snprintf(text, sizeof text, "List has %d bad sets or links.\n This list may not belong to this grid, continue?",
                static_cast<int>(bad_sets));
  wxMessageDialog box(nullptr, text, "Confirm", wxOK | wxCANCEL);
  return box.ShowModal() == wxID_OK ? 0 : 1;
}

void gui_set_cover_edit_flags(u32 request) {
  {
    engine_access access;
    if (!access.ok) return log_engine_busy("cover-group view not left");
    if (!(g_logic_opts & LOPT_COVER_GROUPS)) return;
    g_engine_cmd2.store(request);
    g_logic_opts &= ~LOPT_AUTO_LINKS;
  }
  for (int id : DRAW_MODE_ITEMS) menu_enable(id, true);
  enable_cover_edit_items(false);
}
