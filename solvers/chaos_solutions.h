#pragma once
// How the live fillings of a chaotic path fall on one set: for each present
// member, the number of fillings that hold it.
#include "platform/types.h"

struct chaos_set_solutions {
  u32 n;            // present members of the set that are compact candidates
  u16 cands[9];     // their compact numbers, in member order
  u32 counts[9];    // live fillings holding each
  u32 sols;         // live fillings in all
  u32 max;          // the largest of counts (0 when n is 0)
};

// The counts of set 0..323 over the live fillings; n = 0 for any other set.
chaos_set_solutions count_set_solutions(i32 set);
