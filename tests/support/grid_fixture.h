#pragma once
// Shared set-up for tests of the model: recording window services and
// helpers that lay out grids and run the analysis as the engine loop does.
#include "model/compact.h"
#include "model/grid.h"
#include "model/nodes.h"
#include "model/path_words.h"
#include "tests/corpus_reader/corpus.h"
#include "tests/support/recording_services.h"

#include <gtest/gtest.h>

// Empties every cell (all 729 candidates present) and clears selections.
void reset_empty_grid();
// Rebuilds nodes, set records and links, then the compact tables.
void analyse_grid();
// Leaves exactly n present candidates (n <= 729), removing from the end.
void keep_first_present(int n);

// The grid words that outlive a test: the original puzzle, the known
// solution flag, the logic result marks and the cell colours and marks. Taken and cleared at
// construction, put back at destruction, so a test starts from none and
// leaves them as it found them.
class fresh_grid_words {
 public:
  fresh_grid_words();
  ~fresh_grid_words();
  fresh_grid_words(const fresh_grid_words&) = delete;
  fresh_grid_words& operator=(const fresh_grid_words&) = delete;

 private:
  u32 orig_rows_[9];
  u32 solution_known_;
  u8 results_[NCANDS];
  u8 colours_[NCELLS], cell_marks_[NCELLS];
};

class GridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    install_recording_services();
    clear_recorded_calls();
    reset_empty_grid();
  }
  void TearDown() override { uninstall_recording_services(); }

 private:
  fresh_grid_words grid_words_;  // taken before SetUp, put back after TearDown
};
