// Three-truth wings of rank 1: W-, M-, S- and hybrid wings and purple
// cows, told apart by how their bivalue cells and conjugate pairs join;
// M- and S-wings get their type from logic/wing_types.
#include "logic/class_wings.h"

#include "logic/class_stats.h"
#include "logic/wing_types.h"
#include "model/grid.h"
#include "model/nodes.h"

#include <utility>

namespace {

// One strong link of the wing: a bivalue cell or a house with two places
// for one digit.
struct strong_link {
  int set;
  int a, b;  // its two candidates
  bool cell;
};

bool same_house(int p, int q) {
  return cand_row(p) == cand_row(q) || cand_col(p) == cand_col(q) || cand_box(p) == cand_box(q);
}

bool same_cell(int p, int q) { return p / 9 == q / 9; }

// A weak link between the two strong links: one candidate of each that
// cannot both be true (same digit in one house, or two digits of one cell).
bool joined(const strong_link& l, const strong_link& m) {
  for (int p : {l.a, l.b})
    for (int q : {m.a, m.b}) {
      if (p == q) continue;
      if (same_cell(p, q) || (cand_digit(p) == cand_digit(q) && same_house(p, q))) return true;
    }
  return false;
}

// The candidate of the cell l with this digit.
int cand_with(const strong_link& l, int digit) { return cand_digit(l.a) == digit ? l.a : l.b; }

int other(const strong_link& l, int p) { return l.a == p ? l.b : l.a; }

// The candidates of m that p sees with its own digit: how many, and the
// last of them in *seen.
int sees_in(int p, const strong_link& m, int* seen) {
  int n = 0;
  for (int q : {m.a, m.b})
    if (cand_digit(q) == cand_digit(p) && q != p && same_house(p, q)) {
      *seen = q;
      n++;
    }
  return n;
}

// Joined through a digit of the cell l (for the M- and S-wing, which of
// the bivalue cell's two digits reaches the pair m).
bool joined_by_digit(const strong_link& l, int digit, const strong_link& m) {
  int seen;
  return sees_in(cand_with(l, digit), m, &seen) > 0;
}

bool cells_meet(const strong_link& l, const strong_link& m) {
  for (int p : {l.a, l.b})
    for (int q : {m.a, m.b})
      if (p != q && same_cell(p, q)) return true;
  return false;
}

int digit_of(const strong_link& l) { return cand_digit(l.a); }

void name_type(int row) { class_name(g_method_table[row].id, g_method_table[row].name); }

// (x)a = (x)b - (x=y)C - (y)d = (y)e: the cell's x sees b alone, its y d
// alone.
void name_s_wing(const strong_link& c, const strong_link& p, const strong_link& q) {
  int b = -1, d = -1, type = -1;
  if (sees_in(cand_with(c, digit_of(p)), p, &b) == 1 && sees_in(cand_with(c, digit_of(q)), q, &d) == 1)
    type = s_wing_type(cand_cell(c.a), cand_cell(other(p, b)), cand_cell(b), cand_cell(d), cand_cell(other(q, d)),
                       p.set, q.set);
  if (type < 0)
    class_name(92, "S-Wing, Type Unknown");
  else
    name_type(S_WING_FIRST_ROW + type);
}

// (x=y)A - (y)B = (y)C - (x)C = (x)D: near is the pair that the cell's y
// reaches at B alone, far the pair that meets it in C.
void name_m_wing(const strong_link& c, const strong_link& near, const strong_link& far) {
  int b = -1, type = -1;
  if (sees_in(cand_with(c, digit_of(near)), near, &b) == 1) {
    const int cell_c = cand_cell(other(near, b));
    const int cx = cand_cell(far.a) == cell_c ? far.a : cand_cell(far.b) == cell_c ? far.b : -1;
    if (cx >= 0)
      type = m_wing_type(cand_cell(c.a), cand_cell(b), cell_c, cand_cell(other(far, cx)), near.set, far.set);
  }
  if (type < 0)
    class_name(73, "M-Wing, Unknown");
  else
    name_type(M_WING_FIRST_ROW + type);
}

// Two conjugate pairs of different digits and a bivalue cell of both:
// the S-wing has the cell between the pairs, (x)=(x)-(x=y)-(y)=(y); the
// M-wing reaches one pair from the cell and the other through a cell that
// the pairs share, (x=y)-(y)=(y-x)=(x).
i32 cell_and_two_pairs(const strong_link& c, const strong_link& p, const strong_link& q) {
  const bool to_p = joined_by_digit(c, digit_of(p), p), to_q = joined_by_digit(c, digit_of(q), q);
  if (to_p && to_q) {
    name_s_wing(c, p, q);
    return 1;
  }
  if ((to_p || to_q) && cells_meet(p, q)) {
    if (to_p)
      name_m_wing(c, p, q);
    else
      name_m_wing(c, q, p);
    return 1;
  }
  return 0;
}

// Three digits chained end to end: three pairs (type 1), a cell and two
// pairs (type 2), two cells and a pair (type 3). Three pairs whose two end
// pairs both lie in rows, or both in columns, are the purple cows.
i32 hybrid(const strong_link* l, int cells) {
  int middle = -1;
  for (int i = 0; i < 3; i++) {
    int links = 0;
    for (int j = 0; j < 3; j++) links += j != i && joined(l[i], l[j]);
    if (links == 0) return 0;
    if (links == 2) middle = i;
  }
  if (cells) {
    class_name(cells == 1 ? 95 : 96, cells == 1 ? "Hybrid-Wing type 2" : "Hybrid-Wing type 3");
    return 1;
  }
  int rows = 0, cols = 0;
  for (int i = 0; i < 3; i++) {
    if (i == middle) continue;
    rows += set_kind(l[i].set) == KIND_ROW;
    cols += set_kind(l[i].set) == KIND_COL;
  }
  if (middle >= 0 && rows == 2)
    class_name(97, "Purple Cow, Rows");
  else if (middle >= 0 && cols == 2)
    class_name(98, "Purple Cow, Columns");
  else
    class_name(94, "Hybrid-Wing type 1");
  return 1;
}

}  // namespace

i32 class_wing_shapes() {
  class_trace("class_m_wing");
  const class_stats& s = g_class_stats;
  oneshoot();
  if (s.ntruths_used != 3) return 0;
  strong_link l[3];
  int cells = 0;
  for (int i = 0; i < 3; i++) {
    const set_rec& r = g_set_recs[s.truths[i]];
    if (r.count != 2) return 0;
    l[i] = {s.truths[i], r.present[0], r.present[1], set_kind(s.truths[i]) == KIND_CELL};
    cells += l[i].cell;
  }
  // Cells first, then the pairs.
  for (int i = 0; i < 3; i++)
    for (int j = i + 1; j < 3; j++)
      if (l[j].cell && !l[i].cell) std::swap(l[i], l[j]);
  if (s.ndigits == 3) return hybrid(l, cells);
  if (s.ndigits != 2) return 0;
  if (cells == 2) {
    // Two cells of the same two digits and a pair of one of them.
    if (s.elim_digits & (1u << digit_of(l[2]))) return 0;
    class_name(56, "W-Wing");
    return 1;
  }
  if (cells == 1 && digit_of(l[1]) != digit_of(l[2])) return cell_and_two_pairs(l[0], l[1], l[2]);
  return 0;
}
