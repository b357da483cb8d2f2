#include "model/set_lists.h"
#include "model/snapshots.h"

#include "model/grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string text(std::vector<int> sets, u32 options = 0, i32 group = 0) {
  std::vector<i16> list(sets.begin(), sets.end());
  char out[SET_LIST_TEXT_MAX];
  format_set_list(list.data(), static_cast<i32>(list.size()), out, options, group);
  return out;
}

}  // namespace

TEST(SetLists, Layouts) {
  struct {
    std::vector<int> sets;
    u32 options;
    i32 group;
    const char* text;
  } cases[] = {
      {{}, 0, 0, "{}"},
      {{}, SETLIST_NO_BRACES, 0, ""},
      {{VSET_USER}, 0, 0, "{1V1}"},
      {{row_set(0, 4), row_set(2, 4)}, 0, 0, "{5R13}"},         // digit 5 in rows 1 and 3
      {{row_set(0, 4), row_set(0, 6)}, 0, 0, "{57R1}"},         // digits 5 and 7 in row 1
      {{row_set(0, 4), row_set(2, 4)}, SETLIST_LOWER, 0, "{5r13}"},
      {{row_set(0, 4), row_set(2, 4)}, SETLIST_NO_HOUSE, 0, "{R13}"},
      {{row_set(0, 4), row_set(2, 4)}, 0, 1, "{5R(13)}"},
      // An X-wing: digit 1 in rows 2 and 6, then its column links.
      {{row_set(1, 0), row_set(5, 0), col_set(3, 0), col_set(7, 0)}, 0, 0, "{1R26 1C48}"},
      // Cells read row, letter, columns, as the digit-first names do.
      {{cell_set(0, 4)}, 0, 0, "{1N5}"},
      {{cell_set(0, 1), cell_set(0, 4)}, 0, 0, "{1N25}"},
      {{cell_set(1, 6), cell_set(4, 6)}, 0, 0, "{25N7}"},
      {{box_set(4, 2)}, SETLIST_LOWER | SETLIST_NO_BRACES, 0, "3b5"},
      // Entries carry flags above the low nine bits; repeats count once.
      {{row_set(0, 4) | 0x8000, row_set(0, 4)}, 0, 0, "{5R1}"},
  };
  for (const auto& c : cases) EXPECT_EQ(text(c.sets, c.options, c.group), c.text);
}

TEST(SetLists, EverySetFitsTheBuffer) {
  std::vector<int> all;
  for (int s = 0; s < NSETS; ++s) all.push_back(s);
  std::string t = text(all, 0, 1);
  EXPECT_LT(t.size(), SET_LIST_TEXT_MAX);
  EXPECT_EQ(t.front(), '{');
  EXPECT_EQ(t.back(), '}');
}

TEST(Snapshots, KeepAndRestoreTheGrid) {
  for (int c = 0; c < NCANDS; ++c) g_grid[c] = GB_PRESENT;
  g_grid[5] = GB_PLACED;
  snapshot_save(9);
  g_grid[5] = 0;
  g_grid[700] = 0;
  snapshot_load(9);
  EXPECT_EQ(g_grid[5], GB_PLACED);
  EXPECT_EQ(g_grid[700], GB_PRESENT);
  // Slots outside the store are ignored.
  snapshot_save(10);
  snapshot_load(-1);
  EXPECT_EQ(g_grid[5], GB_PLACED);
}
