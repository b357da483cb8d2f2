// Singles, fish and the other single-digit patterns.
#include "logic/singles.h"
#include "model/set_lists.h"

#include "logic/class_stats.h"
#include "model/nodes.h"
#include "platform/window_services.h"

#include <cstdio>
#include <cstring>

// Writes a set list in the compact set-list notation.

const char* const g_fish_size_name[FISH_SIZES] = {"X-Wing", "Swordfish", "Jellyfish", "Starfish",
                                                  "Whale",  "Leviathan", "Greatfish"};

const u16 g_fish_ids[FISH_SIZES][FISH_COLUMNS] = {
    // basic, Franken, sashimi, finned, reduced, complex, endo fins
    {110, 117, 130, 135, 149, 156, 142}, {111, 118, 131, 136, 150, 157, 143}, {112, 119, 132, 137, 151, 158, 144},
    {113, 120, 133, 138, 152, 159, 145}, {114, 121, 134, 139, 153, 160, 146}, {115, 122, 134, 139, 154, 161, 147},
    {115, 122, 134, 139, 154, 161, 147},
};

char g_fish_text[FISH_TEXT_MAX + 2];

namespace {

constexpr u32 ID_GROUPED_TURBOT = 193;
constexpr u32 ID_OTHER_SDP_ENDOFINS = 39;
constexpr u32 ID_LAYER = 115;
constexpr u32 ID_LARGE_REDUCED = 154;
constexpr u32 ID_LARGE_COMPLEX = 161;
constexpr u32 ID_COMPLEX_SDP = 38;
constexpr u32 ID_SKYSCRAPER = 34;
// Two box truths locked into lines: a Franken X-wing by its base sets.
constexpr u32 ID_DOUBLE_LOCKED = 117;
constexpr u32 ID_KITE = 26, ID_KITE_GROUPED = 27;
constexpr u32 ID_EMPTY_RECTANGLE = 28, ID_DOUBLE_ER = 29, ID_TRIPLE_ER = 30;
constexpr u32 ID_TURBOT = 31, ID_TURBOT_TRIPLE_BOX = 32, ID_TURBOT_GROUPED = 33;
constexpr u32 ID_X_CYCLE = 35, ID_X_CYCLE_FINNED = 36;
constexpr u32 ID_X_CHAIN = 186, ID_X_CHAIN_GROUPED = 187;
constexpr u32 ID_KRAKEN_X_WING = 163, ID_KRAKEN_SWORDFISH = 164, ID_KRAKEN_FISH = 167;
constexpr u32 ID_FINNED_CHAIN = 194, ID_FINNED_1D_CHAIN = 195;

const class_stats& S() { return g_class_stats; }
i32 nt() { return g_class_stats.ntruths_used; }
u32 first_kind() { return static_cast<u32>(g_class_stats.first_truth) / 81; }
u32 fish_id(fish_column c) { return g_fish_ids[fish_index(nt())][c]; }
const char* size_name() { return g_fish_size_name[fish_index(nt())]; }

bool all_links(u32 kind) { return S().nneeded_found > 0 && S().link_kind[kind] == S().nneeded_found; }

// A needed link of this kind joins two truths.
bool joined_by(u32 kind) {
  for (i32 l = 0; l < S().nneeded_found; l++) {
    u32 set = S().needed[l];
    if (set < NREALSETS && set / 81 == kind && (S().set_marks[set] & CSM_CROSS_JOIN)) return true;
  }
  return false;
}

void append(const char* tail) {
  size_t len = std::strlen(g_logic_name);
  if (len < LOGIC_NAME_MAX_TEXT) std::strncat(g_logic_name, tail, LOGIC_NAME_MAX_TEXT - len);
}

// ---- Rank 0 ------------------------------------------------------------------

void franken_mutant() {
  const class_stats& s = S();
  const i32 n = nt();
  const u32 rows = s.truth_kind[KIND_ROW], cols = s.truth_kind[KIND_COL], boxes = s.truth_kind[KIND_BOX];
  bool franken = (rows == static_cast<u32>(n) && s.link_kind[KIND_COL] + s.link_kind[KIND_BOX] == n) ||
                 (cols == static_cast<u32>(n) && s.link_kind[KIND_ROW] + s.link_kind[KIND_BOX] == n) ||
                 (rows && boxes && rows + boxes == static_cast<u32>(n) && all_links(KIND_COL)) ||
                 (cols && boxes && cols + boxes == static_cast<u32>(n) && all_links(KIND_ROW));
  bool minimal = s.nelims == 1 && n + s.rank < s.nlinks;
  if (franken) {
    class_trace("fix_sameset");
    class_name_printf(fish_id(FISH_FRANKEN), "%s, Franken, Boxes %s", size_name(), g_fish_text);
  } else if (minimal) {
    g_class_flags |= CF_COMPLEX;
    class_name_printf(fish_id(FISH_COMPLEX), "Complex %s, Mutant %s", size_name(), g_fish_text);
  } else {
    class_name_printf(fish_id(FISH_FRANKEN), "%s, Mutant %s", size_name(), g_fish_text);
  }
  if (s.cover_check > s.nneeded_found) append(", Locked");
}

void cycle_or_franken() {
  const class_stats& s = S();
  if (s.hist_u[2] == nt() && s.hist_l[2] == nt()) {
    if (s.hist_b[0] == nt()) {
      class_name(ID_X_CYCLE, "X-Cycle (loop)");
    } else {
      class_name(ID_X_CYCLE, "X-Cycle, Grouped");
      g_class_flags |= CF_GROUPED;
    }
    return;
  }
  franken_mutant();
}

void basic_or_franken() {
  const u32 kind = first_kind();
  const char* size = size_name();
  if (kind == KIND_ROW && all_links(KIND_COL))
    class_name_printf(fish_id(FISH_BASIC), "%s, Rows %s", size, g_fish_text);
  else if (kind == KIND_ROW && all_links(KIND_BOX))
    class_name_printf(fish_id(FISH_FRANKEN), "%s, Franken, Rows %s", size, g_fish_text);
  else if (kind == KIND_COL && all_links(KIND_ROW))
    class_name_printf(fish_id(FISH_BASIC), "%s, Columns %s", size, g_fish_text);
  else if (kind == KIND_COL && all_links(KIND_BOX))
    class_name_printf(fish_id(FISH_FRANKEN), "%s, Franken, Columns %s", size, g_fish_text);
  else if (kind == KIND_BOX && (all_links(KIND_ROW) || all_links(KIND_COL)))
    class_name_printf(fish_id(FISH_FRANKEN), "%s, Franken, Boxes %s", size, g_fish_text);
  else if (S().nelims == 1 && nt() + S().rank < S().nlinks) {
    g_class_flags |= CF_COMPLEX;
    class_name_printf(fish_id(FISH_COMPLEX), "%s, Franken %s, Complex", size, g_fish_text);
  } else {
    class_name_printf(fish_id(FISH_FRANKEN), "%s, Franken %s", size, g_fish_text);
  }
}

void rank0() {
  class_trace("class_onedigit_r0");
  const class_stats& s = S();
  const i32 n = nt();
  if (n > 6) {
    class_name(ID_LAYER, "Rank 0 One-Digit Layer");
  } else if (!s.truths_one_kind || !s.links_one_kind) {
    if (n == 3 && s.truth_kind[KIND_BOX] == 2 && s.hist_b[0] <= 2)
      class_name(ID_DOUBLE_ER, "Double Empty Rectangle");
    else if (n < 3)
      franken_mutant();
    else
      cycle_or_franken();
  } else if (n >= 3 && s.hist_u[2] == n && s.hist_l[2] == n) {
    // Every truth joins two others through lines holding two truth
    // candidates each: a continuous loop, also when it reads as a fish.
    class_name(ID_X_CYCLE, "X-Cycle (loop)");
    if (s.hist_b[0] != n) {
      append(", grouped");
      g_class_flags |= CF_ONE_DIGIT | CF_GROUPED;
    }
  } else {
    basic_or_franken();
  }
}

// ---- Rank 1 and more -------------------------------------------------------------

void complex_names() {
  const class_stats& s = S();
  g_class_flags |= CF_COMPLEX;
  const char* kinds[3] = {"Rows", "Columns", "Boxes"};
  i32 kind = -1;
  if (s.truth_kind[KIND_ROW])
    kind = 0;
  else if (s.truth_kind[KIND_COL])
    kind = 1;
  else if (s.truth_kind[KIND_BOX])
    kind = 2;
  if (kind < 0) {
    class_name(METHOD_UNKNOWN, "Odd Complex Fish");
    return;
  }
  if (nt() < 7) {
    if (s.truths_one_kind)
      class_name_printf(fish_id(FISH_COMPLEX), "Complex %s, %s %s", size_name(), kinds[kind], g_fish_text);
    else
      class_name_printf(fish_id(FISH_COMPLEX), "Complex %s, %s", size_name(), g_fish_text);
  } else if (s.truths_one_kind) {
    class_name_printf(ID_COMPLEX_SDP, "Complex 1 Digit Pattern, %s", kinds[kind]);
  } else {
    class_name(ID_COMPLEX_SDP, "Complex 1 Digit Pattern");
  }
}

// Rank 1 with two truths (in either list order).
void two_truths() {
  const class_stats& s = S();
  const u8* kinds = s.truth_kind;
  const bool overlap_fins = s.link_overlap && s.fins_found;
  if (kinds[KIND_ROW] == 2 || kinds[KIND_COL] == 2) {
    const bool rows = kinds[KIND_ROW] == 2;
    // Two strong links sharing one base line and ending in two other lines.
    const bool sky = s.truth_size[0] == 2 && s.truth_size[1] == 2 && (rows ? s.ncols : s.nrows) == 3 &&
                     joined_by(rows ? KIND_COL : KIND_ROW);
    if (sky) {
      class_name(ID_SKYSCRAPER, rows ? "Skyscraper, Rows" : "Skyscraper, Columns");
      if (s.nlinks == 5 && s.nelims >= 2 && s.cover_check == 0) append(", Dual End");
    } else if (overlap_fins) {
      class_name(fish_id(FISH_FINNED), rows ? "X-Wing, Finned, Rows" : " X-Wing, Finned, Columns");
    } else {
      class_name(fish_id(FISH_SASHIMI), rows ? "X-Wing, Sashimi, Rows" : "X-Wing, Sashimi, Columns");
    }
    return;
  }
  if (kinds[KIND_BOX] == 2) {
    class_name(ID_DOUBLE_LOCKED, "X-Wing, Double Locked");
    return;
  }
  if (kinds[KIND_ROW] == 1 && kinds[KIND_COL] == 1) {
    if (s.hist_b[0] == 2) {
      class_name(ID_KITE, "Two String Kite");
    } else {
      class_name(ID_KITE_GROUPED, "Two String Kite,Grouped");
      g_class_flags |= CF_GROUPED;
    }
    return;
  }
  if (kinds[KIND_BOX] == 1 && kinds[KIND_ROW] + kinds[KIND_COL] == 1) {
    const u32 box_size = s.truths[0] / 81 == KIND_BOX ? s.truth_size[0] : s.truth_size[1];
    if (box_size == 2) {
      if (s.hist_b[0] == 2) {
        class_name(ID_TURBOT, "Turbot Fish");
      } else {
        class_name(ID_TURBOT_GROUPED, "Turbot Fish,Grouped");
        g_class_flags |= CF_GROUPED;
      }
    } else {
      class_name(ID_EMPTY_RECTANGLE, s.link_overlap == 1 ? "Empty Rectangle, Filled" : "Empty Rectangle");
    }
    return;
  }
  class_name(METHOD_UNKNOWN, "Locked 2 Set Pattern!");
}

// Kraken fish: each elimination in exactly two needed links, one joining
// two truths, the two sharing no truth candidate.
bool kraken_fish() {
  const class_stats& s = S();
  const i32 n = nt();
  if (s.link_overlap || n <= 2 || n > 5 || s.rank <= 0 || s.nelims >= 4 || s.nelims == 0) return false;
  for (i32 e = 0; e < s.nelims; e++) {
    const cand_node& node = g_cand_nodes[s.elims[e]];
    u32 sets[4], found = 0;
    for (int kind = 0; kind < 4; kind++) {
      u32 set = static_cast<u32>(node_set(node, kind));
      if (s.set_marks[set] & CSM_NEEDED) sets[found++] = set;
    }
    if (found != 2) return false;
    if (!((s.set_marks[sets[0]] | s.set_marks[sets[1]]) & CSM_CROSS_JOIN)) return false;
    for (u32 w = 0; w < MASK_WORDS; w++)
      if (g_set_mask[sets[0]][w] & g_set_mask[sets[1]][w] & s.truth_mask[w]) return false;
  }
  const u32 kind = first_kind();
  if (n == 3) {
    class_trace("class_1d_kraken");
    class_name(ID_KRAKEN_X_WING, kind == KIND_ROW   ? "Kraken X-Wing, Rows"
                                 : kind == KIND_COL ? "Kraken X-Wing, Columns"
                                                    : "Mutant Kraken X-Wing, Boxes");
    return true;
  }
  if (n == 4 && (kind == KIND_ROW || kind == KIND_COL)) {
    class_trace("class_1d_kraken");
    class_name(ID_KRAKEN_SWORDFISH, kind == KIND_ROW ? "Kraken Swordfish, Rows" : "Kraken Swordfish, Columns");
    return true;
  }
  if (n == 5) {
    class_trace("class_1d_kraken");
    class_name(ID_KRAKEN_FISH, "Kraken Fish");
    return true;
  }
  return false;
}

// Finned, sashimi and reduced fish of one truth kind.
void fin_family(u32 kind) {
  const class_stats& s = S();
  const i32 n = nt();
  const bool finned = s.fins_found && s.mincover_failed;
  const bool reduced = s.link_overlap && s.elim_min < s.rank + 1;
  const i32 cross = s.nneeded_found - s.link_kind[kind];
  const bool dual = kind != KIND_BOX && cross == n + 3;
  if (cross != n + 1 && !dual) {
    complex_names();
    return;
  }
  // The middle of the name by truth kind, form (reduced finned, reduced
  // sashimi, finned, sashimi) and plain or dual-ends.
  static const char k_forms[3][4][2][32] = {
      {{"Reduced F, Rows", "Reduced F, Rows, dual-ends"},
       {"Reduced S, Rows", "Reduced S, Rows, dual-ends"},
       {"Finned, Rows", "Finned, Rows, dual-ends"},
       {"Sashimi, Rows", "Sashimi, Rows, dual-ends"}},
      {{"Reduced F,Columns", "Reduced F, Columns, dual-ends"},
       {"Reduced S Columns", "Reduced S, Columns, dual-ends"},
       {"Finned,Columns", "Finned, Columns, dual-ends"},
       {"Sashimi Columns", "Sashimi, Columns, dual-ends"}},
      {{"Reduced F, Boxes", "Reduced F, Boxes"},
       {"Reduced S, Boxes", "Reduced S, Boxes"},
       {"Finned, Boxes", "Finned, Boxes"},
       {"Sashimi, Boxes", "Sashimi, Boxes"}},
  };
  const u32 row = kind == KIND_ROW ? 0 : kind == KIND_COL ? 1 : 2;
  const u32 form = (reduced ? 0 : 2) + (finned ? 0 : 1);
  const u32 id = fish_id(reduced ? FISH_REDUCED : finned ? FISH_FINNED : FISH_SASHIMI);
  class_name_printf(id, "%s, %s %s", size_name(), k_forms[row][form][dual ? 1 : 0], g_fish_text);
}

// Finned fish over truths of two kinds: Franken when one cross kind
// covers every truth, else Mutant.
void mixed_fins() {
  const class_stats& s = S();
  const u32 n = static_cast<u32>(nt());
  const u32 rows = s.truth_kind[KIND_ROW], cols = s.truth_kind[KIND_COL], boxes = s.truth_kind[KIND_BOX];
  const bool finned = s.fins_found && s.mincover_failed;
  const bool franken = (rows && boxes && rows + boxes == n && s.link_kind[KIND_COL] >= n) ||
                       (cols && boxes && cols + boxes == n && s.link_kind[KIND_ROW] >= n);
  static const char k_forms[2][2][24] = {{"Franken Finned", "Franken Sashimi"}, {"Mutant Finned", "Mutant Sashimi"}};
  const u32 id = fish_id(finned ? FISH_FINNED : FISH_SASHIMI);
  class_name_printf(id, "%s, %s, Boxes %s", size_name(), k_forms[franken ? 0 : 1][finned ? 0 : 1], g_fish_text);
}

void chains_and_fins() {
  class_trace("class_1d_xchain");
  const class_stats& s = S();
  const i32 n = nt();
  if (s.hist_u[2] == n) {
    // Every truth joins two others or ends at an elimination: a chain.
    if (n == 3 && s.truth_kind[KIND_BOX] == 3) {
      class_name(s.size_hist[1] + s.size_hist[2] ? ID_TURBOT_TRIPLE_BOX : ID_TRIPLE_ER,
                 s.size_hist[1] + s.size_hist[2] ? "Turbot Fish, Triple Box" : "Triple Empty Rectange");
    } else if (s.hist_b[0] == n) {
      class_name(ID_X_CHAIN, "X-Chain");
    } else {
      class_name(ID_X_CHAIN_GROUPED, "X-Chain, Grouped");
      g_class_flags |= CF_GROUPED;
    }
    return;
  }
  const u32 kind = first_kind();
  if (s.mincover_failed && s.hist_l[2] == n - 1 && s.hist_l[3] == 1) {
    class_name(ID_X_CYCLE_FINNED, kind == KIND_ROW   ? "X-Cycle, Finned, Rows"
                                  : kind == KIND_COL ? "X-Cycle, Finned, Columns"
                                                     : "X-Cycle, Finned, Boxes");
    return;
  }
  if (s.truths_one_kind)
    fin_family(kind);
  else
    mixed_fins();
}

void rank1() {
  if (nt() == 2) {
    two_truths();
    return;
  }
  if (kraken_fish()) return;
  chains_and_fins();
}

void rank2_or_more() {
  const class_stats& s = S();
  const i32 n = nt();
  const char* size = size_name();
  const char* text = g_fish_text;
  if (s.rank == 2 && n >= 3 && n <= 6) {
    if (!(s.link_overlap && s.fins_found) && class_kraken_set()) return;
    if (s.elim_max == 3) {
      class_name_printf(fish_id(FISH_COMPLEX), "%s, 3-Way Overlap %s", size, text);
    } else if (s.elim_min > 2 || !s.link_overlap) {
      g_class_flags |= CF_COMPLEX;
      class_name_printf(fish_id(FISH_COMPLEX), "Complex %s %s", size, text);
    } else {
      class_name_printf(fish_id(FISH_REDUCED), "%s, %s, reduced", size, text);
    }
    return;
  }
  const bool covered = s.rank == 2 ? s.elim_min >= 3 : s.elim_min >= s.rank + 1;
  if (s.rank == 2 || n > 6) {
    if (!covered && s.link_overlap) {
      class_name(ID_LARGE_REDUCED, "Large Fish, reduced");
    } else {
      g_class_flags |= CF_COMPLEX;
      class_name(ID_LARGE_COMPLEX, "Large Complex Fish ");
    }
    return;
  }
  if (!covered && s.link_overlap) {
    class_name_printf(fish_id(FISH_REDUCED), "%s, %s, reduced", size, text);
  } else {
    g_class_flags |= CF_COMPLEX;
    class_name_printf(fish_id(FISH_COMPLEX), "Complex %s %s", size, text);
  }
}

void endofins() {
  class_trace("class_1d_groupturbo");
  const class_stats& s = S();
  const i32 n = nt();
  if (n == 3 && s.truth_kind[KIND_ROW] + s.truth_kind[KIND_COL] == 3 && s.link_kind[KIND_BOX] == 2 && s.hist_b[0] <= 2)
    class_name(ID_GROUPED_TURBOT, "Grouped Turbot Chain");
  else if (n >= 7)
    class_name(ID_OTHER_SDP_ENDOFINS, "Single Digit Pattern, Endofins");
  else
    class_name_printf(fish_id(FISH_ENDO), "%s, Endofins  %s", size_name(), g_fish_text);
}

}  // namespace

u32 fish_index(i32 truths) {
  i32 f = truths - 2;
  return static_cast<u32>(f < 0 ? 0 : f > 6 ? 6 : f);
}

void build_fish_text() {
  const class_stats& s = S();
  g_fish_text[0] = 0;
  if (s.ntruths_used > 7) return;
  static char buf[2 * 1024 + 8];
  static char part[1024];
  i16 list[MAX_LIST_SETS];
  for (i32 t = 0; t < s.ntruths_used; t++) list[t] = static_cast<i16>(s.truths[t]);
  part[0] = 0;
  format_set_list(list, s.ntruths_used, part, 0, 0);
  std::snprintf(buf, sizeof buf, "%s / ", part);
  for (i32 l = 0; l < s.nneeded_found; l++) list[l] = static_cast<i16>(s.needed[l]);
  part[0] = 0;
  format_set_list(list, s.nneeded_found, part, SETLIST_LOWER, 0);
  std::strncat(buf, part, sizeof buf - std::strlen(buf) - 1);
  u32 len = 0;
  for (const char* c = buf; *c && len < FISH_TEXT_MAX; c++)
    if (*c != ' ') g_fish_text[len++] = *c;
  g_fish_text[len++] = ' ';
  g_fish_text[len] = 0;
}

i32 class_single(i32 final_flag) {
  class_trace("class_single");
  const class_stats& s = S();
  i32 pick = -1;
  if (final_flag) {
    for (i32 t = 0; t < s.ntruths_used && pick < 0; t++)
      if (s.truth_size[t] == 1) pick = t;
  } else if (s.ntruths_used > 0 && s.truth_size[0] == 1) {
    pick = 0;
  }
  if (pick < 0) {
    log_msg("singset\n", LOG_FAULT);
    return 0;
  }
  const set_rec& rec = g_set_recs[s.truths[pick]];
  const int c = rec.present[0];
  const int d = cand_digit(c), r = cand_row(c), k = cand_col(c), b = cand_box(c);
  int placed = 0;
  for (int cell = 0; cell < NCELLS; cell++)
    if (g_grid[cell * 9 + d] == GB_PLACED) placed++;
  if (placed == 8) {
    class_name(MID_LAST_DIGIT, "Single, Last Digit");
    return 1;
  }
  int row_empty = 0, col_empty = 0, box_empty = 0;
  for (int e = 0; e < 9; e++) {
    row_empty += g_set_count[row_set(r, e)] == 0;
    col_empty += g_set_count[col_set(k, e)] == 0;
    box_empty += g_set_count[box_set(b, e)] == 0;
  }
  if (row_empty == 8 || col_empty == 8 || box_empty == 8) {
    class_name(MID_FULL_HOUSE, row_empty == 8   ? "Single, Full House, Row"
                               : col_empty == 8 ? "Single, Full House, Column"
                                                : "Single, Full House, Box");
    return 1;
  }
  const int sets[4] = {row_set(r, d), col_set(k, d), cell_set(r, k), box_set(b, d)};
  int alone = 0, which = -1;
  for (int i = 0; i < 4; i++) {
    if (g_set_count[sets[i]] == 1) {
      alone++;
      if (which < 0) which = i;
    }
  }
  if (alone == 1) {
    static const char* const hidden[4] = {"Single, Hidden, Row", "Single, Hidden, Column", "Single, Naked",
                                          "Single, Hidden, Box"};
    class_name(which == 2 ? MID_NAKED_SINGLE : MID_HIDDEN_SINGLE, hidden[which]);
    return 1;
  }
  static const char* const multi[5] = {"Single", "", "Single, Two House", "Single, Three House", "Single, Last"};
  class_name(MID_MULTI_HOUSE, multi[alone]);
  return 1;
}

i32 class_kraken_set() {
  class_trace("class_kraken_set");
  const class_stats& s = S();
  const i32 n = nt();
  if (s.hist_u[2] != n - 1 || s.hist_u[3] != 1) return 0;
  i32 t = 0;
  while (t < n && s.truth_size[t] != 3) t++;
  if (t == n) return 0;
  const u32 kind = s.truths[t] / 81;
  static const u32 ids[4] = {169, 170, 172, 171};
  if (s.rank == 1 && s.elim_max == 2) {
    get_fins(6);
    if (s.mincover_failed && s.fins_found) {
      if (s.ndigits == 1)
        class_name(ID_FINNED_1D_CHAIN, "Finned 1-Digit Chain");
      else
        class_name(ID_FINNED_CHAIN, "Finned Chain");
      return 1;
    }
    static const char* const loops[4] = {"Kraken Row, Loop", "Kraken Column, Loop", "Kraken Cell, Loop",
                                         "Kraken Box, Loop"};
    class_name(ids[kind], loops[kind]);
    return 1;
  }
  if (s.rank == 2 && s.elim_max == 3) {
    static const char* const overlaps[4] = {"Kraken Row, 3-Way Overlap", "Kraken Column, 3-Way Overlap",
                                            "Kraken Cell, 3-Way Overlap", "Kraken Box, 3-Way Overlap"};
    class_name(ids[kind], overlaps[kind]);
    return 1;
  }
  return 0;
}

i32 get_fins(i32 limit) {
  class_stats& s = g_class_stats;
  if (nt() < 2 || nt() > limit) return 0;
  if (g_class_work & CW_FINS) return s.fins_found;
  g_class_work |= CW_FINS;
  class_trace("get_fins");
  std::memset(s.fin_mask, 0, sizeof s.fin_mask);
  u32 any = 0;
  for (i32 e = 0; e < s.nelims; e++) {
    const cand_node& node = g_cand_nodes[s.elims[e]];
    for (int kind = 0; kind < 4; kind++) {
      u32 set = static_cast<u32>(node_set(node, kind));
      if (!(s.set_marks[set] & CSM_NEEDED)) continue;
      for (u32 w = 0; w < MASK_WORDS; w++) {
        s.fin_mask[w] |= g_set_mask[set][w] & s.overlap_mask[w];
        any |= s.fin_mask[w];
      }
    }
  }
  s.fins_found = any ? 1 : 0;
  return s.fins_found;
}

i32 class_onedigit() {
  class_trace("class_onedigit");
  const class_stats& s = S();
  build_fish_text();
  if (s.truth_overlap)
    endofins();
  else if (s.rank > 0) {
    get_fins(8);
    if (s.rank == 1)
      rank1();
    else
      rank2_or_more();
  } else {
    rank0();
  }
  if (std::strstr(g_logic_name, "Finned")) g_class_flags |= CF_FINNED;
  if (std::strstr(g_logic_name, "Frank")) g_class_flags |= CF_FRANKEN;
  if (std::strstr(g_logic_name, "Mutant")) g_class_flags |= CF_MUTANT;
  if (std::strstr(g_logic_name, "Sashim")) g_class_flags |= CF_SASHIMI;
  g_class_flags |= CF_ONE_DIGIT;
  return 1;
}
