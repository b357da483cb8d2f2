#pragma once
// Wing shapes among rank-1 logic of three truths.
#include "platform/types.h"

// W-, M-, S- and hybrid wings and purple cows of three truths, at most two
// of them cells, each a bivalue cell or a conjugate pair; 1 named.
i32 class_wing_shapes();
