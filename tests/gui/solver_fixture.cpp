/*
 * Runs each solver window test from the home directory with the four method tables at their
 * defaults. The base class sets up first and tears down last; in between, the directory, interface
 * level, settings and tables are saved, and they are put back once the window is closed. Opening
 * and closing both pump events before looking at the window again.
 */
#include "tests/gui/solver_fixture.h"

#include "gui/main/tool_windows.h"
#include "gui/main/main_frame.h"
#include "gui/main/globals.h"
#include "platform/words.h"

#include <unistd.h>

#include <climits>
#include <cstring>

namespace {
u16* const TABLES[4] = {g_method_order, g_method_user1, g_method_user2, g_method_default};
}

void SolverWindowTest::SetUp() {
  MainWindowTest::SetUp();
  char cwd[PATH_MAX];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  cwd_ = cwd;
  ASSERT_EQ(chdir(KEMRA_HOME_DIR), 0);
  level_ = g_interface_level.load();
  settings_ = g_settings;
  for (int t = 0; t < 4; ++t) {
    // The copy has to come before the reset, or the defaults would be saved as the caller's order.
    std::memcpy(tables_[t], TABLES[t], sizeof tables_[t]);
    method_order_default(TABLES[t]);
  }
}

void SolverWindowTest::TearDown() {
  if (solver_frame()) close();
  g_interface_level.store(level_);
  g_settings = settings_;
  for (int t = 0; t < 4; ++t) std::memcpy(TABLES[t], tables_[t], sizeof tables_[t]);
  g_solver_win_open.store(0);
  g_stop_search.store(1);
  ASSERT_EQ(chdir(cwd_.c_str()), 0);
  MainWindowTest::TearDown();
}

D_POP* SolverWindowTest::open(u32 level) {
  g_interface_level.store(level);
  open_solver_window(g_main_frame);
  pump_for(20);
  return solver_frame();
}

void SolverWindowTest::close() {
  D_POP* w = solver_frame();
  if (!w) return;
  w->Close();
  EXPECT_TRUE(pump_until([] { return g_solver_window == nullptr; }));
}

void SolverWindowTest::leave(wxWindow* field) {
  wxFocusEvent e(wxEVT_KILL_FOCUS, field->GetId());
  e.SetEventObject(field);
  field->GetEventHandler()->ProcessEvent(e);
}
