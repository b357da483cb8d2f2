// The live range of the permutation ring and the results read from it,
// with the clears that a new start or a renumbering needs.
#include "model/perm_state.h"

#include <cstring>

u32 g_sel_result;
u32 g_sel_min_held;
u32 g_sel_min_left;

u32 g_perm_first;
u32 g_perm_head;
u32 g_perm_base;
u32 g_perm_live;
u32 g_perm_count;
u32 g_perm_covered[MASK_WORDS];
u32 g_perm_union[MASK_WORDS];
u32 g_perm_inter[MASK_WORDS];
u32 g_perm_unheld[MASK_WORDS];

u32 g_search_sel[MASK_WORDS];
u32 g_logic_mask[MASK_WORDS];
u32 g_search_active;

u16 g_elim_list[MAX_ELIM_LIST];
u16 g_assign_list[MAX_ASSIGN_LIST];
u32 g_elim_mask[MASK_WORDS];
u32 g_assign_mask[MASK_WORDS];
u32 g_removed_confirmed;

void perm_store_clear() {
  g_perm_first = g_perm_head = g_perm_base = 0;
  g_perm_live = 0;
  g_perm_count = 0;
}

void clear_perm_results() {
  perm_store_clear();
  std::memset(g_perm_covered, 0, sizeof(g_perm_covered));
  std::memset(g_perm_union, 0, sizeof(g_perm_union));
  std::memset(g_perm_inter, 0, sizeof(g_perm_inter));
  std::memset(g_perm_unheld, 0, sizeof(g_perm_unheld));
  std::memset(g_search_sel, 0, sizeof(g_search_sel));
  std::memset(g_logic_mask, 0, sizeof(g_logic_mask));
  std::memset(g_elim_mask, 0, sizeof(g_elim_mask));
  std::memset(g_assign_mask, 0, sizeof(g_assign_mask));
  g_search_active = 0;
  g_removed_confirmed = 0;
}
