#pragma once
// Permutations of a group of truths: the store, the builder and the tests
// against the live permutations.
#include "platform/types.h"

// Result of the last selection test: bit 1 every live permutation meets the
// tested candidates, bit 4 none holds all of them; the smallest number held
// by one permutation and the smallest number left out (729 = none found).
extern u32 g_sel_result;
extern u32 g_sel_min_held;
extern u32 g_sel_min_left;

void clear_selection_result();
