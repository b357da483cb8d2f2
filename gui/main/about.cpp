// The About box, and the overwrite question of the picture export.
#include "gui/main/about.h"

#include "gui/main/main_frame.h"

#include <wx/msgdlg.h>

#include <cstdio>

std::string about_text() {
  char version[64];
  std::snprintf(version, sizeof version, "%sVersion %d.%02d%s", "KEMRA-V2 ", 2, 3, "");
  std::string text = version;
  text += "\n\n\n\n";
  text += "A workbench for the logic of 9x9 Sudoku puzzles:\n"
          "draw truths and links on the grid and see what they prove.\n"
          "Enjoy the puzzles!\n";
  return text;
}

void SimFrame::OnAbout(wxCommandEvent&) {
  wxMessageBox(wxString::FromUTF8(about_text().c_str()), "About Kemra Cube", wxOK, this);
}

i32 gui_confirm_overwrite(const char* path) {
  char message[1200];
  std::snprintf(message, sizeof message, "The file [%s] exists. Overwrite?", path ? path : "");
  wxMessageDialog box(nullptr, wxString::FromUTF8(message), "Overwrite Current file?", wxOK | wxCANCEL);
  return box.ShowModal() == wxID_OK ? 1 : 0;
}
