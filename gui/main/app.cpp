#include "gui/main/app.h"

#include "engine/engine_main.h"
#include "gui/main/asserts.h"
#include "gui/main/bitmaps.h"
#include "gui/main/bridge.h"
#include "gui/main/button_bar.h"
#include "gui/main/colour.h"
#include "gui/main/engine_control.h"
#include "gui/main/frame_colours.h"
#include "gui/main/frame_extents.h"
#include "gui/main/globals.h"
#include "gui/main/grid_panel.h"
#include "gui/main/keys.h"
#include "gui/main/main_frame.h"
#include "gui/main/signal_close.h"
#include "gui/main/puzzle_list.h"
#include "engine/raster/colours.h"
#include "logic/chains.h"
#include "engine/seams.h"
#include "engine/raster/fonts.h"
#include "gui/main/bridge_close.h"
#include "gui/main/help.h"
#include "logic/path_list.h"
#include "model/puzzle_file.h"
#include "model/puzzle_format.h"
#include "model/puzzle_ops.h"
#include "model/settings.h"
#include "platform/engine_lock.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <wx/cshelp.h>
#include <wx/image.h>
#include <wx/imagbmp.h>
#include <wx/imaggif.h>
#include <wx/imagpng.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

wxBEGIN_EVENT_TABLE(MyApp, wxApp)
  EVT_KEY_DOWN(MyApp::OnKey)
  EVT_KEY_UP(MyApp::OnKey)
  EVT_MOUSEWHEEL(MyApp::OnWheel)
wxEND_EVENT_TABLE()

const char* const startup_messages[STARTUP_MESSAGES] = {
    "Error:Can't find the Kemra home directory.",
    "Error:Can't find the Kemra puzzle directory, [<kemra_dir>\\puzzle].",
    "Error:Can't find the Kemra library directory, [<kemra_dir>\\library].",
    "Error:Can't find the Kemra bitmap directory, [<kemra_dir>\\bitmaps].",
    "Error:Can't find the Kemra font directory, [<kemra_dir>\\gfonts].",
    "Error:Can't find the Kemra default puzzle file: [<kemra_dir>\\puzzle\\kemran.sud].",
};

namespace {

constexpr int WINDOW_W = 920, WINDOW_H = 768;

bool exists(const char* path) { return path && *path && access(path, F_OK) == 0; }

// Icons are read by the library, which would block on a FIFO for good.
bool regular_file(const char* path) { return path && file_kind(path) == FILE_OK; }

bool home_item_exists(const char* home, const char* name) {
  char path[DIR_TEXT_SIZE];
  return path_join(path, sizeof(path), home, name) == 0 && exists(path);
}

void copy_bounded(char* out, size_t cap, const char* text) {
  std::snprintf(out, cap, "%s", text ? text : "");
}

void add_image_handlers() {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  if (!wxImage::FindHandler(wxBITMAP_TYPE_GIF)) wxImage::AddHandler(new wxGIFHandler);
  if (!wxImage::FindHandler(wxBITMAP_TYPE_ICO)) wxImage::AddHandler(new wxICOHandler);
}

// The five menu icons, 16 x 16. A missing file leaves its icon empty.
void load_menu_icons() {
  for (int i = 0; i < MENU_ICON_COUNT; ++i) {
    wxImage image;
    if (!regular_file(menu_icon_files[i]) || !image.LoadFile(menu_icon_files[i], wxBITMAP_TYPE_ICO)) {
      log_printf(LOG_FAULT, "Can't load %s\n", menu_icon_files[i]);
      continue;
    }
    menu_icon(i) = wxBitmap(image.Scale(16, 16));
  }
}

void check_menu_item(int id, bool on) {
  wxMenuBar* bar = g_main_frame ? g_main_frame->GetMenuBar() : nullptr;
  wxMenuItem* item = bar ? bar->FindItem(id) : nullptr;
  if (item && item->IsCheckable()) item->Check(on);
}

void enable_menu_item(int id, bool on) {
  wxMenuBar* bar = g_main_frame ? g_main_frame->GetMenuBar() : nullptr;
  if (bar && bar->FindItem(id)) bar->Enable(id, on);
}

}  // namespace

wxApp* create_app() { return new MyApp; }

void show_startup_error(int code) {
  if (code < 0 || code >= STARTUP_MESSAGES) code = 0;
  std::fprintf(stderr, "Startup Error: %s\n", startup_messages[code]);
  std::fflush(stderr);
  wxMessageBox(startup_messages[code], "Startup Error", wxOK | wxICON_INFORMATION, nullptr);
}

int check_home(const char* home) {
  if (!home || !*home || std::strlen(home) + sizeof("/library") > DIR_TEXT_SIZE) return 0;
  if (access(home, F_OK) != 0 || chdir(home) != 0) return 0;
  puzzle_paths_init(home);
  if (load_settings() == 0) return 0;
  // Said once here, before any window exists, and once in the log window.
  if (*settings_fault()) {
    std::fprintf(stderr, "Settings: %s", settings_fault());
    std::fflush(stderr);
  }
  if (!exists(g_puzzle_dir)) return 1;
  if (!exists(g_library_dir)) return 2;
  copy_bounded(g_explorer_dir, sizeof(g_explorer_dir), g_puzzle_dir);
  if (!home_item_exists(home, "bitmaps")) return 3;
  if (!home_item_exists(home, "gfonts")) return 4;
  char default_file[DIR_TEXT_SIZE];
  if (path_join(default_file, sizeof(default_file), g_puzzle_dir, "kemran.sud") != 0) return 5;
  if (!exists(default_file)) {
    if (restore_new_puzzle_file(g_puzzle_dir) == 0) return 5;
    g_new_puzzle_file.store(1);
  }
  remove_stale_scratch_files();
  return -1;
}

int warn_missing_fonts() {
  char names[256];
  const i32 missing = find_missing_fonts("gfonts", names, sizeof(names));
  if (missing == 0) return 0;
  char text[512];
  std::snprintf(text, sizeof(text),
                "Can't load %s from the Kemra font directory [gfonts]:\n%s\n"
                "Digits and text drawn with %s stay blank.",
                missing == 1 ? "this font" : "these fonts", names, missing == 1 ? "it" : "them");
  std::fprintf(stderr, "Font Error: %s\n", text);
  std::fflush(stderr);
  wxMessageBox(text, "Kemra Fonts", wxOK | wxICON_EXCLAMATION, nullptr);
  return missing;
}

frame_position clamp_frame_position(int x, int y, int screen_w, int screen_h) {
  x = std::max(std::min(std::max(x, 0), screen_w - 40), 0);
  y = std::max(std::min(std::max(y, 0), screen_h - 40), 0);
  return {x, y};
}

void build_main_window(int x, int y) {
  // Help texts given while the window is built need the provider first.
  if (!wxHelpProvider::Get()) delete wxHelpProvider::Set(new wxHelpControllerHelpProvider);
  panel_font() = wxFont(wxFontInfo(8));
  const wxColour button_face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  set_background_colour(button_face, 0);
  add_image_handlers();

  auto* frame = new SimFrame(nullptr, "KEMRA-V2 ", wxPoint(x, y), wxSize(WINDOW_W, WINDOW_H));
  g_main_frame = frame;
  bridge_open();
  frame->Show(false);
  frame->SetBackgroundColour(colour_from_ref(g_frame_colour_ref));
  frame->PushEventHandler(new SimFrameEvt2(wxTheApp));
  gui_set_frame_title("Welcome", "", 0);
  load_bitmaps();
  create_button_bar();
  create_filter_buttons();
  g_interface_level.store(2);
  load_menu_icons();
  frame->BuildMenuBar();
  check_menu_item(132, false);
  check_menu_item(133, false);
  check_menu_item(146, true);
  enable_menu_item(180, false);
  enable_menu_item(170, false);
  set_background_colour(button_face, 1);
  if (wxTheApp) wxTheApp->SetTopWindow(frame);
  if (regular_file("bitmaps/mondrian.ico")) frame->SetIcon(wxIcon("bitmaps/mondrian.ico", wxBITMAP_TYPE_ICO));
}

bool start_engine_thread() {
  if (gui_engine_thread_ctl(1) != 0) {
    log_msg("Can't start the engine thread\n", LOG_FAULT);
    std::fprintf(stderr, "Startup Error: Error:Can't start the Kemra engine thread.\n");
    wxMessageDialog dialog(nullptr, "Error:Can't start the Kemra engine thread.", "Startup Error",
                           wxOK | wxICON_INFORMATION);
    dialog.ShowModal();
    return false;
  }
  if (g_main_frame) g_main_frame->Raise();
  return true;
}

void save_settings_at_exit(bool tell) {
  i32 code;
  {
    // Normally the engine thread has ended; if it had to be left running,
    // wait a little for its lock so the record is not read mid-change.
    engine_lock_scope lock(500);
    code = save_settings();
  }
  if (code == 0) return;
  std::fprintf(stderr, "Settings not saved: %s\n", settings_save_fault());
  std::fflush(stderr);
  if (tell) wxMessageBox(settings_save_fault(), "Kemra Settings Not Saved", wxOK | wxICON_EXCLAMATION, nullptr);
}

int warn_unsaveable_settings() {
  const char* text = settings_save_problem();
  if (!*text) return 0;
  std::fprintf(stderr, "Settings: %s\n", text);
  std::fflush(stderr);
  wxMessageBox(text, "Kemra Settings", wxOK | wxICON_EXCLAMATION, nullptr);
  return 1;
}

bool MyApp::OnInit() {
  install_assert_handler();
  install_engine_seams();
  keep_frame_guesses();
  char home[4096];
  int code = 0;
  if (exe_directory(home, sizeof(home)) == 0) code = check_home(home);
  if (code >= 0) {
    show_startup_error(code);
    exit(EXIT_FAILURE);
  }
  warn_missing_fonts();
  warn_unsaveable_settings();
  if (argc > 1) copy_bounded(g_command_line, sizeof(g_command_line), argv[1].utf8_str().data());
  m_save_settings = true;

  const frame_position pos = clamp_frame_position(g_settings.main_x, g_settings.main_y,
                                                  wxSystemSettings::GetMetric(wxSYS_SCREEN_X),
                                                  wxSystemSettings::GetMetric(wxSYS_SCREEN_Y));
  build_main_window(pos.x, pos.y);
  if (*settings_fault()) log_msg(settings_fault(), LOG_FAULT);
  if (!start_engine_thread()) {
    m_save_settings = false;
    bridge_close();
    g_main_frame->Destroy();
    return false;
  }
  install_close_on_signal();
  g_grid_panel->Refresh(true);
  g_grid_panel->SetFocusIgnoringChildren();
  return true;
}

int MyApp::OnExit() {
  const bool signalled = close_requested_by_signal();
  remove_close_on_signal();
  // Saved here, right after the event loop, while a box can still tell
  // the user that the save failed.
  if (m_save_settings) {
    m_save_settings = false;
    save_settings_at_exit(!signalled);
  }
  release_bitmaps();
  release_help();
  release_gui_objects();
  release_frame_guesses();
  return 0;
}

MyApp::~MyApp() {
  if (m_save_settings) save_settings_at_exit(false);
}

void MyApp::OnKey(wxKeyEvent& e) {
  if (!keys_reach_grid()) {
    e.Skip();
    return;
  }
  g_key_modifiers.store(key_event_modifiers(e));
  if (!g_chaining.load()) {
    e.Skip();
    return;
  }
  engine_lock_scope lock;
  if (!lock.locked) {
    log_msg("The engine is busy: key ignored\n", LOG_RESULT);
    e.Skip();
    return;
  }
  if (chain_key(static_cast<i32>(engine_key_code(e.GetKeyCode()))) == 0) e.Skip();
}

void MyApp::OnWheel(wxMouseEvent& e) {
  if (g_grid_panel) g_grid_panel->OnMouse(e);
  else e.Skip();
}
