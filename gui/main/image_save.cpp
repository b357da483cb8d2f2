// Saving pictures of the grid: the name asked for, the engine's export run
// under the engine lock on this thread, and the folder and index settings
// around it.
#include "gui/main/image_save.h"

#include "engine/picture_export.h"
#include "engine/picture_region.h"
#include "gui/main/engine_access.h"
#include "model/puzzle_file.h"
#include "model/settings.h"
#include "platform/paths.h"
#include "platform/window_services.h"

#include <wx/dirdlg.h>
#include <wx/numdlg.h>
#include <wx/textdlg.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int PROPOSAL_CHARS = 4;

bool proposal_char_ok(char c) { return c > ' ' && c < 0x7F && c != '/' && c != '\\'; }

const char* selected_puzzle_name() {
  const i32 sel = g_list_sel;
  // The line past the last puzzle is the new-case line: no name.
  if (sel < 0 || sel >= g_npuzzles || sel >= MAX_PUZZLES) return nullptr;
  return g_puzzle_names[sel];
}

}  // namespace

void ask_image_dir(wxWindow* parent, const char* message) {
  wxDirDialog dialog(parent, message, wxString::FromUTF8(g_image_dir));
  if (dialog.ShowModal() != wxID_OK) return;
  set_image_dir(dialog.GetPath().utf8_string().c_str());
}

std::string image_name_proposal(const char* puzzle_name, u32 index) {
  std::string name;
  bool ended = puzzle_name == nullptr;
  for (int i = 0; i < PROPOSAL_CHARS; ++i) {
    const char c = ended ? '\0' : puzzle_name[i];
    ended = ended || c == '\0';
    name += (!ended && proposal_char_ok(c)) ? c : '_';
  }
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03u", index);
  return name + digits;
}

void save_grid_image(wxWindow* parent, int mode) {
  std::string proposal;
  {
    engine_access access;
    if (!access.ok) return log_engine_busy("picture not saved");
    proposal = image_name_proposal(selected_puzzle_name(), g_image_index);
  }
  wxTextEntryDialog dialog(parent, "Image name:", "Save Image", wxString::FromUTF8(proposal.c_str()),
                           wxOK | wxCANCEL);
  if (dialog.ShowModal() != wxID_OK) return;
  const std::string name = dialog.GetValue().utf8_string();
  engine_access access;
  if (!access.ok) return log_engine_busy("picture not saved");
  if (draw_image_overlay(mode & 15, name.c_str()) == EXPORT_WRITTEN)
    g_image_index = static_cast<u16>(g_image_index + 1);
}

bool set_image_dir(const char* path) {
  if (std::strlen(path) >= sizeof(g_image_dir)) {
    log_printf(LOG_RESULT, "Image folder not changed: the path is over %u characters\n",
               static_cast<unsigned>(sizeof(g_image_dir) - 1));
    return false;
  }
  std::snprintf(g_image_dir, sizeof g_image_dir, "%s", path);
  path_normalise(g_image_dir);
  return true;
}

void take_image_index(long answer) {
  if (answer < 0 || answer > IMAGE_INDEX_MAX) return;
  g_image_index = static_cast<u16>(answer);
}

void choose_image_dir(wxWindow* parent) {
  ask_image_dir(parent, "No Image Directory Set!\n\n Please choose a directory for images.");
}

void ask_image_index(wxWindow* parent) {
  take_image_index(wxGetNumberFromUser("Enter Image File Index.\n", "[0 to 9999]", "Image File Index",
                                       g_image_index, 0, IMAGE_INDEX_MAX, parent));
}
