#pragma once
// The codes, mode bits and solution limits of the exact-cover tests, on
// their own so that the tests' store and small walk can use them without
// the tests themselves.
#include "platform/types.h"

// Results of dlx_enumerate and codes of dlx_check_sets.
enum : i32 {
  XC_OUTSIDE_LINKS = 0x8000,     // a truth candidate lies in no link (mode 16)
  XC_EMPTY_LIST = 0x1000000,     // nothing to test
  XC_NONE = 0x4000000,           // no solution
  XC_REF_BROKEN = 0x8000000,     // a solution breaks the reference (mode 4)
  XC_TOO_MANY = 0x20000000,
};

// Mode bits of dlx_check_sets.
enum : u32 {
  XC_MODE_STORE_REF = 2,
  XC_MODE_CHECK_REF = 4,
  XC_MODE_NEED_LINKS = 16,
  XC_MODE_BIG = 32,
};

constexpr u32 XC_MAX_SOLUTIONS = 4194302;
constexpr u32 XC_BIG_SOLUTIONS = 89999;
