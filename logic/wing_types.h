#pragma once
// Kemra's own types of M- and S-wings. No public list of these types
// exists: a wing is typed by the houses of its two conjugate pairs, the
// houses through which its bivalue cell reaches them, and where its
// eliminations fall. Types are numbered by how often the step solver meets
// them (M type 1A and S type 1 the most common). Rows and columns count
// only relative to each other, so a wing and its transpose share a type.
// The help topic "Wing types" shows every type.
#include "platform/types.h"

// Method-table rows of the first type ("M-Wing, Type 1A", "S-Wing, Type 1");
// the other types follow in table order.
constexpr int M_WING_FIRST_ROW = 68;
constexpr int M_WING_TYPES = 15;
constexpr int S_WING_FIRST_ROW = 85;
constexpr int S_WING_TYPES = 17;

// The M-wing (x=y)A - (y)B = (y)C - (x)C = (x)D, which removes x from the
// cells that see A and D: cells a, b, c, d (0..80), near_set the pair B=C,
// far_set the pair C=D. Its type 0..M_WING_TYPES-1, or -1 when the shape
// has none (A sees C or D, or a set is not a row, column or box).
int m_wing_type(int a, int b, int c, int d, int near_set, int far_set);

// The S-wing (x)a = (x)b - (x=y)C - (y)d = (y)e, which removes y from a and
// x from e: cells c, a, b, d, e, x_set the pair a=b, y_set the pair d=e.
// Its type 0..S_WING_TYPES-1, or -1 when the shape has none (a and e do not
// see each other, or share the cell).
int s_wing_type(int c, int a, int b, int d, int e, int x_set, int y_set);
