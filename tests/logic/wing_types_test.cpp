// The M- and S-wing types: every type of the method table carved into a
// real puzzle (moved about the grid by the grid's symmetries), proved,
// checked against the solution and named; and every placement of the two
// wings gets one type, the same for its transpose and for the grid's other
// symmetries.
#include "logic/als.h"
#include "logic/classifier.h"
#include "logic/wing_types.h"
#include "model/grid.h"
#include "tests/logic/classifier_fixture.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

enum house_kind { R, C, B };

struct rc {
  int r, c;
};

// A wing as the help topic draws it. M: cells A, B, C, D, pair B=C of kind
// near, pair C=D of kind far. S: cells C, a, b, d, e, pair a=b of kind
// near, pair d=e of kind far.
struct wing_case {
  const char* name;
  i32 id;
  bool m;
  std::array<rc, 5> cells;
  house_kind near, far;
};

// The help topic's examples (row, column from 0).
const wing_case WING_CASES[] = {
    {"M-Wing, Type 1A", 58, true, {{{0, 1}, {0, 3}, {3, 3}, {3, 2}}}, C, R},
    {"M-Wing, Type 1B", 59, true, {{{2, 2}, {2, 3}, {3, 3}, {3, 6}}}, C, R},
    {"M-Wing, Type 2A", 60, true, {{{2, 2}, {2, 3}, {3, 3}, {6, 3}}}, C, C},
    {"M-Wing, Type 2B", 61, true, {{{1, 0}, {2, 1}, {6, 1}, {3, 1}}}, C, C},
    {"M-Wing, Type 2C", 62, true, {{{0, 2}, {0, 6}, {1, 6}, {1, 3}}}, C, R},
    {"M-Wing, Type 3A", 63, true, {{{0, 0}, {1, 1}, {3, 1}, {3, 2}}}, C, R},
    {"M-Wing, Type 3B", 64, true, {{{1, 3}, {1, 1}, {2, 2}, {3, 2}}}, B, C},
    {"M-Wing, Type 4A", 65, true, {{{1, 1}, {2, 2}, {3, 2}, {3, 3}}}, C, R},
    {"M-Wing, Type 4B", 66, true, {{{2, 0}, {2, 1}, {6, 1}, {3, 1}}}, C, C},
    {"M-Wing, Type 5A", 67, true, {{{3, 3}, {3, 1}, {1, 1}, {2, 2}}}, C, B},
    {"M-Wing, Type 5B", 68, true, {{{0, 0}, {0, 3}, {1, 4}, {2, 4}}}, B, C},
    {"M-Wing, Type 6A", 69, true, {{{6, 0}, {1, 0}, {2, 1}, {3, 1}}}, B, C},
    {"M-Wing, Type 6B", 70, true, {{{0, 0}, {3, 0}, {4, 1}, {3, 2}}}, B, B},
    {"M-Wing, Type 7A", 71, true, {{{0, 0}, {1, 1}, {3, 1}, {4, 2}}}, C, B},
    {"M-Wing, Type 7B", 72, true, {{{0, 0}, {0, 1}, {3, 1}, {4, 2}}}, C, B},
    {"S-Wing, Type 1", 75, false, {{{2, 2}, {3, 3}, {2, 3}, {2, 6}, {3, 6}}}, C, C},
    {"S-Wing, Type 1A", 76, false, {{{2, 2}, {3, 3}, {2, 3}, {3, 2}, {3, 6}}}, C, R},
    {"S-Wing, Type 1B", 77, false, {{{1, 1}, {3, 3}, {1, 3}, {2, 2}, {2, 3}}}, C, R},
    {"S-Wing, Type 2", 78, false, {{{1, 1}, {3, 3}, {1, 3}, {2, 2}, {3, 2}}}, C, C},
    {"S-Wing, Type 2A", 79, false, {{{3, 3}, {1, 1}, {3, 1}, {2, 3}, {2, 2}}}, C, R},
    {"S-Wing, Type 2B", 80, false, {{{2, 3}, {3, 1}, {2, 1}, {2, 2}, {3, 2}}}, C, C},
    {"S-Wing, Type 3", 81, false, {{{1, 0}, {3, 1}, {1, 1}, {2, 2}, {4, 2}}}, C, C},
    {"S-Wing, Type 3A", 82, false, {{{2, 3}, {3, 1}, {2, 1}, {3, 3}, {3, 2}}}, C, R},
    {"S-Wing, Type 4", 83, false, {{{1, 0}, {3, 1}, {2, 1}, {2, 2}, {4, 2}}}, C, C},
    {"S-Wing, Type 4A", 84, false, {{{0, 1}, {1, 3}, {0, 3}, {2, 2}, {2, 4}}}, C, R},
    {"S-Wing, Type 4B", 85, false, {{{1, 0}, {3, 1}, {2, 1}, {2, 2}, {3, 2}}}, C, C},
    {"S-Wing, Type 4C", 86, false, {{{1, 3}, {2, 2}, {1, 1}, {3, 3}, {3, 2}}}, B, R},
    {"S-Wing, Type 5", 87, false, {{{0, 1}, {1, 4}, {0, 3}, {2, 2}, {2, 4}}}, B, R},
    {"S-Wing, Type 5A", 88, false, {{{1, 0}, {3, 1}, {1, 1}, {2, 2}, {3, 2}}}, C, C},
    {"S-Wing, Type 6", 89, false, {{{0, 1}, {1, 4}, {0, 3}, {2, 2}, {2, 3}}}, B, R},
    {"S-Wing, Type 6A", 90, false, {{{0, 2}, {1, 4}, {0, 3}, {0, 6}, {1, 7}}}, B, B},
    {"S-Wing, Type 6B", 91, false, {{{3, 3}, {1, 1}, {3, 1}, {3, 2}, {2, 2}}}, C, C},
};

// One of the grid's symmetries: bands, rows in a band, stacks, columns in a
// stack, and the transpose.
struct symmetry {
  std::array<int, 9> row, col;
  bool transpose = false;

  static std::array<int, 9> lines(std::mt19937& rng) {
    std::array<int, 3> band{0, 1, 2};
    std::shuffle(band.begin(), band.end(), rng);
    std::array<int, 9> out{};
    for (int b = 0; b < 3; b++) {
      std::array<int, 3> in{0, 1, 2};
      std::shuffle(in.begin(), in.end(), rng);
      for (int i = 0; i < 3; i++) out[b * 3 + i] = band[b] * 3 + in[i];
    }
    return out;
  }
  static symmetry random(std::mt19937& rng) { return {lines(rng), lines(rng), rng() % 2 == 1}; }

  int cell(rc p) const {
    const int r = row[p.r], c = col[p.c];
    return transpose ? c * 9 + r : r * 9 + c;
  }
  house_kind kind(house_kind k) const { return !transpose || k == B ? k : k == R ? C : R; }
};

int cell_row(int cell) { return cell / 9; }
int cell_col(int cell) { return cell % 9; }
int cand_at(int cell, int digit) { return cell * 9 + digit; }

// The set of kind k and this digit that holds both cells.
int pair_set(house_kind k, int u, int v, int digit) {
  if (k == R) return cell_row(u) == cell_row(v) ? row_set(cell_row(u), digit) : -1;
  if (k == C) return cell_col(u) == cell_col(v) ? col_set(cell_col(u), digit) : -1;
  const int bu = box_of(cell_row(u), cell_col(u));
  return bu == box_of(cell_row(v), cell_col(v)) ? box_set(bu, digit) : -1;
}

class WingTypes : public CorpusGridTest {
 protected:
  int sol(const corpus_puzzle& p, int cell) { return solution_digit(p, cell); }

  // Carves the wing with digits x (the pair at its cell's far side in an
  // M-wing, the pair a=b in an S-wing) and y; false when the grid refuses.
  bool carve(const corpus_puzzle& p, const wing_case& w, const symmetry& s, int x, int y, std::vector<int>& truths) {
    std::array<int, 5> k{};
    for (int i = 0; i < (w.m ? 4 : 5); i++) k[static_cast<size_t>(i)] = s.cell(w.cells[static_cast<size_t>(i)]);
    const int cell = k[0];
    // M: near pair B=C of y, far pair C=D of x. S: near a=b of x, far d=e of y.
    const int near = w.m ? pair_set(s.kind(w.near), k[1], k[2], y) : pair_set(s.kind(w.near), k[1], k[2], x);
    const int far = w.m ? pair_set(s.kind(w.far), k[2], k[3], x) : pair_set(s.kind(w.far), k[3], k[4], y);
    if (x == y || near < 0 || far < 0) return false;
    const int nd = w.m ? y : x, fd = w.m ? x : y;
    const int f0 = w.m ? k[2] : k[3], f1 = w.m ? k[3] : k[4];
    if (!keep_only(p, cell_set(cell_row(cell), cell_col(cell)), {cand_at(cell, x), cand_at(cell, y)}) ||
        !keep_only(p, near, {cand_at(k[1], nd), cand_at(k[2], nd)}) ||
        !keep_only(p, far, {cand_at(f0, fd), cand_at(f1, fd)}))
      return false;
    truths = {cell_set(cell_row(cell), cell_col(cell)), near, far};
    return true;
  }

  // The digit pairs (x, y) that the solution allows for the wing's cells.
  std::vector<std::pair<int, int>> digits(const corpus_puzzle& p, const wing_case& w, const symmetry& s) {
    std::array<int, 5> d{};
    for (int i = 0; i < (w.m ? 4 : 5); i++) d[static_cast<size_t>(i)] = sol(p, s.cell(w.cells[static_cast<size_t>(i)]));
    std::vector<std::pair<int, int>> out;
    if (w.m) {
      // A is y (so is C, and D is x), or A is x (and so is C or D).
      out.push_back({d[3], d[0]});
      for (int y : {d[1], d[2]}) out.push_back({d[0], y});
    } else {
      // C is x (so is a, and y sits at d or e), or C is y (so is e).
      for (int y : {d[3], d[4]}) out.push_back({d[0], y});
      for (int x : {d[1], d[2]}) out.push_back({x, d[0]});
    }
    return out;
  }

  // Carvings that prove with an elimination, each checked against the
  // solution, until one is named as w; the names of the others go to seen.
  bool find_named(const wing_case& w, std::string& seen) {
    std::mt19937 rng(11);
    for (const corpus_puzzle& p : puzzles_) {
      for (int attempt = 0; attempt < 40; attempt++) {
        const symmetry s = symmetry::random(rng);
        for (const auto& [x, y] : digits(p, w, s)) {
          load_candidate_grid(p);
          std::vector<int> truths;
          if (!carve(p, w, s, x, y, truths)) continue;
          analyse_grid();
          find_als();
          const u32 path = make_path(truths, {});
          if (!prove_path(path) || g_paths[path].result_counts[0] == 0) continue;
          const std::string text = path_text(path);
          EXPECT_TRUE(results_agree(p)) << w.name << ": " << text;
          get_gstats(path, 99, 1);
          if (g_logic_name == std::string(w.name)) {
            EXPECT_EQ(g_method_id, w.id) << text;
            EXPECT_EQ(g_paths[path].rank, 1) << text;
            return true;
          }
          seen += std::string(g_logic_name) + " (" + text + "); ";
        }
      }
    }
    return false;
  }
};

TEST_F(WingTypes, EveryTypeIsNamedOnACarvedWingThatTheSolutionBacks) {
  for (const wing_case& w : WING_CASES) {
    std::string seen;
    EXPECT_TRUE(find_named(w, seen)) << w.name << " never named; named instead: " << seen.substr(0, 600);
  }
}

// The houses two cells share.
bool sees(int u, int v) {
  return u != v && (cell_row(u) == cell_row(v) || cell_col(u) == cell_col(v) ||
                    box_of(cell_row(u), cell_col(u)) == box_of(cell_row(v), cell_col(v)));
}

// The sets of one digit that hold both cells.
std::vector<int> pair_sets(int u, int v) {
  std::vector<int> out;
  for (house_kind k : {R, C, B})
    if (int s = pair_set(k, u, v, 0); s >= 0) out.push_back(s);
  return out;
}

bool set_holds(int set, int cell) {
  const int r = cell_row(cell), c = cell_col(cell);
  return set == row_set(r, 0) || set == col_set(c, 0) || set == box_set(box_of(r, c), 0);
}

// The same wing moved by a symmetry: its cells, and its sets (of digit 0).
int moved(const symmetry& s, int cell) { return s.cell({cell_row(cell), cell_col(cell)}); }
int moved_set(const symmetry& s, int set, int u, int v) {
  const house_kind k = set_kind(set) == KIND_ROW ? R : set_kind(set) == KIND_COL ? C : B;
  return pair_set(s.kind(k), moved(s, u), moved(s, v), 0);
}

TEST(WingShapes, EveryMWingHasOneTypeWhereverItLies) {
  std::mt19937 rng(5);
  std::vector<int> seen(M_WING_TYPES);
  for (int a = 0; a < 81; a++)
    for (int b = 0; b < 81; b++) {
      if (!sees(a, b)) continue;
      for (int c = 0; c < 81; c++) {
        if (c == b || !sees(b, c) || sees(a, c)) continue;
        for (int near : pair_sets(b, c)) {
          if (set_holds(near, a)) continue;
          for (int d = 0; d < 81; d++) {
            if (d == c || d == a || d == b || !sees(c, d) || sees(a, d)) continue;
            for (int far : pair_sets(c, d)) {
              if (set_holds(far, a)) continue;
              const int type = m_wing_type(a, b, c, d, near, far);
              ASSERT_GE(type, 0) << a << " " << b << " " << c << " " << d;
              seen[static_cast<size_t>(type)]++;
              const symmetry s = symmetry::random(rng);
              ASSERT_EQ(m_wing_type(moved(s, a), moved(s, b), moved(s, c), moved(s, d), moved_set(s, near, b, c),
                                    moved_set(s, far, c, d)),
                        type);
            }
          }
        }
      }
    }
  for (int t = 0; t < M_WING_TYPES; t++) EXPECT_GT(seen[static_cast<size_t>(t)], 0) << "type " << t;
}

// a and e see each other (sharing the cell is a ring) and one of them may
// lose a digit: every placement has a type, the same moved about the grid and read from the other end.
TEST(WingShapes, EverySWingHasOneTypeWhereverItLiesAndFromEitherEnd) {
  std::mt19937 rng(5);
  std::vector<int> seen(S_WING_TYPES);
  const int c = 4 * 9 + 4;  // every shape has a placement with its cell here
  for (int b = 0; b < 81; b++) {
    if (!sees(c, b)) continue;
    for (int a = 0; a < 81; a++) {
      if (a == c || !sees(a, b) || sees(c, a)) continue;
      for (int xs : pair_sets(a, b)) {
        if (set_holds(xs, c)) continue;
        for (int d = 0; d < 81; d++) {
          if (!sees(c, d)) continue;
          for (int e = 0; e < 81; e++) {
            if (e == c || e == d || e == a || !sees(d, e) || sees(c, e) || !sees(a, e)) continue;
            for (int ys : pair_sets(d, e)) {
              // Without y at a or x at e there is nothing to remove.
              if (set_holds(ys, c) || (set_holds(ys, a) && set_holds(xs, e))) continue;
              const int type = s_wing_type(c, a, b, d, e, xs, ys);
              ASSERT_GE(type, 0) << c << " " << a << " " << b << " " << d << " " << e;
              seen[static_cast<size_t>(type)]++;
              ASSERT_EQ(s_wing_type(c, e, d, b, a, ys, xs), type);
              const symmetry s = symmetry::random(rng);
              ASSERT_EQ(s_wing_type(moved(s, c), moved(s, a), moved(s, b), moved(s, d), moved(s, e),
                                    moved_set(s, xs, a, b), moved_set(s, ys, d, e)),
                        type);
            }
          }
        }
      }
    }
  }
  for (int t = 0; t < S_WING_TYPES; t++) EXPECT_GT(seen[static_cast<size_t>(t)], 0) << "type " << t;
}

// Outside the table: an M-wing whose ends see each other closes a ring, an
// S-wing whose ends share a cell does too.
TEST(WingShapes, RingsHaveNoType) {
  // A r1c1, B r1c4, C r4c4, D r4c1: A sees D in column 1.
  EXPECT_EQ(m_wing_type(0, 3, 30, 27, col_set(3, 0), row_set(3, 0)), -1);
  // C r5c5, b r5c2, a r1c2, d r1c5, and e in a's cell.
  EXPECT_EQ(s_wing_type(40, 1, 37, 4, 1, col_set(1, 0), row_set(0, 0)), -1);
}

}  // namespace
