#pragma once
// The method table, the method-order tables and the names the classifier
// reports.
//
// The method table is the fixed vocabulary of solving methods, shown as the
// method tree of the step solver window. A method id is what the classifier
// reports; ids are not row numbers. The four order tables hold the user's
// order of the methods, one entry per position: (table row << 6) | state,
// the state 0 off, 1 on, 2 preferred.
#include "model/settings.h"
#include "platform/types.h"

// Row kinds.
enum : u16 {
  KIND_ROOT = 0,
  KIND_GROUP = 1,
  KIND_SUBGROUP = 2,
  KIND_METHOD5 = 5,
  KIND_METHOD = 7,
  KIND_END = 99,
};

// Group flags of a row.
enum : u16 {
  MGROUP_FISH = 1,
  MGROUP_RINGS_WINGS = 2,
  MGROUP_ALS = 4,
  MGROUP_SK_LOOPS = 16,
};

struct method_rec {
  const char* name;  // as shown in the method tree, blanks and all
  u16 kind;          // KIND_*
  u16 group_flags;   // MGROUP_*
  u32 id;            // the id the classifier reports, 0..251
};

constexpr u32 METHOD_ROWS = 252;     // rows before the end row
constexpr u32 METHOD_WALK_MAX = 256; // walks stop here at the latest
constexpr u32 METHOD_IDS = 256;
constexpr u32 METHOD_UNKNOWN = 252;  // "Unknown Logic!": no method fits
constexpr u32 LOGIC_NAME_SIZE = 112;
// Names are written at most this long, so that they fit a path's name slot.
constexpr u32 LOGIC_NAME_MAX_TEXT = 99;

// Ids the classifier names directly.
enum : u32 {
  MID_NONE = 0,
  MID_HIDDEN_SINGLE = 2,
  MID_NAKED_SINGLE = 3,
  MID_LAST_DIGIT = 4,
  MID_FULL_HOUSE = 5,
  MID_MULTI_HOUSE = 6,
  MID_POINTING = 8,
  MID_CLAIMING = 9,
  MID_NAKED_PAIR = 100,
  MID_HIDDEN_PAIR = 101,
  MID_CHAIN_3WAY = 196,
  MID_CHAIN_4WAY = 197,
  MID_OTHER_REDUCED = 248,
  MID_CANNIBALIZED = 249,
  MID_UNCOVERED = 250,
  MID_EVERYTHING_ELSE = 251,
};

extern const method_rec g_method_table[METHOD_ROWS + 1];

// The four method-order tables (default, working, User 1, User 2) live
// with the settings, which read and write them.
constexpr u16 METHOD_STATE_MASK = 63;

// Method id to table row, and method id to position in g_method_order.
// Position 255 (the last) stands for "no position": ids 0 and 252, and ids
// that no row or no position names.
constexpr u32 METHOD_POS_LAST = 255;
extern u32 g_method_row[METHOD_IDS];
extern u32 g_method_pos[METHOD_IDS];
// Counts the rebuilds of g_method_pos, so that what is read off it can be kept.
extern u32 g_method_pos_version;

// Rebuilds g_method_row from the table, then g_method_pos; at engine start.
void method_table_map();
// Rebuilds g_method_pos from g_method_order. Callable from the GUI thread:
// the new table is published under the engine lock, or, while the engine
// is busy, handed over at the engine's next method_pos_sync.
void method_order_map();
// Engine thread: takes over an order that method_order_map left pending.
void method_pos_sync();
// Engine thread: while held, method_pos_sync leaves a pending order
// pending (work that redoes an earlier moment must not take it early).
void method_sync_hold(bool held);
// The state of a method in the working order (0 off, 1 on, 2 preferred).
inline u32 method_state(u32 id) {
  if (id >= METHOD_IDS) return 0;
  const u32 pos = g_method_pos[id];
  if (pos >= METHOD_ORDER_SIZE) return 0;
  return g_method_order[pos] & METHOD_STATE_MASK;
}

// The last classification.
extern i32 g_method_id;  // 0 = no method, METHOD_UNKNOWN = none fits
extern char g_logic_name[LOGIC_NAME_SIZE];
// Writes a text into g_logic_name, cut to fit.
void set_logic_name(const char* text);
