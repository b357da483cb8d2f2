#pragma once
// The library's assertions: each one is counted and reported (stderr and
// the log window) instead of interrupting the program with a dialog.
#include "platform/types.h"

void install_assert_handler();
u32 gui_assert_count();
