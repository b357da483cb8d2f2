// Notices from the engine that the user must see.
#include "gui/main/notice.h"

#include "gui/main/globals.h"
#include "gui/main/main_frame.h"
#include "gui/main/text.h"

#include <wx/msgdlg.h>

void gui_show_notice(const char* text, const char* caption) {
  wxMessageDialog box(g_main_frame, text_from_engine(text), text_from_engine(caption), wxOK | wxICON_EXCLAMATION);
  box.ShowModal();
}
