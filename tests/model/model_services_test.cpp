// The table through which model code calls the logic engine and the solvers:
// headless defaults that report nothing found, entries installed one by one,
// and the engine's start-up filling every entry with the real function.
#include "model/model_services.h"

#include "engine/seams.h"
#include "logic/au_store.h"
#include "logic/aur.h"
#include "logic/path_grid.h"
#include "logic/path_store.h"
#include "logic/paths.h"
#include "model/compact.h"
#include "model/path_words.h"
#include "solvers/backtrack.h"

#include <gtest/gtest.h>

namespace {

class ModelServices : public ::testing::Test {
 protected:
  // Every test program runs with the engine's table; put it back.
  void TearDown() override { install_engine_seams(); }
};

i32 seven_solutions(i32, u32) { return 7; }

TEST_F(ModelServices, DefaultsReportNothingFound) {
  install_model_services(nullptr);
  const u32 mask[MASK_WORDS] = {0xFFFFFFFFu};
  const u16 truths[1] = {0};
  EXPECT_EQ(g_model_services.backtrack_solve(3, 0), 0);
  EXPECT_EQ(g_model_services.scan_singles(0), 0);
  EXPECT_EQ(g_model_services.aur_test(mask), 0);
  EXPECT_EQ(g_model_services.store_path(truths, nullptr, 1, 0, 1), static_cast<u32>(STORE_FULL));
  g_model_services.collect_vset_and_aur();
  g_model_services.open_path_record(0, false);
  g_model_services.path_mask_from_grid(0);
}

TEST_F(ModelServices, AnInstalledEntryReplacesOnlyItself) {
  model_services one{};
  one.backtrack_solve = seven_solutions;
  install_model_services(&one);
  EXPECT_EQ(g_model_services.backtrack_solve(3, 0), 7);
  EXPECT_EQ(g_model_services.scan_singles(0), 0);
  install_model_services(nullptr);
  EXPECT_EQ(g_model_services.backtrack_solve(3, 0), 0);
}

TEST_F(ModelServices, TheEngineFillsEveryEntryWithTheRealFunction) {
  install_model_services(nullptr);
  install_engine_seams();
  EXPECT_EQ(g_model_services.collect_vset_and_aur, &collect_vset_and_aur);
  EXPECT_EQ(g_model_services.aur_test, &aur_test);
  EXPECT_EQ(g_model_services.store_path, &store_path);
  EXPECT_EQ(g_model_services.open_path_record, &open_path_record);
  EXPECT_EQ(g_model_services.path_mask_from_grid, &path_mask_from_grid);
  EXPECT_EQ(g_model_services.scan_singles, &scan_singles);
  EXPECT_EQ(g_model_services.backtrack_solve, &backtrack_solve);
}

}  // namespace
