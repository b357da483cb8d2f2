// ALS and AHS covers of classified logic and the names built on them.
#include "logic/class_als.h"

#include "logic/als.h"
#include "logic/class_stats.h"
#include "logic/exact_cover_limited.h"
#include "model/grid.h"
#include "model/nodes.h"

#include <bit>
#include <cstdio>
#include <cstring>

als_cover_list g_als_covers;

namespace {

constexpr u32 CW_ALS_SEARCHED = 0x80;  // g_class_work: a search ran this call

void digit_text(char* out, u16 mask) {
  for (u32 b = 0; b < 9; b++)
    if (mask & (1u << b)) *out++ = static_cast<char>('1' + b);
  *out = 0;
}

bool inside(const u32* a, const u32* b) {
  for (u32 w = 0; w < MASK_WORDS; w++)
    if (a[w] & ~b[w]) return false;
  return true;
}

static_assert(ALS_ENTRY_RECORD == XC_LIMITED_ALS);

// The records of the asked kinds that lie wholly inside the truths, kind by
// kind and house by house; then every exact cover of the truth candidates
// by the truths, the needed links and those records.
i32 search_covers(u32 kind_mask) {
  const class_stats& s = g_class_stats;
  als_cover_list& c = g_als_covers;
  c.ncovers = 0;
  c.nfound = 0;
  c.refused = 0;
  if (!kind_mask || !settle_als_inside(kind_mask, s.truth_mask) || !g_nals) return 0;
  // The table is filled kind by kind and house by house, so its order is
  // the order of the walk.
  for (u32 i = 0; i < g_nals && i < MAX_ALS; i++) {
    const als_entry& e = g_als[i];
    if (!e.size || !(kind_mask & (1u << e.rec.pass))) continue;
    if (!inside(e.cand_mask, s.truth_mask)) continue;
    // A list at its limit ends the search: the logic is too large for it.
    if (c.nfound >= static_cast<i32>(ALS_COVER_RECORDS)) {
      c.refused = 1;
      return 0;
    }
    c.found[c.nfound++] = static_cast<u16>(i);
  }
  if (!c.nfound) return 0;
  u16 sets[2 * MAX_LIST_SETS];
  i32 nsets = 0;
  for (i32 t = 0; t < s.ntruths_used; t++) sets[nsets++] = s.truths[t];
  for (i32 l = 0; l < s.nneeded_found; l++) sets[nsets++] = s.needed[l];
  c.ncovers = dlx_limited(s.truth_mask, sets, nsets, c.found, c.nfound);
  return c.ncovers ? 1 : 0;
}

u32 derived_kind_mask() {
  const class_stats& s = g_class_stats;
  u32 multi[4] = {};
  for (i32 t = 0; t < s.ntruths_used; t++)
    if (s.truth_size[t] > 1) multi[s.truths[t] / 81]++;
  u32 mask = 0;
  if (multi[KIND_CELL] > 1) mask |= ALS_KINDS;
  if (multi[KIND_ROW] > 1) mask |= 8;
  if (multi[KIND_COL] > 1) mask |= 16;
  if (multi[KIND_BOX] > 1) mask |= 32;
  return mask;
}

void add_kind_flags() {
  if (g_als_covers.kind_mask & ALS_KINDS) g_class_flags |= CF_ALS;
  if (g_als_covers.kind_mask & AHS_KINDS) g_class_flags |= CF_AHS;
}

bool reduced_rank1() {
  const class_stats& s = g_class_stats;
  return s.rank == 1 && s.cover_check != 0 && s.link_overlap != 0 && s.elim_min == 1;
}

// The names by the form of the best cover. Forms that hold plain sets, and
// the reduced chain of four or more records, have no method of their own:
// they name the logic with id 0.
struct nn_name {
  const char* name;
  u32 id;
  const char* reduced;
  u32 reduced_id;
};

const nn_name& nn_by_form() {
  static const nn_name one_alone = {"Single ALS (!)", METHOD_UNKNOWN, "Single ALS (!)", METHOD_UNKNOWN};
  static const nn_name one_set = {"ALS-XZ Rule", 0, "ALS-XZ Rule, Reduced", 0};
  static const nn_name one_sets = {"ALS ", 0, "ALS", 0};
  static const nn_name two = {"ALS-XZ Rule", 219, "ALS-XZ Rule, Reduced", 224};
  static const nn_name three = {"ALS-XY Wing", 220, "ALS-XY Wing, Reduced", 225};
  static const nn_name more = {"ALS-XY Chain", 221, "MD_ALS_XY Chain, Reduced", 0};
  static const nn_name rec_set = {"ALS-XY + Cell", 0, "ALS-XY + Cell", 0};
  static const nn_name rec_sets = {"ALS-XY + Cells", 0, "ALS-XY + Cells", 0};
  static const nn_name other = {"Unknown ALS Logic", METHOD_UNKNOWN, "Unknown ALS Logic", METHOD_UNKNOWN};
  const als_cover_list& c = g_als_covers;
  const u8 sets = c.form & (ACF_SET | ACF_SETS);
  if (c.records == 1) return sets == 0 ? one_alone : sets == ACF_SET ? one_set : one_sets;
  if (c.records > 1 && sets == 0) return c.records == 2 ? two : c.records == 3 ? three : more;
  if (c.records > 1) return sets == ACF_SET ? rec_set : rec_sets;
  return other;
}

i32 name_nn(bool reduced) {
  const class_stats& s = g_class_stats;
  add_kind_flags();
  if (s.ntruths_used > 4 && !(s.nelims == 1 && s.link_overlap) && death_blossom()) {
    if (reduced)
      class_name(223, "Death Blossom, Red.");
    else
      class_name(218, "Death Blossom");
    return 1;
  }
  const nn_name& n = nn_by_form();
  if (reduced) {
    class_name(n.reduced_id, n.reduced);
  } else {
    class_name(n.id, n.name);
    if (n.id == METHOD_UNKNOWN && g_als_covers.records > 1) g_class_flags |= CF_UNKNOWN_ALS;
  }
  return 1;
}

bool has_best_record() {
  if (!find_als_covers(0)) return false;
  g_class_marker = best_als_cover();
  return g_class_marker >= 0 && g_als_covers.records > 0;
}

}  // namespace

void als_name(char* text, u32 record) {
  static const char* const formats[6] = {"als:(%s)r%dc%s\n", "als:(%s)r%sc%d\n", "als:(%s)b%da%s\n",
                                         "ahs:(%s)r%dc%s\n", "ahs:(%s)r%sc%d\n", "ahs:(%s)b%da%s\n"};
  if (record >= MAX_ALS || g_als[record].rec.pass > 5) {
    std::snprintf(text, 64, "als:(?)?\n");
    return;
  }
  const als_entry& e = g_als[record];
  char first[10], second[10];
  digit_text(first, e.digit_mask);
  digit_text(second, e.pos_mask);
  const int h = e.rec.house + 1;
  const char* f = formats[e.rec.pass];
  // The ALS prints its digits in parentheses, the AHS its own digits (the
  // second mask); the column forms put the house last.
  const char* paren = e.rec.pass < 3 ? first : second;
  const char* places = e.rec.pass < 3 ? second : first;
  if (e.rec.pass % 3 == 1)
    std::snprintf(text, 64, f, paren, places, h);
  else
    std::snprintf(text, 64, f, paren, h, places);
}

i32 find_als_covers(u32 kind_mask) {
  class_trace("find_als_covers");
  if (!kind_mask) kind_mask = derived_kind_mask();
  als_cover_list& c = g_als_covers;
  if ((g_class_work & CW_ALS_SEARCHED) && c.searched_mask == kind_mask) return c.searched_result;
  // A new kind mask makes new covers: the best one is chosen again.
  g_class_work = (g_class_work | CW_ALS_SEARCHED) & ~static_cast<u32>(CW_ALS_COVERS | CW_ALS_BEST);
  c.searched_mask = kind_mask;
  c.searched_result = search_covers(kind_mask);
  if (c.searched_result) g_class_work |= CW_ALS_COVERS;
  return c.searched_result;
}

i16 best_als_cover() {
  class_trace("best_als_cover");
  als_cover_list& c = g_als_covers;
  if (g_class_work & CW_ALS_BEST) return c.best;
  g_class_work |= CW_ALS_BEST;
  c.best = -1;
  c.records = c.sets = c.kind_mask = c.form = 0;
  c.size_mask = 0;
  i32 best_score = 999;
  for (i32 i = 0; i < c.ncovers; i++) {
    u8 records = 0, sets = 0, kinds = 0, form = 0, first = 0, second = 0;
    u16 sizes = 0;
    u32 n = 0;
    const i16* entries = limited_cover(i, &n);
    for (u32 k = 0; k < n; k++) {
      const i16 e = entries[k];
      if (e & ALS_ENTRY_RECORD) {
        const als_record& r = g_als[c.found[e - ALS_ENTRY_RECORD]].rec;
        kinds |= static_cast<u8>(1u << r.pass);
        first = r.size;
        second = r.cand_sum;
        form |= records++ ? ACF_RECORDS : ACF_RECORD;
      } else {
        if (!(g_class_stats.set_marks[e] & CSM_SELF_JOIN)) sizes |= static_cast<u16>(1u << g_set_count[e]);
        form |= sets++ ? ACF_SETS : ACF_SET;
      }
    }
    if (!records || (records == 1 && second == 2 * first)) continue;
    const i32 score = 2 * (records + sets);
    if (score >= best_score) continue;
    best_score = score;
    c.best = static_cast<i16>(i);
    c.records = records;
    c.sets = sets;
    c.kind_mask = kinds;
    c.size_mask = sizes;
    c.form = form;
    c.first_size = first;
    c.second_size = second;
  }
  return c.best;
}

i32 class_rank1_als_rcnb() {
  class_trace("class_rank1_als_rcnb");
  const als_cover_list& c = g_als_covers;
  if (!(g_class_work & CW_ALS_COVERS) || best_als_cover() < 0) return 0;
  const bool reduced = reduced_rank1();
  if (reduced) class_trace("class_rank1_als_rcnb_pro");
  const bool als = c.kind_mask & ALS_KINDS, ahs = c.kind_mask & AHS_KINDS;
  add_kind_flags();
  // The table keeps the reduced single ALS at 236 and the single AHS at 235.
  if (als && ahs)
    class_name(reduced ? 239 : 232, reduced ? "ALS+AHS Logic, Reduced" : c.records > 2 ? "Multi ALS+AHS Logic" : "ALS+AHS Logic");
  else if (c.records == 1 && als)
    class_name(reduced ? 236 : 228, reduced ? "Single ALS Logic, Reduced" : "Single ALS Logic");
  else if (c.records == 1 && ahs)
    class_name(reduced ? 235 : 229, reduced ? "Single AHS Logic, Reduced" : "Single AHS Logic");
  else if (als)
    class_name(reduced ? 237 : 230, reduced ? "Multi ALS Logic, Reduced" : "Multi ALS Logic");
  else if (ahs)
    class_name(reduced ? 238 : 231, reduced ? "Multi AHS Logic, Reduced" : "Multi AHS Logic");
  else
    class_name(METHOD_UNKNOWN, reduced ? "class_rank1_als_rcnb:2, Reduced"
                               : c.records == 1 ? "class_rank1_als_rcnb:1" : "class_rank1_als_rcnb:2");
  return 1;
}

i32 class_rank1_als_nn() {
  class_trace("class_rank1_als_nn");
  if (!has_best_record()) return 0;
  const class_stats& s = g_class_stats;
  if (s.rank == 1 && (g_als_covers.kind_mask & ALS_KINDS) && s.link_overlap && s.elim_min == 1)
    return class_rank1_als_nn_pro();
  return name_nn(false);
}

i32 class_rank1_als_nn_pro() {
  class_trace("class_rank1_als_nn_pro");
  if (!has_best_record()) return 0;
  return name_nn(true);
}

i32 death_blossom() {
  class_trace("death_blossom");
  const als_cover_list& c = g_als_covers;
  if (c.best < 0 || c.sets != 1 || c.records < 2 || (c.kind_mask & AHS_KINDS)) return 0;
  // The stem: the one plain set, a cell with one petal per candidate, each
  // petal holding its own digit of the stem.
  i32 stem = -1;
  u32 n = 0;
  const i16* entries = limited_cover(c.best, &n);
  for (u32 k = 0; k < n; k++)
    if (!(entries[k] & ALS_ENTRY_RECORD)) stem = entries[k];
  if (stem < 0 || set_kind(stem) != KIND_CELL || g_set_count[stem] != c.records) return 0;
  u16 petal_digits = 0;
  for (u32 k = 0; k < n; k++) {
    const i16 e = entries[k];
    if (e & ALS_ENTRY_RECORD) petal_digits |= g_als[c.found[e - ALS_ENTRY_RECORD]].digit_mask & g_set_posmask[stem];
  }
  return petal_digits == g_set_posmask[stem] ? 1 : 0;
}

void class_picture_marks(i16 cover) {
  const als_cover_list& c = g_als_covers;
  if (cover < 0 || cover >= c.ncovers) return;
  u8 colour = 0;
  u32 n = 0;
  const i16* entries = limited_cover(cover, &n);
  for (u32 k = 0; k < n; k++) {
    const i16 e = entries[k];
    if (!(e & ALS_ENTRY_RECORD)) continue;
    colour++;
    const als_entry& r = g_als[c.found[e - ALS_ENTRY_RECORD]];
    for (u32 i = 0; i < r.size; i++) {
      const u32 set = r.items[i];
      const set_rec& sr = g_set_recs[set];
      for (u32 m = 0; m < sr.count; m++) {
        const int cand = sr.present[m];
        u8& mark = g_class_cell_marks[cand_col(cand) * 9 + cand_row(cand)];
        mark = (set_kind(static_cast<int>(set)) == KIND_CELL || !mark || mark == colour) ? colour : 9;
      }
      g_class_set_marks[set] = colour;
    }
  }
}
