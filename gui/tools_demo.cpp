// A host for the demo scripts: Kemra itself, plus the one route to the
// tool windows that no menu, button or key of the program offers. At start
// it opens the Chaotic Search Navigator beside the main window; with the
// argument "outcomeN" it runs the outcome dialog of kind N instead and logs
// the button chosen. Built beside kemra in the home directory, which it
// needs as kemra does.
#include "gui/main/app.h"
#include "gui/main/globals.h"
#include "gui/main/main_frame.h"
#include "gui/main/tool_windows.h"
#include "platform/window_services.h"

#include <wx/app.h>
#include <wx/init.h>

#include <cstdlib>
#include <cstring>

namespace {

class ToolsDemoApp : public MyApp {
 public:
  bool OnInit() override {
    if (!MyApp::OnInit()) return false;
    int kind = -1;
    if (argc > 1 && std::strncmp(argv[1].utf8_str().data(), "outcome", 7) == 0) {
      kind = std::atoi(argv[1].utf8_str().data() + 7);
    }
    CallAfter([kind] {
      if (kind < 0) {
        open_navigator_window(g_main_frame);
        return;
      }
      log_printf(LOG_RESULT, "outcome dialog %d: button %d\n", kind, run_outcome_dialog(kind));
    });
    return true;
  }
};

wxAppConsole* make_app() {
  wxAppConsole::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "Kemra");
  return new ToolsDemoApp;
}
wxAppInitializer g_app_initializer(make_app);

}  // namespace

int main(int argc, char** argv) {
  setenv("GDK_GL", "disable", 0);
  return wxEntry(argc, argv);
}
