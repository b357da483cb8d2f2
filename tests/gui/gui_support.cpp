#include "tests/gui/gui_support.h"

#include "gui/main/app.h"
#include "gui/main/bridge_close.h"
#include "gui/main/engine_control.h"
#include "gui/main/globals.h"
#include "gui/main/grid_panel.h"
#include "gui/main/main_frame.h"
#include "logic/paths.h"
#include "model/path_words.h"
#include "model/puzzle_file.h"
#include "model/puzzle_ops.h"
#include "model/puzzle_settings.h"
#include "model/settings.h"
#include "model/undo.h"
#include "platform/engine_thread.h"
#include "platform/words.h"
#include "tests/support/grid_fixture.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/evtloop.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

bool pump_until(const std::function<bool()>& pred, int timeout_ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    wxTheApp->Yield(true);
    if (pred()) return true;
    if (std::chrono::steady_clock::now() >= end) return pred();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void pump_for(int ms) { pump_until([] { return false; }, ms); }

bool wait_without_events(const std::function<bool()>& pred, int timeout_ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!pred()) {
    if (std::chrono::steady_clock::now() >= end) return pred();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

bool move_pointer_onto(wxWindow* w, const wxPoint& at) {
  wxUIActionSimulator sim;
  wxPoint seen(-1, -1);
  auto moved = [&seen](wxMouseEvent& e) {
    seen = e.GetPosition();
    e.Skip();
  };
  w->Bind(wxEVT_MOTION, moved);
  w->Bind(wxEVT_ENTER_WINDOW, moved);
  // From a few pixels away first, so that the last step is a motion the
  // window sees even when the pointer already stood at the point. A window
  // that the server maps late misses a motion: the pointer goes on moving
  // between the two points until the window sees it arrive.
  const wxPoint near = at + wxPoint(3, 2);
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(PUMP_CEILING_MS);
  bool arrived = false;
  for (bool last_step = false; !arrived && std::chrono::steady_clock::now() < end; last_step = !last_step) {
    const wxPoint to = last_step ? at : near;
    sim.MouseMove(w->ClientToScreen(to));
    arrived = pump_until([&] { return seen == to; }, 2000) && last_step;
  }
  w->Unbind(wxEVT_MOTION, moved);
  w->Unbind(wxEVT_ENTER_WINDOW, moved);
  return arrived;
}

namespace {
// The directories made by the running test.
std::vector<std::string> g_temp_dirs;
}  // namespace

std::string make_temp_dir(const char* tag) {
  const char* base = std::getenv("TMPDIR");
  std::string tmpl = std::string(base && *base ? base : "/tmp") + "/kemra_gui_" + tag + "_XXXXXX";
  char* made = mkdtemp(tmpl.data());
  if (!made) return std::string();
  g_temp_dirs.emplace_back(made);
  return g_temp_dirs.back();
}

void remove_temp_dirs() {
  for (const std::string& dir : g_temp_dirs) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  g_temp_dirs.clear();
}

void write_file(const std::string& path, const void* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  ASSERT_EQ(std::fwrite(data, 1, size, f), size);
  std::fclose(f);
}

long file_size(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

std::string make_home(u32 leave_out) {
  const std::string home = make_temp_dir("home");
  for (const char* dir : {"puzzle", "library", "bitmaps", "gfonts"}) {
    const bool skip = (dir[0] == 'p' && (leave_out & HOME_NO_PUZZLE)) ||
                      (dir[0] == 'l' && (leave_out & HOME_NO_LIBRARY)) ||
                      (dir[0] == 'b' && (leave_out & HOME_NO_BITMAPS)) ||
                      (dir[0] == 'g' && (leave_out & HOME_NO_GFONTS));
    if (!skip) mkdir((home + "/" + dir).c_str(), 0755);
  }
  if (!(leave_out & HOME_NO_GFONTS)) {
    // The built fonts, so the program starts without the missing-font box.
    std::error_code ec;
    std::filesystem::copy(KEMRA_HOME_DIR "/gfonts", home + "/gfonts", ec);
  }
  if (!(leave_out & HOME_NO_SETTINGS)) {
    u8 image[SETTINGS_SIZE];
    settings_encode(image);
    write_file(home + "/kemrabak.dfs", image, sizeof(image));
  }
  if (!(leave_out & HOME_NO_PUZZLE)) {
    const std::string puzzle = home + "/puzzle";
    if (!(leave_out & HOME_NO_TEMPLATE)) create_puzzle_file(puzzle.c_str(), "__knew__.su_");
    if (!(leave_out & HOME_NO_DEFAULT_FILE)) create_puzzle_file(puzzle.c_str(), "kemran.sud");
  }
  return home;
}

// The display lock of this process: every window test holds it shared
// (its windows may lie over others), a test that uses the pointer, the
// keyboard focus or window names holds it alone, so no window of another
// test comes between. One lock file per X display; one open file for the
// process, whose lock is changed as the holders come and go.
namespace {
int g_display_lock_fd = -1;
int g_shared_holders = 0, g_sole_holders = 0;

void set_display_lock() {
  if (g_display_lock_fd < 0) {
    const char* display = std::getenv("DISPLAY");
    const std::string path = std::string("/tmp/kemra_gui_x_input") + (display ? display : "") + ".lock";
    g_display_lock_fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (g_display_lock_fd < 0) return;
  }
  const int op = g_sole_holders ? LOCK_EX : g_shared_holders ? LOCK_SH : LOCK_UN;
  // A process that waits here may own the clipboard, and the holder of the
  // lock may be reading it: the requests are answered while this one waits,
  // or both would stand until the toolkit gave up on each request.
  while (flock(g_display_lock_fd, op | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) return;
    if (wxTheApp) {
      wxEventLoopGuarantor loop;
      wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_CLIPBOARD);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void share_display() {
  if (g_shared_holders++ == 0 && g_sole_holders == 0) set_display_lock();
}

void unshare_display() {
  if (--g_shared_holders == 0 && g_sole_holders == 0) set_display_lock();
}
}  // namespace

x_input_lock::x_input_lock() {
  if (g_sole_holders++ != 0) return;
  set_display_lock();
  // While this test waited, another may have taken the clipboard: the
  // notices of that wait on the display connection, and read in the middle
  // of this test's own clipboard read they would end it early. They are
  // handled now, before the display is this test's.
  if (wxTheApp) wxTheApp->Yield(true);
}

x_input_lock::~x_input_lock() {
  if (--g_sole_holders == 0) set_display_lock();
}

namespace {
// The pointer's words, as a window built at start-up finds them: no
// button held, no pick, no region marker (a right click on a placed
// marker opens the picture-save box).
void clear_pointer_words() {
  g_key_mailbox.store(0);
  g_key_modifiers.store(0);
  g_mouse_buttons.store(0);
  g_pick_mode.store(0);
  g_marker_placed.store(0);
}
}  // namespace

void MainWindowTest::SetUp() {
  load_request_ = std::make_unique<kept_words>(g_load_mode, g_reload_request, g_load_modifiers, g_browsing);
  share_display();
  g_exit_confirmed = 0;
  clear_pointer_words();
  set_engine_start_wait(0);
  build_main_window(0, 0);
  ASSERT_NE(g_main_frame, nullptr);
  ASSERT_NE(g_grid_panel, nullptr);
}

void MainWindowTest::start_engine(engine_body_fn body) {
  set_engine_body(body);
  ASSERT_EQ(gui_engine_thread_ctl(1), 0);
}

void MainWindowTest::TearDown() {
  gui_engine_thread_ctl(2);
  bridge_close();
  if (g_main_frame) {
    unhook_frame_handlers(g_main_frame);
    g_main_frame->Destroy();
    pump_until([] { return g_main_frame == nullptr; });
  }
  set_engine_body(nullptr);
  set_engine_start_wait(ENGINE_START_WAIT_MS);
  clear_pointer_words();
  unshare_display();
  load_request_.reset();
}

std::string MainWindowTest::log_text() {
  wxTextCtrl* log = g_grid_panel ? g_grid_panel->log_control() : nullptr;
  return log ? std::string(log->GetValue().utf8_str().data()) : std::string();
}

std::string clipboard_text() {
  std::string out;
  if (!wxTheClipboard->Open()) return out;
  wxTextDataObject data;
  if (wxTheClipboard->GetData(data)) out = data.GetText().utf8_string();
  wxTheClipboard->Close();
  return out;
}

bool put_clipboard_text(const std::string& text) {
  if (!wxTheClipboard->Open()) return false;
  wxTheClipboard->Clear();
  const bool put = wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text.c_str())));
  wxTheClipboard->Close();
  return put;
}

void start_empty_truth_path() {
  reset_empty_grid();
  analyse_grid();
  reset_paths();
  history_reset(0);
  new_path(1);
  g_logic_opts = LOPT_TRUTHS;
}

kept_option_words::kept_option_words()
    : options(g_options), view(g_view_flags), logic(g_logic_opts), show(g_show_flags), perm(g_perm_flags) {}

void kept_option_words::restore() const {
  g_options = options;
  g_view_flags = view;
  g_logic_opts = logic;
  g_show_flags = show;
  g_perm_flags = perm;
}

struct kept_home_state::words {
  std::string cwd;
  char home[DIR_TEXT_SIZE], puzzle[DIR_TEXT_SIZE], library[DIR_TEXT_SIZE], file[DIR_TEXT_SIZE];
  char explorer[EXPLORER_DIR_SIZE], image_dir[SETTINGS_TEXT_SIZE];
  settings_record settings;
  u32 base_colour, shade_colour, maker_opts, new_file;
  u16 methods[4][METHOD_ORDER_SIZE];
  kept_option_words options;
};

namespace {
u16* const method_tables[4] = {g_method_order, g_method_user1, g_method_user2, g_method_default};
}  // namespace

kept_home_state::kept_home_state() : kept_(new words) {
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd)) kept_->cwd = cwd;
  std::memcpy(kept_->home, g_home_dir, sizeof kept_->home);
  std::memcpy(kept_->puzzle, g_puzzle_dir, sizeof kept_->puzzle);
  std::memcpy(kept_->library, g_library_dir, sizeof kept_->library);
  std::memcpy(kept_->file, g_puzzle_file_name, sizeof kept_->file);
  std::memcpy(kept_->explorer, g_explorer_dir, sizeof kept_->explorer);
  std::memcpy(kept_->image_dir, g_image_dir, sizeof kept_->image_dir);
  kept_->settings = g_settings;
  kept_->base_colour = g_base_colour;
  kept_->shade_colour = g_shade_colour;
  kept_->maker_opts = g_maker_opts;
  kept_->new_file = g_new_puzzle_file.load();
  for (int t = 0; t < 4; ++t) std::memcpy(kept_->methods[t], method_tables[t], sizeof kept_->methods[t]);
}

kept_home_state::~kept_home_state() {
  if (!kept_->cwd.empty() && chdir(kept_->cwd.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << kept_->cwd;
  std::memcpy(g_home_dir, kept_->home, sizeof kept_->home);
  std::memcpy(g_puzzle_dir, kept_->puzzle, sizeof kept_->puzzle);
  std::memcpy(g_library_dir, kept_->library, sizeof kept_->library);
  std::memcpy(g_puzzle_file_name, kept_->file, sizeof kept_->file);
  std::memcpy(g_explorer_dir, kept_->explorer, sizeof kept_->explorer);
  std::memcpy(g_image_dir, kept_->image_dir, sizeof kept_->image_dir);
  g_settings = kept_->settings;
  g_base_colour = kept_->base_colour;
  g_shade_colour = kept_->shade_colour;
  g_maker_opts = kept_->maker_opts;
  g_new_puzzle_file.store(kept_->new_file);
  for (int t = 0; t < 4; ++t) std::memcpy(method_tables[t], kept_->methods[t], sizeof kept_->methods[t]);
  kept_->options.restore();
  delete kept_;
}

in_home_dir::in_home_dir() {
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd)) old_ = cwd;
  if (chdir(KEMRA_HOME_DIR) != 0) ADD_FAILURE() << "cannot enter " << KEMRA_HOME_DIR;
}

in_home_dir::~in_home_dir() {
  if (!old_.empty() && chdir(old_.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << old_;
}
