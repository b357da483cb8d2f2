// The classifier on textbook patterns carved into corpus grids: each is
// proved by brute force, checked against the puzzle's solution, and must
// get its exact name, id and rank.
#include "logic/classifier.h"
#include "logic/singles.h"
#include "model/compact.h"
#include "model/nodes.h"
#include "tests/logic/classifier_fixture.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

struct named {
  std::string name;
  i32 id;
  i32 rank;
  i32 result;
};

class Classifier : public CorpusGridTest {
 protected:

  named classify(u32 path) {
    named n;
    n.result = get_gstats(path, 99, 1);
    n.name = g_logic_name;
    n.id = g_method_id;
    n.rank = g_paths[path].rank;
    return n;
  }

  // Runs build(p) on fresh grids of every puzzle until it makes a path
  // that proves with at least one elimination; then checks the proof
  // against the solution and classifies it. build answers 1 when it made
  // truths, 0 when this attempt has none, -1 when the puzzle has no more.
  bool find(const std::function<int(const corpus_puzzle&, std::vector<int>&)>& build, named& out,
            const std::function<bool(u32)>& accept = nullptr) {
    for (const corpus_puzzle& p : puzzles_) {
      for (int attempt = 0; attempt < 150; attempt++) {
        load_candidate_grid(p);
        attempt_ = attempt;
        std::vector<int> truths;
        int made = build(p, truths);
        if (made < 0) break;
        if (made == 0) continue;
        analyse_grid();
        u32 path = make_path(truths, {});
        if (!prove_path(path) || g_paths[path].result_counts[0] == 0) continue;
        if (accept && !accept(path)) continue;
        EXPECT_TRUE(results_agree(p)) << path_text(path);
        text_ = path_text(path);
        out = classify(path);
        return true;
      }
    }
    return false;
  }

  // The solved grid with the cells opened again; the single of the first
  // cell's row, classified when `needed` is among the candidates.
  bool classify_opened(const corpus_puzzle& p, const std::vector<int>& cells, int needed, named& out) {
    for (int i = 0; i < NCELLS; i++) g_cell_digits[i] = static_cast<u8>(solution_digit(p, i) + 1);
    for (int c : cells) g_cell_digits[c] = 0;
    digits_to_grid();
    eliminate_peers_of_givens();
    analyse_grid();
    if (!cand_present(needed)) return false;
    const int first = cells[0];
    u32 path = make_path({row_set(first / 9, solution_digit(p, first))}, {});
    EXPECT_TRUE(prove_path(path));
    EXPECT_TRUE(results_agree(p));
    text_ = path_text(path);
    out = classify(path);
    return true;
  }

  int attempt_ = 0;
  std::string text_;
};

// The candidate of digit d in a cell.
int cand(int row, int col, int d) { return cand_index(row, col, d); }

// The column of digit d in a row of the solution, and the row in a column.
int sol_col(const corpus_puzzle& p, int row, int d) {
  for (int c = 0; c < 9; c++)
    if (solution_digit(p, row * 9 + c) == d) return c;
  return -1;
}

// Attempt a of a loop over choices: digit, then further numbers 0..8.
struct choice {
  int d, a, b, c, e;
  explicit choice(int attempt)
      : d(attempt % 9), a((attempt / 9) % 9), b((attempt / 81) % 9), c((attempt * 7 / 5) % 9), e((attempt * 13 / 3) % 9) {}
};

TEST_F(Classifier, SinglesByTheirHouses) {
  struct single_case {
    int kind;        // the set that holds the candidate alone
    int alone;       // how many of its four sets hold it alone
    const char* name;
    i32 id;
  };
  const single_case cases[] = {
      {KIND_ROW, 1, "Single, Hidden, Row", 2},     {KIND_COL, 1, "Single, Hidden, Column", 2},
      {KIND_BOX, 1, "Single, Hidden, Box", 2},     {KIND_CELL, 1, "Single, Naked", 3},
  };
  for (const single_case& sc : cases) {
    named got;
    bool found = find(
        [&](const corpus_puzzle&, std::vector<int>& truths) {
          for (int c = 0; c < NCANDS; c++) {
            if (!cand_present(c)) continue;
            const cand_node& n = g_cand_nodes[c];
            int sets[4] = {n.row_set, n.col_set, n.cell_set, n.box_set};
            int alone = 0;
            for (int s : sets) alone += g_set_count[s] == 1;
            if (g_set_count[sets[sc.kind]] != 1 || alone != sc.alone) continue;
            if (attempt_-- > 0) continue;
            truths = {sets[sc.kind]};
            return 1;
          }
          return -1;
        },
        got);
    ASSERT_TRUE(found) << sc.name;
    EXPECT_EQ(got.name, sc.name) << text_;
    EXPECT_EQ(got.id, sc.id) << text_;
    EXPECT_EQ(got.rank, 0) << text_;
    EXPECT_EQ(got.result, 1);
  }
  // A naked single made the only one of its row too.
  named got;
  bool found = find(
      [&](const corpus_puzzle& p, std::vector<int>& truths) {
        for (int c = 0; c < NCANDS; c++) {
          const cand_node& n = g_cand_nodes[c];
          if (!cand_present(c) || g_set_count[n.cell_set] != 1 || g_set_count[n.row_set] == 1) continue;
          if (g_set_count[n.col_set] == 1 || g_set_count[n.box_set] == 1 || attempt_-- > 0) continue;
          if (!keep_only(p, n.row_set, {c})) return 0;
          truths = {n.cell_set};
          return 1;
        }
        return -1;
      },
      got);
  ASSERT_TRUE(found);
  EXPECT_EQ(got.name, "Single, Two House") << text_;
  EXPECT_EQ(got.id, 6);
}

TEST_F(Classifier, FullHouseAndLastDigit) {
  // Full house: a row whose other eight cells are placed; the digit is
  // placed only seven times, and a third empty cell in the column holds it
  // as a candidate to eliminate.
  bool done = false;
  for (const corpus_puzzle& p : puzzles_) {
    for (int x = 0; x < NCELLS && !done; x++) {
      int d = solution_digit(p, x), r = x / 9, c = x % 9;
      for (int z = c; z < NCELLS && !done; z += 9) {
        if (z / 9 == r || box_of(z / 9, c) == box_of(r, c)) continue;
        int y = z / 9 * 9 + sol_col(p, z / 9, d);
        if (y % 9 == c || box_of(y / 9, y % 9) == box_of(r, c)) continue;
        named got;
        if (!classify_opened(p, {x, y, z}, cand(z / 9, c, d), got)) continue;
        EXPECT_EQ(got.name, "Single, Full House, Row") << text_;
        EXPECT_EQ(got.id, 5);
        done = true;
      }
    }
    if (done) break;
  }
  EXPECT_TRUE(done);

  // Last digit: every other cell of the digit is placed; the cell keeps a
  // second candidate because a cell of its row and one of its column are
  // open for that digit.
  done = false;
  for (const corpus_puzzle& p : puzzles_) {
    for (int x = 0; x < NCELLS && !done; x++) {
      int r = x / 9, c = x % 9;
      for (int w = r * 9; w < r * 9 + 9 && !done; w++) {
        if (w == x || box_of(r, w % 9) != box_of(r, c)) continue;
        int e = solution_digit(p, w);
        int v = -1;
        for (int i = c; i < NCELLS; i += 9)
          if (solution_digit(p, i) == e) v = i;
        named got;
        if (!classify_opened(p, {x, w, v}, cand(r, c, e), got)) continue;
        EXPECT_EQ(got.name, "Single, Last Digit") << text_;
        EXPECT_EQ(got.id, 4);
        done = true;
      }
    }
    if (done) break;
  }
  EXPECT_TRUE(done);
}

TEST_F(Classifier, LockedCandidates) {
  struct lc_case {
    bool pointing;
    const char* name;
    i32 id;
  };
  for (const lc_case& lc : {lc_case{true, "Locked candidates, pointing", 8}, lc_case{false, "Locked candidates, claiming", 9}}) {
    named got;
    bool found = find(
        [&](const corpus_puzzle&, std::vector<int>& truths) {
          for (int s = 0; s < NREALSETS; s++) {
            int kind = s / 81;
            if (lc.pointing ? kind != KIND_BOX : kind != KIND_ROW) continue;
            const set_rec& r = g_set_recs[s];
            if (r.count < 2) continue;
            bool locked = true;
            for (u32 m = 1; m < r.count; m++) {
              int a = r.present[0], b = r.present[m];
              locked = locked && (lc.pointing ? cand_row(a) == cand_row(b) : cand_box(a) == cand_box(b));
            }
            if (!locked || attempt_-- > 0) continue;
            truths = {s};
            return 1;
          }
          return -1;
        },
        got);
    ASSERT_TRUE(found) << lc.name;
    EXPECT_EQ(got.name, lc.name) << text_;
    EXPECT_EQ(got.id, lc.id);
    EXPECT_EQ(got.rank, 0);
  }
}

TEST_F(Classifier, NakedAndHiddenPairs) {
  // Two sets of one row holding the same two positions: two cells with the
  // same two digits, or two digits in the same two cells.
  struct pair_case {
    int (*set)(int row, int i);
    i32 id;
    const char* plain;
    const char* locked;
  };
  const pair_case cases[] = {
      {[](int r, int i) { return cell_set(r, i); }, 100, "Naked Pair", "Naked Pair, Locked"},
      {[](int r, int i) { return row_set(r, i); }, 101, "Hidden Pair, Row", "Hidden Pair, Locked"},
  };
  for (const pair_case& pc : cases) {
    named got;
    bool found = find(
        [&](const corpus_puzzle&, std::vector<int>& truths) {
          for (int r = 0; r < 9; r++) {
            for (int i = 0; i < 9; i++) {
              for (int j = i + 1; j < 9; j++) {
                int sa = pc.set(r, i), sb = pc.set(r, j);
                if (g_set_count[sa] != 2 || g_set_posmask[sa] != g_set_posmask[sb] || attempt_-- > 0) continue;
                truths = {sa, sb};
                return 1;
              }
            }
          }
          return -1;
        },
        got);
    ASSERT_TRUE(found) << pc.plain;
    EXPECT_EQ(got.id, pc.id) << text_;
    EXPECT_TRUE(got.name == pc.plain || got.name == pc.locked) << got.name;
    EXPECT_EQ(got.rank, 0);
  }
}

// Every link the proof kept is a column.
bool only_column_links(u32 path) {
  const logic_path* lp = &g_paths[path];
  for (i32 l = 0; l < lp->nlinks; l++)
    if (set_kind(path_link_list(lp)[l]) != KIND_COL) return false;
  return true;
}

// Row fish of digit d: the rows keep their solution column and the given
// extra columns.
bool carve_row_fish(const corpus_puzzle& p, int d, const std::vector<int>& rows,
                    const std::vector<std::vector<int>>& cols, std::vector<int>& truths) {
  for (size_t i = 0; i < rows.size(); i++) {
    std::vector<int> keep;
    for (int c : cols[i]) keep.push_back(cand(rows[i], c, d));
    if (!keep_only(p, row_set(rows[i], d), keep)) return false;
    truths.push_back(row_set(rows[i], d));
  }
  // Each row spans two boxes; a row inside one box would point into it.
  for (size_t i = 0; i < rows.size(); i++) {
    u32 boxes = 0;
    for (int c : cols[i]) boxes |= 1u << box_of(rows[i], c);
    if (__builtin_popcount(boxes) < 2) return false;
  }
  return true;
}

TEST_F(Classifier, BasicFish) {
  struct fish_case {
    int size;
    const char* prefix;
    i32 id;
  };
  for (const fish_case& fc : {fish_case{2, "X-Wing, Rows ", 110}, fish_case{3, "Swordfish, Rows ", 111},
                              fish_case{4, "Jellyfish, Rows ", 112}}) {
    named got;
    bool found = find(
        [&](const corpus_puzzle& p, std::vector<int>& truths) {
          std::mt19937 rng(static_cast<u32>(attempt_ * 31 + fc.size));
          const int d = static_cast<int>(rng() % 9);
          std::vector<int> rows = {0, 1, 2, 3, 4, 5, 6, 7, 8};
          std::shuffle(rows.begin(), rows.end(), rng);
          rows.resize(fc.size);
          std::vector<int> sc;
          for (int r : rows) sc.push_back(sol_col(p, r, d));
          // X-wing: both rows on both columns. Larger: the first row on
          // three columns, the others on their own and the next one in a
          // ring, so that the fish is no continuous loop.
          std::vector<std::vector<int>> cols;
          for (int i = 0; i < fc.size; i++) {
            if (fc.size == 2)
              cols.push_back(sc);
            else if (i == 0)
              cols.push_back({sc[0], sc[1], sc[2]});
            else
              cols.push_back({sc[i], sc[(i + 1) % fc.size]});
          }
          return carve_row_fish(p, d, rows, cols, truths);
        },
        got, only_column_links);
    ASSERT_TRUE(found) << fc.prefix;
    EXPECT_EQ(got.name.rfind(fc.prefix, 0), 0u) << got.name << " / " << text_;
    EXPECT_EQ(got.id, fc.id) << text_;
    EXPECT_EQ(got.rank, 0);
    EXPECT_TRUE(g_class_flags & CF_ONE_DIGIT);
  }
}

TEST_F(Classifier, FrankenXWing) {
  named got;
  bool found = find(
      [&](const corpus_puzzle& p, std::vector<int>& truths) {
        choice ch(attempt_);
        int d = ch.d, r = ch.a;
        int a = sol_col(p, r, d);
        // A box in another band of the stack of a second column b whose
        // solution cell lies in b.
        for (int band = 0; band < 3; band++) {
          if (band == r / 3) continue;
          int box = band * 3 + a / 3;
          int bc = -1;
          for (int i = 0; i < 9; i++) {
            int rr = box / 3 * 3 + i / 3, cc = box % 3 * 3 + i % 3;
            if (solution_digit(p, rr * 9 + cc) == d) bc = cc;
          }
          if (bc == a || bc < 0) continue;
          std::vector<int> keep_box;
          for (int i = 0; i < 9; i++) {
            int rr = box / 3 * 3 + i / 3, cc = box % 3 * 3 + i % 3;
            if ((cc == a || cc == bc) && cand_present(cand(rr, cc, d))) keep_box.push_back(cand(rr, cc, d));
          }
          bool in_a = false, in_b = false;
          for (int c : keep_box) (cand_col(c) == a ? in_a : in_b) = true;
          if (!in_a || !in_b) continue;
          // The row's two cells share a box: it keeps only them, or the
          // logic would also point into that box.
          if (!keep_only(p, row_set(r, d), {cand(r, a, d), cand(r, bc, d)})) return false;
          if (!keep_only(p, box_set(box_of(r, a), d), {cand(r, a, d), cand(r, bc, d)})) return false;
          if (!keep_only(p, box_set(box, d), keep_box)) return false;
          truths = {row_set(r, d), box_set(box, d)};
          return true;
        }
        return false;
      },
      got);
  ASSERT_TRUE(found);
  EXPECT_EQ(got.name.rfind("X-Wing, Franken, Boxes ", 0), 0u) << got.name << " / " << text_;
  EXPECT_EQ(got.id, 117);
  EXPECT_TRUE(g_class_flags & CF_FRANKEN);
}

TEST_F(Classifier, Skyscraper) {
  named got;
  bool found = find(
      [&](const corpus_puzzle& p, std::vector<int>& truths) {
        choice ch(attempt_);
        int d = ch.d, r1 = ch.a, r2 = ch.b, q = ch.c;
        if (r1 / 3 == r2 / 3) return false;
        int c1 = sol_col(p, r1, d), c2 = sol_col(p, r2, d);
        if (q == c1 || q == c2 || q / 3 != c2 / 3) return false;
        // r1 on its solution column and q; r2 on its solution column and c1.
        return carve_row_fish(p, d, {r1, r2}, {{c1, q}, {c2, c1}}, truths);
      },
      got);
  ASSERT_TRUE(found);
  EXPECT_TRUE(got.name == "Skyscraper, Rows" || got.name == "Skyscraper, Rows, Dual End") << got.name << " / " << text_;
  EXPECT_EQ(got.id, 34);
  EXPECT_EQ(got.rank, 1);
}

TEST_F(Classifier, TwoStringKite) {
  named got;
  bool found = find(
      [&](const corpus_puzzle& p, std::vector<int>& truths) {
        choice ch(attempt_);
        int d = ch.d, r = ch.a, c = ch.b;
        int sr = sol_col(p, r, d);
        int sc = -1;
        for (int i = 0; i < 9; i++)
          if (solution_digit(p, i * 9 + c) == d) sc = i;
        // Row r: its solution cell and one more; column c likewise; one end
        // of each in the box where they cross, the other ends outside.
        int box = box_of(r, c);
        int b = sr / 3 == c / 3 ? -1 : c / 3 * 3 + (c + 1) % 3;  // r's cell in the box
        int x = sc / 3 == r / 3 ? -1 : r / 3 * 3 + (r + 1) % 3;  // c's cell in the box
        if (b < 0 || x < 0 || sr == c || sc == r) return false;
        if (box_of(r, b) != box || box_of(x, c) != box) return false;
        if (!keep_only(p, row_set(r, d), {cand(r, sr, d), cand(r, b, d)})) return false;
        if (!keep_only(p, col_set(c, d), {cand(sc, c, d), cand(x, c, d)})) return false;
        truths = {row_set(r, d), col_set(c, d)};
        return true;
      },
      got);
  ASSERT_TRUE(found);
  EXPECT_EQ(got.name, "Two String Kite") << text_;
  EXPECT_EQ(got.id, 26);
  EXPECT_EQ(got.rank, 1);
}

TEST_F(Classifier, TurbotFishAndEmptyRectangle) {
  // A row's strong link whose one end sees a box's candidates through a
  // column: two box candidates make a turbot fish, an L of them an empty
  // rectangle.
  struct box_case {
    bool rectangle;
    const char* name;
    i32 id;
  };
  for (const box_case& bc : {box_case{false, "Turbot Fish", 31}, box_case{true, "Empty Rectangle", 28}}) {
    named got;
    bool found = find(
        [&](const corpus_puzzle& p, std::vector<int>& truths) {
          choice ch(attempt_);
          int d = ch.d, r = ch.a, box = ch.b;
          if (box / 3 == r / 3) return false;
          int sr = sol_col(p, r, d);
          int e = ch.c;  // the row's other column
          if (e == sr) return false;
          // The box's solution cell (R, C).
          int R = -1, C = -1;
          for (int i = 0; i < 9; i++) {
            int rr = box / 3 * 3 + i / 3, cc = box % 3 * 3 + i % 3;
            if (solution_digit(p, rr * 9 + cc) == d) R = rr, C = cc;
          }
          // One of the row's cells lies in a column of the box.
          int link_col = sr / 3 == box % 3 ? sr : e / 3 == box % 3 ? e : -1;
          int end_col = link_col == sr ? e : sr;
          if (link_col < 0 || end_col / 3 == box % 3) return false;
          std::vector<int> keep;
          if (!bc.rectangle) {
            // Two cells: one in the linked column, one in another row and column.
            if (C == link_col) return false;
            for (int rr = box / 3 * 3; rr < box / 3 * 3 + 3; rr++)
              if (rr != R && cand_present(cand(rr, link_col, d)) && keep.empty()) keep.push_back(cand(rr, link_col, d));
            keep.push_back(cand(R, C, d));
          } else {
            // Every cell of the box in row R or column link_col, at least three.
            if (C != link_col && R < 0) return false;
            for (int i = 0; i < 9; i++) {
              int rr = box / 3 * 3 + i / 3, cc = box % 3 * 3 + i % 3;
              if ((rr == R || cc == link_col) && cand_present(cand(rr, cc, d))) keep.push_back(cand(rr, cc, d));
            }
            if (keep.size() < 3) return false;
          }
          if (keep.size() < 2) return false;
          if (!keep_only(p, row_set(r, d), {cand(r, sr, d), cand(r, e, d)})) return false;
          if (!keep_only(p, box_set(box, d), keep)) return false;
          truths = {row_set(r, d), box_set(box, d)};
          return true;
        },
        got);
    ASSERT_TRUE(found) << bc.name;
    if (bc.rectangle)
      EXPECT_TRUE(got.name == "Empty Rectangle" || got.name == "Empty Rectangle, Filled") << got.name << " / " << text_;
    else
      EXPECT_EQ(got.name, bc.name) << text_;
    EXPECT_EQ(got.id, bc.id) << text_;
    EXPECT_EQ(got.rank, 1);
  }
}

TEST_F(Classifier, FinnedXWing) {
  named got;
  bool found = find(
      [&](const corpus_puzzle& p, std::vector<int>& truths) {
        choice ch(attempt_);
        int d = ch.d, r1 = ch.a, r2 = ch.b;
        if (r1 / 3 == r2 / 3) return false;
        int a = sol_col(p, r1, d), b = sol_col(p, r2, d);
        if (a == b) return false;
        // The fin: a third cell of r2 in the box of (r2, b).
        int f = b / 3 * 3 + (b + 1) % 3;
        if (f == a || f == b) return false;
        return carve_row_fish(p, d, {r1, r2}, {{a, b}, {a, b, f}}, truths);
      },
      got);
  ASSERT_TRUE(found);
  EXPECT_EQ(got.name, "X-Wing, Finned, Rows") << text_;
  EXPECT_EQ(got.id, 135);
  EXPECT_EQ(got.rank, 1);
  EXPECT_TRUE(g_class_flags & CF_FINNED);
}

}  // namespace

namespace {

// A path proved from truths on the current grid (links from the proof).
u32 proved(const std::vector<int>& truths) {
  u32 path = make_path(truths, {});
  EXPECT_TRUE(prove_path(path));
  return path;
}

// The first set of a kind with at least n candidates, and a locked one:
// every candidate of a row in one box.
int first_set(int kind, int n) {
  for (int s = kind * 81; s < kind * 81 + 81; s++)
    if (g_set_count[s] >= n) return s;
  return -1;
}

int locked_row() {
  for (int s = 0; s < 81; s++) {
    const set_rec& r = g_set_recs[s];
    if (r.count < 2) continue;
    bool one_box = true;
    for (u32 m = 1; m < r.count; m++) one_box = one_box && cand_box(r.present[m]) == cand_box(r.present[0]);
    int box = box_set(cand_box(r.present[0]), cand_digit(r.present[0]));
    if (one_box && g_set_count[box] > r.count) return s;
  }
  return -1;
}

TEST_F(Classifier, FixedNamesBeforeTheStatistics) {
  const corpus_puzzle& p = puzzles_[0];
  // A solved grid.
  for (int i = 0; i < NCELLS; i++) g_cell_digits[i] = static_cast<u8>(solution_digit(p, i) + 1);
  digits_to_grid();
  analyse_grid();
  u32 path = make_path({row_set(0, 0)}, {});
  g_paths[path].result_counts[0] = 1;
  EXPECT_EQ(get_gstats(path, 99, 1), 1);
  EXPECT_STREQ(g_logic_name, "Solution");

  load_candidate_grid(p);
  path = make_path({}, {});
  EXPECT_EQ(get_gstats(path, 99, 1), 1);
  EXPECT_STREQ(g_logic_name, "----");

  // Truths that prove nothing.
  path = make_path({first_set(KIND_ROW, 3)}, {});
  g_paths[path].method_id = 77;
  EXPECT_EQ(get_gstats(path, 99, 1), 0);
  EXPECT_STREQ(g_logic_name, "----");
  EXPECT_EQ(g_paths[path].method_id, 0);
  EXPECT_EQ(g_method_id, 0);

  // Results that hang on almost unique rectangles.
  int s = locked_row();
  ASSERT_GE(s, 0);
  path = proved({s});
  g_paths[path].result_bits = 1;
  EXPECT_EQ(get_gstats(path, 99, 1), 1);
  EXPECT_STREQ(g_logic_name, "AUR Elimination");
  g_paths[path].result_bits = 2;
  get_gstats(path, 99, 1);
  EXPECT_STREQ(g_logic_name, "AUR Assignment");
}

TEST_F(Classifier, BareSingleCannibalAndSingleSet) {
  load_candidate_grid(puzzles_[1]);
  int single = -1;
  for (int s = 0; s < NREALSETS && single < 0; s++)
    if (g_set_count[s] == 1) single = s;
  ASSERT_GE(single, 0);
  u32 path = make_path({single}, {});
  g_paths[path].result_counts[1] = 1;  // its candidate is assigned
  EXPECT_EQ(get_gstats(path, 99, 1), 1);
  EXPECT_STREQ(g_logic_name, "Single, Bare");
  EXPECT_EQ(g_method_id, 0);
  EXPECT_EQ(g_paths[path].rank, 0);

  // A truth candidate among the eliminations.
  int s = locked_row();
  path = proved({s});
  g_logic_results[g_set_recs[s].present[0]] = 3;
  EXPECT_EQ(get_gstats(path, 99, 1), 1);
  EXPECT_STREQ(g_logic_name, "Cannibalized Logic");
  EXPECT_EQ(g_method_id, 249);

  // One cell truth of two candidates, each in a needed link of its row.
  int cell = first_set(KIND_CELL, 2);
  while (g_set_count[cell] != 2) cell++;
  const set_rec& r = g_set_recs[cell];
  path = make_path({cell}, {g_cand_nodes[r.present[0]].row_set, g_cand_nodes[r.present[1]].row_set});
  g_paths[path].xc_links_kept = 2;
  g_paths[path].result_counts[0] = 1;
  EXPECT_EQ(get_gstats(path, 99, 1), 1);
  EXPECT_STREQ(g_logic_name, "Single Set Logic!");
  EXPECT_EQ(g_method_id, 0);
}

TEST_F(Classifier, OverlappingCellTruthIsRefused) {
  load_candidate_grid(puzzles_[2]);
  int cell = first_set(KIND_CELL, 2);
  int c = g_set_recs[cell].present[0];
  u32 path = make_path({cell, static_cast<int>(g_cand_nodes[c].row_set)}, {});
  g_paths[path].result_counts[0] = 1;
  EXPECT_EQ(get_gstats(path, 99, 1), 0);
  EXPECT_STREQ(g_logic_name, "Overlap Truths");
  EXPECT_EQ(g_method_id, 251);
  EXPECT_TRUE(g_class_flags & CF_OVERLAP);
}

TEST_F(Classifier, RankAboveTheLimitIsRefusedAndKeepsTheMarks) {
  named got;
  ASSERT_TRUE(find(
      [&](const corpus_puzzle& p, std::vector<int>& truths) {
        choice ch(attempt_);
        int d = ch.d, r1 = ch.a, r2 = ch.b, q = ch.c;
        if (r1 / 3 == r2 / 3) return false;
        int c1 = sol_col(p, r1, d), c2 = sol_col(p, r2, d);
        if (q == c1 || q == c2 || q / 3 != c2 / 3) return false;
        std::vector<int> keep1 = {cand(r1, c1, d), cand(r1, q, d)}, keep2 = {cand(r2, c2, d), cand(r2, c1, d)};
        if (!keep_only(p, row_set(r1, d), keep1) || !keep_only(p, row_set(r2, d), keep2)) return false;
        truths = {row_set(r1, d), row_set(r2, d)};
        return true;
      },
      got));
  ASSERT_EQ(got.rank, 1);
  u8 marks[NSETS];
  for (int s = 0; s < NSETS; s++) marks[s] = g_set_marks[s] = static_cast<u8>(s * 7);
  set_logic_name("previous");
  EXPECT_EQ(get_gstats(g_cur_path, 0, 1), 0);
  EXPECT_STREQ(g_logic_name, "----");
  EXPECT_EQ(g_method_id, 0);
  EXPECT_EQ(std::memcmp(marks, g_set_marks, sizeof marks), 0);
}

TEST_F(Classifier, TwoTwoTwoSwordfishIsAnXCycle) {
  named got;
  ASSERT_TRUE(find(
      [&](const corpus_puzzle& p, std::vector<int>& truths) {
        std::mt19937 rng(static_cast<u32>(attempt_));
        const int d = static_cast<int>(rng() % 9);
        std::vector<int> rows = {0, 1, 2, 3, 4, 5, 6, 7, 8};
        std::shuffle(rows.begin(), rows.end(), rng);
        rows.resize(3);
        std::vector<int> sc;
        for (int r : rows) sc.push_back(sol_col(p, r, d));
        for (int i = 0; i < 3; i++) {
          int other = sc[(i + 1) % 3];
          if (box_of(rows[i], other) == box_of(rows[i], sc[i])) return false;
          if (!keep_only(p, row_set(rows[i], d), {cand(rows[i], sc[i], d), cand(rows[i], other, d)})) return false;
          truths.push_back(row_set(rows[i], d));
        }
        return true;
      },
      got, only_column_links));
  EXPECT_EQ(got.name, "X-Cycle (loop)") << text_;
  EXPECT_EQ(got.id, 35);
  EXPECT_EQ(got.rank, 0);
}

TEST_F(Classifier, SingleWithoutASingleIsRefused) {
  load_candidate_grid(puzzles_[3]);
  u32 path = proved({locked_row()});
  get_gstats(path, 99, 1);
  EXPECT_EQ(class_single(1), 0);
  EXPECT_EQ(logged("singset"), 1);
}

TEST_F(Classifier, FishTextIsBoundedAndEmptyAboveSevenTruths) {
  load_candidate_grid(puzzles_[4]);
  std::vector<int> rows;
  for (int r = 0; r < 9; r++)
    if (g_set_count[row_set(r, 0)] >= 1) rows.push_back(row_set(r, 0));
  u32 path = make_path(rows, {});
  g_paths[path].result_counts[0] = 1;
  get_gstats(path, 99, 0);
  build_fish_text();
  if (rows.size() > 7) {
    EXPECT_STREQ(g_fish_text, "");
  }
  EXPECT_LE(std::strlen(g_fish_text), FISH_TEXT_MAX + 1);
  EXPECT_EQ(std::strchr(g_fish_text, ' '), std::strlen(g_fish_text) ? g_fish_text + std::strlen(g_fish_text) - 1 : nullptr);
}

}  // namespace

#include "logic/class_stats.h"
#include "model/settings.h"

namespace {

TEST_F(Classifier, TraceLinesWithTheTraceOption) {
  load_candidate_grid(puzzles_[6]);
  u32 path = proved({locked_row()});
  g_options |= 0x4000;
  get_gstats(path, 99, 1);
  g_options &= static_cast<u16>(~0x4000);
  EXPECT_EQ(logged("cannibal"), 1);
  EXPECT_EQ(logged("U=["), 1);
  EXPECT_EQ(logged("MV("), 1);
  EXPECT_EQ(logged("class_lockcan"), 1);
  clear_recorded_calls();
  get_gstats(path, 99, 1);
  EXPECT_EQ(logged("cannibal"), 0);
}

}  // namespace

namespace {

// The band test on truth candidates laid out by hand.
i32 band_test(const std::vector<int>& cands) {
  class_stats& s = g_class_stats;
  std::memset(&s, 0, sizeof s);
  for (int c : cands) {
    mask_set(s.truth_mask, g_cand_to_compact[c]);
    s.row_mask |= static_cast<u16>(1u << cand_row(c));
    s.col_mask |= static_cast<u16>(1u << cand_col(c));
  }
  s.ntruths_used = 3;
  g_class_work = 0;
  return oneshoot();
}

TEST_F(Classifier, BandTest) {
  for (int i = 0; i < NCANDS; i++) g_grid[i] = GB_PRESENT;
  for (int i = 0; i < NCANDS; i++)
    if (cand_row(i) > 2 && cand_col(i) > 0) g_grid[i] = 0;  // keep the candidates compact
  analyse_grid();
  // Rows in one band: box 1 on two rows, boxes 2 and 3 on the first row.
  EXPECT_EQ(band_test({cand(0, 0, 0), cand(1, 1, 0), cand(0, 4, 1), cand(0, 7, 2)}), 2);
  // Boxes 2 and 3 on different rows.
  EXPECT_EQ(band_test({cand(0, 0, 0), cand(1, 1, 0), cand(0, 4, 1), cand(2, 7, 2)}), 1);
  // One band and one stack, or neither.
  EXPECT_EQ(band_test({cand(0, 0, 0), cand(1, 1, 0)}), 0);
  EXPECT_EQ(band_test({cand(0, 0, 0), cand(4, 0, 0), cand(0, 4, 1)}), 0);
}

}  // namespace

namespace {

TEST_F(Classifier, SevenRowsOfOneDigitAreALayer) {
  named got;
  ASSERT_TRUE(find(
      [&](const corpus_puzzle& p, std::vector<int>& truths) {
        std::mt19937 rng(static_cast<u32>(attempt_ * 5 + 1));
        const int d = static_cast<int>(rng() % 9);
        // Seven rows where the digit is open, each on every column of the
        // seven that it still has.
        std::vector<int> rows;
        for (int r = 0; r < 9; r++)
          if (cand_present(cand(r, sol_col(p, r, d), d))) rows.push_back(r);
        if (rows.size() < 7) return false;
        std::shuffle(rows.begin(), rows.end(), rng);
        rows.resize(7);
        std::vector<int> sc;
        for (int r : rows) sc.push_back(sol_col(p, r, d));
        std::vector<std::vector<int>> cols(7);
        for (int i = 0; i < 7; i++)
          for (int c : sc)
            if (cand_present(cand(rows[i], c, d))) cols[i].push_back(c);
        return carve_row_fish(p, d, rows, cols, truths);
      },
      got, [](u32 path) {
        // Single-digit logic of rank 0 that keeps every truth candidate:
        // no cell links, as many links as truths.
        const logic_path* lp = &g_paths[path];
        for (i32 l = 0; l < lp->nlinks; l++)
          if (set_kind(path_link_list(lp)[l]) == KIND_CELL) return false;
        for (i32 t = 0; t < lp->ntruths; t++) {
          const set_rec& r = g_set_recs[path_truth_list(lp)[t]];
          for (u32 m = 0; m < r.count; m++)
            if (g_logic_results[r.present[m]] & 3) return false;
        }
        return lp->nlinks == lp->ntruths;
      }));
  EXPECT_EQ(got.name, "Rank 0 One-Digit Layer") << text_;
  EXPECT_EQ(got.id, 115);
}

TEST_F(Classifier, KrakenTruthNamesByItsKind) {
  // The kraken stage reads only the statistics: a chain of truths that
  // branches once at a box truth of three candidates.
  class_stats& s = g_class_stats;
  std::memset(&s, 0, sizeof s);
  s.ntruths_used = 4;
  s.truths[0] = static_cast<u16>(row_set(0, 0));
  s.truths[1] = static_cast<u16>(col_set(4, 0));
  s.truths[2] = static_cast<u16>(box_set(8, 0));
  s.truths[3] = static_cast<u16>(row_set(6, 0));
  s.truth_size[0] = s.truth_size[1] = s.truth_size[3] = 2;
  s.truth_size[2] = 3;
  s.hist_u[2] = 3;
  s.hist_u[3] = 1;
  s.rank = 1;
  s.elim_max = 2;
  g_class_work = 0;
  EXPECT_EQ(class_kraken_set(), 1);
  EXPECT_STREQ(g_logic_name, "Kraken Box, Loop");
  EXPECT_EQ(g_method_id, 171);
  s.rank = 2;
  s.elim_max = 3;
  EXPECT_EQ(class_kraken_set(), 1);
  EXPECT_STREQ(g_logic_name, "Kraken Box, 3-Way Overlap");
  EXPECT_EQ(g_method_id, 171);
  s.hist_u[3] = 0;
  EXPECT_EQ(class_kraken_set(), 0);
}

}  // namespace
