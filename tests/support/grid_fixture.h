#pragma once
// Shared set-up for tests of the model: recording window services and
// helpers that lay out grids and run the analysis as the engine loop does.
#include "model/compact.h"
#include "model/grid.h"
#include "model/nodes.h"
#include "tests/corpus_reader/corpus.h"
#include "tests/support/recording_services.h"

#include <gtest/gtest.h>

// Empties every cell (all 729 candidates present) and clears selections.
void reset_empty_grid();
// Rebuilds nodes, set records and links, then the compact tables.
void analyse_grid();
// Leaves exactly n present candidates (n <= 729), removing from the end.
void keep_first_present(int n);

class GridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    install_recording_services();
    clear_recorded_calls();
    reset_empty_grid();
  }
  void TearDown() override { uninstall_recording_services(); }
};
