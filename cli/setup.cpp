// What the program's start-up does for the engine, less the window: the
// settings are read only, since a list run must leave the user's home as
// it found it.
#include "cli/setup.h"

#include "engine/seams.h"
#include "logic/methods.h"
#include "model/puzzle_file.h"
#include "model/puzzle_format.h"
#include "model/puzzle_settings.h"
#include "model/settings.h"
#include "platform/window_services.h"
#include "platform/words.h"
#include "solvers/backtrack.h"
#include "solvers/solve_setup.h"

#include <sys/stat.h>

namespace {

// The engine's log is the window's; a list run reports on its own.
void drop_log_line(const char*, u32) {}

}  // namespace

bool cli_engine_setup(const std::string& home, std::string* why) {
  install_engine_seams();
  static window_services services{};
  services.log_msg = drop_log_line;
  install_window_services(&services);
  g_log_quiet.store(1);
  init_box_tables();
  init_mask_tables();
  puzzle_settings_defaults();
  settings_defaults();
  for (u16* table : {g_method_default, g_method_order, g_method_user1, g_method_user2}) method_order_default(table);
  if (!home.empty()) {
    struct stat st{};
    if (stat(home.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      *why = "no such folder: " + home;
      return false;
    }
    puzzle_paths_init(home.c_str());
    if (load_settings() == 0) {
      *why = home + " holds neither kemra.dfs nor kemrabak.dfs";
      return false;
    }
    if (const char* fault = settings_fault(); fault && *fault) *why = fault;
    // As the step solver window takes them when it opens (at the full
    // interface, where three solver types can be chosen).
    solver_words_from_record(2);
  }
  method_table_map();
  // Steps are listed only while the step solver counts as open.
  g_solver_win_open.store(1);
  return true;
}
