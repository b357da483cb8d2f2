#pragma once
// The rank-1 stage of the classifier: rank-1 logic that the earlier steps
// left.
#include "platform/types.h"

// Returns non-zero when it named the logic, 0 when it leaves it to the
// next step (at once for another rank).
i32 class_rank1();
// XYZ- and WXYZ-wings among all-cell rank-1 logic; 1 named.
i32 wing_test();
