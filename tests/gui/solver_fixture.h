#pragma once
// The step solver window over the main window, opened from the home
// directory (its pictures are read from there) with the method tables in
// their default order; everything it changes is put back afterwards.
#include "gui/tools/solver_window.h"
#include "model/settings.h"
#include "tests/gui/gui_support.h"

#include <string>

class SolverWindowTest : public MainWindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Opens the window at the interface level; null when it did not open.
  D_POP* open(u32 level);
  // Closes it as the user does and waits until it is gone.
  void close();
  // The field loses the keyboard focus.
  static void leave(wxWindow* field);

 private:
  std::string cwd_;
  u32 level_ = 2;
  u16 tables_[4][METHOD_ORDER_SIZE] = {};
  settings_record settings_{};
};
