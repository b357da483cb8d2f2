#pragma once
// Functions and words the engine loop and the mouse handlers call whose own
// code has not landed.
// Their stand-ins live in the pending.cpp of the library that will own
// them; each logs one line (style 3) and returns its refusal value. Whoever
// lands the real one deletes its line here and its stand-in.
#include "platform/types.h"

// --- solvers: step solver, maker --------------------------------------------
void make_puzzle();
