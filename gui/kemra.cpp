// Kemra's entry point. For now the program builds the engine's tables on an
// empty grid, reports them and exits; the main window comes next.
#include "model/compact.h"
#include "model/nodes.h"
#include "platform/paths.h"
#include "platform/window_services.h"

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
  char home[4096];
  if (exe_directory(home, sizeof(home)) != 0 || chdir(home) != 0) {
    std::fprintf(stderr, "Startup Error: cannot find the home directory\n");
    return 1;
  }
  log_printf(LOG_PLAIN, "cmd=%s\n", argc > 1 ? argv[1] : "");
  digits_to_grid();
  build_candidate_nodes();
  build_set_records();
  build_links();
  edit_setup();
  log_printf(LOG_SUCCESS, "Kemra engine tables ready: %u candidates, %u links per candidate\n",
             g_ncands, static_cast<unsigned>(g_cand_nodes[0].nlinks));
  return 0;
}
