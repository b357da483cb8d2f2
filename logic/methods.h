#pragma once
// The method table and the names the classifier reports.
#include "platform/types.h"

struct method_rec {
  const char* name;
  u16 kind;         // 0 root, 1 group, 2 subgroup, 5 or 7 method, 99 end row
  u16 group_flags;  // 1 fish, 2 rings and wings, 4 ALS, 16 SK and monster loops
  u32 id;           // the id the classifier reports
};

constexpr u32 METHOD_ROWS = 252;
constexpr u32 METHOD_UNKNOWN = 252;  // "Unknown Logic!"
constexpr u32 LOGIC_NAME_SIZE = 112;

extern const method_rec g_method_table[METHOD_ROWS + 1];
extern u32 g_method_pos[256];  // method id to position in the working order
extern u32 g_method_id;        // the last classification, 0 = no method
extern char g_logic_name[LOGIC_NAME_SIZE];

void method_order_map();
