// The permutation work of the chaotic search: a start from the search
// selection grown set by set, the extension by a further mask with
// duplicate removal, and the store of a found result as a logic path.
#include "model/perms_chaos.h"

#include "model/bitset.h"
#include "model/chaos_state.h"
#include "model/model_services.h"
#include "model/path_words.h"
#include "model/perms.h"
#include "model/perms_rank.h"
#include "model/puzzle_settings.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <algorithm>
#include <cstring>
#include <vector>

i16 g_added_sets[NREALSETS];
u32 g_added_count;
u32 g_added_head[NREALSETS];
u32 g_added_perms[NREALSETS];
u32 g_added_covered[NREALSETS][MASK_WORDS];

namespace {

u32 words() { return std::min(g_nwords, MASK_WORDS); }

void clear_masks() {
  std::memset(g_perm_covered, 0, sizeof(g_perm_covered));
  std::memset(g_perm_union, 0, sizeof(g_perm_union));
  std::memset(g_perm_inter, 0, sizeof(g_perm_inter));
  std::memset(g_perm_unheld, 0, sizeof(g_perm_unheld));
}

// Writes the first permutations: one per selected candidate, or only the
// n-th selected one. The written candidates are the covered ones.
void write_start_perms(i32 n) {
  u32 one[MASK_WORDS];
  i32 index = 0;
  for (i32 k = bitset_first(g_search_sel); k >= 0 && static_cast<u32>(k) < g_ncands;
       k = bitset_next(g_search_sel, k + 1), ++index) {
    if (g_chaos_single_start && index != n) continue;
    std::memset(one, 0, sizeof(one));
    mask_set(one, static_cast<u32>(k));
    if (!perm_push(one)) return;
    mask_set(g_perm_covered, static_cast<u32>(k));
  }
}

bool same_words(const u32* a, const u32* b, u32 n) { return std::memcmp(a, b, n * sizeof(u32)) == 0; }

u32 hash_words(const u32* p, u32 n) {
  u64 h = 0x9E3779B97F4A7C15ull;
  for (u32 w = 0; w < n; ++w) h = (h ^ p[w]) * 0x100000001B3ull;
  return static_cast<u32>(h ^ (h >> 29));
}

// Open-addressed table of the slots written so far, for the duplicate test.
constexpr u32 DEDUPE_SLOTS = 1u << 17;  // well above twice CHAOS_DEDUPE_MAX
constexpr u32 EMPTY_SLOT = ~0u;

}  // namespace

i32 start_perms(i32 n, i32 pick) {
  perm_store_clear();
  clear_masks();
  g_added_count = 0;
  if (refuse_over_limit("Permutation search")) return 64;
  for (int s = 0; s < NSETS; ++s) {
    g_set_perm_flags[s] &= SETF_EXCLUDED;
    if (!g_set_count[s]) g_set_perm_flags[s] |= SETF_EMPTY;
  }
  write_start_perms(n);
  while (true) {
    const i32 s = pick_set_by_perms(SETF_EMPTY | SETF_ADDED | RANKF_NOT_NEEDED, pick, g_chaos_order);
    if (s < 0) return 33;
    if (make_perms(s)) return 64;
    const u32 i = g_added_count++;
    g_added_sets[i] = static_cast<i16>(s);
    g_added_head[i] = g_perm_head;
    g_added_perms[i] = g_perm_count;
    std::memcpy(g_added_covered[i], g_perm_covered, sizeof(g_perm_covered));
    g_set_perm_flags[s] |= SETF_ADDED;
    if (!g_perm_live) return 0;
    if (g_perm_count >= PERM_START_MAX) return 35;
  }
}

i32 perm_combine(const u32* a, const u32* b) {
  if (over_edit_limit()) {
    perm_drop_live();
    return 33;
  }
  const u32 nw = words();
  const bool dedupe = (g_chaos_opts & COPT_NO_DUPLICATES) != 0;
  const bool timed = (g_chaos_opts & COPT_LOGIC_TIME_LIMIT) != 0;
  const u64 limit_ms = chaos_logic_time_limit();
  // The candidates of a, and which of them are covered already.
  std::vector<u32> member;
  std::vector<bool> covered;
  for (i32 k = bitset_first(a); k >= 0 && static_cast<u32>(k) < g_ncands; k = bitset_next(a, k + 1)) {
    member.push_back(static_cast<u32>(k));
    covered.push_back(mask_test(g_perm_covered, static_cast<u32>(k)));
  }
  static std::vector<u32> table;
  if (dedupe) table.assign(DEDUPE_SLOTS, EMPTY_SLOT);
  const u32 ring_room = PERM_RING_SLOTS - g_perm_base;
  const u32 old_live = g_perm_live;
  u32 head = g_perm_head, count = 0, compares = 0, writes = 0;
  auto refuse = [&](i32 code) {
    g_perm_head = head;
    perm_drop_live();
    g_perm_count = 0;
    return code;
  };
  // The stop flag and the time limit, read every 100 duplicate tests and
  // every 32 writes.
  auto polled = [&]() -> i32 {
    if (g_stop_search.load()) return 90;
    if (timed && chaos_timer_ms() > limit_ms) return 42;
    return 0;
  };
  if (old_live && !perm_slot(head)) return refuse(33);
  for (u32 i = g_perm_first, left = old_live; left; --left, i = perm_next(i)) {
    const u32* p = perm_slot(i);
    i32 held = -1;  // the covered member p holds: -1 none, -2 more than one
    for (size_t j = 0; j < member.size() && held != -2; ++j)
      if (covered[j] && mask_test(p, member[j])) held = held == -1 ? static_cast<i32>(j) : -2;
    if (held == -2) continue;
    for (size_t j = 0; j < member.size(); ++j) {
      if (covered[j] ? held != static_cast<i32>(j) : held != -1) continue;
      if (old_live + count + 1 > ring_room || count >= APMAX) {
        log_msg("APMAX\n", LOG_FAULT);
        return refuse(33);
      }
      u32* q = perm_slot(head);
      for (u32 w = 0; w < nw; ++w) q[w] = (p[w] | (member[j] / 32 == w ? 1u << (member[j] % 32) : 0u)) & b[w];
      if (dedupe && count < CHAOS_DEDUPE_MAX) {
        u32 h = hash_words(q, nw) & (DEDUPE_SLOTS - 1);
        bool dup = false;
        for (; table[h] != EMPTY_SLOT; h = (h + 1) & (DEDUPE_SLOTS - 1)) {
          if (same_words(perm_slot(table[h]), q, nw)) {
            dup = true;
            break;
          }
        }
        if (++compares % 100 == 0)
          if (const i32 code = polled()) return refuse(code);
        if (dup) continue;
        table[h] = head;
      }
      head = perm_next(head);
      ++count;
      if (++writes % 32 == 0)
        if (const i32 code = polled()) return refuse(code);
    }
  }
  g_perm_first = g_perm_head;
  g_perm_head = head;
  g_perm_live = count;
  g_perm_count = count;
  for (u32 w = 0; w < nw; ++w) g_perm_covered[w] = (g_perm_covered[w] | a[w]) & b[w];
  return 0;
}

namespace {

// A result is better with more eliminations and assignments, and among
// equals with fewer nodes.
bool better_than_best(u32 found, u32 nnodes) {
  if (g_chaos_best.path < 0) return true;
  const u32 best = g_chaos_best.elims + g_chaos_best.assigns;
  return found > best || (found == best && nnodes < g_chaos_best.nnodes);
}

}  // namespace

i32 store_chaos_path(i32 tag) {
  const chaos_result& r = g_chaos_result;
  if (!g_perm_live && !g_elim_count && !r.elims) return 0;
  u16 truths[CHAOS_NODES_MAX + 1];
  i32 ntruths = 0;
  for (u32 i = 0; i < std::min(r.nnodes, CHAOS_NODES_MAX); ++i)
    if (r.nodes[i] < NREALSETS && !std::count(truths, truths + ntruths, r.nodes[i])) truths[ntruths++] = r.nodes[i];
  if (g_model_services.store_path(truths, nullptr, ntruths, 0, 1) != STORE_OK) {
    log_msg("-D", LOG_FAULT);
    return 0;
  }
  const u32 found = static_cast<u32>(r.elims) + r.assigns;
  if (better_than_best(found, r.nnodes))
    g_chaos_best = chaos_best{tag, g_npaths - 1, r.nnodes, r.elims, r.assigns};
  return 1;
}
