#include "logic/cover_groups.h"

#include "logic/exact_cover.h"
#include "logic/paths.h"
#include "logic/view_words.h"
#include "model/compact.h"
#include "model/undo.h"
#include "platform/engine_commands.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <cstring>

u32 g_cover_group_smallest;
u32 g_cover_group_wide;
i16 g_cover_list[MAX_LIST_SETS];
u32 g_cover_list_count;

namespace {

constexpr u16 SET_FLAG_LINK = 0x8000;

struct group_mask {
  u64 w[2];
};

// One search: the truth mask, the covers restricted to it, and where the
// groups go.
struct cover_search {
  u32 truth[MASK_WORDS];
  u32 masks[MAX_LIST_SETS][MASK_WORDS];
  u32 n;
  group_mask* store;
  u32 capacity;
  u32 count;
  u32 smallest;
};

group_mask g_store[COVER_GROUPS_MAX + 1];  // + the "every cover" group
group_mask g_class_store[1];
cover_search g_user_search{{}, {}, 0, g_store, COVER_GROUPS_MAX, 0, 0};
cover_search g_class_search{{}, {}, 0, g_class_store, 1, 0, 0};

// The state the expansion works from, and the coverage masks it leaves.
group_mask g_cur_group;
u32 g_cur_covered[MASK_WORDS];
u32 g_once[MASK_WORDS], g_twice[MASK_WORDS], g_three[MASK_WORDS];

struct stack_node {
  group_mask group;
  u32 covered[MASK_WORDS];
  i16 level;
  u16 cover;
};
// Each level pushes at most one node per cover outside its group, and a
// group holds each cover once, so this bounds the stack.
constexpr u32 STACK_NODES = COVER_LIST_MAX * (COVER_LIST_MAX + 1) / 2 + COVER_LIST_MAX + 1;
stack_node g_stack[STACK_NODES];

inline bool group_test(const group_mask& g, u32 i) { return (g.w[i >> 6] >> (i & 63)) & 1u; }
inline void group_add(group_mask& g, u32 i) { g.w[i >> 6] |= u64{1} << (i & 63); }

// The two widths of a search: 64-bit groups for at most 64 covers, 128-bit
// groups for at most 128; each has its own limits and messages.
struct narrow_width {
  static constexpr u32 words = 1;
  static constexpr u32 max_covers = COVER_NARROW_MAX;
  static constexpr u32 push_limit = 2000000;
  static constexpr const char* too_many = "PBC > 64\n";
  static constexpr u32 too_many_style = LOG_FAULT;
  static constexpr const char* over = "PBC over\n";
  static constexpr u32 over_style = LOG_TRACE;
};
struct wide_width {
  static constexpr u32 words = 2;
  static constexpr u32 max_covers = COVER_LIST_MAX;
  static constexpr u32 push_limit = 4000000;
  static constexpr const char* too_many = "PBC4 > 128\n";
  static constexpr u32 too_many_style = LOG_RESULT;
  static constexpr const char* over = "PBC4:limit\n";
  static constexpr u32 over_style = LOG_RESULT;
};

bool mask_meets(const u32* a, const u32* b) {
  for (u32 w = 0; w < MASK_WORDS; w++)
    if (a[w] & b[w]) return true;
  return false;
}

bool mask_equal(const u32* a, const u32* b) { return std::memcmp(a, b, MASK_WORDS * sizeof(u32)) == 0; }

// Coverage of the uncovered truth candidates by the first n covers outside
// the current group (g_cur_group, g_cur_covered).
u32 coverage(const cover_search& s, u32 n) {
  std::memset(g_once, 0, sizeof g_once);
  std::memset(g_twice, 0, sizeof g_twice);
  std::memset(g_three, 0, sizeof g_three);
  for (u32 i = 0; i < n && i < s.n; i++) {
    if (group_test(g_cur_group, i)) continue;
    for (u32 w = 0; w < MASK_WORDS; w++) {
      u32 m = s.masks[i][w] & ~g_cur_covered[w];
      g_three[w] |= g_twice[w] & m;
      g_twice[w] |= g_once[w] & m;
      g_once[w] |= m;
    }
  }
  u32 dead = 0;
  for (u32 w = 0; w < MASK_WORDS; w++) {
    u32 uncovered = s.truth[w] & ~g_cur_covered[w];
    if (uncovered & ~g_once[w]) dead = 1;
    // From "met at least n times" to "met exactly once / twice".
    g_once[w] &= ~g_twice[w];
    g_twice[w] &= ~g_three[w];
  }
  return dead;
}

template <class W>
bool group_stored(const cover_search& s, const group_mask& g) {
  for (u32 k = 0; k < s.count; k++) {
    bool same = true;
    for (u32 w = 0; w < W::words; w++) same = same && s.store[k].w[w] == g.w[w];
    if (same) return true;
  }
  return false;
}

// Expands the state (group, covered, level): picks the truth candidates met
// by the fewest outside covers and pushes one node per cover that meets
// them, narrowing the target so that every branch keeps one candidate whose
// covers are all tried.
bool expand(const cover_search& s, const group_mask& group, const u32* covered, i16 level, u32& sp, u32& pushes) {
  g_cur_group = group;
  std::memcpy(g_cur_covered, covered, sizeof g_cur_covered);
  if (coverage(s, s.n)) return true;
  u32 target[MASK_WORDS];
  const u32* pick = mask_meets(g_once, s.truth) ? g_once : mask_meets(g_twice, s.truth) ? g_twice : g_three;
  std::memcpy(target, pick, sizeof target);
  for (u32 i = 0; i < s.n; i++) {
    if (group_test(group, i) || !mask_meets(s.masks[i], target)) continue;
    if (sp >= STACK_NODES) return false;
    stack_node& node = g_stack[sp++];
    node.group = group;
    std::memcpy(node.covered, covered, sizeof node.covered);
    node.level = static_cast<i16>(level + 1);
    node.cover = static_cast<u16>(i);
    pushes++;
    for (u32 w = 0; w < MASK_WORDS; w++) target[w] &= s.masks[i][w];
  }
  return true;
}

void restrict_covers(cover_search& s, const i16* covers, u32 n) {
  s.n = n;
  for (u32 i = 0; i < n; i++) {
    u32 set = static_cast<u32>(covers[i]) & 0x1FF;
    for (u32 w = 0; w < MASK_WORDS; w++) s.masks[i][w] = set < NSETS ? g_set_mask[set][w] & s.truth[w] : 0;
  }
}

template <class W>
i32 build(cover_search& s, const i16* covers, i32 n, i32 maxsize, i32 room) {
  if (n < 0) n = 0;
  if (static_cast<u32>(n) > W::max_covers) {
    log_msg(W::too_many, W::too_many_style);
    return COVER_NONE;
  }
  restrict_covers(s, covers, static_cast<u32>(n));
  group_mask group{};
  u32 covered[MASK_WORDS] = {};
  u32 sp = 0, pushes = 0;
  i32 found = 0;
  i32 best = COVER_NONE;
  // The flag stays set between searches; only a stop asked during this
  // search ends it.
  const bool stoppable = g_stop_search.load() == 0;
  bool overflow = !expand(s, group, covered, -1, sp, pushes);
  while (!overflow && sp > 0 && pushes < W::push_limit) {
    if (stoppable && g_stop_search.load()) return -1;
    const stack_node& node = g_stack[--sp];
    if (node.level >= maxsize) continue;
    group = node.group;
    std::memcpy(covered, node.covered, sizeof covered);
    i16 level = node.level;
    u32 cover = node.cover;
    for (u32 w = 0; w < MASK_WORDS; w++) covered[w] |= s.masks[cover][w];
    group_add(group, cover);
    if (!mask_equal(covered, s.truth)) {
      overflow = !expand(s, group, covered, level, sp, pushes);
      continue;
    }
    if (group_stored<W>(s, group)) continue;
    if (s.count < s.capacity) {
      s.store[s.count] = group;
      if (level + 1 < best) s.smallest = s.count;
      s.count++;
    }
    if (level + 1 < best) best = level + 1;
    found++;
    if (s.count > COVER_GROUPS_MAX - 2 || found >= room || s.count >= s.capacity) break;
  }
  if (overflow) {
    log_msg("cover groups: search stack full\n", LOG_FAULT);
    return -1;
  }
  if (pushes >= W::push_limit) {
    log_msg(W::over, W::over_style);
    return -1;
  }
  if (stoppable && g_stop_search.load()) return -1;
  return best;
}

i32 build_either(cover_search& s, u32 wide, const i16* covers, i32 n, i32 maxsize, i32 room) {
  // The cover masks are empty over the edit limit: no group may be read off them.
  if (over_edit_limit()) return -1;
  return wide ? build<wide_width>(s, covers, n, maxsize, room) : build<narrow_width>(s, covers, n, maxsize, room);
}

}  // namespace

i32 build_covers(const i16* covers, i32 n, i32 maxsize, i32 room) {
  return build_either(g_user_search, 0, covers, n, maxsize, room);
}

i32 build_covers4(const i16* covers, i32 n, i32 maxsize, i32 room) {
  return build_either(g_user_search, 1, covers, n, maxsize, room);
}

u32 cover_coverage(i32 n, u32 wide) {
  (void)wide;  // both widths keep the same coverage masks
  return coverage(g_user_search, n < 0 ? 0 : static_cast<u32>(n));
}

i32 cover_set_groups(u32 path, u32 flags, i32 from, i32 to) {
  cover_search& s = g_user_search;
  if (xc_refuse_over_limit("Cover groups", PATH_RECORDS)) {
    s.count = 0;
    s.smallest = 0;
    g_cover_list_count = 0;
    g_cover_group_count = 0;
    g_cover_group_smallest = 0;
    return 0;
  }
  logic_path* lp = &g_paths[path];
  i32 ntruths = lp->ntruths;
  if (ntruths > static_cast<i32>(MAX_LIST_SETS)) {
    log_msg("GBc:sets>max sets\n", LOG_FAULT);
    ntruths = MAX_LIST_SETS;
  }
  std::memset(s.truth, 0, sizeof s.truth);
  const i16* truths = path_truth_list(lp);
  for (i32 t = 0; t < ntruths; t++) {
    u32 set = static_cast<u32>(truths[t]) & 0x1FF;
    if (set >= NSETS) continue;
    for (u32 w = 0; w < MASK_WORDS; w++) s.truth[w] |= g_set_mask[set][w];
  }
  i32 nlinks = lp->nlinks;
  if (nlinks > static_cast<i32>(MAX_LIST_SETS)) {
    log_msg("GBc:lets>max lets\n", LOG_FAULT);
    nlinks = MAX_LIST_SETS;
  }
  const i16* links = path_link_list(lp);
  u32 n = 0;
  for (i32 l = 0; l < nlinks; l++) {
    u32 set = static_cast<u32>(links[l]) & 0x1FF;
    if (set >= NSETS) continue;
    if ((flags & 1) && !(g_set_flags[set] & SET_FLAG_LINK)) continue;
    g_cover_list[n++] = static_cast<i16>(set);
  }
  g_cover_list_count = n;
  u32 wide = n > COVER_NARROW_MAX - 1 ? 1 : 0;
  g_cover_group_wide = wide;
  s.count = 0;
  s.smallest = 0;
  i32 last = to < 0 ? 2 : to;
  for (i32 k = from; k <= last; k++) {
    i32 r = build_either(s, wide, g_cover_list, static_cast<i32>(n), ntruths + k, static_cast<i32>(COVER_GROUPS_MAX));
    if (r < 0) break;
    if (s.count > COVER_GROUPS_MAX - 1) break;
    if (to < 0 && s.count > 0) break;
  }
  g_cover_group_count = s.count;
  g_cover_group_smallest = s.smallest;
  // The slot after the last group always holds every cover, so that the
  // index equal to the count ("All") never reads a stale group.
  group_mask all{};
  for (u32 i = 0; i < n && i < COVER_LIST_MAX; i++) group_add(all, i);
  s.store[s.count] = all;
  return static_cast<i32>(s.count + ((flags & 2) ? 1 : 0));
}

i32 cover_set_groups_for(logic_path* lp, const u32* truthmask, const i16* covers, i32 n, i32 from, i32 to) {
  if (xc_refuse_over_limit("Cover groups", PATH_RECORDS)) return -1;
  cover_search& s = g_class_search;
  std::memcpy(s.truth, truthmask, sizeof s.truth);
  if (n > static_cast<i32>(MAX_LIST_SETS)) n = MAX_LIST_SETS;
  u32 wide = n >= static_cast<i32>(COVER_NARROW_MAX) ? 1 : 0;
  for (i32 k = from; k <= to; k++) {
    s.count = 0;
    i32 r = build_either(s, wide, covers, n, lp->ntruths + k, 1);
    if (r < 0) return -1;
    if (r != COVER_NONE) return lp->ntruths + k;
  }
  return 0;
}

u32 cover_group_has(u32 g, u32 i) {
  if (g > g_cover_group_count || i >= COVER_LIST_MAX) return 0;
  return group_test(g_store[g], i) ? 1 : 0;
}

u32 cover_group_size(u32 g) {
  u32 size = 0;
  for (u32 i = 0; i < g_cover_list_count; i++) size += cover_group_has(g, i);
  return size;
}

void apply_set_combo(u32 n) {
  if (n > g_cover_group_count) return;
  for (u32 i = 0; i < g_cover_list_count; i++) {
    u32 set = static_cast<u32>(g_cover_list[i]) & 0x1FF;
    if (cover_group_has(n, i))
      g_set_flags[set] |= SET_FLAG_LINK;
    else
      g_set_flags[set] &= static_cast<u16>(~SET_FLAG_LINK);
  }
}

u32 use_fill_sets(u32 path, u32 n) {
  logic_path* lp = &g_paths[path];
  u8* lets = path_link_bitmap(path);
  if (g_cover_group_count == 0) {
    bm_zero(lets);
    log_msg("Using fill sets\n", LOG_RESULT);
    const i16* links = path_link_list(lp);
    for (i32 l = 0; l < lp->nlinks && l < static_cast<i32>(MAX_LIST_SETS); l++) {
      u32 set = static_cast<u32>(links[l]) & 0x1FF;
      if (set < NSETS && (g_set_flags[set] & SET_FLAG_LINK)) bm_set(lets, set);
    }
    return 1;
  }
  if (n > g_cover_group_count) return 1;
  bm_zero(lets);
  for (u32 i = 0; i < g_cover_list_count; i++) {
    u32 set = static_cast<u32>(g_cover_list[i]) & 0x1FF;
    if (cover_group_has(n, i)) {
      g_set_flags[set] |= SET_FLAG_LINK;
      bm_set(lets, set);
    } else {
      g_set_flags[set] &= static_cast<u16>(~SET_FLAG_LINK);
    }
  }
  return 1;
}

void set_logic_list_pointers(u32 path) {
  if (path < PATH_RECORDS) g_xc_path = &g_paths[path];
}

u32 fill_sets_dispatch(u32 path, i32 cmd) {
  u32 count = g_cover_group_count;
  u32 bits = static_cast<u32>(cmd);
  i32 shown = g_cover_group_shown;
  if (shown >= 0 && static_cast<u32>(shown) <= count) {
    u32 n = static_cast<u32>(shown);
    if ((bits & CMD2_FILL_GROUP) || ((bits & CMD2_FILL_ALL) && count == 0)) {
      history_push(1, 1);
      use_fill_sets(path, n);
    } else if (bits & CMD2_FILL_ALL) {
      for (u32 g = 0; g < count; g++) {
        if (!new_path(1)) break;
        use_fill_sets(g_cur_path, g);
        std::memcpy(path_truth_bitmap(g_cur_path), path_truth_bitmap(path), SET_BITMAP_BYTES);
      }
    }
  }
  g_logic_opts &= ~(LOPT_CANDIDATES | LOPT_COVER_GROUPS | LOPT_TRUTHS);
  g_logic_opts |= LOPT_TRUTHS;
  update_mode_cursor(0);
  return 1;
}
