#pragma once
// The rank-0 stage of the classifier: rank-0 logic that the earlier steps
// left.
#include "platform/types.h"

// Returns non-zero when it named the logic, 0 when it leaves it to the
// next step (at once for another rank).
i32 class_rank0();
