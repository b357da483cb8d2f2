#pragma once
// The bit-mask search model: 81 cells with a digit or a 9-bit candidate
// mask, the present candidates numbered as search candidates (ascending
// grid candidate index), the 324 sets as masks over them, and per grid
// candidate the mask of its peers. Masks are SEARCH_WORDS words, of which
// the first g_search.nwords are in use.
#include "platform/types.h"

constexpr u32 SEARCH_WORDS = 10;
constexpr u32 SEARCH_MAX_CANDS = 320;   // 10 words of 32 bits
constexpr u16 SEARCH_NONE = 730;        // grid candidate that is not a search candidate
constexpr u32 SEARCH_SETS = 324;
constexpr u32 NODE_LIST_MAX = 89999;
constexpr i32 SEARCH_MAX_DEPTH = 59;    // levels of a chain

struct search_state {
  u8 digit[81];                           // 1..9, 0 open
  u16 mask[81];                           // bit d: digit d + 1 possible; 0 when placed
  i16 to_grid[SEARCH_MAX_CANDS];
  u16 to_search[730];
  u32 n;                                  // search candidates
  u32 nwords;                             // (n + 31) / 32
  u32 solved;                             // placed cells
  u8 ready;                               // 1 after a build within the candidate limit
  u8 set_count[SEARCH_SETS];
  u16 set_member[SEARCH_SETS][9];
  u32 set_mask[SEARCH_SETS][SEARCH_WORDS];
  u32 peers[729][SEARCH_WORDS];           // per grid candidate
  u16 node_start[SEARCH_MAX_CANDS];
  u16 node_count[SEARCH_MAX_CANDS];
  u32 node_total;
  u32 removed;                            // candidates removed since the build
  u8 nodes_owed;                          // the node list waits for settle_node_list
};
extern search_state g_search;
extern u16 g_node_list[NODE_LIST_MAX];
// Peer relation of two grid candidates (729 = none): PEER_* bits, and for
// two of one digit in one box, 5 when they share the row, 6 the column.
extern u8 g_peer_matrix[730][730];
enum : u8 { PEER_ROW = 0x10, PEER_COL = 0x20, PEER_CELL = 0x40, PEER_BOX = 0x80, PEER_LINE_BITS = 0x0F };
// The four sets of each grid candidate: row, column, cell, box.
extern u16 g_search_sets_of[729][4];
// The same four as bits, six words per grid candidate (candidate c from
// word 6 * c on): set s at bit s % 64 of word s / 64.
constexpr u32 CAND_SET_WORDS = 6;
const u64* candidate_set_words();

// Results of init_search_state.
enum : i32 { SEARCH_BUILT = 0, SEARCH_OVER_LIMIT = 1 };
// Results of common_elim_mask.
enum : i32 { CEM_EMPTY = 0, CEM_MASK = 1, CEM_CONTRADICTION = 2 };

// The tables of search_tables.cpp are declared here: search_state.cpp uses
// them and they use this header's words, so a header of their own would
// make the two files include each other.
void init_search_tables();
void build_peer_matrix();
// Flag bit 1 builds the node list too. Over SEARCH_MAX_CANDS candidates the
// build is refused (logged, nothing usable left, g_search.ready 0).
i32 init_search_state(u32 flags);
void build_node_list();
// A run whose first singles change the cells builds the state again before
// any search reads it: the build it starts with may be left owed. Counts
// the solved cells and refuses over the limit as init_search_state does
// (a refused build is made at once); settle_search_state builds what is
// owed, from the cells as they are then. Until then only the cells, the
// solved count and the ready flag may be read.
i32 defer_search_state();
void settle_search_state();
// A run that replaces the node list before any search reads it leaves the
// build owed; the next build or state build drops the debt, and
// settle_node_list pays it at the end of the run. The state and the set
// filter words must not change in between.
void defer_node_list();
void settle_node_list();
// build_node_list, unless the list on hand was built from the same state
// (no state build or removal since) with the same set filter words. Its
// lists may be written only when read: they are read through node_list_of.
void ensure_node_list();
// Search candidate k's node list (g_search.node_count[k] sets), written
// now if its build left it for later.
const u16* node_list_of(u32 k);
// True when the node lists were built from the state on hand (no state
// build or removal since) with the set filter words now in force.
bool node_lists_current();
// The search candidates that see every member of some nonempty set that
// the set filter words let into a node list: a chain of one set can prove
// only them false. Kept for the state and filter on hand.
const u32* one_set_targets();
// 0 removed; 1 when the candidate is not a search candidate or already gone.
i32 remove_search_cand(i32 grid_cand);
// CEM_EMPTY when a or b is empty; CEM_CONTRADICTION when no member of a
// can stand with any member of b (out cleared); else CEM_MASK with out the
// candidates every compatible pair eliminates.
i32 common_elim_mask(const u32* a, const u32* b, u32* out);
i32 popcount_bits(const u16* words);
i32 mask_andnot_count(u32* out, const u32* a, const u32* b);

inline bool smask_test(const u32* m, u32 k) { return (m[k >> 5] >> (k & 31)) & 1u; }
inline void smask_set(u32* m, u32 k) { m[k >> 5] |= 1u << (k & 31); }
inline void smask_clear(u32* m, u32 k) { m[k >> 5] &= ~(1u << (k & 31)); }
i32 smask_count(const u32* m);
bool smask_meets(const u32* a, const u32* b);
bool smask_empty(const u32* m);
// Lowest search candidate of m at or above k, or -1.
i32 smask_next(const u32* m, u32 k);
