#pragma once
// The size of a compact candidate mask. Logic works on at most
// MAX_EDIT_CANDS present candidates, one bit each; every mask of the model
// is MASK_WORDS 32-bit words long whatever the grid holds.
#include "platform/types.h"

constexpr u32 MAX_EDIT_CANDS = 320;  // most candidates for logic editing
constexpr u32 MASK_WORDS = 10;       // words of a full mask (320 bits)
