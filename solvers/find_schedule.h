#pragma once
// The native solver's find in manual mode: the user's size range is walked
// with the favoured method groups first and the general permutation runs
// of the current stage; a walk that ends at a large size moves on to a
// wider stage and walks again.
#include "platform/types.h"

// Runs the schedule; returns the number of paths left in the edit buffer.
i32 manual_find_schedule();
