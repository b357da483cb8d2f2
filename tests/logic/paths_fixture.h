#pragma once
// An empty analysed grid, an empty edit buffer and undo ring, truth mode.
#include "logic/aur.h"
#include "logic/paths.h"
#include "model/undo.h"
#include "platform/words.h"
#include "tests/support/grid_fixture.h"

#include <cstring>
#include <set>

class PathsFixture : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    analyse_grid();
    reset_paths();
    history_reset(0);
    g_logic_opts = LOPT_TRUTHS;
    g_stop_search.store(0);
    g_vset_count = 0;
    std::memset(g_base_sets, 0, sizeof g_base_sets);
    std::memset(g_cand_marks, 0, sizeof g_cand_marks);
    std::memset(g_cell_marks, 0, sizeof g_cell_marks);
  }
};

// The sets whose bits are on in a bitmap.
inline std::set<int> bitmap_sets(const u8* bm) {
  std::set<int> s;
  for (int i = 0; i < 336; ++i)
    if (bm_test(bm, i)) s.insert(i);
  return s;
}
