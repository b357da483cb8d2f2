// The chaotic search's result store.
#include "solvers/search_store.h"

#include "model/chaos_state.h"
#include "model/perms.h"
#include "model/puzzle_settings.h"
#include "solvers/chaos_select.h"

#include <cstring>

search_record g_search_store[SEARCH_STORE_SLOTS];
u32 g_search_count;
u32 g_search_ordered;
search_record* g_search_order[SEARCH_STORE_SLOTS];

namespace {

bool same_mask(const u32* a, const u32* b) { return std::memcmp(a, b, sizeof(u32) * MASK_WORDS) == 0; }

bool equal_records(const search_record& a, const search_record& b) {
  if (a.nnodes != b.nnodes || a.run_value != b.run_value || a.kind != b.kind) return false;
  return a.kind ? same_mask(a.false_mask, b.false_mask) : same_mask(a.true_mask, b.true_mask);
}

void record_from_result(search_record& rec, u32 n, i16 tag) {
  const chaos_result& r = g_chaos_result;
  std::memset(&rec, 0, sizeof(rec));
  std::memcpy(rec.nodes, r.nodes, n * sizeof(u16));
  rec.tag = tag;
  rec.nnodes = static_cast<u16>(n);
  rec.kind = r.kind;
  rec.result_class = r.result_class;
  rec.first_elim = r.first_elim;
  rec.first_assign = r.first_assign;
  rec.elims = r.elims;
  rec.assigns = r.assigns;
  rec.run_value = r.run_value;
  std::memcpy(rec.true_mask, r.true_mask, sizeof(rec.true_mask));
  std::memcpy(rec.false_mask, r.false_mask, sizeof(rec.false_mask));
}

// The candidate index a record is about: a node path's start, else a set
// path's first elimination (or assignment); -1 when none.
i32 start_cand_of(const search_record& rec) {
  const i32 k = rec.tag > 0 ? rec.tag - 1 : rec.elims ? rec.first_elim : rec.assigns ? rec.first_assign : -1;
  return k >= 0 && k < static_cast<i32>(g_ncands) ? g_compact_to_cand[k] : -1;
}

// A record passes a selection when it has no start candidate to test, or
// the start is the picked candidate or of the picked digit.
bool passes(const search_record& rec, i32 code) {
  const chaos_pick pick = chaos_decode_code(code);
  const i32 cand = start_cand_of(rec);
  return cand >= 0 && chaos_pick_takes(pick, cand);
}

// The unlisted record with the fewest nodes among class 1 (single) or the
// others, first in store order on ties; null when none.
search_record* fewest_nodes(bool single, bool selected, i32 code) {
  search_record* best = nullptr;
  for (u32 i = 0; i < g_search_count; ++i) {
    search_record& rec = g_search_store[i];
    if (rec.listed || (rec.result_class == 1) != single) continue;
    if (selected && !passes(rec, code)) continue;
    if (!best || rec.nnodes < best->nnodes) best = &rec;
  }
  return best;
}

}  // namespace

i32 add_search_result(i32 n_nodes, i16 tag) {
  if (n_nodes < 0 || n_nodes > static_cast<i32>(SEARCH_RECORD_NODES)) return SEARCH_ADD_TOO_LONG;
  if (g_search_count >= SEARCH_STORE_SLOTS) return SEARCH_ADD_FULL;
  search_record& rec = g_search_store[g_search_count];
  record_from_result(rec, static_cast<u32>(n_nodes), tag);
  if (find_search_result(&rec)) return SEARCH_ADD_DUPLICATE;
  ++g_search_count;
  return SEARCH_ADD_STORED;
}

i32 find_search_result(const search_record* rec) {
  for (u32 i = 0; i < g_search_count; ++i)
    if (&g_search_store[i] != rec && equal_records(g_search_store[i], *rec)) return 1;
  return 0;
}

void clear_search_results() {
  g_search_count = 0;
  g_search_ordered = 0;
}

void order_search_results() {
  for (u32 i = 0; i < g_search_count; ++i) g_search_store[i].listed = 0;
  g_search_ordered = 0;
  const bool singles = (g_chaos_opts & COPT_ALLOW_ONE) != 0;
  const bool others = (g_chaos_opts & COPT_ALLOW_N) != 0;
  while (g_search_ordered < SEARCH_STORE_SLOTS) {
    bool picked = false;
    if (singles) {
      if (search_record* rec = fewest_nodes(true, (g_chaos_opts & COPT_ONLY_ONE) != 0, g_chaos_only_1)) {
        rec->listed = 1;
        g_search_order[g_search_ordered++] = rec;
        picked = true;
      }
    }
    if (others && g_search_ordered < SEARCH_STORE_SLOTS) {
      if (search_record* rec = fewest_nodes(false, (g_chaos_opts & COPT_ONLY_N) != 0, g_chaos_only_n)) {
        rec->listed = 1;
        g_search_order[g_search_ordered++] = rec;
        picked = true;
      }
    }
    if (!picked) break;
  }
}

search_record* get_search_result(i32 i) {
  if (i < 0 || static_cast<u32>(i) >= g_search_ordered) return nullptr;
  search_record* rec = g_search_order[i];
  chaos_result& r = g_chaos_result;
  clear_chaos_result();
  std::memcpy(r.nodes, rec->nodes, rec->nnodes * sizeof(u16));
  r.nnodes = rec->nnodes;
  r.kind = rec->kind;
  r.result_class = rec->result_class;
  r.first_elim = rec->first_elim;
  r.first_assign = rec->first_assign;
  r.elims = rec->elims;
  r.assigns = rec->assigns;
  r.run_value = rec->run_value;
  std::memcpy(r.true_mask, rec->true_mask, sizeof(r.true_mask));
  std::memcpy(r.false_mask, rec->false_mask, sizeof(r.false_mask));
  return rec;
}

void search_record_found(const search_record& rec, u32* elims, u32* assigns) {
  std::memset(elims, 0, sizeof(u32) * MASK_WORDS);
  std::memset(assigns, 0, sizeof(u32) * MASK_WORDS);
  if (rec.tag < 0) {
    std::memcpy(elims, rec.false_mask, sizeof(u32) * MASK_WORDS);
    std::memcpy(assigns, rec.true_mask, sizeof(u32) * MASK_WORDS);
    return;
  }
  if (rec.elims) mask_set(elims, rec.first_elim);
  if (rec.assigns) mask_set(assigns, rec.first_assign);
}

void reset_chaos_state(u8 keep) {
  perm_store_clear();
  clear_chaos_result();
  std::memset(g_chaos_marks, 0, sizeof(g_chaos_marks));
  std::memset(g_perm_covered, 0, sizeof(g_perm_covered));
  for (u32 s = 0; s < NSETS; ++s) {
    g_set_perm_flags[s] &= keep;
    if (!g_set_count[s]) g_set_perm_flags[s] |= SETF_EMPTY;
  }
}

u64 vset_bits_of(const u32 mask[]) {
  u64 bits = 0;
  u32 i = 0;
  const u32* vset = g_set_mask[VSET_USER];
  for (u32 k = 0; k < g_ncands && k < MAX_EDIT_CANDS && i < 64; ++k) {
    if (!(vset[k / 32] & (1u << (k % 32)))) continue;
    if (mask[k / 32] & (1u << (k % 32))) bits |= u64{1} << i;
    ++i;
  }
  return bits;
}
