// Hit testing: every candidate is found again from its drawn position, in
// every grid size and layout, flat and turned.
#include "engine/mouse.h"

#include "engine/view_state.h"
#include "model/grid.h"
#include "platform/words.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr i32 UNITS[] = {14, 12, 11, 10};

struct view_place {
  i32 view_x, view_y, blit_x, blit_y;
};
constexpr view_place PLACES[] = {{0, 0, 0, 0}, {205, 140, 37, 12}, {-30, 55, 120, 90}};

class HitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_view_3d.store(0);
    g_alt_layout = 0;
    for (i16& x : g_proj_x) x = PROJ_HIDDEN;
  }
  void TearDown() override {
    g_view_3d.store(0);
    g_alt_layout = 0;
    set_word_i32(g_grid_unit, 14);
  }
  static void place(i32 unit, const view_place& p) {
    set_word_i32(g_grid_unit, unit);
    set_word_i32(g_view_x, p.view_x);
    set_word_i32(g_view_y, p.view_y);
    set_word_i32(g_blit_x, p.blit_x);
    set_word_i32(g_blit_y, p.blit_y);
  }
  // Moves the mouse to grid-local flat coordinates (0, 0 = the grid corner).
  static void mouse_at_flat(i32 x, i32 y, const view_place& p) {
    const i32 n = 36 * word_i32(g_grid_unit);
    set_word_i32(g_mouse_x, x - p.view_x + n / 2 + p.blit_x - 60);
    set_word_i32(g_mouse_y, y - p.view_y + n / 2 + p.blit_y - 60);
  }
  // Moves the mouse to centred turned-view coordinates (y upward).
  static void mouse_at_turned(i32 x, i32 y, const view_place& p) {
    const i32 n = 36 * word_i32(g_grid_unit);
    mouse_at_flat(x + n / 2, n / 2 - y, p);
  }
};

// The flat view's cluster of nine digits around the cell centre, with the
// alternative layout's offsets.
void cluster_point(int cand, i32 c, bool alt, i32* x, i32* y) {
  const int d = cand_digit(cand);
  *x = cand_col(cand) * 4 * c + 2 * c + (d % 3 - 1) * (c + 2) + (alt ? g_alt_digit_dx[d] : 0);
  *y = cand_row(cand) * 4 * c + 2 * c + (d / 3 - 1) * (c + 2) + (alt ? g_alt_digit_dy[d] : 0);
}

TEST_F(HitTest, EveryCandidateRoundTripsInTheFlatLayouts) {
  for (bool alt : {false, true}) {
    g_alt_layout = alt;
    for (i32 unit : UNITS) {
      for (const view_place& p : PLACES) {
        place(unit, p);
        for (int cand = 0; cand < NCANDS; ++cand) {
          i32 x, y;
          cluster_point(cand, unit, alt, &x, &y);
          mouse_at_flat(x, y, p);
          i32 col, row;
          ASSERT_EQ(hit_candidate(&col, &row), cand_digit(cand)) << "unit " << unit << " alt " << alt << " cand " << cand;
          ASSERT_EQ(col, cand_col(cand));
          ASSERT_EQ(row, cand_row(cand));
          ASSERT_EQ(point_to_cell(&col, &row), cand_digit(cand) + 1);
        }
      }
    }
  }
}

TEST_F(HitTest, EveryCandidateRoundTripsInTheTurnedView) {
  g_view_3d.store(1);
  for (i32 unit : UNITS) {
    // A stand-in projection: every candidate on its own point, a few hidden.
    for (int cand = 0; cand < NCANDS; ++cand) {
      g_proj_x[cand] = static_cast<i16>((cand_col(cand) * 9 + cand_digit(cand) - 40) * unit / 2);
      g_proj_y[cand] = static_cast<i16>((4 - cand_row(cand)) * 4 * unit + cand_digit(cand));
    }
    g_proj_x[300] = PROJ_HIDDEN;
    for (const view_place& p : PLACES) {
      place(unit, p);
      for (int cand = 0; cand < NCANDS; ++cand) {
        if (cand == 300) continue;
        mouse_at_turned(g_proj_x[cand], g_proj_y[cand], p);
        i32 col, row;
        ASSERT_EQ(hit_candidate(&col, &row), cand_digit(cand)) << "unit " << unit << " cand " << cand;
        ASSERT_EQ(col, cand_col(cand));
        ASSERT_EQ(row, cand_row(cand));
      }
      // The hidden candidate's own point finds a neighbour, never itself.
      i32 col, row;
      const int hx = (cand_col(300) * 9 + cand_digit(300) - 40) * unit / 2;
      mouse_at_turned(hx, g_proj_y[300], p);
      const i32 d = hit_candidate(&col, &row);
      EXPECT_FALSE(d >= 0 && cand_index(row, col, d) == 300);
    }
  }
}

TEST_F(HitTest, TheTurnedViewHitsWithinASquaredDistanceOf99) {
  g_view_3d.store(1);
  const view_place p{10, 20, 30, 40};
  place(12, p);
  g_proj_x[100] = 5;
  g_proj_y[100] = -7;
  struct {
    i32 dx, dy;
    bool hit;
  } cases[] = {{9, 0, true}, {10, 0, false}, {0, -9, true}, {6, 7, true}, {6, 8, false}, {-7, -7, true}, {-8, -7, false}};
  for (const auto& c : cases) {
    mouse_at_turned(5 + c.dx, -7 + c.dy, p);
    i32 col, row;
    const i32 d = nearest_candidate(&col, &row);
    EXPECT_EQ(d >= 0, c.hit) << c.dx << "," << c.dy;
    if (c.hit) EXPECT_EQ(cand_index(row, col, d), 100);
    else EXPECT_EQ(col, -1);
  }
  // On a tie the first candidate wins.
  g_proj_x[90] = 5;
  g_proj_y[90] = -3;
  g_proj_y[100] = -11;
  mouse_at_turned(5, -7, p);
  i32 col, row;
  const i32 d = nearest_candidate(&col, &row);
  EXPECT_EQ(cand_index(row, col, d), 90);
}

TEST_F(HitTest, OutsideTheGridIsNoCandidate) {
  const view_place p{0, 0, 0, 0};
  place(10, p);
  const i32 n = 360;
  const i32 points[][2] = {{-1, 5}, {5, -1}, {n, 5}, {5, n}, {n + 40, n + 40}};
  for (const auto& pt : points) {
    mouse_at_flat(pt[0], pt[1], p);
    i32 col = 0, row = 0;
    EXPECT_EQ(hit_candidate(&col, &row), -1);
    EXPECT_EQ(col, -1);
    EXPECT_EQ(row, -1);
  }
}

TEST_F(HitTest, SubCellsStayInsideTheirCellInTheAlternativeLayout) {
  g_alt_layout = 1;
  const view_place p{0, 0, 0, 0};
  for (i32 unit : UNITS) {
    place(unit, p);
    const i32 cell = 4 * unit;
    // Corners of cell r2c2, where the offsets push past the sub-cell grid.
    const i32 pts[][3] = {{cell + cell - 1, cell + cell - 1, 9}, {cell, cell, 1}, {cell + cell - 1, cell, 3}, {cell, cell + cell - 1, 7}};
    for (const auto& pt : pts) {
      mouse_at_flat(pt[0], pt[1], p);
      i32 col, row;
      EXPECT_EQ(point_to_cell(&col, &row), pt[2]) << unit;
      EXPECT_EQ(col, 1);
      EXPECT_EQ(row, 1);
    }
  }
}

TEST_F(HitTest, TheEditorReadsTheSquareImageWhereThePanelPaintsIt) {
  set_word_i32(g_grid_unit, 11);
  set_word_i32(g_blit_x, 50);
  set_word_i32(g_blit_y, 70);
  set_word_i32(g_view_x, 4);
  set_word_i32(g_view_y, 9);
  // The panel paints the square image at (n/2 + blit - view - 60) with
  // n = 36 x 11; cell r3c8, bottom-left sub-cell (digit 7).
  const i32 left = 396 / 2 + 50 - 4 - 60, top = 396 / 2 + 70 - 9 - 60;
  set_word_i32(g_mouse_x, left + 7 * 44 + 3);
  set_word_i32(g_mouse_y, top + 2 * 44 + 40);
  i32 col, row;
  EXPECT_EQ(screen_to_cell(&col, &row), 7);
  EXPECT_EQ(col, 7);
  EXPECT_EQ(row, 2);
}

}  // namespace
