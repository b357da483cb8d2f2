// Kemra's own types of M- and S-wings: two small tables of shapes, in the
// order of the method table, looked up by what the three strong links show.
// The order is how often the step solver met each shape on the bench
// corpora, ties broken by how many placements of the shape the grid has.
#include "logic/wing_types.h"

#include "model/grid.h"

#include <initializer_list>

namespace {

enum house : u8 { ROW, COL, BOX, NO_HOUSE };

struct place {
  int r, c;
};

// A cell's place, transposed when t.
place at(int cell, bool t) { return t ? place{cell % 9, cell / 9} : place{cell / 9, cell % 9}; }

house set_house(int set, bool t) {
  switch (set_kind(set)) {
    case KIND_ROW: return t ? COL : ROW;
    case KIND_COL: return t ? ROW : COL;
    case KIND_BOX: return BOX;
    default: return NO_HOUSE;
  }
}

// The house two cells share, a line before the box.
house shared(place p, place q) {
  if (p.r == q.r) return ROW;
  if (p.c == q.c) return COL;
  if (box_of(p.r, p.c) == box_of(q.r, q.c)) return BOX;
  return NO_HOUSE;
}

// M-wings. Ends are A and D, which never see each other (that is a ring):
// either they lie in one band or one stack, and x goes where A's box meets
// D's line and D's box A's line, or they lie apart, and x goes from the two
// cells where A's row meets D's column and D's row A's column.
enum : u8 { APART = 1, BAND = 2, STACK = 4 };

u8 m_ends(place a, place d) {
  if (shared(a, d) != NO_HOUSE) return 0;
  if (a.r / 3 == d.r / 3) return BAND;
  if (a.c / 3 == d.c / 3) return STACK;
  return APART;
}

// near: the pair B=C; far: the pair C=D; join: the house in which A sees B.
// Written with the near pair a column, or a box; the transpose matches too.
struct m_shape {
  house near, far, join;
  u8 ends;  // APART, BAND, STACK, or two of them
};

constexpr m_shape M_SHAPES[M_WING_TYPES] = {
    {COL, ROW, ROW, STACK},         // 1A
    {COL, ROW, ROW, APART},         // 1B
    {COL, COL, ROW, APART},         // 2A
    {COL, COL, BOX, STACK},         // 2B
    {COL, ROW, ROW, BAND},          // 2C
    {COL, ROW, BOX, STACK},         // 3A
    {BOX, COL, ROW, APART},         // 3B
    {COL, ROW, BOX, APART},         // 4A
    {COL, COL, ROW, BAND | STACK},  // 4B
    {COL, BOX, ROW, APART},         // 5A
    {BOX, COL, ROW, BAND},          // 5B
    {BOX, COL, COL, STACK},         // 6A
    {BOX, BOX, COL, STACK},         // 6B
    {COL, BOX, BOX, STACK},         // 7A
    {COL, BOX, ROW, BAND | STACK},  // 7B
};

// S-wings: how the two pairs lie, where the ends a and e meet, and how many
// of the cell's two joins go through a box alone.
enum pairs : u8 { PARALLEL, CROSSING, LINE_AND_BOX, TWO_BOXES };
enum : u8 { E_LINE = 1, E_BOX = 2, E_LINE_BOX = 4 };
constexpr u8 ANY_JOINS = 3;

struct s_shape {
  pairs lie;  // PARALLEL: two rows or two columns, or one line
  u8 ends;
  u8 box_joins;  // 0..2, or ANY_JOINS
};

constexpr s_shape S_SHAPES[S_WING_TYPES] = {
    {PARALLEL, E_LINE, 0},                // 1
    {CROSSING, E_LINE, 0},                // 1A
    {CROSSING, E_LINE, 1},                // 1B
    {PARALLEL, E_LINE, 1},                // 2
    {CROSSING, E_BOX, 0},                 // 2A
    {PARALLEL, E_LINE_BOX, 0},            // 2B
    {PARALLEL, E_BOX, 1},                 // 3
    {CROSSING, E_LINE_BOX, ANY_JOINS},    // 3A
    {PARALLEL, E_BOX, 2},                 // 4
    {CROSSING, E_BOX, 1},                 // 4A
    {PARALLEL, E_LINE_BOX, 2},            // 4B
    {LINE_AND_BOX, E_LINE, ANY_JOINS},    // 4C
    {LINE_AND_BOX, E_LINE_BOX, ANY_JOINS},// 5
    {PARALLEL, E_LINE_BOX, 1},            // 5A
    {LINE_AND_BOX, E_BOX, ANY_JOINS},     // 6
    {TWO_BOXES, E_LINE, ANY_JOINS},       // 6A
    {PARALLEL, E_BOX, 0},                 // 6B
};

}  // namespace

int m_wing_type(int a, int b, int c, int d, int near_set, int far_set) {
  if (shared(at(a, false), at(c, false)) != NO_HOUSE) return -1;
  for (bool t : {false, true}) {
    const place pa = at(a, t);
    const m_shape s = {set_house(near_set, t), set_house(far_set, t), shared(pa, at(b, t)), m_ends(pa, at(d, t))};
    if (s.near == NO_HOUSE || s.far == NO_HOUSE || s.ends == 0) return -1;
    for (int i = 0; i < M_WING_TYPES; i++) {
      const m_shape& row = M_SHAPES[i];
      if (row.near == s.near && row.far == s.far && row.join == s.join && (row.ends & s.ends)) return i;
    }
  }
  return -1;
}

int s_wing_type(int c, int a, int b, int d, int e, int x_set, int y_set) {
  const house hx = set_house(x_set, false), hy = set_house(y_set, false);
  if (hx == NO_HOUSE || hy == NO_HOUSE || a == e) return -1;
  const pairs lie = hx == BOX && hy == BOX ? TWO_BOXES
                    : hx == BOX || hy == BOX ? LINE_AND_BOX
                    : hx == hy               ? PARALLEL
                                             : CROSSING;
  const place pa = at(a, false), pe = at(e, false), pc = at(c, false);
  const bool one_line = pa.r == pe.r || pa.c == pe.c, one_box = box_of(pa.r, pa.c) == box_of(pe.r, pe.c);
  const u8 ends = one_line ? (one_box ? E_LINE_BOX : E_LINE) : one_box ? E_BOX : 0;
  if (!ends) return -1;
  const u8 box_joins = (shared(pc, at(b, false)) == BOX) + (shared(pc, at(d, false)) == BOX);
  for (int i = 0; i < S_WING_TYPES; i++) {
    const s_shape& row = S_SHAPES[i];
    if (row.lie == lie && row.ends == ends && (row.box_joins == ANY_JOINS || row.box_joins == box_joins)) return i;
  }
  return -1;
}
