// Kemra's entry point: the library's entry code creates the application
// through its factory, runs start-up, the event loop and the shut-down.
#include "gui/main/app.h"

#include <wx/app.h>
#include <wx/init.h>

#include <cstdlib>

namespace {
wxAppConsole* make_app() {
  wxAppConsole::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "Kemra");
  return create_app();
}
wxAppInitializer g_app_initializer(make_app);
}  // namespace

int main(int argc, char** argv) {
  // Nothing here draws through OpenGL, but GTK probes it at start-up and so
  // loads the whole GL driver (tens of MiB resident with a software one).
  // A user's own setting of GDK_GL is kept.
  setenv("GDK_GL", "disable", 0);
  return wxEntry(argc, argv);
}
