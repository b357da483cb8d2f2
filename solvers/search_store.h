#pragma once
// The chaotic search's result store: up to 100 finds, duplicates skipped,
// ordered for listing, one loaded back as the current result.
#include "model/compact.h"
#include "platform/types.h"

constexpr u32 SEARCH_STORE_SLOTS = 100;
constexpr u32 SEARCH_RECORD_NODES = 199;  // nodes a record can hold

struct search_record {
  u16 nodes[SEARCH_RECORD_NODES + 1];  // the candidates or sets picked
  i16 tag;           // candidate + 1 of a node-path find, -(set + 1) of a set-path find
  u8 listed;         // set while ordering
  u16 nnodes;
  u8 kind;           // 0 the start was assumed true, 2 assumed false
  u8 result_class;   // 1 or other: decides the listing queue
  u16 first_elim;    // compact candidate
  u16 first_assign;  // compact candidate
  u16 elims;
  u16 assigns;
  u32 run_value;     // compared by the duplicate test
  u32 true_mask[MASK_WORDS];
  u32 false_mask[MASK_WORDS];
};

extern search_record g_search_store[SEARCH_STORE_SLOTS];
extern u32 g_search_count;    // stored records
extern u32 g_search_ordered;  // entries of the ordered list
extern search_record* g_search_order[SEARCH_STORE_SLOTS];

// What add_search_result did. 0 keeps its old meaning (too many nodes).
enum : i32 {
  SEARCH_ADD_TOO_LONG = 0,   // n_nodes above 199: refused
  SEARCH_ADD_STORED = 1,
  SEARCH_ADD_DUPLICATE = 2,  // an equal record is stored: not counted
  SEARCH_ADD_FULL = 3,       // 100 records stored: refused, nothing written
};
// Stores the current result (model/chaos_state.h) with n_nodes nodes and the tag.
i32 add_search_result(i32 n_nodes, i16 tag);
// 1 when an equal record is stored.
i32 find_search_result(const search_record* rec);
// Empties the store and the ordered list.
void clear_search_results();
// Orders the stored records for listing (all 100 can be listed).
void order_search_results();
// Loads ordered record i into the current result; null when i is not listed.
search_record* get_search_result(i32 i);

// What a record found, as compact masks: a node path's start is eliminated
// (true start) or assigned (false start); a set path found its false mask
// eliminated and its true mask assigned.
void search_record_found(const search_record& rec, u32* elims, u32* assigns);

// Clears the run counters, the ring, the result's masks and the marks, and
// keeps of each set's flags only the bits of keep (an empty set gets
// SETF_EMPTY).
void reset_chaos_state(u8 keep);
// Bit i set when the i-th candidate of the user's virtual set (in compact
// order) is in the mask; at most 64 candidates.
u64 vset_bits_of(const u32 mask[]);
