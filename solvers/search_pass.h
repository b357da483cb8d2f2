#pragma once
// The native solver's search pass.
#include "platform/types.h"

// One native search pass of the step solver (mode 0 while solving: the
// fish, ALS and other-method runs keep at most 3 paths). Returns g_npaths.
u32 path_search_step(i32 mode);
