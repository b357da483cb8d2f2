#include "model/status_table.h"

#include "logic/aur.h"
#include "logic/paths.h"
#include "model/compact.h"
#include "model/grid.h"
#include "platform/words.h"
#include "tests/support/kept_words.h"
#include "tests/support/recording_services.h"

#include <gtest/gtest.h>

#include <string>

class StatusTable : public ::testing::Test {
 protected:
  void SetUp() override {
    install_recording_services();
    clear_recorded_calls();
    g_status_mode = 0xFFFFFFFFu;
    g_status_dirty.store(0);
    g_filter_mode.store(0);
    g_logic_opts = LOPT_TRUTHS;
    g_au_count = 0;
    g_au_status = 0;
    g_cover_group_count = 0;
    g_logic_step = 0;
  }
  void TearDown() override { uninstall_recording_services(); }
  static std::string value(int row) { return g_status_values[row]; }

 private:
  // Taken before SetUp, put back after TearDown.
  kept_words words_{g_status_mode, g_status_dirty, g_filter_mode, g_logic_opts, g_au_count, g_au_status,
                    g_cover_group_count, g_logic_step, g_status_values, g_status_labels,
                    g_solution_known, g_digits_placed, g_ncands, g_elim_count, g_assign_count,
                    g_vset_count, g_search_runs, g_npaths, g_maker_loops, g_maker_difficulty};
};

TEST_F(StatusTable, LabelsAreWrittenOncePerMode) {
  set_status_labels(STATUS_SOLVING);
  set_status_labels(STATUS_SOLVING);
  EXPECT_EQ(count_calls("gui_callback2 104 2"), 1);
  EXPECT_STREQ(g_status_labels[2], "Solutions");
  EXPECT_STREQ(g_status_labels[9], "Virtual Cand.");
  EXPECT_STREQ(g_status_labels[10], "");
  EXPECT_EQ(g_status_dirty.load(), STATUS_DIRTY_LABELS);
  set_status_labels(STATUS_MAKER);
  EXPECT_EQ(count_calls("gui_callback2 104 2"), 2);
  EXPECT_STREQ(g_status_labels[2], "Loops");
  EXPECT_STREQ(g_status_labels[6], "Difficulty");
  for (int r = 7; r < STATUS_ROWS; ++r) EXPECT_STREQ(g_status_labels[r], "");
  set_status_labels(STATUS_SEARCH);
  EXPECT_STREQ(g_status_labels[2], "Searchs");
  EXPECT_STREQ(g_status_labels[9], "Candidates");
}

TEST_F(StatusTable, FilterNames) {
  const char* names[] = {"Cell", "Hatch", "Hide", "Truth", "None", "None", "None", "None"};
  for (u32 f = 0; f < 8; ++f) {
    g_filter_mode.store(f | 0x40);  // only the low three bits count
    set_status_values(STATUS_SOLVING);
    EXPECT_EQ(value(0), names[f]) << f;
  }
}

TEST_F(StatusTable, EditingTextFollowsTheDrawingMode) {
  struct {
    u32 opts;
    const char* text;
  } cases[] = {{0, "Cover"},
               {LOPT_CANDIDATES, "Cand."},
               {LOPT_TRUTHS, "Truths"},
               {LOPT_TRUTHS | LOPT_AUTO_LINKS, "Auto"},
               {LOPT_TRUTHS | LOPT_CANDIDATES, "Truths"}};
  for (const auto& c : cases) {
    g_logic_opts = c.opts;
    set_status_values(STATUS_SOLVING);
    EXPECT_EQ(value(1), c.text);
  }
}

TEST_F(StatusTable, AuText) {
  struct {
    u32 count, status;
    const char* text;
  } cases[] = {{0, AU_BUG, "--"},        {3, AU_RECTS, "3 URs"}, {1, AU_MUG, "MUG"},
               {1, AU_PMUG, "pMUG"},     {1, AU_BUG_LITE, "BUG-Lt"},
               {1, AU_BUG | AU_NO_FILLING, "BUG-0"}, {1, 7, ""}};
  for (const auto& c : cases) {
    g_au_count = c.count;
    g_au_status = c.status;
    set_status_values(STATUS_SOLVING);
    EXPECT_EQ(value(7), c.text) << c.count << " " << c.status;
  }
}

TEST_F(StatusTable, CoverGroupText) {
  struct {
    u32 opts, count, step;
    const char* text;
  } cases[] = {{LOPT_TRUTHS, 4, 1, "--"},
               {LOPT_COVER_GROUPS, 0, 0, "None"},
               {LOPT_COVER_GROUPS, 4, 4, "All"},
               {LOPT_COVER_GROUPS, 4, 1, "2/4"}};
  for (const auto& c : cases) {
    g_logic_opts = c.opts;
    g_cover_group_count = c.count;
    g_logic_step = c.step;
    set_status_values(STATUS_SOLVING);
    EXPECT_EQ(value(8), c.text);
  }
}

TEST_F(StatusTable, ValuesOfEachLayout) {
  g_solution_known = 1;
  g_digits_placed = 27;
  g_ncands = 180;
  g_elim_count = 4;
  g_assign_count = 1;
  g_vset_count = 0;
  set_status_values(STATUS_SOLVING);
  EXPECT_EQ(value(2), "1");
  EXPECT_EQ(value(3), "27");
  EXPECT_EQ(value(4), "180");
  EXPECT_EQ(value(5), "4");
  EXPECT_EQ(value(6), "1");
  EXPECT_EQ(value(9), "0");
  EXPECT_EQ(value(10), "");
  EXPECT_EQ(g_status_dirty.load(), STATUS_DIRTY_VALUES);
  EXPECT_EQ(count_calls("gui_callback2"), 0);  // the caller posts

  g_search_runs = 12;
  g_npaths = 5;
  set_status_values(STATUS_SEARCH);
  EXPECT_EQ(value(1), "--");
  EXPECT_EQ(value(2), "12");
  EXPECT_EQ(value(6), "5");
  EXPECT_EQ(value(9), "180");

  g_maker_loops = 3;
  g_maker_difficulty = 2.456;
  set_status_values(STATUS_MAKER);
  EXPECT_EQ(value(2), "3");
  EXPECT_EQ(value(6), "2.46");
  for (int r = 7; r < STATUS_ROWS; ++r) EXPECT_EQ(value(r), "");
}
