// Pictures of the step solver window for scripts/demo_solver_window.sh:
// the simple interface cannot be chosen from the program's menus, so the
// window is opened here at both levels, with the method-tree panel shown
// as its toggle shows it. Skipped unless KEMRA_DEMO_DIR names a folder.
#include "gui/main/globals.h"
#include "gui/main/main_frame.h"
#include "gui/tools/method_tree.h"
#include "tests/gui/solver_fixture.h"

#include <cstdlib>
#include <string>

TEST_F(SolverWindowTest, DemoPictures) {
  const char* dir = std::getenv("KEMRA_DEMO_DIR");
  if (!dir || !*dir) GTEST_SKIP() << "KEMRA_DEMO_DIR not set";
  for (const u32 level : {2u, 0u}) {
    D_POP* w = open(level);
    ASSERT_NE(w, nullptr);
    if (level != 0) {
      g_tree_panel_shown = 1;
      w->SetSizeHints(SOLVER_WIN_WIDE, SOLVER_WIN_MIN_H, SOLVER_WIN_WIDE, SOLVER_WIN_MAX_H);
      w->SetSize(SOLVER_WIN_WIDE, SOLVER_WIN_MIN_H);
      show_settings_slot(0);
      PTree::ExpandAll(method_trees[0], true);
    }
    layout_solution_text();  // as the settings code does once it lays out the mode
    w->Move(0, 0);
    w->Raise();
    pump_for(1500);
    const std::string file = std::string(dir) + "/solver-level" + std::to_string(level) + ".png";
    const std::string cmd = "import -window root -crop 720x600+0+0 '" + file + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    g_tree_panel_shown = 0;
    close();
  }
}
