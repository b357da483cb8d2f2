// Finds kept unnamed during a solve's step search, and their naming when
// they are wanted after all.
//
// A find's score is at least the least score any method gives (its truths
// and results not counted) plus its truth count in the truth field. With
// no filter that reads the name and no result counts in the score, naming
// keeps or drops nothing, so a find is kept unnamed when an earlier scored
// find already scores no more than that bound.
//
// The classifier reads the find's own record, which nothing writes again
// before the step is taken, its truth and link lists, which live in an
// area all paths share, the grid's tables, which a search does not change,
// the method order, and what the proof's re-check left: the result marks,
// the set flags (the links it kept) and the set marks. The lists and those
// three are kept per unnamed find, and the method positions per version,
// so that naming later reads what naming at the save would have. (New
// positions may arrive pending during a search; the order's states are
// written only under the engine lock, while no search runs.)
#include "logic/unnamed_finds.h"

#include "logic/class_stats.h"
#include "logic/classifier.h"
#include "logic/exact_cover.h"
#include "logic/methods.h"
#include "logic/path_score.h"
#include "logic/search_words.h"
#include "model/path_words.h"
#include "model/text_out.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr u32 UNNAMED_MAX = 64;  // finds kept unnamed in one search; the rest are named
constexpr u32 TABLES_MAX = 4;    // versions of the order's positions in one search

struct naming_inputs {
  // The truth and link lists live in areas every path shares.
  i16 truths[MAX_LIST_SETS];
  i16 links[MAX_LIST_SETS];
  u8 results[NCANDS];
  u8 set_marks[NSETS];
  u16 set_flags[NSETS];
  u32 path;
  u32 table;  // index into unnamed_state::tables
};

struct method_table {
  u32 version;
  u32 least;  // least_method_score() of this version
  u32 pos[METHOD_IDS];
};

struct unnamed_state {
  bool on;
  naming_inputs kept[UNNAMED_MAX];  // ascending path numbers
  u32 n;
  method_table tables[TABLES_MAX];
  u32 ntables;
  // least_method_score() of one version of the positions and one working
  // order (the states), kept across searches.
  bool least_known;
  u32 least_version, least;
  u16 least_order[METHOD_ORDER_SIZE];
};
unnamed_state g_unnamed;

u32 truth_field(const logic_path& lp) {
  return static_cast<u32>(std::clamp<i32>(lp.ntruths, 0, SCORE_TRUTHS_MAX)) << SCORE_TRUTH_SHIFT;
}

// The positions in force now, kept for the finds left unnamed under them;
// null when no more versions can be kept.
const method_table* current_table() {
  unnamed_state& u = g_unnamed;
  if (u.ntables > 0 && u.tables[u.ntables - 1].version == g_method_pos_version) return &u.tables[u.ntables - 1];
  if (u.ntables == TABLES_MAX) return nullptr;
  if (!u.least_known || u.least_version != g_method_pos_version ||
      std::memcmp(u.least_order, g_method_order, sizeof u.least_order) != 0) {
    u.least = least_method_score();
    u.least_version = g_method_pos_version;
    std::memcpy(u.least_order, g_method_order, sizeof u.least_order);
    u.least_known = true;
  }
  method_table& t = u.tables[u.ntables++];
  t.version = g_method_pos_version;
  t.least = u.least;
  std::memcpy(t.pos, g_method_pos, sizeof t.pos);
  return &t;
}

bool naming_may_filter() {
  return g_find_mode || g_rank_filter || g_skip_unchecked || g_search_method == SEARCH_PLAIN ||
         (g_logic_opts & LOPT_SCORE_RESULTS);
}

// Whether an earlier scored find scores no more than bound.
bool beaten_before(u32 path, u32 bound) {
  for (u32 i = 0; i < path; ++i) {
    const logic_path& e = g_paths[i];
    if ((e.flags & PF_SCORED) && e.score <= bound) return true;
  }
  return false;
}

// What naming overwrites that the work after it may read.
struct naming_scene {
  i16 truths[MAX_LIST_SETS];
  i16 links[MAX_LIST_SETS];
  u8 results[NCANDS];
  u8 set_marks[NSETS];
  u16 set_flags[NSETS];
  u32 pos[METHOD_IDS];
  char logic_name[LOGIC_NAME_SIZE];
  i32 method_id;
  u32 cur_path;
  u32* cand_mask;
  u8* sets;
  u8* lets;
  logic_path* xc_path;
  i32 model[4];
};

// Calls copy(live, kept, bytes) for each part of the scene.
template <class Copy>
void each_part(naming_scene& s, Copy copy) {
  copy(g_truth_area + PATH_LIST_START, s.truths, sizeof s.truths);
  copy(g_link_area + PATH_LIST_START, s.links, sizeof s.links);
  copy(g_logic_results, s.results, sizeof s.results);
  copy(g_set_marks, s.set_marks, sizeof s.set_marks);
  copy(g_set_flags, s.set_flags, sizeof s.set_flags);
  copy(g_method_pos, s.pos, sizeof s.pos);
  copy(g_logic_name, s.logic_name, sizeof s.logic_name);
  copy(&g_method_id, &s.method_id, sizeof s.method_id);
  copy(&g_cur_path, &s.cur_path, sizeof s.cur_path);
  copy(&g_cur_cand_mask, &s.cand_mask, sizeof s.cand_mask);
  copy(&g_sets, &s.sets, sizeof s.sets);
  copy(&g_lets, &s.lets, sizeof s.lets);
  copy(&g_xc_path, &s.xc_path, sizeof s.xc_path);
  copy(&d_rows, &s.model[0], sizeof(i32));
  copy(&d_cols, &s.model[1], sizeof(i32));
  copy(&d_sets, &s.model[2], sizeof(i32));
  copy(&d_cans, &s.model[3], sizeof(i32));
}

void keep_scene(naming_scene& s) {
  each_part(s, [](void* live, void* kept, size_t bytes) { std::memcpy(kept, live, bytes); });
}

void restore_scene(naming_scene& s) {
  each_part(s, [](void* live, void* kept, size_t bytes) { std::memcpy(live, kept, bytes); });
}

u32 listed(i16 n) { return static_cast<u32>(std::clamp<i32>(n, 0, MAX_LIST_SETS)); }

// The classifier's inputs as the find's save left them.
void set_inputs(const naming_inputs& k) {
  logic_path& lp = g_paths[k.path];
  std::memcpy(path_truth_list(&lp), k.truths, listed(lp.ntruths) * sizeof(i16));
  std::memcpy(path_link_list(&lp), k.links, listed(lp.nlinks) * sizeof(i16));
  std::memcpy(g_logic_results, k.results, sizeof k.results);
  std::memcpy(g_set_marks, k.set_marks, sizeof k.set_marks);
  std::memcpy(g_set_flags, k.set_flags, sizeof k.set_flags);
  std::memcpy(g_method_pos, g_unnamed.tables[k.table].pos, sizeof g_method_pos);
  g_cur_path = k.path;
  g_cur_cand_mask = lp.cand_mask;
  g_sets = path_truth_bitmap(k.path);
  g_lets = path_link_bitmap(k.path);
  g_xc_path = &lp;
}

}  // namespace

void unnamed_finds_begin(bool on) {
  g_unnamed.on = on;
  g_unnamed.n = 0;
  g_unnamed.ntables = 0;
}

void unnamed_finds_end() { g_unnamed.on = false; }

bool keep_unnamed(u32 path) {
  unnamed_state& u = g_unnamed;
  if (!u.on) return false;
  // The classifier takes a pending order first; so does this decision.
  method_pos_sync();
  // Path numbers from this one on are new finds.
  while (u.n > 0 && u.kept[u.n - 1].path >= path) --u.n;
  if (naming_may_filter() || u.n == UNNAMED_MAX) return false;
  const method_table* t = current_table();
  if (!t || !beaten_before(path, t->least + truth_field(g_paths[path]))) return false;
  naming_inputs& k = u.kept[u.n++];
  const logic_path& lp = g_paths[path];
  std::memcpy(k.truths, path_truth_list(&lp), listed(lp.ntruths) * sizeof(i16));
  std::memcpy(k.links, path_link_list(&lp), listed(lp.nlinks) * sizeof(i16));
  std::memcpy(k.results, g_logic_results, sizeof k.results);
  std::memcpy(k.set_marks, g_set_marks, sizeof k.set_marks);
  std::memcpy(k.set_flags, g_set_flags, sizeof k.set_flags);
  k.path = path;
  k.table = static_cast<u32>(t - u.tables);
  g_path_names[path][0] = 0;
  return true;
}

void name_unnamed_finds() {
  unnamed_state& u = g_unnamed;
  if (u.n == 0) return;
  static naming_scene scene;
  keep_scene(scene);
  // A pending order waits: the finds are named under the positions of their saves.
  method_sync_hold(true);
  for (u32 i = 0; i < u.n; ++i) {
    const naming_inputs& k = u.kept[i];
    if (k.path >= static_cast<u32>(g_npaths)) break;
    set_inputs(k);
    logic_path& lp = g_paths[k.path];
    get_gstats(k.path, 99, 2);
    score_path(&lp);
    copy_cut(g_path_names[k.path], PATH_NAME_SIZE, g_logic_name);
  }
  method_sync_hold(false);
  restore_scene(scene);
  u.n = 0;
}

u32 unnamed_count() {
  u32 n = 0;
  while (n < g_unnamed.n && g_unnamed.kept[n].path < static_cast<u32>(g_npaths)) ++n;
  return n;
}
